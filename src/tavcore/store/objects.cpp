/*
 * Creates, copies, converts and examines drawing objects on top of the record store. The recursive
 * operations descend through `MembersOf`; where groups matter they also use `GroupMembers`, since
 * a group does not own its objects. Work that can fail halfway runs in an `EditBracket` that is
 * committed at the very end, so an early return takes back what was written.
 */
#include "tavcore/objects.h"

#include <algorithm>

#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/overloaded.h"
#include "tavcore/store/deep_copy.h"
#include "tavcore/store/record_store.h"
#include "tavcore/text_layout.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

constexpr int kFilledBit = 0x01;
constexpr int kCounterClockwiseBit = 0x02;

}  // namespace

EntityHandle CreateBoxObj(EntityHandle owner, const Frame& frame, Pattern pattern) {
    return CreateObj(owner, RectangleRecord{frame}, pattern);
}

EntityHandle CreateCompoundObj(EntityHandle owner, std::vector<Outline> outlines, Pattern pattern) {
    // With every outline checked before anything is written there is nothing to take back, which spares
    // each compound a bracket of its own and its owner a fresh entry in the journal.
    if (outlines.empty() || !std::ranges::all_of(outlines, IsSoundPath))
        return EntityHandle::None;

    const StoreEdit edit;
    const EntityHandle compound = CreateObj(owner, CompoundRecord{}, pattern);
    if (!Valid(compound))
        return EntityHandle::None;
    // The soundness check above matters here: `ObjectContent` gives null for an unsound path, and
    // this loop does not look at the results.
    for (Outline& outline : outlines)
        AppendObj(compound, ObjectContent(std::move(outline)), pattern);
    return compound;
}

// A single outline becomes a plain path instead of a compound of one. An empty list falls through
// and gives `None`.
EntityHandle CreatePathsObj(EntityHandle owner, std::vector<Outline> outlines, Pattern pattern) {
    if (outlines.size() == 1)
        return CreateObj(owner, std::move(outlines.front()), pattern);
    return CreateCompoundObj(owner, std::move(outlines), pattern);
}

// A failure deep in the members leaves the copies made so far in the store, so the caller must not
// commit after `None`. Each new copy becomes the owner for the copies of its members.
EntityHandle CopyWithinEdit(EntityHandle object, EntityHandle owner, Point shift) {
    const EntityRecord& source = *ObjPtr(object);
    std::optional<EntityData> data = Transformed(source.data(), Affine::translation(shift));
    const EntityHandle copy = data ? CreateObj(owner, std::move(*data), source.pattern) : EntityHandle::None;
    if (!Valid(copy))
        return EntityHandle::None;
    for (const EntityHandle member : MembersOf(object))
        if (!Valid(CopyWithinEdit(member, copy, shift)))
            return EntityHandle::None;
    return copy;
}

EntityHandle CopyObj(EntityHandle object, EntityHandle owner, Point shift) {
    EditBracket edit;
    const EntityHandle copy = CopyWithinEdit(object, owner, shift);
    if (Valid(copy))
        edit.commit();
    return copy;
}

bool IsPlottableObj(EntityHandle object) {
    const CompoundRecord* compound = ObjAs<CompoundRecord>(object);
    return compound ? compound->plotted() : KindOf(object) != EntityKind::Panel;
}

// A path is its own outline and other shapes have theirs ready in the content; both are passed as
// spans over the record. Text has its outlines built from the glyphs on each call.
OwnOutlineList OwnOutlines(const EntityRecord& record) {
    if (const Outline* path = record.as<Outline>())
        return OwnOutlineList({path, 1});
    if (record.content->glyphs)
        return OwnOutlineList(TextOutlines(*record.content->glyphs));
    return OwnOutlineList(std::span<const Outline>(record.content->derivedOutlines));
}

