// The export filter loaded as its host loads it, turning hand-written metafiles into scripts whose lines
// are worked out by hand.
#include <cmath>
#include <cstring>
#include <regex>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cdrfilter/script_lines.h"
#include "filter_host.h"
#include "platform/numbers.h"

namespace tavrix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// The lines that every script's body starts with: the box, the eight named colours and Black.
std::vector<std::string> Preamble(std::string_view scriptBegin) {
    // The result has 19 lines: the script's opening line, a layer and a colour definition for each
    // of 8 names (16 lines), and the two that select Black.
    std::vector<std::string> lines{std::string(scriptBegin)};
    const char* named[][2] = {{"Black", "0, 0, 0"},       {"Red", "255, 0, 0"},
                              {"Yellow", "255, 255, 0"},  {"Green", "0, 255, 0"},
                              {"Cyan", "0, 255, 255"},    {"Blue", "0, 0, 255"},
                              {"Magenta", "255, 0, 255"}, {"White", "255, 255, 255"}};
    for (const auto& [name, rgb] : named) {
        lines.push_back(std::string("DEF-LAYER \"") + name + "\" 4");
        lines.push_back(std::string("DEF-COLOR \"") + name + "\" " + rgb);
    }
    lines.push_back("LAYER \"Black\"");
    lines.push_back("COLOR \"Black\"");
    return lines;
}

/// The body lines after the preamble.
std::vector<std::string> Drawn(const ScriptLines& script) {
    // Only the number of preamble lines matters here, so the box text is left empty; the count is
    // the same for whatever box the script carries.
    return {script.body.begin() + static_cast<std::ptrdiff_t>(Preamble("").size()), script.body.end()};
}

// The filter echoes the records it reads as lines starting with a semicolon. Removing them leaves
// the drawing commands, so a test of geometry does not depend on the wording of the echoes.
std::vector<std::string> WithoutComments(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& line) { return line.starts_with(';'); });
    return lines;
}

