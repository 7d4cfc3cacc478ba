// The objects that trapping and stroking work on, as one united shape for each colour.
// Open paths take no part in the shapes and are written back with them.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"
#include "tavcore/handle.h"

namespace tavrix {

/// The selected objects, or all those of the visible draw-mode layers.
std::vector<EntityHandle> ObjectsInScope(bool wholeDrawing);

struct ColourShapes {
    std::vector<EntityHandle> sources;
    /// Colour groups, in the order in which the colours were met. The closed ones are oriented and united.
    REGLIST closed;
    REGLIST open;
    /// The closed regions of every colour as they were read, oriented, before any union: the union takes a
    /// part narrower than its coincidence distance, such as a hair, as nothing, though it is painted. Only
    /// those whose box meets another's are kept, for the union and the knockout leave the others as they are.
    REGLIST painted;
};

/// Objects that have no colour or are never cut, such as guides and panels, are passed over.
GeoResult<ColourShapes> ReadColourShapes(std::span<const EntityHandle> objects);

/// Writes each colour as one compound into its layer, and deletes the sources.
[[nodiscard]] GeoStatus ReplaceColourShapes(ColourShapes shapes);

}  // namespace tavrix
