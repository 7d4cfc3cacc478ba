// What a drag shows of the objects that it is about to move, turn, mirror or scale.
#pragma once

#include <span>
#include <vector>

#include "tavcore/handle.h"
#include "tavcore/overlay.h"

namespace tavrix {

/// Their outlines, or only their box when those are too many to follow the pointer briskly.
class DragPreview {
public:
    explicit DragPreview(std::span<const EntityHandle> objects);
    static DragPreview ofSelection();

    void draw(Overlay& overlay, const Affine& map) const;

private:
    std::vector<Outline> outlines_;
    Box box_;
};

}  // namespace tavrix
