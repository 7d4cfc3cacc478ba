/*
 * Keeps the palette as three lists that run in step: the colours, and for each colour one layer in
 * the drawing and one in the panel, at the same position. Creating, moving and deleting a colour
 * therefore write all three lists inside one `StoreEdit`. An object has no colour of its own; it
 * is found by climbing to the owning layer and reading the colour handle there. Which colour is
 * current and which are hidden lives outside the store, in one static, so the journal does not
 * record it.
 */
#include "tavcore/colors.h"

#include <algorithm>
#include <unordered_set>

#include "platform/text_codec.h"
#include "tavcore/changes.h"
#include "tavcore/document.h"
#include "tavcore/groups.h"
#include "tavcore/store/record_store.h"

namespace tavrix {
namespace {

constexpr std::array kLayerLists = {EntityHandle::DrawLayers, EntityHandle::PanelLayers};

// Both fields hold colour handles, not layer handles, so one entry covers the colour's drawing
// layer and its panel layer alike.
struct LayerStates {
    EntityHandle current = EntityHandle::None;
    std::unordered_set<EntityHandle> hidden;
};

LayerStates& States() {
    static LayerStates states;
    return states;
}

EntityHandle FindMember(EntityHandle list, auto wanted) {
    for (const EntityHandle member : MembersOf(list))
        if (wanted(member))
            return member;
    return EntityHandle::None;
}

// The lambda counts its captured `position` down: for 2 it answers false at 2 and 1, then true at
// 0, on the third member. A position below zero or past the end gives `None`, which
// `MoveColorEntry` uses to mean "put it first".
EntityHandle MemberAt(EntityHandle list, int position) {
    return position < 0 ? EntityHandle::None
                        : FindMember(list, [&](EntityHandle) { return position-- == 0; });
}

/// "Red" for 0, then "Red1", "Red2" and so on, with the name cut to leave room for the number.
std::string NumberedName(std::string_view name, int number) {
    // The length is cut in the 1252 form, where a character is one byte, so the cut cannot split a
    // UTF-8 sequence.
    const std::string suffix = number == 0 ? "" : std::to_string(number);
    return Utf8From1252(Utf8To1252(name).substr(0, kMaxColorNameLength - suffix.size()) + suffix);
}

}  // namespace

std::string StoredColorName(std::string_view name) {
    return NumberedName(name, 0);
}

EntityHandle CreateColor(ColorEntryRecord color) {
    std::string name = StoredColorName(color.name);
    // `color.name` keeps the requested name until the loop ends, so the numbers never pile up:
    // with "Red" and "Red1" taken the result is "Red2", not "Red11". An empty name starts at
    // "Color1".
    for (int number = 1; name.empty() || Valid(FindColorByName(name)); ++number)
        name = NumberedName(color.name.empty() ? "Color" : color.name, number);
    color.name = name;

    const StoreEdit edit;
    // The colour goes in first because both layer records store its handle. Appending to the end
    // of each list keeps the positions matched.
    const EntityHandle handle = Store().append(EntityHandle::Colors, PlainContent(std::move(color)));
    for (const EntityHandle layers : kLayerLists)
        Store().append(layers, PlainContent(ColorLayerRecord{handle}));
    return handle;
}

// Tries the numbered names in turn until one is free or already has this value. If "Red" is stored
// as 255, 0, 0 and "Red" is asked for with 200, 0, 0, the first candidate differs and "Red1" is
// created; the same request later returns that "Red1".
EntityHandle FindOrCreateColor(std::string_view name, RGBRecord rgb) {
    for (int number = 0;; ++number) {
        const std::string candidate = NumberedName(name.empty() ? "Color" : name, number);
        const EntityHandle color = FindColorByName(candidate);
        if (!Valid(color))
            return CreateColor({candidate, rgb});
        if (ColorEntry(color).rgb == rgb)
            return color;
    }
}

// Compares exactly with names that were cut when stored, so pass a long name through
// `StoredColorName` first or it will not match.
EntityHandle FindColorByName(std::string_view name) {
    return FindMember(EntityHandle::Colors,
                      [name](EntityHandle color) { return ColorEntry(color).name == name; });
}

EntityHandle FindColorByRgb(RGBRecord rgb) {
    return FindMember(EntityHandle::Colors,
                      [rgb](EntityHandle color) { return ColorEntry(color).rgb == rgb; });
}

int GetColorCount() {
    return static_cast<int>(std::ranges::distance(MembersOf(EntityHandle::Colors)));
}

EntityHandle GetColorHandle(int number) {
    return MemberAt(EntityHandle::Colors, number);
}

// Gives -1 for a handle outside the palette, which the move and delete operations use as their
// test for a real colour.
int GetColorNumber(EntityHandle color) {
    int number = 0;
    for (const EntityHandle candidate : MembersOf(EntityHandle::Colors)) {
        if (candidate == color)
            return number;
        ++number;
    }
    return -1;
}

const ColorEntryRecord& ColorEntry(EntityHandle color) {
    return std::get<ColorEntryRecord>(ObjPtr(color)->data());
}

// Layers refer to the entry by handle and need no rewriting. Comparing after the name is cut means
// that a change lost in the cut writes nothing.
void ChangeColor(EntityHandle color, ColorEntryRecord entry) {
    entry.name = StoredColorName(entry.name);
    if (entry == ColorEntry(color))
        return;
    const StoreEdit edit;
    Store().setContent(color, PlainContent(std::move(entry)));
}

void MoveColorEntry(EntityHandle color, int number) {
    const int from = GetColorNumber(color);
    const int to = std::clamp(number, 0, GetColorCount() - 1);
    if (from < 0 || from == to)
        return;
    const StoreEdit edit;
    // `move` wants the record to follow, not a position. In A B C D, taking A from 0 to 2 follows
    // C and gives B C A D; taking D from 3 to 1 follows the member at 0 and gives A D B C.
    for (const EntityHandle list :
         {EntityHandle::Colors, EntityHandle::DrawLayers, EntityHandle::PanelLayers})
        Store().move(MemberAt(list, from), list, MemberAt(list, to > from ? to : to - 1));
}

bool IsColorUnused(EntityHandle color) {
    return std::ranges::all_of(kLayerLists, [color](EntityHandle layers) {
        return MembersOf(FindColorLayer(layers, color)).empty();
    });
}

bool DeleteColor(EntityHandle color) {
    // Erasing a layer erases the objects on it too, so a colour still in use in either list is
    // refused.
    if (GetColorNumber(color) < 0 || !IsColorUnused(color))
        return false;
    const StoreEdit edit;
    for (const EntityHandle layers : kLayerLists)
        Store().erase(FindColorLayer(layers, color));
    Store().erase(color);
    return true;
}

EntityHandle FindColorLayer(EntityHandle layers, EntityHandle color) {
    return FindMember(layers,
                      [color](EntityHandle layer) { return ObjAs<ColorLayerRecord>(layer)->color == color; });
}

// A group's owner is the list of groups, so the layer of its first member stands for it, even if
// others lie elsewhere. Other objects climb their owners; one that no layer holds ends with an
// invalid handle.
EntityHandle GetObjLayer(EntityHandle object) {
    if (KindOf(object) == EntityKind::Group) {
        const std::vector<EntityHandle> members = GroupMembers(object);
        return members.empty() ? EntityHandle::None : ObjPtr(members.front())->owner;
    }
    while (Valid(object) && KindOf(object) != EntityKind::Layer)
        object = ObjPtr(object)->owner;
    return object;
}

EntityHandle GetObjColor(EntityHandle objectOrLayer) {
    if (KindOf(objectOrLayer) == EntityKind::Color)
        return objectOrLayer;
    const EntityHandle layer = GetObjLayer(objectOrLayer);
    return Valid(layer) ? ObjAs<ColorLayerRecord>(layer)->color : EntityHandle::None;
}

EntityHandle CurrentLayers() {
    return DocState().panelMode == DocumentMode::Panel ? EntityHandle::PanelLayers : EntityHandle::DrawLayers;
}

std::vector<EntityHandle> VisibleLayers(EntityHandle layers) {
    std::vector<EntityHandle> visible = MembersOf(layers).toVector();
    std::erase_if(visible, [](EntityHandle layer) { return GetLayerStatus(layer) == LayerStatus::Hidden; });
    return visible;
}

EntityHandle CurrentColor() {
    // Reordering the colours must not change the current one, so the first is remembered once it stands in.
    if (!ObjExists(States().current))
        States().current = ObjPtr(EntityHandle::Colors)->first;
    return States().current;
}

// Not a pure query: on an empty palette it creates black, and the second `CurrentColor` call then
// adopts that as the first colour.
EntityHandle CurrentLayer() {
    if (!Valid(CurrentColor()))
        CreateColor({"Black", kBlack});
    return FindColorLayer(CurrentLayers(), CurrentColor());
}

// The current colour is tested before the hidden set, so it counts as visible even while it is in
// that set.
LayerStatus GetLayerStatus(EntityHandle colorOrLayer) {
    const EntityHandle color = GetObjColor(colorOrLayer);
    if (color == CurrentColor())
        return LayerStatus::Current;
    return States().hidden.contains(color) ? LayerStatus::Hidden : LayerStatus::Shown;
}

void SetLayerStatus(EntityHandle colorOrLayer, LayerStatus status) {
    const std::vector<EntityHandle> visibleBefore = VisibleLayers();
    const EntityHandle color = GetObjColor(colorOrLayer);
    if (status == LayerStatus::Hidden)
        States().hidden.insert(color);
    else
        States().hidden.erase(color);
    if (status == LayerStatus::Current)
        States().current = color;

    // Restoring the snapshot drops the entries that no longer show, so hidden objects do not stay
    // selected.
    if (VisibleLayers() != visibleBefore) {
        RestoreSelection(SnapshotSelection());
        RedrawDrawing();
    }
    ReportChange({Change::Kind::Colors});
}

// Needed after the store is cleared, since handles are slot numbers that are handed out again and
// old ones would point at new colours.
void ResetLayerStatus() {
    States() = {};
}

Box GetDrawingBox(EntityHandle layers) {
    Box box;
    for (const EntityHandle layer : VisibleLayers(layers))
        box.add(GetObjBox(layer));
    return box;
}

}  // namespace tavrix