class ExportFilter : public ::testing::Test {
protected:
    // Exports a metafile that must succeed and takes the script apart. The nesting check runs on
    // each script obtained here, so a test that compares only a few lines still fails on an
    // unbalanced container or a colour chosen inside one. The checks are EXPECT rather than ASSERT
    // because ASSERT can only be used in a function returning void.
    ScriptLines exported(std::string_view metafile) {
        const FilterHost::Export result = host.run(metafile);
        EXPECT_TRUE(result.succeeded) << metafile;
        std::optional<ScriptLines> script = SplitScript(result.output);
        EXPECT_TRUE(script) << "not a script: " << result.output;
        if (!script)
            return {};
        EXPECT_EQ(NestingFault(script->body), "") << metafile;
        return *script;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with a freshly
    // constructed host and an empty message list. The host's static members, such as the list of
    // asked indexes, carry over between tests.
    FilterHost host;
};

TEST_F(ExportFilter, AnswersItsPropertiesAndAsksTheHostForTheProfileAndTheDialogFlag) {
    char text[128];
    EXPECT_EQ(host.information(0, text), 1);
    EXPECT_STREQ(text, "CorelDRAW Export Filter for Orlenda Pro");
    EXPECT_EQ(host.information(2, text), 1);
    EXPECT_STREQ(text, "Version 1.00a");

    struct Number {
        std::int16_t index;
        std::vector<std::uint8_t> bytes;
    };
    // Indexes 1 and 3 are answered in two bytes, the others listed here in four. The expected
    // bytes are spelled out one by one, so both the width and the byte order of an answer are
    // checked.
    for (const Number& number : std::vector<Number>{{1, {0x02, 0x80}},
                                                    {3, {100, 0}},
                                                    {17, {0xE0, 0x07, 0, 0}},
                                                    {18, {0x3F, 0, 0, 0}},
                                                    {19, {0x00, 0x20, 0, 0}}}) {
        std::uint8_t answer[8];
        // Filling the buffer before each question puts a known value behind the answer. For a
        // two-byte answer, byte 2 must still be 0xAA afterwards, which shows that the filter wrote
        // no further than the property's width.
        std::memset(answer, 0xAA, sizeof answer);
        EXPECT_EQ(host.information(number.index, answer), 1);
        EXPECT_EQ(std::vector<std::uint8_t>(answer, answer + number.bytes.size()), number.bytes)
            << number.index;
        EXPECT_EQ(answer[number.bytes.size()], 0xAA) << number.index;
    }

    // An index that the filter does not answer must return 0 and leave the caller's buffer as it
    // was.
    std::uint8_t untouched[4] = {1, 2, 3, 4};
    EXPECT_EQ(host.information(6, untouched), 0);
    EXPECT_THAT(untouched, ElementsAre(1, 2, 3, 4));

    // The list is static and may hold entries from earlier calls, so it is emptied first. Each of
    // the two initializations then asks for index 3 and next for 16, giving four entries whichever
    // dialog flag the host answers.
    FilterHost::asked.clear();
    for (const std::int16_t display : {0, 1}) {
        FilterHost::displayDialog = display;
        EXPECT_EQ(host.initialize(FilterHost::HostData), 1);
    }
    EXPECT_THAT(FilterHost::asked, ElementsAre(3, 16, 3, 16));
    // Without a host callback there is nobody to ask, and initialization reports failure.
    EXPECT_EQ(host.initialize(nullptr), 0);
    EXPECT_EQ(host.shutdown(), 1);
}

// Traces one shape through the whole file: header, scrambled body and trailer. The inks 0 255 255
// 0 leave only red, and the coordinates are in thousandths of an inch, so 2000 becomes 2.0000. The
// four numbers after the first in the opening record supply the box 0 0 2 1.
TEST_F(ExportFilter, WritesAFilledTriangleAsOneClosedPathOfItsColour) {
    const ScriptLines script =
        exported("{ @CorelMF 1 0 1000 2000 0 @uF 0 255 255 0 @m 0 0 @l 2000 0 @l 0 1000 @cl @p }");

    ASSERT_EQ(script.header.size(), 6u);
    EXPECT_EQ(script.header[0], "VERSION 1.00");
    EXPECT_EQ(script.header[1], "FORMAT \"QXTA-1\"");
    EXPECT_EQ(script.header[2], "MEDIA 11.000000 8.500000");
    EXPECT_EQ(script.header[3], "CREATOR \"cdrfilt.DLL\"");
    // The date changes from run to run, so only its form is matched: two numbers of one or two
    // digits without a leading zero, then a four-digit year.
    EXPECT_TRUE(std::regex_match(script.header[4], std::regex(R"(CREATION-DATE "[1-9]\d?/[1-9]\d?/\d{4}")")))
        << script.header[4];
    EXPECT_EQ(script.header[5], "BEGIN-DOCUMENT");
    EXPECT_EQ(script.trailer, "END-DOCUMENT\r\n");

    // The metafile gives neither a colour name nor a tint, so the echoed fill record shows an
    // empty name and 0. The record @cl makes the filter write a side of its own, back to the first
    // point, before the two containers of the path end.
    std::vector<std::string> expected = Preamble("SCRIPT-BEGIN 0.0000 0.0000 2.0000 1.0000");
    for (const char* line : {"LAYER \"Red\"",
                             "COLOR \"Red\"",
                             "PATTERN 1",
                             ";@uF 0 255 255 0 \"\" 0",
                             ";unifrom fill, Cyan Magenta Yellow Black Pantone_name tint",
                             "COMPOUND-BEGIN 3",
                             "COMPOUND-BEGIN 1",
                             "MOVETO",
                             "0.0000 0.0000",
                             ";@m ;%moveto, x1, y1",
                             "LINETO",
                             "2.0000 0.0000",
                             ";@L or @l ;%lineto, x1, y1",
                             "LINETO",
                             "0.0000 1.0000",
                             ";@L or @l ;%lineto, x1, y1",
                             ";@cl ;%indicate current subpath is closed.",
                             "LINETO",
                             "0.0000 0.0000",
                             "COMPOUND-END",
                             "COMPOUND-END",
                             ";@p ;%path done",
                             ";} ;end block",
                             "SCRIPT-END"})
        expected.push_back(line);
    EXPECT_EQ(script.body, expected);

    // The outline's own area, by the shoelace formula over the nodes as written.
    std::vector<std::pair<double, double>> nodes;
    // A node's coordinates stand on the line after its keyword, hence the look at i + 1 and the
    // loop bound that stops one line short of the end.
    for (std::size_t i = 0; i + 1 < script.body.size(); ++i)
        if (script.body[i] == "MOVETO" || script.body[i] == "LINETO") {
            std::string_view line = script.body[i + 1];
            // Each call takes one number off the front of the line, so x must be read before y.
            const std::optional<double> x = TakeNumber<double>(line);
            const std::optional<double> y = TakeNumber<double>(line);
            ASSERT_TRUE(x && y) << script.body[i + 1];
            nodes.emplace_back(*x, *y);
        }
    // Three corners and the first one again. The repeated node closes the outline, which lets the
    // sum below run over neighbouring pairs without wrapping round.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes.front(), nodes.back());
    // For the nodes (0,0), (2,0), (0,1), (0,0) the terms are 0, 2 and 0, so twice the area is 2
    // and the area 1. The absolute value makes the result independent of the direction in which
    // the path runs.
    double twiceArea = 0;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
        twiceArea += nodes[i].first * nodes[i + 1].second - nodes[i + 1].first * nodes[i].second;
    EXPECT_DOUBLE_EQ(std::fabs(twiceArea) / 2, 1.0);
}

// Each path opens two containers, of kinds 3 and 1, and each group opens one more of kind 3. The
// path in the inner group is therefore four deep, and three ends follow it: two for the path and
// one for the inner group. The outer group stays open until its own @U.
TEST_F(ExportFilter, EndsEveryContainerItOpens) {
    // An open polyline, then a group within a group with a fill after the inner one ends.
    const ScriptLines script = exported(
        "{ @CorelMF 1 0 1000 2000 0 @m 0 0 @l 100 0 @l 100 100 @p "
        "@u @u @m 0 0 @l 10 10 @cl @p @U @uF 0 0 255 0 @m 5 5 @l 6 6 @p @U @uF 0 255 0 0 @m 1 1 @l 2 2 @p }");
    const std::vector<std::string> lines = WithoutComments(Drawn(script));
    EXPECT_THAT(
        lines, ElementsAre(
                   // The open polyline, ended like a closed one but without a closing side.
                   "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 1", "MOVETO", "0.0000 0.0000", "LINETO",
                   "0.1000 0.0000", "LINETO", "0.1000 0.1000", "COMPOUND-END", "COMPOUND-END",
                   // The groups; the fill inside the outer one is dropped.
                   "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 1", "MOVETO",
                   "0.0000 0.0000", "LINETO", "0.0100 0.0100", "LINETO", "0.0000 0.0000", "COMPOUND-END",
                   "COMPOUND-END", "COMPOUND-END", "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 1", "MOVETO",
                   "0.0050 0.0050", "LINETO", "0.0060 0.0060", "COMPOUND-END", "COMPOUND-END", "COMPOUND-END",
                   // Outside both, the fill is Magenta's.
                   "LAYER \"Magenta\"", "COLOR \"Magenta\"", "PATTERN 1", "COMPOUND-BEGIN 3",
                   "COMPOUND-BEGIN 1", "MOVETO", "0.0010 0.0010", "LINETO", "0.0020 0.0020", "COMPOUND-END",
                   "COMPOUND-END", "SCRIPT-END"));
}

// A mapping stays in force until the next one. At the initial 1000 units to the inch, 500 250
// gives 0.5000 0.2500; at 254 units the same point gives 500/254 = 1.9685 and 250/254 = 0.9843.
// Rectangles and ellipses come as a centre with a full width and height, and their angles in
// tenths of a degree.
TEST_F(ExportFilter, ScalesByTheMappingAndWritesShapesInInches) {
    const ScriptLines script = exported(
        "@CorelMF 1 0 0 0 0 @m 500 250 @p @mp 254 @m 500 250 @p @mp 1000 "
        "@r 0 0 7 7 0 450 @r 100 200 40 20 5 0 @e 1000 -2000 500 300 0 3600 1 -900");
    // Sizes are halved in whole units: 7 / 2 is 3, so the first rectangle reaches 0.0030 to each
    // side, and its angle 450 becomes 45.0000. The second has its centre at 100 200 and halves of
    // 20 and 10, giving 0.0800 to 0.1200 and 0.1900 to 0.2100; its corner value 5 sets the leading
    // flag to 1 and both radii to 0.0050. The ellipse's 500 and 300 become radii of 0.2500 and
    // 0.1500.
    EXPECT_THAT(WithoutComments(Drawn(script)),
                ElementsAre("COMPOUND-BEGIN 3", "COMPOUND-BEGIN 1", "MOVETO", "0.5000 0.2500", "COMPOUND-END",
                            "COMPOUND-END", "COMPOUND-BEGIN 3", "COMPOUND-BEGIN 1", "MOVETO", "1.9685 0.9843",
                            "COMPOUND-END", "COMPOUND-END", "RECTANGLE",
                            "-0.0030 -0.0030 0.0030 0.0030 0 0 0.0 45.0000 0.0000 0.0000", "RECTANGLE",
                            "0.0800 0.1900 0.1200 0.2100 1 0 0.0 0.0000 0.0050 0.0050", "ELLIPSE",
                            "1.0000 -2.0000 0.2500 0.1500 -90.0000", "SCRIPT-END"));
    // The mapping itself draws nothing and leaves only this comment line, so it is looked for in
    // the unfiltered body.
    EXPECT_THAT(script.body,
                ::testing::Contains(";@mp ;mapping of logical coordinates to physical, 254 unit"));
}

// Each of red, green and blue is 255 less its own ink and less black, held at 0. Inks 200 0 0 100
// give 255 - 200 - 100 = -45, so 0, and 155 for the other two. The 8 named colours take places 0
// to 7, so this first new colour is CorelColor8.
TEST_F(ExportFilter, TakesColoursFromTheInksAndFindsKnownOnesInAFullTable) {
    std::string metafile = "@CorelMF 1 0 0 0 0 @uF 200 0 0 100 @uO 0 0 0 255 ";
    // 91 more new colours fill the table; Red is still found, and one more new colour becomes Black.
    for (int i = 1; i <= 91; ++i)
        metafile += "@uF 0 0 0 " + std::to_string(i) + " ";
    metafile += "@uF 0 255 255 0 @uF 0 0 0 200";
    const std::vector<std::string> lines = WithoutComments(Drawn(exported(metafile)));

    // A new colour is defined just before its first use, which takes five lines with the pattern.
    // The outline's full black matches the existing Black and takes three. The pattern is 1 for a
    // fill and 0 for an outline.
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 8),
                ElementsAre("DEF-LAYER \"CorelColor8\" 4", "DEF-COLOR \"CorelColor8\" 0, 155, 155",
                            "LAYER \"CorelColor8\"", "COLOR \"CorelColor8\"", "PATTERN 1", "LAYER \"Black\"",
                            "COLOR \"Black\"", "PATTERN 0"));
    // Red and the refused colour take three lines each, and SCRIPT-END makes seven. A colour that
    // finds no place is drawn in Black without an error.
    EXPECT_THAT(std::vector(lines.end() - 7, lines.end()),
                ElementsAre("LAYER \"Red\"", "COLOR \"Red\"", "PATTERN 1", "LAYER \"Black\"",
                            "COLOR \"Black\"", "PATTERN 1", "SCRIPT-END"));
    // The 91 greys take places 9 to 99, so the last is CorelColor99 and the table holds 100
    // colours. Its black ink of 91 gives 255 - 91 = 164.
    EXPECT_THAT(lines, ::testing::Contains("DEF-COLOR \"CorelColor99\" 164, 164, 164"));
}

