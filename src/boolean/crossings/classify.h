// Whether two outlines cross at a meeting point or only touch, judged from their directions of travel.
// Where they run together for a stretch, it is the stretch as a whole that crosses or touches.
#pragma once

#include <array>
#include <optional>

#include "geometry/evaluate.h"
#include "geometry/regions.h"

namespace tavrix {

/// Directions that differ by no more than this, in radians, are not told apart.
inline constexpr double kDirectionTolerance = 1e-4;

enum class Meeting { Cross, Touch };

/// The directions in which an outline arrives at a point and leaves it.
struct Passage {
    Point in;
    Point out;
};

GeoResult<Passage> BZ_PassageAt(const PathRecord& path, const PathPosition& position);

/// They cross when their four rays alternate round the point, more than `tolerance` radians apart.
Meeting BO_CrossOrTouch(const Passage& a, const Passage& b, double tolerance);

enum class TurnSide { Right, Left };

/// The side of a passage on which a ray from its point lies. Nothing when any two of the three rays are
/// within `tolerance` radians.
std::optional<TurnSide> BO_SideOfTurn(const Passage& passage, Point ray, double tolerance);

/// The direction of travel along a chord at least 0.001 inch long that ends or starts at `reference`, with
/// its other end on one element. The search starts at parameter `base`, by default the element's near end.
std::optional<Point> BO_ChordOnElement(const Element& element, Point reference, TangentMode mode,
                                       std::optional<double> base = {});

/// The same from a position, going on over further elements if need be. It tells apart curves that share
/// a tangent.
std::optional<Point> BO_ChordDirectionAt(const PathRecord& path, const PathPosition& position,
                                         TangentMode mode);

/// Whether two curves that leave a point on a shared tangent bend alike there, judged by their second
/// derivatives (nothing for an element that is no cubic).
bool BO_BendAlike(std::optional<Point> bendingA, std::optional<Point> bendingB);

/// A curve can leave a line so flatly that every chord near the point lies along it; two legs are then
/// compared again where both have come this far, in inches, or no further than the shorter one reaches.
inline constexpr double kShortestFarChord = 1e-3;

/// The direction of travel along the chord from the point at `t` on `element` to the first point, going the
/// way `mode` says, that lies `distance` from it; nothing when the element never gets that far.
std::optional<Point> BO_ChordAtDistance(const Element& element, double t, TangentMode mode, double distance);

/// How far `element` gets in a straight line from its point at `t`, going the way `mode` says.
double BO_ReachFrom(const Element& element, double t, TangentMode mode);

/// A hit within the joint tolerance of a corner of one outline takes that outline's direction from the
/// element beyond the corner, which it reaches only that little way on. Where the other outline passes
/// nearly along that element, such an offset can make a crossing of a touch or a touch of a crossing, so
/// the fragment walk judges the four legs where they have come this far from the junction, in inches: far
/// enough to see past the corner, and four times the distance at which hits merge.
inline constexpr double kSideDistance = 2e-5;
/// Rays that may be so misjudged: the joint tolerance of 1e-6 inch, seen from the side distance, in radians.
inline constexpr double kNearTangency = 0.05;
/// A leg that ends nearer than this, in inches, gives no direction at the side distance.
inline constexpr double kShortestSideLeg = 5e-6;

/// Whether a ray of one outline lies within `kNearTangency` of one of the other's without running along it,
/// within `sameWithin`, which is left to the relations of the tangents.
bool BO_NearlyTangent(const Passage& a, const Passage& b, double sameWithin);

/// The first point of `path`, going the way `mode` says from its end at or beside `centre`, that lies
/// `distance` from `centre`; the path's far end when it never gets that far.
Point BO_PointAtDistance(const PathRecord& path, Point centre, TangentMode mode, double distance);

/// The crossing test on the points that A's legs and then B's, arriving and leaving, reach at the side
/// distance from `centre`. Nothing when a leg is missing or ends too near to show its direction.
std::optional<Meeting> BO_CrossOrTouchAtSideDistance(Point centre,
                                                     const std::array<std::optional<Point>, 4>& far,
                                                     double tolerance);

struct HitVerdict {
    Meeting meeting = Meeting::Touch;
    /// The hit lies within a shared stretch or at its end, so a pass over the hits must not begin here.
    bool midStretch = false;
};

/// Hits must be taken in order along loop A. `joinedFrom` carries, from the start of a shared stretch to its
/// end, the side on which B joined; the verdict on the stretch is given at its end.
GeoResult<HitVerdict> BO_ClassifyHit(const HitNode& hit, double tolerance,
                                     std::optional<TurnSide>& joinedFrom);

/// Which hits stand for a shared stretch. Crossings in a single point always stay, and such touches go.
enum class StretchHits {
    End,               ///< A crossing stretch keeps its end.
    Start,             ///< A crossing stretch keeps its start.
    StartIfLeft,       ///< A crossing stretch keeps its start when B joined from the left, else its end.
    StartIfRight,      ///< The other way round.
    BothWhenTouching,  ///< As `StartIfLeft`, and a stretch that only touches keeps both.
};

/// Filters hits that are sorted along loop A, and leaves them so.
GeoStatus BO_ClassifyHits(StretchHits mode, Ring<HitNode>& hits);

}  // namespace tavrix
