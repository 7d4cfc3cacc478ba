#include <cmath>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "cad_files.h"
#include "interchange/hpgl/hpgl_reader.h"
#include "platform/numbers.h"
#include "support/drawing.h"
#include "support/point_matchers.h"
#include "support/sandbox.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kUnitsPerInch = 1016;
const fs::path kExamples = "/usr/share/doc/hp2xx/hp-tests";

class Hpgl : public testing::Test {
protected:
    Hpgl() { StartDocument(); }

    static bool Read(std::string_view text) {
        std::istringstream file{std::string(text)};
        return LF_ImportHPGL(file);
    }

    RecordingUser user;
    ScratchDirectory scratch;
};

/// What hp2xx makes of a plot: the segments that it draws, and its report of the coordinates' range.
struct Hp2xxReading {
    std::size_t segments = 0;
    double length = 0;
    Box range;
};

std::optional<Hp2xxReading> ReadWithHp2xx(const fs::path& plot, const fs::path& simple) {
    const std::optional<std::string> report =
        CommandOutput("hp2xx -t -m hpgl -f " + simple.string() + " " + plot.string() + " 2>&1");
    if (!report)
        return std::nullopt;
    Hp2xxReading reading;
    const std::regex range(R"(Coordinate range: \(([-\d.]+), ([-\d.]+)\) \.\.\. \(([-\d.]+), ([-\d.]+)\))");
    std::smatch found;
    if (!std::regex_search(*report, found, range))
        return std::nullopt;
    // Its numbers have a point whatever the locale, which std::stod would follow.
    const auto number = [](const std::ssub_match& digits) {
        return ParseNumber<double>(digits.str()).value();
    };
    reading.range = {number(found[1]), number(found[2]), number(found[3]), number(found[4])};
    // Its own output moves the pen by a hundredth of a unit at each pen-down; those are not segments.
    constexpr double kShortest = 0.05;
    const std::string moves = ReadFile(simple);
    const std::regex move(R"((PU|PD)([-\d.]+),([-\d.]+);)");
    std::optional<Point> pen;
    for (auto at = std::sregex_iterator(moves.begin(), moves.end(), move); at != std::sregex_iterator();
         ++at) {
        const Point to{number((*at)[2]), number((*at)[3])};
        if ((*at)[1] == "PD" && pen && Distance(*pen, to) > kShortest) {
            ++reading.segments;
            reading.length += Distance(*pen, to) / kUnitsPerInch;
        }
        pen = to;
    }
    return reading;
}