// Visits an object's own outlines before those of its members. `visit` runs in the middle of a
// walk along the store's links, so it should not move or delete records; `ObjOutlines` gives
// copies for such work.
void ForEachOutline(EntityHandle object, const std::function<void(const Outline&)>& visit) {
    for (const Outline& outline : OwnOutlines(*ObjPtr(object)))
        visit(outline);
    for (const EntityHandle member : MembersOf(object))
        ForEachOutline(member, visit);
    if (KindOf(object) == EntityKind::Group)
        for (const EntityHandle member : GroupMembers(object))
            ForEachOutline(member, visit);
}

std::vector<Outline> ObjOutlines(EntityHandle object) {
    std::vector<Outline> outlines;
    ForEachOutline(object, [&](const Outline& outline) { outlines.push_back(outline); });
    return outlines;
}

bool IsObjFilled(EntityHandle object) {
    return ObjPtr(object)->pattern == Pattern::Filled || IsTextObj(object) ||
           std::ranges::any_of(MembersOf(object), IsObjFilled);
}

// A filled counter-clockwise path gives 1 | 2 = 3, a hollow clockwise one 0. Objects that are not
// paths leave the direction bit clear.
int PatternCode(EntityHandle object) {
    const Outline* path = ObjAs<Outline>(object);
    return (ObjPtr(object)->pattern == Pattern::Filled ? kFilledBit : 0) |
           (path && path->counterClockwise() ? kCounterClockwiseBit : 0);
}

// Looks at the fill bit alone, so 1 and 3 both give `Filled` and 2 gives `Hollow`.
Pattern PatternOfCode(int code) {
    return code & kFilledBit ? Pattern::Filled : Pattern::Hollow;
}

// The three named types have frames of their own; the generic lambda catches the rest and falls
// back to the upright box.
Frame GetObjFrame(EntityHandle object) {
    return std::visit(Overloaded{
                          [](const EllipseRecord& ellipse) { return ellipse.frame(); },
                          [](const RectangleRecord& rectangle) { return rectangle.frame; },
                          [](const StringInfoRecord& text) { return GetTextFrame(text); },
                          [object](const auto&) { return Frame::of(GetObjBox(object)); },
                      },
                      ObjPtr(object)->data());
}

bool ConvertToPathObjs(EntityHandle object) {
    const EntityRecord& source = *ObjPtr(object);
    // Text yields one shape per entry of `GlyphOutlines`, other objects a single shape with all
    // their outlines.
    std::vector<std::vector<Outline>> shapes = source.content->glyphs
                                                   ? GlyphOutlines(*source.content->glyphs)
                                                   : std::vector(1, source.content->derivedOutlines);
    if (shapes.empty() || shapes.front().empty())
        return true;
    const Pattern pattern = IsObjFilled(object) ? Pattern::Filled : Pattern::Hollow;

    EditBracket edit;
    EntityHandle below = object;
    for (std::vector<Outline>& shape : shapes) {
        const EntityHandle paths = CreatePathsObj(source.owner, std::move(shape), pattern);
        // `exchange` returns the previous object and makes the new one the next to follow.
        // Starting from the source, the order becomes source, first, second, third, so after the
        // deletion the paths stand in its place in reading order.
        if (!Valid(paths) || !MoveObjAfter(paths, std::exchange(below, paths)))
            return false;
        AddObjToGroup(paths, source.groupId);
    }
    // Deleted last, because `source` refers to its record and the loop still reads the owner and
    // group number from it.
    DeleteObj(object);
    edit.commit();
    return true;
}

bool SetPathSolidHole(EntityHandle object, PathSense sense) {
    EditBracket edit;
    const Outline* path = ObjAs<Outline>(object);
    // Solid means counter-clockwise. A path already turning the right way is not written, and an
    // open one is left alone.
    if (path && path->closed() && path->counterClockwise() != (sense == PathSense::Solid) &&
        !SetObjData(object, path->reversed()))
        return false;
    // The members are gathered in a vector first, since reversing a path writes to the store
    // during the loop.
    for (const EntityHandle member :
         KindOf(object) == EntityKind::Group ? GroupMembers(object) : MembersOf(object).toVector())
        if (!SetPathSolidHole(member, sense))
            return false;
    edit.commit();
    return true;
}

}  // namespace tavrix
