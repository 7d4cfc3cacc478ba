/*
 * Builds an outline segment by segment and turns it into a stored object only in finish, which
 * empties the outline first, so that no path stays open even when the store refuses. A compound is
 * opened empty, filled by the caller and then closed, which settles its holes or deletes it.
 */
#include "interchange/eps/imported_path.h"

#include "tavcore/compound_holes.h"
#include "tavcore/maths.h"

namespace tavrix {

void ImportedPath::start(EntityHandle owner, Point at) {
    outline_.emplace(at);
    owner_ = owner;
    pattern_ = Pattern::Hollow;
    start_ = current_ = at;
}

void ImportedPath::lineTo(Point end) {
    if (outline_)
        outline_->lineTo(end);
    current_ = end;
}

void ImportedPath::curveTo(Point control1, Point control2, Point end) {
    if (outline_)
        outline_->curveTo(control1, control2, end);
    current_ = end;
}

void ImportedPath::closeToStart() {
    // Both coordinates must lie within the tolerance, so a rounding gap does not add a tiny
    // closing segment.
    if (EqualWithinTol(current_.x, start_.x, kImportClosingGap) &&
        EqualWithinTol(current_.y, start_.y, kImportClosingGap))
        return;
    lineTo(start_);
}

std::optional<EntityHandle> ImportedPath::finish() {
    std::optional<Outline> outline = std::exchange(outline_, std::nullopt);
    if (!outline || outline->segmentCount() == 0)
        return EntityHandle::None;
    const EntityHandle path = CreateObj(owner_, std::move(*outline), pattern_);
    return Valid(path) ? std::optional(path) : std::nullopt;
}

EntityHandle OpenImportedCompound(EntityHandle owner) {
    return CreateObj(owner, CompoundRecord{});
}

bool CloseImportedCompound(EntityHandle compound) {
    if (!ObjExists(compound))
        return true;
    if (MembersOf(compound).empty())
        return DeleteObj(compound);
    return SetPathSolidHoleByNesting(compound);
}

}  // namespace tavrix
