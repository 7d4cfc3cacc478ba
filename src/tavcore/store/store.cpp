/*
 * Guards the way into the record store: it checks that new data is sound and fits its place, then
 * passes it to Store(). ObjectContent() turns raw data into shared content with its outlines,
 * glyphs and box worked out, or gives null when the result is empty, not finite or too far out.
 * The functions that create, change, move or delete make their checks before they open a
 * StoreEdit, so a refused request alters nothing. AppendObj() is the exception, which leaves the
 * checks to its caller. The reading functions ask the store directly.
 */
#include "tavcore/store.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "tavcore/groups.h"
#include "tavcore/overloaded.h"
#include "tavcore/store/record_store.h"
#include "tavcore/text_layout.h"

namespace tavrix {
namespace {

/// No sign comes near this many inches, and products of such coordinates are still far from overflow.
constexpr double kFarthestCoordinate = 1e9;
/// The drawing formats' readers take 99 levels, of which the innermost may be a path.
constexpr int kDeepestCompound = 98;

// A path gives nothing here, since it is its own outline, and neither does a text, whose outlines
// ObjectContent() gets from its glyphs.
std::vector<Outline> DeriveOutlines(const EntityData& data) {
    using Outlines = std::vector<Outline>;
    return std::visit(Overloaded{
                          [](const Line& line) { return Outlines{Outline(line.start).lineTo(line.end)}; },
                          [](const EllipseRecord& ellipse) { return Outlines{OutlineOf(ellipse)}; },
                          [](const RectangleRecord& rectangle) { return Outlines{OutlineOf(rectangle)}; },
                          [](const auto&) { return Outlines{}; },
                      },
                      data);
}

/// `outlines` are those derived, or a text's.
Box ContentBox(const EntityContent& content, std::span<const Outline> outlines) {
    // A text that draws no outlines falls back on TextBox(), because IsSoundBox() would refuse the
    // empty box of no outlines.
    return std::visit(
        Overloaded{
            [](const Outline& path) { return path.box(); },
            [](const PanelInfoRecord& panel) { return panel.box(); },
            [](const ImageRecord& image) { return image.box(); },
            [&](const StringInfoRecord& text) { return outlines.empty() ? TextBox(text) : BoxOf(outlines); },
            [&](const auto&) { return BoxOf(outlines); },
        },
        content.data);
}

/// Compounds of one subtype have the same content, so they share it, and making one allocates nothing.
std::shared_ptr<const EntityContent> CompoundContent(const CompoundRecord& compound) {
    using enum CompoundRecord::Subtype;
    static const std::array shared = {PlainContent(CompoundRecord{Compound}),
                                      PlainContent(CompoundRecord{Kind7}),
                                      PlainContent(CompoundRecord{Kind8})};
    // A subtype outside the table still works, but each call then makes content of its own.
    const auto found = std::ranges::find(shared, EntityData(compound), &EntityContent::data);
    return found != shared.end() ? *found : PlainContent(compound);
}

bool IsDrawingObj(EntityHandle handle) {
    if (!ObjExists(handle))
        return false;
    const EntityKind kind = KindOf(handle);
    // Relies on the order of EntityKind: a kind placed between Line and Compound can at once be
    // moved, deleted and given a pattern here.
    return kind >= EntityKind::Line && kind <= EntityKind::Compound;
}

bool IsImage(EntityHandle handle) {
    return ObjExists(handle) && KindOf(handle) == EntityKind::Image;
}

bool HoldsObjects(EntityHandle list) {
    // These two lists are known by their handles alone; any other must exist and be a layer or a
    // compound.
    return list == EntityHandle::Guides || list == EntityHandle::RegMarks ||
           (ObjExists(list) && (KindOf(list) == EntityKind::Layer || KindOf(list) == EntityKind::Compound));
}

/// How many compounds there are from `list` outwards.
int CompoundDepth(EntityHandle list) {
    // Counts `list` itself, so a compound lying in another compound that lies in a layer gives 2,
    // and the layer gives 0.
    int depth = 0;
    for (; KindOf(list) == EntityKind::Compound; list = ObjPtr(list)->owner)
        ++depth;
    return depth;
}

/// How many compounds there are from `object` inwards.
int CompoundHeight(EntityHandle object) {
    int below = 0;
    for (const EntityHandle member : MembersOf(object))
        below = std::max(below, CompoundHeight(member));
    return below + (KindOf(object) == EntityKind::Compound);
}

// A handle counts as within itself, which stops MoveObj() from putting a compound into itself as
// well as into its own members.
bool IsWithin(EntityHandle handle, EntityHandle container) {
    while (Valid(handle) && handle != container)
        handle = ObjPtr(handle)->owner;
    return Valid(handle);
}

// `previous` must be a member of `list`, or None for the start; the callers take it from the
// list's own links.
bool MoveObj(EntityHandle object, EntityHandle list, EntityHandle previous) {
    // The levels around the destination and those inside the object add up: a plain compound may
    // go into a list at depth 97, as 97 + 1 is 98, but one holding another compound may not.
    if (!IsDrawingObj(object) || !HoldsObjects(list) || IsWithin(list, object) ||
        CompoundDepth(list) + CompoundHeight(object) > kDeepestCompound)
        return false;
    const EntityRecord& record = *ObjPtr(object);
    // The object already stands there, so there is nothing to edit. `previous` is the object
    // itself when it is the last of the list it is sent to, and it must not be linked after
    // itself.
    if (record.owner == list && (previous == object || previous == record.previous))
        return true;

    const StoreEdit edit;
    Store().move(object, list, previous);
    // A group number is kept only directly in a layer; an object that goes into a compound, the
    // guides or the registration marks leaves its group.
    if (KindOf(list) != EntityKind::Layer && record.groupId != 0)
        Store().setGroupId(object, 0);
    return true;
}

}  // namespace

std::shared_ptr<const EntityContent> ObjectContent(EntityData data) {
    if (const CompoundRecord* compound = std::get_if<CompoundRecord>(&data))
        return CompoundContent(*compound);

    // The data moves into its final place first, as the outlines and glyphs are worked out from
    // there.
    auto content = std::make_shared<EntityContent>(EntityContent{.data = std::move(data)});
    content->derivedOutlines = DeriveOutlines(content->data);
    std::vector<Outline> textOutlines;
    if (const StringInfoRecord* text = std::get_if<StringInfoRecord>(&content->data)) {
        content->glyphs = PlaceGlyphs(*text);
        // Needed only for the box and the finite test below, so they are not kept in the content
        // as the glyphs are.
        textOutlines = TextOutlines(*content->glyphs);
    }
    const std::span<const Outline> outlines = content->glyphs ? textOutlines : content->derivedOutlines;
    content->box = ContentBox(*content, outlines);

    // A path has no derived outlines, and the test over none would pass, so it is judged by its
    // own points.
    if (const Outline* path = std::get_if<Outline>(&content->data))
        return IsSoundPath(*path) ? content : nullptr;
    const bool finite = std::ranges::all_of(outlines, &Outline::isFinite);
    return finite && IsSoundBox(content->box) ? content : nullptr;
}

bool IsSoundBox(const Box& box) {
    const Box world = Box::around({}, kFarthestCoordinate, kFarthestCoordinate);
    // The empty box is refused too, so data without any extent never becomes an object.
    return !box.empty() && world.contains(box);
}

bool IsSoundPath(const Outline& path) {
    return path.isFinite() && IsSoundBox(path.box());
}

EntityHandle AppendObj(EntityHandle owner, std::shared_ptr<const EntityContent> content, Pattern pattern) {
    const StoreEdit edit;
    return Store().append(owner, std::move(content), pattern);
}

bool ObjExists(EntityHandle handle) {
    return Store().exists(handle);
}

const EntityRecord* ObjPtr(EntityHandle handle) {
    // Checked only in builds with assertions, so a caller unsure of a handle must ask ObjExists()
    // first.
    assert(ObjExists(handle));
    return &Store().read(handle);
}

// The copy stays as it is when the list is changed afterwards.
std::vector<EntityHandle> MemberRange::toVector() const {
    std::vector<EntityHandle> members;
    for (const EntityHandle member : *this)
        members.push_back(member);
    return members;
}

EntityKind KindOf(EntityHandle handle) {
    assert(Store().kind(handle) == ObjPtr(handle)->kind());
    return Store().kind(handle);
}

Box GetObjBox(EntityHandle handle) {
    assert(ObjExists(handle));
    // A group's box is added up from its members on each call; other kinds have theirs in the
    // store.
    if (Store().kind(handle) != EntityKind::Group)
        return Store().box(handle);
    Box box;
    for (const EntityHandle member : GroupMembers(handle))
        box.add(GetObjBox(member));
    return box;
}

std::uint64_t StoreRevision() {
    return Store().revision();
}

EntityHandle CreateObj(EntityHandle owner, EntityData data, Pattern pattern) {
    // Both questions are asked before the data is moved away below.
    const bool compound = std::holds_alternative<CompoundRecord>(data);
    const bool fits =
        std::holds_alternative<ImageRecord>(data) ? owner == EntityHandle::Images : HoldsObjects(owner);
    // A new compound adds one level, so an owner at depth 97 may take it and one at 98 may not.
    if (!fits || (compound && CompoundDepth(owner) >= kDeepestCompound))
        return EntityHandle::None;
    auto content = ObjectContent(std::move(data));
    if (!content)
        return EntityHandle::None;

    return AppendObj(owner, std::move(content), pattern);
}

bool SetObjData(EntityHandle object, EntityData data) {
    const bool fits = std::holds_alternative<ImageRecord>(data) ? IsImage(object) : IsDrawingObj(object);
    // An object may change its kind, say from rectangle to path, but a compound must stay a
    // compound, and an image an image.
    if (!fits || (KindOf(object) == EntityKind::Compound) != std::holds_alternative<CompoundRecord>(data))
        return false;
    // Equal data counts as success without opening an edit.
    if (data == ObjPtr(object)->data())
        return true;
    auto content = ObjectContent(std::move(data));
    if (!content)
        return false;

    const StoreEdit edit;
    Store().setContent(object, std::move(content));
    return true;
}

void SetObjPattern(EntityHandle object, Pattern pattern) {
    if (!IsDrawingObj(object) || ObjPtr(object)->pattern == pattern)
        return;
    const StoreEdit edit;
    Store().setPattern(object, pattern);
}

bool DeleteObj(EntityHandle object) {
    const bool group = ObjExists(object) && KindOf(object) == EntityKind::Group;
    if (!group && !IsDrawingObj(object) && !IsImage(object))
        return false;

    const StoreEdit edit;
    // Deleting a group deletes its members too, and they go first, while the group can still be
    // asked for them.
    if (group)
        for (const EntityHandle member : GroupMembers(object))
            Store().erase(member);
    Store().erase(object);
    return true;
}

bool MoveObjToList(EntityHandle object, EntityHandle list) {
    // Going after the last member means the end of the list; an object that is already last stays
    // put and this still succeeds.
    return ObjExists(list) && MoveObj(object, list, ObjPtr(list)->last);
}

bool MoveObjToBack(EntityHandle object) {
    return ObjExists(object) && MoveObj(object, ObjPtr(object)->owner, EntityHandle::None);
}

bool MoveObjAfter(EntityHandle object, EntityHandle neighbour) {
    // An object named as its own neighbour stays where it is, and the answer is true if it could
    // be moved at all.
    return ObjExists(neighbour) && MoveObj(object, ObjPtr(neighbour)->owner, neighbour);
}

}  // namespace tavrix
