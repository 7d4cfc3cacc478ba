// The object store holds the one open drawing: records behind handles, linked into lists, bottom first.
// A colour layer is the list of its objects and a compound the list of its members, so "owner" always
// means the layer, compound or fixed list that holds a record.
//
// Records are read through const paths and changed only by the operations here, which journal for Undo,
// keep boxes tight and have the view repainted. An operation outside any `EditBracket` is an undo step of
// its own. One that is refused changes nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tavcore/handle.h"
#include "tavcore/image_record.h"
#include "tavcore/outline.h"
#include "tavcore/panel_records.h"
#include "tavcore/rgb.h"
#include "tavcore/shapes.h"
#include "tavcore/text_records.h"

namespace tavrix {

/// A fixed list.
struct ListHeadRecord {
    friend bool operator==(const ListHeadRecord&, const ListHeadRecord&) = default;
};

/// An object made of other objects, which are filled together so that inner ones are holes.
struct CompoundRecord {
    /// The last two are drawn and saved but never cut or plotted.
    enum class Subtype { Compound = 3, Kind7 = 7, Kind8 = 8 };
    Subtype subtype = Subtype::Compound;

    bool plotted() const { return subtype == Subtype::Compound; }
    friend bool operator==(const CompoundRecord&, const CompoundRecord&) = default;
};

/// Stands for the objects whose `groupId` is its number.
struct GroupRecord {
    int number = 0;

    friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
};

struct ColorEntryRecord {
    std::string name;
    RGBRecord rgb;
    /// Kept for the drawing formats.
    int kind = 2;
    /// The vinyl that the colour stands for.
    std::string notes;

    friend bool operator==(const ColorEntryRecord&, const ColorEntryRecord&) = default;
};

struct ColorLayerRecord {
    EntityHandle color = EntityHandle::None;

    friend bool operator==(const ColorLayerRecord&, const ColorLayerRecord&) = default;
};

/// What a record is. An `Outline` is a path object and a `StringInfoRecord` a text.
using EntityData = std::variant<ListHeadRecord, Line, EllipseRecord, RectangleRecord, Outline,
                                StringInfoRecord, PanelInfoRecord, CompoundRecord, GroupRecord,
                                ColorEntryRecord, ColorLayerRecord, ImageRecord>;

/// The alternatives of `EntityData`, in its order.
enum class EntityKind {
    ListHead,
    Line,
    Ellipse,
    Rectangle,
    Path,
    Text,
    Panel,
    Compound,
    Group,
    Color,
    Layer,
    Image
};

enum class Pattern : bool { Hollow, Filled };

struct PlacedGlyphs;

/// A record's data with what follows from it. It never changes, so the journal can share it.
struct EntityContent {
    EntityData data;
    /// The outlines of a line, ellipse or rectangle.
    std::vector<Outline> derivedOutlines;
    /// A text's glyphs as set, which its outlines are made from when asked for: kept ready, they would
    /// take some fifty times the room.
    std::shared_ptr<const PlacedGlyphs> glyphs;
    Box box;
};

struct EntityRecord {
    EntityHandle owner = EntityHandle::None;
    EntityHandle previous = EntityHandle::None;
    EntityHandle next = EntityHandle::None;
    /// The ends of the list that this record owns.
    EntityHandle first = EntityHandle::None;
    EntityHandle last = EntityHandle::None;
    /// The number of the object's group, or 0.
    int groupId = 0;
    Pattern pattern = Pattern::Hollow;
    std::shared_ptr<const EntityContent> content;

    const EntityData& data() const { return content->data; }
    EntityKind kind() const { return static_cast<EntityKind>(data().index()); }

    /// The data if it is of this type. The pointer holds until the record's data is next set.
    template <class Record>
    const Record* as() const {
        return std::get_if<Record>(&data());
    }
};

// Reading

bool ObjExists(EntityHandle handle);

/// The record, whose address is stable for the life of the drawing. It must exist.
const EntityRecord* ObjPtr(EntityHandle handle);

EntityKind KindOf(EntityHandle handle);

template <class Record>
const Record* ObjAs(EntityHandle handle) {
    return ObjPtr(handle)->as<Record>();
}

/// Walks a list from its first record. The walk survives the removal of the record that it is at.
class MemberRange {
public:
    class Iterator {
    public:
        using value_type = EntityHandle;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(EntityHandle at) : at_(at), next_(Valid(at) ? ObjPtr(at)->next : at) {}

        EntityHandle operator*() const { return at_; }
        Iterator& operator++() { return *this = Iterator(next_); }
        Iterator operator++(int) { return std::exchange(*this, Iterator(next_)); }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        EntityHandle at_ = EntityHandle::None;
        EntityHandle next_ = EntityHandle::None;
    };

    explicit MemberRange(EntityHandle list) : list_(list) {}

    Iterator begin() const { return Iterator(ObjPtr(list_)->first); }
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }
    std::vector<EntityHandle> toVector() const;

private:
    EntityHandle list_;
};

inline MemberRange MembersOf(EntityHandle list) {
    return MemberRange(list);
}

/// The tight box of an object, of a group's members, or of all that a layer or list holds.
Box GetObjBox(EntityHandle handle);

/// Grows with every change to the store, Undo included: what a cache compares.
std::uint64_t StoreRevision();

// Changing

/// Appends an object to a layer, a compound, the guides or the marks, or an image to the images.
/// `None` means refused: there is no
/// such owner, compounds nest too deep, or the geometry is not finite or is absurdly far from the page.
[[nodiscard]] EntityHandle CreateObj(EntityHandle owner, EntityData data, Pattern pattern = Pattern::Hollow);

/// The object keeps its handle, its place, its group and its pattern. Refused for the same geometry as
/// `CreateObj`.
[[nodiscard]] bool SetObjData(EntityHandle object, EntityData data);

void SetObjPattern(EntityHandle object, Pattern pattern);

/// Deletes an object with its members, or a group with its objects. They leave the selection.
/// A group goes by itself when the edit that took its last object is committed.
bool DeleteObj(EntityHandle object);

/// Moves an object to the front (the end) of a list.
bool MoveObjToList(EntityHandle object, EntityHandle list);
/// Moves an object to the very back (the start) of its own list.
bool MoveObjToBack(EntityHandle object);
/// Moves an object to lie just in front of `neighbour`, in that one's list.
bool MoveObjAfter(EntityHandle object, EntityHandle neighbour);

}  // namespace tavrix
