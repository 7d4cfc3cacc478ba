// The decision that the fragment walk takes where the fragment it follows ends: go on along its own loop,
// or change over to the other loop. It is judged from the directions of the four fragments that meet there.
#pragma once

#include <optional>

#include "boolean/crossings/classify.h"

namespace tavrix {

enum class JunctionWay {
    Switch,  ///< The outlines cross, so the walk changes over to the other loop.
    Stay,    ///< They only touch, so it goes on along its own.
};

/// The four fragments that meet at one junction: two of each loop, arriving and leaving.
struct Junction {
    const FragNode& aIn;   ///< The fragment being walked.
    const FragNode& aOut;  ///< Its successor on its own loop.
    const FragNode& bIn;   ///< The other loop's fragment that arrives.
    const FragNode& bOut;  ///< The other loop's fragment that leaves.
};

struct JunctionVerdict {
    JunctionWay way = JunctionWay::Stay;
    /// The junction ends a stretch that the loops share, or lies within one, so no outline may start here.
    bool restart = false;
};

/// `joinedFrom` carries, along a shared stretch, the side from which the other loop joined; it is set at the
/// stretch's start and read and emptied at its end.
JunctionVerdict BO_JunctionChoice(const Junction& junction, double tolerance,
                                  std::optional<TurnSide>& joinedFrom);

/// The direction of a chord that ends at a fragment's last point or starts at its first, looked for on the
/// fragment and then on those before it or after it on its loop.
std::optional<Point> BO_ChordDirection(const FragNode& fragment, TangentMode mode);

}  // namespace tavrix