// Checks how the filter splits a metafile into records by looking only at the comments it echoes:
// a record that was read leaves its line, and a dropped one leaves none.
TEST_F(ExportFilter, ReadsOperandsAsTheMetafileWritesThem) {
    struct Case {
        const char* records;
        std::vector<std::string> comments;
    };
    // The tint is 0 when the name is missing as well, but 100 when a name stands without one. A
    // bitmap of negative width, or with 2 bytes of data where its rows need 8, is dropped. A dash
    // count below zero drops the record, and a count of 12 is cut to 10. A keyword counts only at
    // the start of a word, so word@xO is passed over.
    const std::vector<Case> cases = {
        // A keyword short of numbers is dropped, and the keyword after it still counts.
        {"@r 1 2 3 @xF", {";@xF ;no fill, default"}},
        // A number takes the character after it, here a brace.
        {"@FO 12} @xO", {";@FO 12;fill before outline, 1:TRUE", ";@xO ;no outline, default"}},
        {"@uF 1 2 3 4",
         {";@uF 1 2 3 4 \"\" 0", ";unifrom fill, Cyan Magenta Yellow Black Pantone_name tint"}},
        {"@uF 1 2 3 4 \"Deep Red\" 50",
         {";@uF 1 2 3 4 \"Deep Red\" 50", ";unifrom fill, Cyan Magenta Yellow Black Pantone_name tint"}},
        {"@uF 1 2 3 4 \"Deep Red\" @xF",
         {";@uF 1 2 3 4 \"Deep Red\" 100", ";unifrom fill, Cyan Magenta Yellow Black Pantone_name tint",
          ";@xF ;no fill, default"}},
        // A line break in a name would end its comment line early.
        {"@uO 1 2 3 4 \"Two\\nLines\\\r\nHere\" 7",
         {";@uO 1 2 3 4 \"TwoLinesHere\" 7",
          ";unifrom outline, Cyan Magenta Yellow Black Pantone_name tint"}},
        // Rows of 32 bits take 4 bytes: 2 rows hold 8 bytes, and 16384 rows would take 64 KB.
        {"@mbF 0 0 0 0 0 0 0 0 0 0 0 0 0 0 32 2 <0102 0304 0506 0708> @mbF 0 0 0 0 0 0 0 0 0 0 0 0 0 0 32 "
         "16384",
         {";@mbF ;monochrome bitmap fill"}},
        {"@mbF 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -32 2 @mbF 0 0 0 0 0 0 0 0 0 0 0 0 0 0 32 2 <0102>", {}},
        {"@dt 3 1 2 3 @dt -2 @dt 12 1 2 3 4 5 6 7 8 9 10 11 12",
         {";@dt ;%dotting for outline, nDotDash=3, default=0->solid",
          ";@dt ;%dotting for outline, nDotDash=10, default=0->solid"}},
        {"@clp -32768 -32768 32767 32767",
         {";@clp -32768 -32768 32767 32767 ;%clipping rect, left, top, right, bottom(default:-32768 to "
          "32767)"}},
        // Unknown words, comments, strings and data between keywords are passed over.
        {"@nosuch 5 % @xF in a comment\r\n \"@xO\" <@xO> word@xO @ml @lj 1 @lc 2 @wd 3",
         {";@lj ;%line join, 0:miter(default),1:round,2:bevel",
          ";@lc ;%end caps, 0:butt(default),1:round,2:square",
          ";@wd ;%outline width, in logical unit(default 1)"}},
        {"@b1 1 2 3 4 5 6 7 <ff> @b8 1 2 3 4 5 6 7 <00> @b24 1 2 3 4 5 6 7 @f \"Arial\" 1 2 3 "
         "@t 1 2 3 4 5 6 7 8 \"text\" @tb 1 2 3 4 5 6 7 8 \"block\" @ch 1 2 3 4 65",
         {";@b1/8/24 ;%bitmap", ";@b1/8/24 ;%bitmap", ";@f ;%set current font", ";@t ;%text",
          ";@tb ;%text block", ";@ch ;%char"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            Drawn(exported(std::string("@CorelMF 1 0 0 0 0 ") + c.records));
        // The last line is SCRIPT-END, which is the same for every case, so it is left out before
        // the other commands are filtered away.
        std::vector<std::string> comments(lines.begin(), lines.end() - 1);
        std::erase_if(comments, [](const std::string& line) { return !line.starts_with(';'); });
        EXPECT_EQ(comments, c.comments) << c.records;
    }
}

// A failed export is either explained by the filter in a message box or left to the host, and each
// case states which. Only input that ends within an open path or group brings up the filter's own
// message.
TEST_F(ExportFilter, RefusesWhatIsNoMetafileOrEndsInsideAPath) {
    struct Case {
        const char* metafile;
        /// Null where telling the user is left to the host.
        const char* message;
    };
    // The opening record must come first and be complete. Another keyword before it, an empty file
    // or too few numbers fail silently, and so does a mapping of zero or fewer units to the inch.
    for (const Case& c : std::vector<Case>{
             {"@FO 1 @CorelMF 1 0 0 0 0", nullptr},
             {"", nullptr},
             {"@CorelMF 1 0 0", nullptr},
             {"@CorelMF 1 0 0 0 0 @m 0 0 @l 5 5",
              "Unexpected end of file.  The file may be corrupted or in the wrong format."},
             {"@CorelMF 1 0 0 0 0 @u @m 0 0 @l 5 5 @p",
              "Unexpected end of file.  The file may be corrupted or in the wrong format."},
             {"@CorelMF 1 0 0 0 0 @mp 0", nullptr},
             {"@CorelMF 1 0 0 0 0 @mp -254 @m 1 1 @p", nullptr},
         }) {
        // One host serves all the cases, so messages from the case before must go first.
        host.messages.clear();
        EXPECT_FALSE(host.run(c.metafile).succeeded) << c.metafile;
        if (!c.message) {
            EXPECT_THAT(host.messages, ::testing::IsEmpty()) << c.metafile;
            continue;
        }
        // The count is asserted, not just expected, because the next lines index the first
        // message.
        ASSERT_EQ(host.messages.size(), 1u) << c.metafile;
        EXPECT_EQ(host.messages[0].caption, "Export Filter Error, Corel->QX");
        EXPECT_EQ(host.messages[0].text, c.message);
    }
    // A metafile opened with a brace or two starts all the same.
    EXPECT_TRUE(host.run("{{ @CorelMF 1 0 0 0 0 }}").succeeded);
}

// On Linux every write to /dev/full fails for lack of space, which makes the error repeatable. The
// filter owns both descriptors from the call on and must close them on failure too.
TEST_F(ExportFilter, ReportsAFullDeviceAndClosesWhatItWasGiven) {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const int input = MemoryFile("@CorelMF 1 0 0 0 0 @m 0 0 @l 1 1 @p");
    EXPECT_EQ(host.process(input, full), 0);
    // Asking for the flags of a closed descriptor gives -1. The check comes before anything else
    // is opened, since a new file could be given the same number.
    EXPECT_EQ(fcntl(full, F_GETFD), -1);
    EXPECT_EQ(fcntl(input, F_GETFD), -1);
    ASSERT_EQ(host.messages.size(), 1u);
    // The filter receives descriptors, not names, so the place for the file name in the message
    // stays empty.
    EXPECT_EQ(host.messages[0].text, "Not enough disk space to save file .");

    // A descriptor open for writing only will do; one open for reading only will not.
    const int writeOnly = open("/dev/null", O_WRONLY);
    EXPECT_EQ(host.process(MemoryFile("@CorelMF 1 0 0 0 0"), writeOnly), 1);
    host.messages.clear();
    const int readOnly = open("/dev/null", O_RDONLY);
    EXPECT_EQ(host.process(MemoryFile("@CorelMF 1 0 0 0 0"), readOnly), 0);
    EXPECT_EQ(fcntl(readOnly, F_GETFD), -1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Error opening  file.");

    // Nor will a metafile that cannot be read, which is the host's to tell of.
    host.messages.clear();
    EXPECT_EQ(host.process(open("/dev/null", O_WRONLY), MemoryFile("")), 0);
    EXPECT_THAT(host.messages, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tavrix::test
