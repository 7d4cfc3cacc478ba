// The cases in which the program once gave a wrong outline while every step printed `ok`: each folder's
// script is played through the driver, and the result of its last command is judged against GEOS on the exact
// shapes of its case.json (contours of segments: one point for a line to it, three for a cubic).

#include <fstream>
#include <sstream>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "drive/script.h"
#include "oracle/oracle_test.h"
#include "oracle/values.h"
#include "tavcore/curve_maths.h"

namespace tavrix::test::oracle {
namespace {

/// How far the exact shapes' polylines lie from their curves, in inches.
constexpr double kExactFlatness = 1e-6;

// Each name is a folder under CasesFolder() that holds script.drive and case.json. The leading
// numbers also keep the test names apart once ParameterName has replaced the punctuation.
constexpr const char* kReproductions[] = {
    "01-weld-square-turned-1e-5",
    "02-common-square-turned-1e-5",
    "03-common-square-turned-1e-6-about-corner",
    "04-cutout-circle-moved-1e-5",
    "05-xor-circle-moved-1e-5-down",
    "06-common-circle-moved-1e-4-up",
    "07-weld-circle-moved-1e-3-up",
    "08-weld-square-and-hair-spike",
    "09-common-hole-touching-outline",
    "10-xor-hole-touching-outline",
    "11-weld-letter-0-moved-1e-4",
    "12-weld-letter-D-moved-1e-3",
    "13-common-letter-o-turned-1e-5",
    "14-xor-letter-0-moved-1e-4-diagonal",
    "15-weld-word-and-copy-moved",
    "16-weld-stack-of-turned-copies",
    "17-weld-many-letters-with-near-copies",
    "18-contour-triangle-0.005",
    "19-contour-open-spiral-crosses-itself",
    "20-weld-self-crossing-bow-tie",
};

Point PointOf(const QJsonValue& pair) {
    return {pair[0].toDouble(), pair[1].toDouble()};
}

/// A contour as a fine polyline. A closed one starts where its last segment ends.
Polyline ContourPoints(const QJsonArray& segments, bool closed) {
    // The last end is put in first, so that the first segment has a point to start from. Segments
    // ending at A, B and C give C, A, B, C for a closed contour. An open one drops the extra C
    // again, so its first segment must be the single point where the line starts.
    Polyline points;
    const QJsonArray last = segments.last().toArray();
    points.push_back(PointOf(last.last()));
    for (const QJsonValue segment : segments) {
        const QJsonArray ends = segment.toArray();
        if (ends.size() == 3)
            FlattenCubic({points.back(), PointOf(ends[0]), PointOf(ends[1]), PointOf(ends[2])},
                         kExactFlatness, points);
        points.push_back(PointOf(ends.last()));
    }
    if (!closed)
        points.erase(points.begin());
    return points;
}

/// An object of case.json: its contours, or "open" and its contours.
struct ExactObject {
    // An open object is made of lines and has no area, so its shape, its length and the source of
    // its offset are all taken differently.
    bool open = false;
    std::vector<Polyline> contours;

    // Closed contours are taken together by the even-odd rule, so one inside another cuts a hole,
    // whichever way either runs. Open ones stay separate lines.
    GeosShape shape() const {
        if (!open)
            return GeosShape::evenOdd(contours);
        std::vector<GeosShape> lines;
        for (const Polyline& contour : contours)
            lines.push_back(GeosShape::polyline(contour));
        return GeosShape::collection(lines);
    }