TEST_F(Hpgl, TheExamplePlotHasTheSegmentsLengthAndExtentThatHp2xxFinds) {
    const std::optional<std::string> packed =
        CommandOutput("gzip -dc " + (kExamples / "acad.hp.gz").string());
    // The oracle and its example come with the tests' packages; without them the check cannot be made.
    ASSERT_TRUE(packed) << "hp2xx's example plots are missing from " << kExamples
                        << ": scripts/install-packages tests";
    WriteFile(scratch / "acad.hp", *packed);
    const std::optional<Hp2xxReading> oracle = ReadWithHp2xx(scratch / "acad.hp", scratch / "simple.hpgl");
    ASSERT_TRUE(oracle);

    ASSERT_TRUE(Read(*packed));
    const std::vector<Outline> outlines = AllOutlines();
    EXPECT_EQ(SegmentCount(outlines), oracle->segments);
    double length = 0;
    for (const Outline& outline : outlines)
        length += LengthOf(outline);
    EXPECT_NEAR(length, oracle->length, 1e-6);
    // The plot's origin lies an inch in from the page's corner.
    const Box box = BoxOf(outlines);
    const double tolerance = 0.02 / kUnitsPerInch;
    EXPECT_NEAR(box.left, oracle->range.left / kUnitsPerInch + 1, tolerance);
    EXPECT_NEAR(box.bottom, oracle->range.bottom / kUnitsPerInch + 1, tolerance);
    EXPECT_NEAR(box.right, oracle->range.right / kUnitsPerInch + 1, tolerance);
    EXPECT_NEAR(box.top, oracle->range.top / kUnitsPerInch + 1, tolerance);

    // Blanks after the separators are separators too.
    std::string spaced;
    for (const char c : *packed) {
        spaced.push_back(c);
        if (c == ',' || c == ';')
            spaced.push_back(' ');
    }
    StartDocument();
    ASSERT_TRUE(Read(spaced));
    EXPECT_EQ(AllOutlines(), outlines);
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(Hpgl, PenMovesAndFiguresBecomePaths) {
    struct Case {
        const char* plot;
        std::vector<std::vector<Point>> outlines;
    };
    const Case cases[] = {
        {"IN;PU0,0;PD1016,0,1016,1016;", {{{1, 1}, {2, 1}, {2, 2}}}},
        // A blank after a comma is no field of its own.
        {"IN;PU0,0;PD1016, 1016;", {{{1, 1}, {2, 2}}}},
        {"PA;PD;1016,0;", {{{1, 1}, {2, 1}}}},
        {"PR;PD100,0,100,0,0,0;", {{{1, 1}, {1 + 100 / kUnitsPerInch, 1}, {1 + 200 / kUnitsPerInch, 1}}}},
        // Nothing is drawn to the origin after the last pair, and the last pair counts without a ';'.
        {"IN;PU0,0;PD1016,1016; PU;PU2032,0;PD3048,0", {{{1, 1}, {2, 2}}, {{3, 1}, {4, 1}}}},
        {"IN;PU.5,1016;PD508.5,1016;", {{{1 + 0.5 / kUnitsPerInch, 2}, {1 + 508.5 / kUnitsPerInch, 2}}}},
        // The parameters of commands that the filter does not know are read past.
        {"IN;PU0,0;PD;PW0.35,1;PA1016,0;", {{{1, 1}, {2, 1}}}},
        {"IN;PU0,0;LBPD1016,1016\3PD1016,0;", {{{1, 1}, {2, 1}}}},
        {"IN;DT*;LBPD1016,1016*PD1016,0;", {{{1, 1}, {2, 1}}}},
        // A page advance moves the origin past what was drawn.
        {"IN;PU0,0;PD3048,0;PG;PU0,0;PD1016,0;", {{{1, 1}, {4, 1}}, {{4, 1}, {5, 1}}}},
        {"IN;PU0,0;PD3048,0;PU;AF;PU0,0;PD1016,0;", {{{1, 1}, {4, 1}}, {{4, 1}, {5, 1}}}},
        // With the pen up an arc only carries the pen round.
        {"IN;PU1016,0;AA0,0,90;PD0,0;", {{{1, 2}, {1, 1}}}},
        {"SP2;LT;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        StartDocument();
        EXPECT_TRUE(Read(c.plot));
        EXPECT_EQ(FlattenedOutlines(), c.outlines);
    }
}

TEST_F(Hpgl, ArcsCirclesRectanglesAndWedgesHaveTheirShapes) {
    ASSERT_TRUE(Read("IN;PU1016,0;PD;AA0,0,90;"));
    ASSERT_EQ(AllOutlines().size(), 1u);
    const Outline arc = AllOutlines()[0];
    EXPECT_EQ(arc.start(), (Point{2, 1}));
    EXPECT_THAT(arc.end(), IsAt(1, 2));
    EXPECT_NEAR(LengthOf(arc), kHalfPi, 1e-6);

    StartDocument();
    ASSERT_TRUE(Read("IN;CI508;PU1016,0;EA2032,1016;PU0,2032;ER1016,508;PU0,0;EW508,0,360;"));
    ASSERT_EQ(AllOutlines().size(), 4u);
    for (const Outline& outline : AllOutlines())
        EXPECT_TRUE(outline.closed());
    EXPECT_NEAR(std::abs(AllOutlines()[0].signedArea()), kPi / 4, 1e-9);
    EXPECT_EQ(AllOutlines()[0].box(), (Box{0.5, 0.5, 1.5, 1.5}));
    EXPECT_EQ(AllOutlines()[1].box(), (Box{2, 1, 3, 2}));
    EXPECT_EQ(AllOutlines()[2].box(), (Box{1, 3, 2, 3.5}));
    EXPECT_NEAR(std::abs(AllOutlines()[3].signedArea()), kPi / 4, 1e-9);
}

TEST_F(Hpgl, AFigureTheDrawingCannotTakeIsReportedAndWhatCameBeforeStays) {
    ASSERT_FALSE(Read("IN;PU0,0;PD1016,0;PU;CI1" + std::string(100, '0') + ";PD0,1016;"));
    EXPECT_EQ(AllObjects().size(), 1u);
    EXPECT_EQ(user.messages.size(), 1u);
}

}  // namespace
}  // namespace tavrix::test
