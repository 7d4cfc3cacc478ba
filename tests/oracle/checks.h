// The commands that the oracle gives to a generated case, each with what its result must be. A check selects
// the objects, gives the command as a user does, and judges the drawing afterwards against GEOS on exactly
// the outlines that the drawing held before. Lengths are inches.
#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "oracle/judge.h"
#include "tavcore/box.h"

namespace tavrix::test::oracle {

/// An object of the drawing, flattened far finer than any tolerance of the comparisons.
struct ExactObject {
    std::vector<Polyline> closed;
    std::vector<Polyline> open;
    /// What its closed outlines fill, even-odd.
    GeosShape shape;
};

struct ExactInput {
    std::vector<ExactObject> objects;
    /// Of all the outlines.
    double length = 0;
    Box box;
};

/// The objects of the drawing open now.
ExactInput ReadBack();

/// The room that an object's areas leave between them, where they touch all round it, narrower than the
/// coincidence distance: the program may take the sides of such a pocket for one, as it takes a slit hole for
/// none, and then the areas round it are one. What `shape` fills with those pockets filled, or nothing where
/// it leaves none; `box` holds it.
std::optional<GeosShape> WithoutSlitPockets(const GeosShape& shape, const Box& box);

/// What `shape` fills with some of its holes that cover no more than the program takes for no crossing
/// filled, read each way the program may take them for none: first those whose area is below their length
/// times the coincidence distance, and then times the widest, as the crumbs that snapping a crossing can
/// leave, which it drops while it keeps a pinhole; then every such hole. Each reading fills more than the one
/// before; none where `shape` has no such hole.
std::vector<GeosShape> WithoutTinyHoles(const GeosShape& shape);

/// What a contour of `input` may offset under each reading of how its outlines nest, the plain reading
/// first: the area that they fill, an outline that another holds being a hole of it.
std::vector<GeosShape> ContourSources(const ExactInput& input);

struct Check {
    std::string_view name;
    /// Gives the command to the drawing, which holds `input`; `random` chooses its values, such as distances.
    Judgement (*judge)(Driver& driver, const ExactInput& input, std::mt19937& random);
};

extern const Check kWeld;
extern const Check kCutOut;
extern const Check kCommon;
extern const Check kExcludeCommon;
/// Masking of the first two objects.
extern const Check kMask;
/// Loop separation of every object.
extern const Check kSeparate;
/// A knife cut straight across all the objects.
extern const Check kKnife;
/// A shadow behind the objects, of no depth, which GEOS gives exactly.
extern const Check kShadowBehind;
/// Shadows of some depth, behind the objects and tucked under their edges. Their mitred corners reach no
/// further than a few times the depth beyond the objects' shifted outlines.
extern const Check kShadowDeep;
extern const Check kShadowTucked;
/// A stroke of the selected objects.
extern const Check kStroke;
/// Trapping of objects of one colour.
extern const Check kTrapping;
/// Automatic paths of every object.
extern const Check kAutomaticPaths;
/// Fill Plot of each object alone, hatched with the plain set-up's pen: its strokes against the object's
/// area.
extern const Check kHatching;
/// An outward contour with round corners at 0.005-0.05 in.
extern const Check kContour;
/// The same at 0.06-0.0999 in, for outlines 0.2 in apart, whose rings come near each other.
extern const Check kSpiralContour;

/// An inward contour with round corners at 0.005-0.1 in, which a letter's stems may not hold.
extern const Check kContourInward;
/// 2-4 rings with round corners, outward or inward, each 0.005-0.05 in beyond the one before.
extern const Check kContourRings;
/// An outward contour with mitred corners at 0.005-0.05 in.
extern const Check kContourMitred;
extern const Check kContourBand;
extern const Check kContourWithoutHoles;

/// How far apart the turns of a spiral are, in inches, for `kSpiralContour`.
inline constexpr double kSpiralSpacing = 0.2;

}  // namespace tavrix::test::oracle
