/*
 * Gathers the outlines of the dragged objects once, up to 4000 nodes in all, so that each draw
 * only has to map them to the pointer's place.
 */
#include "editing/picking/preview.h"

#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr std::size_t kMostPreviewNodes = 4000;

}  // namespace

DragPreview::DragPreview(std::span<const EntityHandle> objects) {
    std::size_t nodes = 0;
    for (const EntityHandle object : objects) {
        box_.add(GetObjBox(object));
        ForEachOutline(object, [&](const Outline& outline) {
            nodes += outline.nodes().size();
            if (nodes <= kMostPreviewNodes)
                outlines_.push_back(outline);
        });
    }
    // One outline past the limit drops those already kept, so what shows is either all the
    // outlines or the box alone.
    if (nodes > kMostPreviewNodes)
        outlines_.clear();
}

DragPreview DragPreview::ofSelection() {
    return DragPreview(SelectionEntries());
}

void DragPreview::draw(Overlay& overlay, const Affine& map) const {
    overlay.outline(Outline::of(box_).transformed(map), outlines_.empty() ? Ink::Band : Ink::Dashed);
    overlay.outlines(outlines_, map);
}

}  // namespace tavrix
