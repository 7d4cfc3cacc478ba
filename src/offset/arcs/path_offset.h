// The arc-based offset of one path: its cubics are followed by smooth runs of arcs, which are offset exactly.
// Lengths are inches, and a positive distance goes to the left of the direction of travel.
#pragma once

#include "geometry/path.h"
#include "offset/tracing/offset_loops.h"

namespace tavrix {

/// At the corners of a closed path. Those of an open one are always round.
enum class JointKind { Bevel, Round, Mitre };

/// At the ends of an open path.
enum class CapKind { Butt, Round, Square };

/// The size below which this engine drops detail.
inline constexpr double kArcOffsetGrain = 2e-5;

/// Loops that enclose less than this, in square inches, are never kept.
inline constexpr double kSmallestOffsetLoop = 0.001;

struct SourceElements {
    ElementChain elements;
    /// For each element, whether it is the last of those that stand for one line or cubic of the path.
    std::vector<bool> endsRun;
    Closure closure = Closure::Closed;
};

/// How closely arcs follow the cubics for an offset by this distance.
double ZOQ_CurveTolerance(double distance);

/// A corner whose turn opens the offset by less than this is bevelled.
double ZOQ_JointTolerance(double distance, double factor);

/// Elements of no length are left out.
SourceElements BO_LoopToSource(const PathRecord& path, Closure closure, double tolerance);

struct PathOffset {
    double distance = 0;
    double jointTolerance = 0;
    JointKind join = JointKind::Round;
    CapKind cap = CapKind::Butt;
};

/// The loops of a closed path run in its own sense, and there are none when it vanishes.
/// An open path gets a counter-clockwise outline round it, whatever the sign of the distance.
GeoResult<LoopSet> ZOQ_OffsetPath(const SourceElements& source, const PathOffset& offset);

}  // namespace tavrix
