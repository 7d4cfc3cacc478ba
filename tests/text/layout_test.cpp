/*
 * Checks how the text code turns characters and formats into glyph outlines, boxes and line
 * metrics, and what transforms, font names and byte encoding do to a text. Most tests build a text
 * through Chars and Lettering, ask the library to draw or measure it, and compare the answer with
 * values worked out from the font's units. Heights are those of capital letters, so the expected
 * advances are fractions of the cap height and not of the em. Fonts, font substitutions and the
 * kerning file are shared by the whole process, so tests that change them order their steps with
 * care.
 */
#include <clocale>
#include <cstring>
#include <filesystem>

#include <gmock/gmock.h>

#include <QFile>
#include <QFontDatabase>

#include "kerning/dvk_file_manager.h"
#include "support/drawing.h"
#include "support/font_metrics.h"
#include "support/glyphs.h"
#include "support/heap_in_use.h"
#include "support/sandbox.h"
#include "support/test_files.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

const FontStyle kSans{"Liberation Sans", ""};
// From the font's own tables, in 2048ths of an em.
constexpr double kCapHeight = 1409;
// At height 1 an H is 1479 / 1409 = 1.0497 wide, and a blank 569 / 1409 = 0.4038.
constexpr double kAdvanceOfH = 1479 / kCapHeight;
constexpr double kAdvanceOfBlank = 569 / kCapHeight;

CharBuffer Chars(std::u32string_view codes, const CharFormat& format = {kSans, 1}) {
    CharBuffer characters;
    AppendChars(characters, codes, format);
    return characters;
}

// The empty attributes add nothing to the format, so the letters come out at the height given
// there, 1 unless the caller says otherwise.
StringInfoRecord Lettering(std::u32string_view codes, const CharFormat& format = {kSans, 1}) {
    return MakeText({}, Chars(codes, format));
}

/// The two must be made of the same glyphs.
void ExpectImageOf(const StringInfoRecord& image, const StringInfoRecord& text, const Affine& map) {
    // Outlines are compared in order, by the corners of their boxes and by area, which is enough
    // to catch a wrong place, size or direction without matching each segment. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    const std::vector<Outline> actual = TextOutlines(image);
    const std::vector<Outline> before = TextOutlines(text);
    ASSERT_EQ(actual.size(), before.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        // The outline is mapped before its box is taken, because under a rotation the box of the
        // image is not the image of the box.
        const Box expected = before[index].transformed(map).box();
        EXPECT_LT(Distance(actual[index].box().bottomLeft(), expected.bottomLeft()), 1e-9) << index;
        EXPECT_LT(Distance(actual[index].box().topRight(), expected.topRight()), 1e-9) << index;
        // The determinant loses its sign because a mirrored text must still have its outer
        // outlines counterclockwise. Scaling by (-2, 2) has the determinant -4, yet the signed
        // area must become 4 times the old one, not -4 times.
        EXPECT_NEAR(actual[index].signedArea(), before[index].signedArea() * std::abs(map.determinant()),
                    1e-9);
    }
}

TEST(TextOutlines, AreClosedWithTheirHolesClockwiseInEveryKindOfFont) {
    for (const char* font : {"Liberation Sans", "FreeSans", "Nimbus Roman", "No Such Font"}) {
        for (const bool mirror : {false, true}) {
            StringInfoRecord text = Lettering(U"B 8", {{font, "Bold"}, 2});
            text.mirror = mirror;
            const auto glyphs = GlyphOutlines(text);
            ASSERT_EQ(glyphs.size(), 2U) << font;
            for (const std::vector<Outline>& glyph : glyphs) {
                ASSERT_EQ(glyph.size(), 3U) << font;
                for (const Outline& outline : glyph) {
                    EXPECT_TRUE(outline.closed());
                    // The outer outline is the one whose box equals that of the whole glyph. It
                    // alone may run counterclockwise, also when the text is mirrored.
                    EXPECT_EQ(outline.counterClockwise(), outline.box() == BoxOf(glyph)) << font;
                }
            }
            EXPECT_NEAR(BoxOf(TextOutlines(Lettering(U"H", {{font, ""}, 2}))).height(), 2, 1e-9) << font;
        }
    }
}

