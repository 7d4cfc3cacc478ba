// Whole drawing objects, whatever their kind: making them, their outlines and frames, copies.
// Every operation that makes an object answers `None` when the store refuses it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "tavcore/store.h"

namespace tavrix {

/// A rectangle with square corners.
[[nodiscard]] EntityHandle CreateBoxObj(EntityHandle owner, const Frame& frame,
                                        Pattern pattern = Pattern::Hollow);

/// A compound with one path for each outline.
[[nodiscard]] EntityHandle CreateCompoundObj(EntityHandle owner, std::vector<Outline> outlines,
                                             Pattern pattern);

/// A path for a single outline, a compound for several.
[[nodiscard]] EntityHandle CreatePathsObj(EntityHandle owner, std::vector<Outline> outlines, Pattern pattern);

/// A deep copy, shifted, at the front of `owner`. It belongs to no group.
[[nodiscard]] EntityHandle CopyObj(EntityHandle object, EntityHandle owner, Point shift = {});

inline bool IsPathObj(EntityHandle object) {
    return KindOf(object) == EntityKind::Path;
}

inline bool IsTextObj(EntityHandle object) {
    return KindOf(object) == EntityKind::Text;
}

/// False for panels and for the compounds that are never cut.
bool IsPlottableObj(EntityHandle object);

/// Outlines that the store keeps, or that are made when asked for, as a text's are. Made ones last as long
/// as the list, kept ones as long as their record stays as it is.
class OwnOutlineList {
public:
    explicit OwnOutlineList(std::span<const Outline> kept) : outlines_(kept) {}
    explicit OwnOutlineList(std::vector<Outline>&& made) : made_(std::move(made)), outlines_(made_) {}

    auto begin() const { return outlines_.begin(); }
    auto end() const { return outlines_.end(); }
    std::size_t size() const { return outlines_.size(); }
    bool empty() const { return outlines_.empty(); }
    const Outline& front() const { return outlines_.front(); }
    operator std::span<const Outline>() const { return outlines_; }

private:
    // Moving the vector keeps its elements where they are, so the span stays good.
    std::vector<Outline> made_;
    std::span<const Outline> outlines_;
};

/// The outlines of a record itself; a compound has none but its members'. Those of an ellipse, rectangle or
/// text run counter-clockwise, and a text's holes clockwise. A panel has none.
OwnOutlineList OwnOutlines(const EntityRecord& record);

/// Visits every outline of an object, of a compound's members at any depth, or of a group's objects.
void ForEachOutline(EntityHandle object, const std::function<void(const Outline&)>& visit);
std::vector<Outline> ObjOutlines(EntityHandle object);

/// Whether an object is drawn filled. A text always is, and a compound when it or any member is.
bool IsObjFilled(EntityHandle object);

/// The pattern as the drawing formats have it: 0x01 filled, 0x02 a path that runs counter-clockwise.
int PatternCode(EntityHandle object);
Pattern PatternOfCode(int code);

/// The frame that an object is handled by: its own if it has one, else its box.
Frame GetObjFrame(EntityHandle object);

/// Replaces a line, ellipse or rectangle by a path, and a text by a path for each letter, or a compound for
/// one with several outlines. They take its place and its group. Any other object stays as it is.
[[nodiscard]] bool ConvertToPathObjs(EntityHandle object);

enum class PathSense { Solid = 1, Hole = 2 };

/// Reverses the closed paths of an object where need be, so that they run counter-clockwise (solid) or
/// clockwise.
bool SetPathSolidHole(EntityHandle object, PathSense sense);

}  // namespace tavrix
