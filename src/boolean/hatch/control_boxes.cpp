/*
 * Boxes the points of each element, so that box i belongs to element i, and does the same loop by
 * loop for a ring, whose results match it by position.
 */
#include "boolean/hatch/control_boxes.h"

namespace tavrix {

ControlBoxes BZ_ControlPolygonBoxes(const PathRecord& path) {
    ControlBoxes boxes;
    boxes.elements.reserve(path.size());
    for (const Element& element : path) {
        Box box;
        for (const Point point : element.points())
            box.add(point);
        boxes.path.add(box);
        boxes.elements.push_back(box);
    }
    return boxes;
}

std::vector<ControlBoxes> BO_RingControlBoxes(const Ring<LoopNode>& loops) {
    std::vector<ControlBoxes> boxes;
    boxes.reserve(loops.size());
    for (const LoopNode& loop : loops)
        boxes.push_back(BZ_ControlPolygonBoxes(loop.path));
    return boxes;
}

}  // namespace tavrix