    double length() const {
        double sum = 0;
        for (const Polyline& contour : contours)
            sum += LengthOf(contour) + (open ? 0 : Distance(contour.back(), contour.front()));
        return sum;
    }
};

ExactObject ReadObject(const QJsonArray& object) {
    ExactObject read;
    QJsonArray contours = object;
    // A leading string moves the contours to the second element. Any string but "open" still
    // leaves them closed.
    if (object.first().isString()) {
        read.open = object.first().toString() == "open";
        contours = object[1].toArray();
    }
    for (const QJsonValue contour : contours)
        read.contours.push_back(ContourPoints(contour.toArray(), !read.open));
    return read;
}

// The order of the operands matters for CutOut alone, which takes b away from a.
GeosShape Combined(CommandId operation, const GeosShape& a, const GeosShape& b) {
    switch (operation) {
    case CommandId::Weld: return a.united(b);
    case CommandId::CutOut: return a.minus(b);
    case CommandId::Common: return a.intersected(b);
    case CommandId::ExcludeCommon: return a.xored(b);
    default: throw std::runtime_error("not a combining command");
    }
}

// A "pair" has its objects under "a" and "b"; every other kind lists them under "objs". A kind
// that is neither "pair" nor "weldall" is taken as a contour of the first object, which must then
// exist.
Expectation ExpectationOf(const QJsonObject& exact) {
    const QString kind = exact["kind"].toString();
    if (kind == "pair") {
        const ExactObject a = ReadObject(exact["a"].toArray());
        const ExactObject b = ReadObject(exact["b"].toArray());
        // "op" is the number of a CommandId, so renumbering that enum would change what the stored
        // cases ask for. Combined throws for a number outside its four operations.
        return {.length = a.length() + b.length(),
                .shape = Combined(CommandId{exact["op"].toInt()}, a.shape(), b.shape())};
    }
    std::vector<ExactObject> objects;
    for (const QJsonValue object : exact["objs"].toArray())
        objects.push_back(ReadObject(object.toArray()));
    if (kind == "weldall") {
        Expectation weld;
        std::vector<GeosShape> shapes;
        for (const ExactObject& object : objects) {
            shapes.push_back(object.shape());
            weld.length += object.length();
        }
        // The objects are collected first and united in one go, while the length adds up their
        // outlines as they were before the weld.
        weld.shape = GeosShape::collection(shapes).unaryUnion();
        return weld;
    }
    // An outward contour of one ring with round corners.
    const ExactObject& source = objects.front();
    const double distance = exact["meta"]["d1"].toDouble();
    const GeosShape area = source.shape();
    // The shape has to be set first, because the length is then measured on its boundary.
    Expectation contour{.shape = area.buffered(distance)};
    contour.length = contour.shape->boundary().length();
    // A closed source is given as its boundary, because an area is at distance 0 from every point
    // inside it. An open source is already lines.
    contour.offset = {source.open ? area : area.boundary(), distance, kContourTolerance};
    return contour;
}

QJsonObject ReadJson(const std::filesystem::path& file) {
    QFile read(QString::fromStdString(file.string()));
    if (!read.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.string());
    return QJsonDocument::fromJson(read.readAll()).object();
}

/// Plays one step of a script; its files are in `folder`.
bool PlayStep(Driver& driver, std::string line, const std::filesystem::path& folder) {
    // Matches an import of one word and a file name without spaces. In folder /c, "import x a.b"
    // is played as "import x /c/a.b"; a line that does not match is played as it stands.
    static const QRegularExpression kImport(R"(^(import\s+\S+\s+)(\S+)$)");
    const QString step = QString::fromStdString(line).trimmed();
    if (const auto match = kImport.match(step); match.hasMatch())
        line =
            (match.captured(1) + QString::fromStdString((folder / match.captured(2).toStdString()).string()))
                .toStdString();
    std::istringstream script(line);
    std::ostringstream report;
    std::ostringstream complaints;
    // Two kinds of failure are kept apart: a step that cannot be played throws with the
    // complaints, while one that is played without reporting " ok" returns false, which the caller
    // may accept.
    if (!PlayScript(driver, script, report, complaints))
        throw std::runtime_error(complaints.str());
    return report.str().find(" ok\n") != std::string::npos;
}

std::string ParameterName(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    // GoogleTest takes only letters, digits and underscores here, so "18-contour-triangle-0.005"
    // becomes "case18_contour_triangle_0_005". The cast is needed because isalnum is undefined for
    // negative values.
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return "case" + name;
}

class Reproduction : public OracleTest, public testing::WithParamInterface<const char*> {};

TEST_P(Reproduction, GivesGeosAnswerOrRefuses) {
    const std::filesystem::path folder = CasesFolder() / GetParam();
    std::vector<std::string> steps;
    std::ifstream script(folder / "script.drive");
    // Cuts each line at its '#', then drops blank lines and dumps. A script that cannot be opened
    // yields no steps and fails the assertion below.
    for (std::string line; std::getline(script, line);)
        if (line = line.substr(0, line.find('#'));
            line.find_first_not_of(" \t") != std::string::npos && !line.starts_with("dump"))
            steps.push_back(line);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(steps.back().starts_with("command")) << "the last step is the command that is judged";

    // Every step but the last only prepares the drawing and has to succeed, or the judged command
    // would meet another drawing than the case describes.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        ASSERT_TRUE(PlayStep(driver(), steps[i], folder)) << steps[i];
    CommandRun run{.before = DumpNow()};
    // The driver is shared by the suite and its messages pile up, so the count before the command
    // marks where its own begin.
    const std::size_t earlier = driver().messages().size();
    // The outcome is recorded and not asserted, since a refusal is an answer that the judge
    // weighs.
    run.ok = PlayStep(driver(), steps.back(), folder);
    run.messages.assign(driver().messages().begin() + static_cast<std::ptrdiff_t>(earlier),
                        driver().messages().end());
    run.after = DumpNow();

    const Judgement judgement = Judge(run, ExpectationOf(ReadJson(folder / "case.json")));
    std::cout << GetParam() << ": " << VerdictName(judgement.verdict)
              << (judgement.why.empty() ? "" : ": " + judgement.why) << '\n';
    // Only a wrong outline fails the test; any other verdict is just printed above.
    Conclude(judgement.verdict == Verdict::Wrong ? judgement.why : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Reproduction, testing::ValuesIn(kReproductions), ParameterName);

}  // namespace
}  // namespace tavrix::test::oracle
