/*
 * Checks the script format in both directions. Drawings built in memory are exported, their
 * scrambled body is decoded and compared line by line, or the text is read into a fresh drawing
 * whose records are compared with the originals. Hand-written bodies enter through ScriptOf and
 * pin down what the reader accepts, clamps, renames or refuses. Unscrambled must run before Lines,
 * because the line breaks of the body are scrambled too. The current drawing is global state:
 * StartDocument replaces it, so handles taken before that call must be looked up afresh.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "interchange/clipart/script_reader.h"
#include "interchange/clipart/script_writer.h"
#include "platform/text_codec.h"
#include "script/body_scramble.h"
#include "support/drawing.h"
#include "support/locales.h"
#include "support/sandbox.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/text.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

using test::GermanNumbers;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Numbers are written with six decimals, so rounding alone can move one by up to 0.0000005; twice
// that is allowed.
constexpr double kReadBack = 1e-6;

/// The body transform's inverse, built from the forward map alone.
std::string Unscrambled(std::string_view hidden) {
    // Indexed by the hidden byte. Each slot gets filled just because the forward map never sends
    // two bytes to the same value, which the first test below checks.
    std::array<char, 256> inverse{};
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
    // never end.
    for (int plain = 0; plain < 256; ++plain)
        inverse[EncryptQnlE1(static_cast<std::uint8_t>(plain))] = static_cast<char>(plain);
    std::string plain;
    // Where char is signed, a byte of 0x80 or above is negative, so it is cast to unsigned before
    // it serves as an index.
    for (char byte : hidden)
        plain += inverse[static_cast<std::uint8_t>(byte)];
    return plain;
}

// Splits text in which each line, the last included, must end in CR LF. "A\r\nB\r\n" gives "A" and
// "B" and leaves nothing over; "A\r\nB" gives "A" alone and fails the expectation, though the
// lines found so far are still returned.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2))
        lines.emplace_back(text.substr(0, end));
    EXPECT_TRUE(text.empty()) << "no CR LF after: " << text;
    return lines;
}

// Exports the whole current drawing. A failed write marks the test as failed but does not stop it,
// so the caller then compares whatever reached the stream.
std::string Written(bool withOuterHeader = false) {
    std::ostringstream file;
    EXPECT_TRUE(WriteQuennel(file, withOuterHeader));
    return file.str();
}

// Starts each test with a drawing whose one colour, made here, is Black, so that the colour
// definitions in the expected scripts are predictable.
class ScriptFile : public testing::Test {
protected:
    ScriptFile() {
        StartDocument(StartColors::None);
        black = CreateColor({"Black", kBlack});
    }

    /// Reads `file` into a new drawing at its own place.
    static ScriptReadResult readBack(const std::string& file) {
        // Starting anew drops the drawing that was exported, so whatever a test finds afterwards
        // can only come from the file.
        StartDocument(StartColors::None);
        return ReadQuennel(AsBytes(file), [](const Box&) { return Point{}; });
    }

    // Belongs to the drawing that the constructor started. After readBack it must not be used; the
    // tests look colours up by name instead.
    EntityHandle black;
    // Collects the messages shown to the user, so that a test can compare them.
    test::RecordingUser user;
};

TEST(ScriptBodyTransform, IsABijectionThatKeepsOnlyZero) {
    std::set<int> images;
    for (int plain = 0; plain < 256; ++plain) {
        const std::uint8_t hidden = EncryptQnlE1(static_cast<std::uint8_t>(plain));
        images.insert(hidden);
        EXPECT_EQ(DecryptQnlE1(hidden), plain);
        // Zero must map to zero and no other byte may, which is checked for all 256 values.
        EXPECT_EQ(hidden == 0, plain == 0);
    }
    // 256 inputs with 256 different images means that no two collide, so a body can be decoded
    // without loss.
    EXPECT_EQ(images.size(), 256u);
}

// Three lines in one colour must share a single LINE keyword, and the decimal sign must stay a
// point whatever the locale.
TEST_F(ScriptFile, ThreeLinesAreOneKeywordAndThreeDataLinesInAnyLocale) {
    for (double x : {0.0, 1.0, 2.0})
        ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(black), Line{{x, 0}, {x + 1, 1.5}})));
    const std::string file = Written();
    // The locale object lives just as long as the lambda: the export runs while it is in force,
    // and the comparisons that follow run without it.
    const std::string german = [] {
        const GermanNumbers comma;
        return Written();
    }();
    EXPECT_EQ(german, file);

    constexpr std::string_view kTrailer = "END-DOCUMENT\r\n";
    ASSERT_GT(file.size(), kTrailer.size());
    EXPECT_EQ(file.substr(file.size() - kTrailer.size()), kTrailer);
    // 16 is the 14 characters of BEGIN-DOCUMENT plus CR LF, so the cut falls right behind the
    // marker line and Lines finds a complete last line.
    const std::vector<std::string> header = Lines(file.substr(0, file.find("BEGIN-DOCUMENT\r\n") + 16));
    ASSERT_EQ(header.size(), 6u);
    EXPECT_THAT(
        std::vector(header.begin(), header.begin() + 4),
        ElementsAre("VERSION 1.00", "FORMAT \"QXTA-1\"", "MEDIA 11.000000 8.500000", "CREATOR \"Tavrix\""));
    // The date is that of the run, so its shape alone can be checked.
    EXPECT_THAT(header[4], testing::MatchesRegex("CREATION-DATE \"[0-9]+/[0-9]+/20[0-9][0-9]\""));

    // The header and the trailer are plain text and just the bytes between them are scrambled, so
    // both must be cut away before decoding.
    const std::size_t bodyStart = file.find("BEGIN-DOCUMENT\r\n") + 16;
    EXPECT_THAT(
        Lines(Unscrambled(file.substr(bodyStart, file.size() - kTrailer.size() - bodyStart))),
        ElementsAre("SCRIPT-BEGIN 0.000000, 0.000000, 3.000000, 1.500000", "DEF-COLOR \"Black\" 0, 0, 0, 2",
                    "COLOR \"Black\"", "LINE", "0.000000, 0.000000, 1.000000, 1.500000",
                    "1.000000, 0.000000, 2.000000, 1.500000", "2.000000, 0.000000, 3.000000, 1.500000",
                    "SCRIPT-END"));
}

TEST_F(ScriptFile, TheSelectionNamesItsLayersAndTheColourOfEachObject) {
    // With nothing selected the copy must fail and tell the user why.
    std::ostringstream nothing;
    EXPECT_FALSE(CopyQuennel(nothing, false));
    EXPECT_THAT(user.messages, ElementsAre(TextOf(Message::NothingSelected)));

    const EntityHandle first = CreateObj(DrawLayerOf(black), Line{{0, 0}, {1, 1}});
    const EntityHandle second = CreateObj(DrawLayerOf(black), Line{{1, 1}, {2, 3}});
    // Stays unselected. Were it exported by mistake, the box in SCRIPT-BEGIN would reach to 9, 9
    // instead of 2, 3.
    ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(black), Line{{5, 5}, {9, 9}})));
    AddObjToGroup(second, 4);
    AddToSelection(first);
    // Selects the second line by way of its group, which is why the script has to wrap it in
    // GROUP-BEGIN and GROUP-END.
    AddToSelection(FindGroupById(4));
    std::ostringstream file;
    ASSERT_TRUE(CopyQuennel(file, true));

    const std::string text = file.str();
    // The body starts wherever the marker is found, whatever comes before it, and stops 14 bytes
    // before the end, the length of END-DOCUMENT with its CR LF.
    const std::size_t bodyStart = text.find("BEGIN-DOCUMENT\r\n") + 16;
    EXPECT_THAT(
        Lines(Unscrambled(text.substr(bodyStart, text.size() - 14 - bodyStart))),
        ElementsAre("SCRIPT-BEGIN 0.000000, 0.000000, 2.000000, 3.000000", "DEF-LAYER \"Black\" 2",
                    "DEF-COLOR \"Black\" 0, 0, 0", "DEF-GROUP \"4\" 1.000000, 1.000000, 2.000000, 3.000000",
                    "LAYER \"Black\"", "COLOR \"Black\"", "LINE", "0.000000, 0.000000, 1.000000, 1.000000",
                    "GROUP-BEGIN \"4\"", "LAYER \"Black\"", "COLOR \"Black\"", "LINE",
                    "1.000000, 1.000000, 2.000000, 3.000000", "GROUP-END", "SCRIPT-END"));

    ASSERT_TRUE(readBack(text).read());
    const std::vector<EntityHandle> objects = test::AllObjects();
    ASSERT_EQ(objects.size(), 2u);
    // A line is read as a path of one segment.
    ASSERT_TRUE(IsPathObj(objects[0]));
    // The two nodes are the start of the path and the end of its single segment.
    EXPECT_EQ(ObjAs<Outline>(objects[0])->nodes().size(), 2u);
    EXPECT_EQ(ObjPtr(objects[0])->groupId, 0);
    // Being in some group is what counts; the number 4 need not survive the reading.
    EXPECT_NE(ObjPtr(objects[1])->groupId, 0);
}

TEST_F(ScriptFile, AFlatDrawingAndAFullDeviceAreRefused) {
    // Both ends have y = 1, so the drawing has a width of 4 and no height. The export must be
    // refused before a single byte is written.
    ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(black), Line{{0, 1}, {4, 1}})));
    std::ostringstream flat;
    EXPECT_FALSE(WriteQuennel(flat, false));
    EXPECT_TRUE(flat.str().empty());

    // Gives the drawing a height of 2, so that the next failure can only come from the device.
    ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(black), Line{{0, 0}, {4, 2}})));
    // This Linux device opens normally but fails each write for want of space. A short script may
    // fit in the stream's buffer, and then the error shows only once the buffer is flushed.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    EXPECT_FALSE(WriteQuennel(full, false));
}

TEST_F(ScriptFile, WhatIsWrittenComesBackWithinAMillionth) {
    // The comma in the name also separates values in a script, so the name survives only if its
    // quotes are respected.
    const EntityHandle darkRed = CreateColor({"Red, Dark", {128, 0, 0}});
    const EntityHandle layer = DrawLayerOf(darkRed);

    // A path that ends in a quarter circle from (1, 0) to (2, 1).
    Outline path({0, 0});
    // Around (1, 1) with radius 1, the start angle of -90 degrees is the point (1, 0), where the
    // line ends, and a sweep of 90 degrees leads on to (2, 1).
    path.lineTo({1, 0}).arcTo(Arc{{1, 1}, 1, -kHalfPi, kHalfPi});
    ASSERT_TRUE(Valid(CreateObj(layer, path)));
    ASSERT_TRUE(Valid(CreateObj(
        layer, RectangleRecord{{{5, 5}, 2, 1, 0.3}, RectDataRecord::rounded(0.2, 0.4)}, Pattern::Filled)));

    TextAttr attr;
    attr.position = {3, 3};
    // The first run holds a quote and a backslash, the second a letter outside ASCII. They differ
    // in slant alone, 10 against 20 degrees, which must be enough to keep them two runs.
    CharBuffer characters;
    AppendChars(characters, U"a\"b\\", {.height = 0.5, .slant = DegToRad(10)});
    AppendChars(characters, U"\u00e9!", {.height = 0.5, .slant = DegToRad(20)});
    ASSERT_TRUE(Valid(CreateTextObj(attr, characters, layer)));

    PanelInfoRecord panel{.centre = {10, 5}, .halfWidth = 3, .halfHeight = 2};
    panel.strips = {{0, {-kZeroStripWidth, 2.5F}}};
    // Panels have layers of their own, so this one does not count among the three objects of the
    // draw layer.
    ASSERT_TRUE(Valid(CreateObj(FindColorLayer(EntityHandle::PanelLayers, darkRed), panel)));

    // Written with the outer header, so that the reader has to cope with that form as well.
    const ScriptReadResult result = readBack(Written(true));
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);

    const EntityHandle color = FindColorByName("Red, Dark");
    ASSERT_TRUE(Valid(color));
    EXPECT_EQ(ColorEntry(color).rgb, (RGBRecord{128, 0, 0}));
    // The objects come back in the order in which they were created: path, rectangle, text.
    const std::vector<EntityHandle> objects = MembersOf(DrawLayerOf(color)).toVector();
    ASSERT_EQ(objects.size(), 3u);

    const Outline* readPath = ObjAs<Outline>(objects[0]);
    ASSERT_NE(readPath, nullptr);
    // Three nodes: the start, the end of the line and the end of the arc.
    ASSERT_EQ(readPath->nodes().size(), 3u);
    const Arc* arc = readPath->nodes()[2].arc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius, 1, kReadBack);
    EXPECT_NEAR(arc->sweep, kHalfPi, kReadBack);
    EXPECT_NEAR(readPath->end().x, 2, kReadBack);
    EXPECT_NEAR(readPath->end().y, 1, kReadBack);

    const auto* rectangle = ObjAs<RectangleRecord>(objects[1]);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_NEAR(rectangle->corners.rx, 0.2, kReadBack);
    EXPECT_NEAR(rectangle->corners.ry, 0.4, kReadBack);
    EXPECT_NEAR(rectangle->frame.rotation, 0.3, kReadBack);
    EXPECT_EQ(ObjPtr(objects[1])->pattern, Pattern::Filled);

    const auto* text = ObjAs<StringInfoRecord>(objects[2]);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->runs.size(), 2u);
    EXPECT_EQ(text->runs[0].characters, U"a\"b\\");
    EXPECT_EQ(text->runs[1].characters, U"\u00e9!");
    EXPECT_NEAR(text->runs[0].format.slant, DegToRad(10), kReadBack);
    EXPECT_NEAR(text->runs[1].format.slant, DegToRad(20), kReadBack);

    const std::vector<EntityHandle> panels =
        MembersOf(FindColorLayer(EntityHandle::PanelLayers, color)).toVector();
    ASSERT_EQ(panels.size(), 1u);
    const auto* readPanel = ObjAs<PanelInfoRecord>(panels[0]);
    ASSERT_NE(readPanel, nullptr);
    ASSERT_EQ(readPanel->strips.size(), 1u);
    // Compared exactly and not within kReadBack: the negative sign and the tiny width must both
    // survive.
    EXPECT_THAT(readPanel->strips[0].widths, ElementsAre(-kZeroStripWidth, 2.5F));
}

TEST_F(ScriptFile, ARunTooLongForOneLineGoesOnInTheNextAndComesBackWhole) {
    // Each quote takes two characters, so 700 of them need two lines of at most 1023.
    const std::u32string quotes(700, U'"');
    TextAttr attr;
    CharBuffer characters;
    AppendChars(characters, quotes, {.height = 0.5});
    ASSERT_TRUE(Valid(CreateTextObj(attr, characters, DrawLayerOf(black))));
    const std::string file = Written();
    const std::size_t bodyStart = file.find("BEGIN-DOCUMENT\r\n") + 16;
    // 700 escaped quotes make 1400 characters, too many for one line of 1023 but not for two.
    const std::vector<std::string> body =
        Lines(Unscrambled(file.substr(bodyStart, file.size() - 14 - bodyStart)));
    EXPECT_EQ(
        std::ranges::count_if(body, [](const std::string& line) { return line.starts_with("STRING \""); }),
        2);
    // Lines has already taken off the CR LF, so the limit applies to the text without it.
    for (const std::string& line : body)
        EXPECT_LE(line.size(), 1023u);

    ASSERT_TRUE(readBack(file).read());
    const std::vector<EntityHandle> objects = test::AllObjects();
    ASSERT_EQ(objects.size(), 1u);
    const auto* text = ObjAs<StringInfoRecord>(objects[0]);
    ASSERT_NE(text, nullptr);
    // Counts the characters of the whole text, however the reader has divided it into runs.
    EXPECT_EQ(GetTextChars(*text).characters.size(), 700u);
}

TEST_F(ScriptFile, ANameThatTheFormatCannotQuoteIsWrittenSoThatItReadsBack) {
    const EntityHandle odd = CreateColor({"Say \"hi\"\r\nC:\\", {1, 2, 3}});
    ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(odd), Line{{0, 0}, {1, 1}})));
    const ScriptReadResult result = readBack(Written());
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    // Double quotes have become single ones, CR and LF a blank each, and the backslash a slash.
    const EntityHandle color = FindColorByName("Say 'hi'  C:/");
    ASSERT_TRUE(Valid(color));
    EXPECT_EQ(ColorEntry(color).rgb, (RGBRecord{1, 2, 3}));
    // The object must have followed the altered name, so the colour's definition and its use have
    // to be changed alike.
    EXPECT_FALSE(MembersOf(DrawLayerOf(color)).empty());
}

/// Hand-written bodies, each read into a drawing that holds one line already.
struct BodyCase {
    std::string_view name;
    // Owns its text, because the body of one case is put together at run time and a view of it
    // would dangle.
    std::string body;
    // Whether the reader is expected to accept the body.
    bool read;
};

// Wraps a body in a plain header and trailer. The body must end its own last line, since
// END-DOCUMENT follows it directly.
std::string ScriptOf(std::string_view body) {
    std::string hidden(body);
    for (char& byte : hidden)
        byte = static_cast<char>(EncryptQnlE1(static_cast<std::uint8_t>(byte)));
    return "VERSION 1.00\r\nFORMAT \"QXTA-1\"\r\nMEDIA 11 8.5\r\nCREATOR \"x\"\r\nCREATION-DATE "
           "\"1/2/2026\"\r\n"
           "BEGIN-DOCUMENT\r\n" +
           hidden + "END-DOCUMENT\r\n";
}

TEST_F(ScriptFile, BadBodiesChangeNothingAndGoodOnesRead) {
    // An unknown keyword is fatal inside a compound, while the last case has one outside and is
    // accepted. In the case of mixed notation, commas, blanks and tabs all separate, so ",0 0,\t1
    // 1" is the four numbers 0 0 1 1, and "+.5 -0 1 1" starts at 0.5, 0.
    const BodyCase kCases[] = {
        {"no SCRIPT-BEGIN", "LINE\r\n0 0 1 1\r\nSCRIPT-END\r\n", false},
        {"no SCRIPT-END", "SCRIPT-BEGIN 0 0 1 1\r\nLINE\r\n0 0 1 1\r\n", false},
        {"stray COMPOUND-END", "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-END\r\nSCRIPT-END\r\n", false},
        {"unknown compound", "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-BEGIN 2\r\nCOMPOUND-END\r\nSCRIPT-END\r\n",
         false},
        {"unknown keyword inside",
         "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-BEGIN 3\r\nWOBBLE\r\nCOMPOUND-END\r\nSCRIPT-END\r\n", false},
        {"end inside", "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-BEGIN 3\r\nSCRIPT-END\r\n", false},
        {"short data line", "SCRIPT-BEGIN 0 0 1 1\r\nLINE\r\n0 0 1\r\nSCRIPT-END\r\n", false},
        {"colour in a compound",
         "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-BEGIN 3\r\nCOLOR \"A\"\r\nCOMPOUND-END\r\nSCRIPT-END\r\n", false},
        {"short strip",
         "SCRIPT-BEGIN 0 0 1 1\r\nCOMPOUND-BEGIN 5\r\nPANEL 0,0,1,1,0,0,0,0,1,24,96,0,0,0,18,60,0,0,0\r\n"
         "STRIP 0, 0, 0, 2\r\n1 1\r\n",
         false},
        {"unquoted name", "SCRIPT-BEGIN 0 0 1 1\r\nDEF-COLOR Red 255 0 0\r\nSCRIPT-END\r\n", false},
        {"too deep",
         "SCRIPT-BEGIN 0 0 1 1\r\n" +
             [] {
                 // Repeats the opening 100 times, each inside the one before, to take the nesting
                 // far beyond ordinary drawings.
                 std::string deep;
                 for (int depth = 0; depth < 100; ++depth)
                     deep += "COMPOUND-BEGIN 3\r\n";
                 return deep;
             }(),
         false},
        {"mixed case, commas, blanks and comments",
         "script-Begin 0,0,1,1\r\n; a comment\r\nLine\r\n,0 0,\t1 1\r\n+.5 -0 1 1\r\nScript-End\r\n", true},
        {"unknown keyword outside", "SCRIPT-BEGIN 0 0 1 1\r\nLINE\r\n0 0 1 1\r\nEND-DOCUMENT\r\nLINE\r\n",
         true},
    };
    for (const BodyCase& test : kCases) {
        SCOPED_TRACE(test.name);
        // Each case needs a drawing of its own, because an accepted body changes it, and black
        // must then be made again.
        StartDocument(StartColors::None);
        black = CreateColor({"Black", kBlack});
        ASSERT_TRUE(Valid(CreateObj(DrawLayerOf(black), Line{{5, 5}, {6, 6}})));
        // Without this the setup itself could be undone, and CanUndo would say nothing about the
        // reading.
        ClearUndoHistory();
        const std::vector<test::RecordState> before = test::StoreState();
        const ScriptReadResult result =
            ReadQuennel(AsBytes(ScriptOf(test.body)), [](const Box&) { return Point{}; });
        EXPECT_EQ(result.read(), test.read) << DescribeRefusal(result);
        if (!test.read) {
            // A refusal must leave the records as they were and no undo step behind, even when the
            // fault comes after valid lines.
            EXPECT_EQ(test::StoreState(), before);
            EXPECT_FALSE(CanUndo());
        }
    }
}

// The line is spelled just as the writer spells it, so that the exported body can be searched for
// it unchanged. Fields count from one.
TEST_F(ScriptFile, APanelKeepsWhatAnotherProgramStoredInIt) {
    // Fields 7 and 8 are its flag and value, and 10, 11, 15 and 16 its further values.
    const std::string panelLine =
        "PANEL 0.500000, 0.500000, 0.500000, 0.500000, 0, 0, 1, 2, 1, 30.000000, "
        "90.000000, 0.000000, 0.000000, 0.000000, 15.000000, 55.000000, 0.000000, "
        "0.000000, 0.000000";
    const PanelKeptSettings kept{.flag = true, .value = 2, .further = {30, 90, 15, 55}};
    // Looks at the first object of the first panel layer. Without a valid panel it gives no value,
    // which compares unequal to the expected settings and fails the test instead of reading
    // through a null pointer.
    const auto keptOfPanel = [] {
        const EntityHandle panel = ObjPtr(ObjPtr(EntityHandle::PanelLayers)->first)->first;
        const auto* record = Valid(panel) ? ObjAs<PanelInfoRecord>(panel) : nullptr;
        return record ? std::optional(record->settings.kept) : std::nullopt;
    };
    ScriptReadResult result =
        readBack(ScriptOf("SCRIPT-BEGIN 0 0 1 1\r\nDEF-COLOR \"Black\" 0, 0, 0, 2\r\n"
                          "COMPOUND-BEGIN 5\r\n" +
                          panelLine +
                          "\r\nSTRIP 0, 0, 0, 1\r\n0 1\r\nCOMPOUND-END\r\n"
                          "SCRIPT-END\r\n"));
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    EXPECT_EQ(keptOfPanel(), kept);

    const std::string file = Written();
    const std::size_t bodyStart = file.find("BEGIN-DOCUMENT\r\n") + 16;
    EXPECT_THAT(Lines(Unscrambled(file.substr(bodyStart, file.rfind("END-DOCUMENT") - bodyStart))),
                testing::Contains(panelLine));
    // Reading the export again shows that the settings survive a full round, not merely the first
    // reading.
    result = readBack(file);
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    EXPECT_EQ(keptOfPanel(), kept);
}

TEST_F(ScriptFile, AColourValueBeyondTheRangeIsHeldToIt) {
    const ScriptReadResult result = ReadQuennel(
        AsBytes(ScriptOf("SCRIPT-BEGIN 0 0 1 1\r\nDEF-COLOR \"Hot\" 300, -5, 128, 2\r\nLINE\r\n0 0 1 1\r\n"
                         "SCRIPT-END\r\n")),
        [](const Box&) { return Point{}; });
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    const EntityHandle hot = FindColorByName("Hot");
    ASSERT_TRUE(Valid(hot));
    // 300 is cut to 255 and -5 raised to 0, while 128 is within range and stays.
    EXPECT_EQ(ColorEntry(hot).rgb, (RGBRecord{255, 0, 128}));
    // No COLOR line comes before LINE, so the definition alone has to put the object into the new
    // colour and not into Black.
    EXPECT_EQ(MembersOf(DrawLayerOf(hot)).toVector().size(), 1u);
}

TEST_F(ScriptFile, AColourNameThatTheDrawingHasWithAnotherValueGetsANameOfItsOwn) {
    // Same name but red 200 against the script's 128, so merging the two would recolour one of
    // them.
    CreateColor({"Red, Dark", {200, 0, 0}});
    const ScriptReadResult result = ReadQuennel(
        AsBytes(ScriptOf("SCRIPT-BEGIN 0 0 1 1\r\nDEF-COLOR \"Red, Dark\" 128, 0, 0, 2\r\nLINE\r\n0 0 1 1\r\n"
                         "COLOR \"Red, Dark\"\r\nLINE\r\n1 1 2 2\r\nSCRIPT-END\r\n")),
        [](const Box&) { return Point{}; });
    ASSERT_TRUE(result.read()) << DescribeRefusal(result);
    const EntityHandle own = FindColorByName("Red, Dark1");
    ASSERT_TRUE(Valid(own));
    EXPECT_EQ(ColorEntry(own).rgb, (RGBRecord{128, 0, 0}));
    // One line follows the definition and the other an explicit COLOR with the old name. Both must
    // land in the renamed colour, so the reader has to map the script's name to the new one.
    EXPECT_EQ(MembersOf(DrawLayerOf(own)).toVector().size(), 2u);
    EXPECT_TRUE(MembersOf(DrawLayerOf(FindColorByName("Red, Dark"))).empty());
}

}  // namespace
}  // namespace tavrix
