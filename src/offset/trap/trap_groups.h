// Trapping: where two colours overlap, one is made to reach a little under or over the other, so that vinyls
// laid slightly out of register leave no gap. Shapes that only abut get no trap. Widths are inches.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

enum class TrapType {
    CutBack,   ///< The earlier colour keeps only a band under the edge of the later one.
    Spread,    ///< The earlier colour is knocked out, and the later one spreads over its edge.
    Knockout,  ///< The earlier colour is knocked out exactly.
};

/// The engine that grows the bands.
enum class TrapEngine { RegionOffset, ArcOffset };

/// Reshapes each colour group against all that follow it, and drops those that vanish. A group's children
/// are its solids with their holes, oriented and united. After a failure the list is as it was.
GeoStatus BO_TrapGroups(TrapType type, double width, REGLIST& groups,
                        TrapEngine engine = TrapEngine::RegionOffset);

}  // namespace tavrix