/// Liberation Sans renamed "Letterless Sans" and without its character maps, so that it draws no character of
/// its own, like a font for another script.
void AddLetterlessFont() {
    // Edits the font file in memory: it renames the tables that map characters to glyphs, so that
    // they are not found, then renames the family and registers the result for the whole process.
    QFile file(QString::fromStdString(test::LetterFont("LiberationSans-Regular").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray font = file.readAll();
    // The table count is a 16-bit number at offset 4, high byte first. Without the casts a byte
    // above 127 could be sign-extended where char is signed.
    const auto tables = static_cast<std::uint8_t>(font[4]) << 8 | static_cast<std::uint8_t>(font[5]);
    for (int entry = 0; entry < tables; ++entry) {
        // The table directory starts at byte 12 with 16 bytes an entry, the tag first, so entry 2
        // is at 44. Changing the tag's last letter hides the table and moves no data.
        const qsizetype tag = 12 + 16 * entry;
        for (const QByteArray& map : {QByteArray("cmap"), QByteArray("post")})  // Glyph names map too.
            if (font.mid(tag, 4) == map)
                font[tag + 3] = 'q';
    }
    // Old and new names have equal lengths, 15 letters with the blank and 14 without, so the
    // offsets and lengths stored in the file stay true.
    for (const auto& [from, to] :
         {std::pair("Liberation Sans", "Letterless Sans"), std::pair("LiberationSans", "LetterlessSans")}) {
        font.replace(from, to);
        // Names are also stored as UTF-16, high byte first. On a little-endian machine the pattern
        // still matches, one byte into the name, where a zero byte follows its last letter. The
        // QString temporaries live until the replace call ends, so the raw views stay valid.
        font.replace(
            QByteArray::fromRawData(reinterpret_cast<const char*>(QString(from).utf16()),
                                    2 * std::strlen(from)),
            QByteArray::fromRawData(reinterpret_cast<const char*>(QString(to).utf16()), 2 * std::strlen(to)));
    }
    ASSERT_NE(QFontDatabase::addApplicationFontFromData(font), -1);
}

TEST(TextOutlines, AreAsTallAsAskedInTheStandInForAFontThatTheMachineLacks) {
    AddLetterlessFont();
    // A failed ASSERT in the helper does not stop this test, so the family is looked for before
    // anything is substituted by it.
    ASSERT_TRUE(QFontDatabase::families().contains("Letterless Sans"));
    // As on a machine whose plain default has no letters.
    QFont::insertSubstitution("sans-serif", "Letterless Sans");
    QFont::insertSubstitution("Lost Sans", "Letterless Sans");
    const Box lost = BoxOf(TextOutlines(Lettering(U"H", {{"Lost Sans", ""}, 2})));
    // Substitutions hold for the whole process, so they go before the check, and later tests find
    // the usual fonts.
    QFont::removeSubstitutions("sans-serif");
    QFont::removeSubstitutions("Lost Sans");
    EXPECT_NEAR(lost.height(), 2, 1e-9);
}

TEST(TextOutlines, ACharacterThatTheFontLacksComesFromAnother) {
    const std::vector<Outline> star = TextOutlines(Lettering(U"★"));
    ASSERT_EQ(star.size(), 1U);
    // A five-pointed star has five tips and five inner corners, hence ten segments.
    EXPECT_EQ(star[0].segmentCount(), 10U);
}

TEST(TextObjects, KeepALineOfLettersInAFewKilobytesAndStillGiveItsOutlinesOnceTheFontsAreDropped) {
    StartDocument();
    const CharBuffer line = Chars(U"Sign Vinyl Cutter Letter");
    constexpr int kLines = 500;
    // Over 500 lines this allows about 4 MB in all. It is marked as maybe unused because the check
    // below is left out under the address sanitizer.
    [[maybe_unused]] constexpr double kMostBytesPerLine = 8192;
    // Taken after the characters are built, so that this shared input is not charged to the lines.
    const double before = BytesInUse();
    for (int row = 0; row < kLines; ++row) {
        TextAttr attr;
        attr.position = {0, -1.5 * row};
        attr.height = 1;
        ASSERT_TRUE(Valid(CreateTextObj(attr, line, CurrentLayer())));
    }
    [[maybe_unused]] const double bytesPerLine = (BytesInUse() - before) / kLines;
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers' allocator does not count what the heap holds.
    EXPECT_LT(bytesPerLine, kMostBytesPerLine);
#endif

    // The outlines are copied now, to be compared exactly with those given after the font has been
    // dropped. Any rounding difference in rebuilding them would fail the test.
    const EntityHandle text = test::AllObjects().front();
    std::vector<Outline> first;
    for (const Outline& outline : OwnOutlines(*ObjPtr(text)))
        first.push_back(outline);
    ASSERT_EQ(first, TextOutlines(*ObjAs<StringInfoRecord>(text)));
    // Texts in many more styles than the fonts kept at once push the first one's font out.
    for (int style = 0; style < 200; ++style)
        ASSERT_TRUE(Valid(CreateTextObj(
            TextAttr{}, Chars(U"x", {{"Liberation Sans", std::to_string(style)}, 1}), CurrentLayer())));
    std::vector<Outline> again;
    for (const Outline& outline : OwnOutlines(*ObjPtr(text)))
        again.push_back(outline);
    EXPECT_EQ(again, first);
}

// Every kind of spacing gets its own value, so that one left out or scaled wrongly changes the
// sum.
TEST(TextLayout, SpacingAddsUp) {
    TextAttr attr;
    attr.height = 1;
    attr.xRatio = 0.5;
    attr.sizeRatio = 2;
    attr.tracking = 0.1;
    attr.letterSpace = 0.25;
    attr.wordSpacing = 3;
    const Box room = MeasureTextRun(attr, Chars(U"H H", {.font = kSans, .kerning = 0.125}));
    // Tracking is a share of the em at the enlarged size: 0.1 * 2 * 2048 / 1409 = 0.2907. Letter
    // space and kerning are lengths that sizeRatio leaves alone, which makes the gap 0.6657.
    const double gap = 0.1 * 2 * 2048 / kCapHeight + 0.25 + 0.125;
    // Three characters have two gaps, none after the last, and the one blank adds the word spacing
    // of 3 once. The sum 5.0064 + 1.3314 + 3 is then halved by xRatio to 4.669.
    EXPECT_NEAR(room.width(), 0.5 * (2 * (2 * kAdvanceOfH + kAdvanceOfBlank) + 2 * gap + 3), 1e-9);
    EXPECT_NEAR(room.height(), 2, 1e-9);
    // The width of a single character has no spacing in it, and here the ratios 0.5 and 2 cancel
    // out.
    EXPECT_NEAR(MeasureCharWidth(attr, {U' ', {kSans}}), kAdvanceOfBlank, 1e-9);
    // Vertical measures follow sizeRatio but not xRatio.
    EXPECT_NEAR(GetTextLineMetrics(attr, {kSans}).above, 2 * 1854 / kCapHeight, 1e-3);
    // Blanks have no outlines, yet the box of the text must still cover their advances.
    EXPECT_NEAR(TextBox(Lettering(U"  ")).width(), 2 * kAdvanceOfBlank, 1e-9);
}

TEST(TextLayout, LinesAreAlignedAndSpaced) {
    TextAttr attr;
    attr.position = {10, 20};
    attr.lineSpacing = 3;
    for (int code = 1; code <= 9; ++code) {
        attr.setAlignmentCode(code);
        ASSERT_EQ(attr.alignmentCode(), code);
        const StringInfoRecord text = MakeText(attr, Chars(U"HHH\r\nH\n"));
        const auto glyphs = GlyphOutlines(text);
        // The integer division picks the column, 0 to 2, and the remainder below picks the row.
        // Code 5 gives the share 0.5 and the baseline 21, so its first line starts at 10 - 1.5 *
        // 1.0497 = 8.4255.
        const double share = (code - 1) / 3 / 2.0;
        // With the position at y 20 the rows put the top of the first line there (baseline 19),
        // the middle of the lettering (21) or the first baseline (20). In the middle case the
        // lines reach from 22 down to 18, which shows that the line end after the last H adds no
        // line.
        const double baseline = std::array{19.0, 21.0, 20.0}[(code - 1) % 3];
        EXPECT_LT(Distance(TextBaseline(text).start, {10 - share * 3 * kAdvanceOfH, baseline}), 1e-9) << code;
        // Line ends give no glyphs, so glyph 3 is the H of the second line. That line is two
        // advances shorter, and the share decides how much of this goes to its left.
        EXPECT_NEAR(BoxOf(glyphs[3]).left - BoxOf(glyphs[0]).left, share * 2 * kAdvanceOfH, 1e-9) << code;
        EXPECT_NEAR(BoxOf(glyphs[3]).bottom, baseline - 3, 1e-9) << code;
    }
}

TEST(TextLayout, SlantOffsetAndVerticalOrientation) {
    const Box upright = TextBox(Lettering(U"H"));
    const Box leaning = TextBox(Lettering(U"H", {.font = kSans, .height = 1, .slant = kPi / 4}));
    EXPECT_NEAR(leaning.left, upright.left, 1e-9);
    // A slant of 45 degrees moves the top of an H of height 1 by tan 45° = 1 and leaves its foot
    // on the baseline, so only the right side of the box moves.
    EXPECT_NEAR(leaning.right, upright.right + 1, 1e-9);
    EXPECT_NEAR(TextBox(Lettering(U"H", {.font = kSans, .height = 1, .verticalOffset = 0.5})).bottom, 0.5,
                1e-9);

    StringInfoRecord column = Lettering(U"HI");
    column.vertical = true;
    const auto glyphs = GlyphOutlines(column);
    EXPECT_NEAR(BoxOf(glyphs[0]).centre().x, BoxOf(glyphs[1]).centre().x, 0.01);
    EXPECT_LT(BoxOf(glyphs[1]).top, BoxOf(glyphs[0]).bottom);
}

// Five letters centred on the arc's angle put the middle one upright at the very top or bottom of
// the circle, where its box can be checked exactly.
TEST(TextLayout, ArcTextStandsOnItsCircleAndReadsLeftToRight) {
    for (const bool invert : {false, true}) {
        StringInfoRecord text = Lettering(U"HHHHH");
        text.arc = ArcTextRecord{{5, 5}, 4, invert ? -kHalfPi : kHalfPi};
        text.invert = invert;
        text.horizontalAlignment = HorizontalAlignment::Centre;
        const auto glyphs = GlyphOutlines(text);
        // The circle has its centre at (5, 5) and the radius 4. Upright letters stand on its top
        // at y 9 and grow outwards, inverted ones stand on its bottom at y 1 and grow towards the
        // centre, so their middles lie at 4.5 and 3.5.
        EXPECT_NEAR(BoxOf(glyphs[2]).bottom, invert ? 1 : 9, 1e-9);
        EXPECT_LT(BoxOf(glyphs[0]).right, BoxOf(glyphs[4]).left);
        for (const auto& glyph : glyphs)
            EXPECT_NEAR(Distance(BoxOf(glyph).centre(), {5, 5}), invert ? 3.5 : 4.5, 0.01);

        const ArcTextFrame frame = GetArcTextFrame(text);
        // The sweep is the length of the line over the radius: 5 * 1.0497 / 4 = 1.312 radians.
        EXPECT_NEAR(frame.baseline.sweep, 5 * kAdvanceOfH / 4, 1e-9);
        EXPECT_LT(Distance(frame.baseline.at(0.5), {5, invert ? 1.0 : 9.0}), 1e-9);
        EXPECT_NEAR(frame.innerRadius, invert ? 3 : 4, 1e-9);
        EXPECT_NEAR(frame.outerRadius, invert ? 4 : 5, 1e-9);
    }
}

TEST(TextKerning, ComesFromTheDataFileThenTheMetricsThenTheFont) {
    const auto kerningOf = [](std::u32string_view pair, const FontStyle& font = kSans) {
        // Dividing by the size factor makes the em 1, so that the width of a pair less those of
        // its two letters is the kerning as a fraction of the em.
        const CharFormat oneInchEm{font, 1 / GetFontSizeFactor(font)};
        return MeasureTextRun({}, Chars(pair, oneInchEm)).width() -
               MeasureCharWidth({}, {pair[0], oneInchEm}) - MeasureCharWidth({}, {pair[1], oneInchEm});
    };
    const test::ScratchDirectory folder;
    // A file that does not exist is accepted and just gives no pairs, which leaves the font's own:
    // -152 / 2048 = -0.0742 for AV.
    EXPECT_TRUE(SetKerningDataFile(folder / "none.dvq"));
    EXPECT_NEAR(kerningOf(U"AV"), -152.0 / 2048, 1e-4);
    EXPECT_LT(kerningOf(U"AV", {"FreeSerif", ""}), -0.05) << "this font has its pairs in the newer table";

    test::WriteBytes(folder / "sans.pfm", test::PackedMetrics({{'A', 'V', -71}, {'H', 'H', -10}}));
    // The list names the metrics file by a path from another system and in capitals, and it must
    // still be found as sans.pfm in PFM_Dir.
    test::WriteBytes(PostScriptFontListFile(), "[Setup]\nPFM_Dir=" + folder.path().string() +
                                                   "\n[Fonts]\nLiberation Sans=c:\\SANS.PFM,x\n");
    DvkFileManager data;
    data.clearKernFileManger(true);
    // HH is in both the data file and the metrics, with -30 and -10, AV only in the metrics and VA
    // in neither, so each source can be told by its value.
    data.saveActiveFontInfoContents(ActiveFontInfo(
        kSans.font, "REGULAR", KerningInfo(1, 255, std::vector<tagKernTable>{{'H', 'H', -30}})));
    data.saveActiveFontInfoContents(ActiveFontInfo(
        kSans.font, "BOLD", KerningInfo(), TrackingInfo(std::vector<tagTrackPair>{{36, 0}, {108, 72}})));
    ASSERT_TRUE(data.saveAs(folder / "pairs.dvq") && SetKerningDataFile(folder / "pairs.dvq"));
    EXPECT_NEAR(kerningOf(U"HH"), -0.030, 1e-9);
    EXPECT_NEAR(kerningOf(U"AV"), -0.071, 1e-9);
    EXPECT_NEAR(kerningOf(U"VA"), -152.0 / 2048, 1e-4);
    // An em of 1 inch is 72 points, halfway between the sizes 36 and 108, so the tracking is
    // halfway between 0 and 72: 36 thousandths of the em.
    EXPECT_NEAR(kerningOf(U"HH", {kSans.font, "Bold"}), 0.036, 1e-9);

    std::filesystem::remove(PostScriptFontListFile());
    // Unlike a missing file, one that exists but holds something else is refused.
    EXPECT_FALSE(SetKerningDataFile(folder / "sans.pfm"));
}

TEST(TextTransforms, GiveTheImageOfTheLetters) {
    StringInfoRecord text = Lettering(U"Wave 8", {kSans, 1.5, 0.2, 0.1, 0.3});
    text.position = {3, 4};
    text.angle = 0.5;
    text.xRatio = 0.8;
    text.letterSpace = 0.05;
    text.wordSpacing = 0.4;
    // These maps keep shapes and differ only in place, size, turn and mirroring, so text on an arc
    // can follow them too: its circle stays a circle.
    const Affine similar[] = {Affine::translation({1, -2}), Affine::rotation(2, {1, 1}),
                              Affine::scaling(3, 3, {2, 0}), Affine::reflection({1, 2}, {3, 1}),
                              Affine::scaling(-2, 2)};
    for (const Affine& map : similar)
        ExpectImageOf(TransformText(text, map).value(), text, map);
    // Uneven scaling of a text at an angle also shears it, and the result must still be expressed
    // as a text.
    for (const Affine& map : {Affine::scaling(2, 0.5), Affine::scaling(-1, 3, {5, 5})})
        ExpectImageOf(TransformText(text, map).value(), text, map);
    EXPECT_EQ(TransformText(text, Affine::translation({1, 0}))->runs, text.runs);
    // A map that flattens the plane has no text as its image.
    EXPECT_EQ(TransformText(text, Affine::scaling(1, 0)), std::nullopt);

    const Frame frame = GetTextFrame(text);
    // The first corner stays fixed and the direction to the other one takes the factor 2. The
    // stretch goes into xRatio, 0.8 to 1.6, and the characters' formats stay as they were.
    const StringInfoRecord wider = ScaleTextObj(text, frame.corners()[0], frame.corners()[3], 2, 1).value();
    EXPECT_NEAR(wider.xRatio, 1.6, 1e-9);
    EXPECT_EQ(wider.runs, text.runs);
    EXPECT_LT(Distance(GetTextFrame(wider).corners()[0], frame.corners()[0]), 1e-9);

    text.arc = ArcTextRecord{{1, 1}, 6, 1};
    for (const Affine& map : similar)
        ExpectImageOf(TransformText(text, map).value(), text, map);
    // An arc cannot be stretched unevenly. Its centre moves by both factors, from (1, 1) to (-2,
    // 5), while radius and letters grow by 2, the size of the first factor.
    const StringInfoRecord round = ScaleTextObj(text, {}, {1, 0}, -2, 5).value();
    EXPECT_LT(Distance(round.arc->centre, {-2, 5}), 1e-9);
    EXPECT_NEAR(round.arc->radius, 12, 1e-9);
    EXPECT_NEAR(round.sizeRatio, 2, 1e-9);
}

TEST(TextTransforms, ReshapingChangesTheSpacingAndNotTheLetters) {
    StringInfoRecord text = Lettering(U"OPEN\rDAILY");
    text.angle = 1;
    const Frame before = GetTextFrame(text);
    // The corner passed in stays where it is, while the frame grows 1.5 times in width and 2 times
    // in height through the gaps between letters and lines.
    const StringInfoRecord reshaped = ReshapeTextObj(text, before.corners()[2], 1.5, 2).value();
    const Frame after = GetTextFrame(reshaped);
    EXPECT_NEAR(after.halfWidth, 1.5 * before.halfWidth, 1e-6);
    EXPECT_NEAR(after.halfHeight, 2 * before.halfHeight, 1e-6);
    EXPECT_LT(Distance(after.corners()[2], before.corners()[2]), 1e-9);
    EXPECT_NEAR(TextOutlines(reshaped)[0].signedArea(), TextOutlines(text)[0].signedArea(), 1e-9);
    // A single letter has no gap to widen, so there is no result.
    EXPECT_EQ(ReshapeTextObj(Lettering(U"I"), {}, 2, 2), std::nullopt);
}

TEST(Fonts, AreFoundByTheNamesThatFilesUse) {
    // The names come with style suffixes, foundry endings such as MT and PS, a style after a
    // comma, or in the wrong case. A plain style becomes the empty name.
    const std::pair<const char*, FontStyle> cases[] = {
        {"LiberationSans-BoldItalic", {"Liberation Sans", "Bold Italic"}},
        {"TimesNewRomanPS-BoldMT", {"Times New Roman", "Bold"}},
        {"Times-Roman", {"Times", ""}},
        {"ArialMT", {"Arial", ""}},
        {"Helvetica,PLAIN", {"Helvetica", ""}},
        {"dejavu sans", {"DejaVu Sans", ""}},
    };
    for (const auto& [name, font] : cases)
        EXPECT_EQ(FontIdsByName(name), font) << name;
    // The leaning style is called what the family itself calls it, here Oblique and not Italic.
    EXPECT_EQ(StyleNameFromWeight("FreeSans", 700, true), "Bold Oblique");
    EXPECT_EQ(StyleNameFromWeight("DejaVu Sans", 400, false), "");
    // A style of a font that is not installed keeps its stored spelling.
    EXPECT_EQ(StoredStyleName(LookupFontStyle("Lost", "REGULAR")), "REGULAR");

    const auto ink = [](const char* name) {
        return TextOutlines(Lettering(U"I", {FontIdsByName(name), 1})).at(0);
    };
    EXPECT_LT(ink("Helvetica-Bold").signedArea(), 1.3 * ink("Helvetica").signedArea());
    EXPECT_GT(ink("Helvetica-Oblique").box().width(), 2 * ink("Helvetica").box().width());
    EXPECT_GT(ink("Times-Roman").segmentCount(), ink("Helvetica").segmentCount()) << "it has serifs";

    for (const InstalledFont& font : GetFontTable()) {
        // Stops before styles[0] is read from an empty list.
        ASSERT_FALSE(font.styles.empty()) << font.name;
        if (font.name == "Liberation Sans" || font.name == "C059") {
            EXPECT_EQ(font.styles[0].type, font.name == "C059" ? FontType::PostScript : FontType::TrueType);
        }
    }
}

TEST(Fonts, NameTheirStylesAsTheirFilesDo) {
    const std::vector<InstalledFont> table = GetFontTable();
    const auto font = std::ranges::find(table, "FreeSans", &InstalledFont::name);
    ASSERT_NE(font, table.end());
    std::vector<std::string> names;
    for (const InstalledFont::Style& style : font->styles)
        names.push_back(style.name);
    // The order is left open, but a missing or an extra style fails.
    EXPECT_THAT(names, testing::UnorderedElementsAre("Regular", "Bold", "Oblique", "Bold Oblique"));
    EXPECT_EQ(StyleNameFromWeight("FreeSans", 700, false), "Bold");
    const auto ink = [](const char* style) {
        return TextOutlines(Lettering(U"I", {{"FreeSans", style}, 1})).at(0).box().width();
    };
    // Shows that the names really select different outlines and do not all fall back to one style.
    EXPECT_GT(ink("Bold"), 1.2 * ink(""));
    EXPECT_GT(ink("Bold Oblique"), 1.2 * ink("Bold")) << "it leans";
}

TEST(Fonts, NameTheirStylesAsTheirFilesDoInTheUsersLanguageToo) {
    // The font database takes the user's language once, as it starts, so the test runs again in German.
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    // Without this check a machine that lacks the locale would run the child in a default
    // language, and the test could pass without having tried German.
    ASSERT_TRUE(german) << "the locale de_DE.UTF-8 is missing: run scripts/install-packages";
    freelocale(german);
    // The link leads to the running test program itself, which is started again below. The filter
    // there names only the other test, so the child does not start one of its own.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::optional<std::string> run =
        test::CommandOutput("LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 '" + self +
                            "' --gtest_filter=Fonts.NameTheirStylesAsTheirFilesDo 2>&1; echo status $?");
    ASSERT_TRUE(run);
    // Asks for exactly one passed test as well as the status 0, since a filter that matches
    // nothing could also end without an error.
    EXPECT_THAT(*run, testing::HasSubstr("[  PASSED  ] 1 test.\nstatus 0\n")) << *run;
}

TEST(TextCharacters, SurviveBeingTakenApartAndWrittenAsBytes) {
    TextAttr attr;
    attr.height = 1;
    attr.slant = 0.25;
    attr.lineSpacing = 4;
    attr.mirror = true;
    CharBuffer characters = Chars(U"Café\r");
    // The literal is split after \x1B because a hex escape takes in all the digits that follow,
    // and 41 would become part of the same character.
    AppendChars(characters,
                U"€ Ωмега \x1B"
                "41; 😀",
                {{"Lost", "Odd"}, 2, 0.5, 0.1, 0.2});
    const StringInfoRecord text = MakeText(attr, characters);
    // MakeText adds the height and slant of the attributes to those of each character: 1 + 2 = 3
    // and 0.25 + 0.5 = 0.75. The other values pass through.
    EXPECT_EQ(text.runs.back().format, (CharFormat{{"Lost", "Odd"}, 3, 0.75, 0.1, 0.2}));
    const TextChars parts = GetTextChars(text);
    // Taking the text apart may share out height and slant differently from the input, so the
    // rebuilt text is compared and not the parts.
    EXPECT_EQ(MakeText(parts.attr, parts.characters), text);

    // The é takes one byte, and the line end is not part of the run's text.
    EXPECT_EQ(GetRunText(text.runs.front()), "Caf\xE9");
    EXPECT_EQ(DecodeRunText(GetRunText(text.runs.back())), text.runs.back().characters);
    // An escape character with no valid code after it is kept as it stands.
    EXPECT_EQ(DecodeRunText("\x1Bzz\x1B"), U"\x1Bzz\x1B");
}

}  // namespace
}  // namespace tavrix
