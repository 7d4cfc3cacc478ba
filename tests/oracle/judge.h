// How the oracle judges one run of a command: what the drawing holds afterwards against GEOS's answer for the
// exact input. Lengths are inches. The outlines are read as `dump` reads them, but flattened far finer, so
// that the chords of a right result's thin slivers do not cross where its curves do not.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "support/oracle_geos.h"
#include "tavcore/command_id.h"

namespace tavrix::test::oracle {

/// A result may be this far from the exact one: the area of the symmetric difference over the length of the
/// outlines, in inches.
inline constexpr double kMeanDistanceLimit = 2e-4;

/// How far the outlines that are judged may lie from the true curves, in inches.
inline constexpr double kJudgedFlatness = 2e-6;

/// Two segments cross only where each leaves the other's line on both sides by more than this, in inches:
/// vertices that meet and segments that run together touch without crossing, and the chords of two curves
/// that touch can lie across each other by up to about the flatness.
inline constexpr double kCrossingDepth = 2 * kJudgedFlatness;

struct DumpedOutline {
    bool closed = false;
    Polyline points;

    friend bool operator==(const DumpedOutline&, const DumpedOutline&) = default;
};

struct DumpedObject {
    std::string colour;
    std::vector<DumpedOutline> outlines;

    friend bool operator==(const DumpedObject&, const DumpedObject&) = default;
};

/// The objects of a dump, bottom first; what selection marks they have is left out.
using Drawing = std::vector<DumpedObject>;

/// The objects of the drawing open now, as `dump` lists them.
Drawing DumpNow();

/// The objects of `after` that are not in `before`, one for one.
Drawing NewObjects(const Drawing& before, const Drawing& after);

/// What an object fills: its closed outlines, even-odd.
GeosShape FilledShape(const DumpedObject& object);
/// What the objects fill together.
GeosShape FilledShape(const Drawing& objects);

/// The vertices of an outline and then the middles of its segments. An outline that leaves out a piece
/// between two vertices the distance from what it was offset from passes nearer than that between them.
Polyline VerticesAndMiddles(const Polyline& points);

/// The area of the symmetric difference over `length`.
double MeanDistance(const GeosShape& result, const GeosShape& expected, double length);

/// A proper crossing of two outlines of one object, or of one outline with itself.
struct Crossing {
    std::size_t object;
    std::size_t outline;
    std::size_t other;
    Point at;
};

/// The proper crossings among the outlines of each object, the first few of them and how many in all.
struct Crossings {
    std::vector<Crossing> first;
    std::size_t count = 0;
};

Crossings FindCrossings(const Drawing& objects);

/// One command as the user gives it, and what the drawing was before and after.
struct CommandRun {
    /// Whether every step printed `ok`.
    bool ok = false;
    std::vector<std::string> messages;
    Drawing before;
    Drawing after;
};

/// Runs the steps of one command, such as the command and the clicks that it asks for.
CommandRun RunSteps(Driver& driver, const std::function<bool()>& steps);
CommandRun RunCommand(Driver& driver, CommandId id, const Reply& reply = {});

/// `Unjudged` when the oracle itself could not work the case out, which says nothing of the program.
enum class Verdict { Right, Refused, Wrong, Unjudged };

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    /// Why the result is wrong, or what the program said when it refused.
    std::string why;
};

/// What a right result is like. Every result is also free of crossing outlines.
struct Expectation {
    /// Of the outlines, for the mean distances.
    double length = 0;
    /// Only the objects that the command added are its result; else the whole drawing is.
    bool onlyNewObjects = false;
    /// What the result fills, all objects together.
    std::optional<GeosShape> shape;
    /// What each object of the result fills, one for one in any order.
    std::vector<GeosShape> objects;
    /// What an object of the result may fill besides those, or else be left out: as a ring of a contour so
    /// thin that the tolerance of the offset may close it up.
    std::vector<GeosShape> optionalObjects;
    /// For a cut along a line: each object of the result lies on one side of it, the objects on each side
    /// fill `sides` (left, then right), and each point is filled no more often than in `pieceArea`, the area
    /// of all the pieces that the objects fall into.
    struct Cut {
        Point from;
        Point to;
        std::array<GeosShape, 2> sides;
        double pieceArea = 0;
    };
    std::optional<Cut> cut;
    /// Every vertex of the result lies in it.
    std::optional<GeosShape> within;
    /// The result fills all of it.
    std::optional<GeosShape> covering;
    /// The result fills none of it.
    std::optional<GeosShape> apartFrom;
    /// No two outlines of an object run together all the way round.
    bool noCoincidentOutlines = false;
    /// For an offset: every vertex of the result, and every middle of a segment, lies within `tolerance` of
    /// `distance` from `source`, or from one of the `alternatives`.
    struct Offset {
        GeosShape source;
        double distance = 0;
        double tolerance = 0;
        std::vector<GeosShape> alternatives;
    };
    std::optional<Offset> offset;
};

/// A refusal leaves the drawing as it was and says so; anything else is right or wrong.
Judgement Judge(const CommandRun& run, const Expectation& expected);

const char* VerdictName(Verdict verdict);

}  // namespace tavrix::test::oracle
