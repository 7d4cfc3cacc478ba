#include "tavcore/compound_holes.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "tavcore/edit_bracket.h"
#include "tavcore/store.h"

namespace tavrix {
namespace {

/// Finer than a knife can tell.
constexpr double kFlatness = 1e-4;

struct Member {
    EntityHandle handle;
    Box box;
    std::vector<Point> polygon;
};

/// Even-odd, by a ray to the right; a point on the edge may count either way.
bool Encloses(const std::vector<Point>& polygon, Point point) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool SetPathSolidHoleByNesting(EntityHandle compound) {
    std::vector<Member> members;
    for (const EntityHandle handle : MembersOf(compound))
        if (const Outline* outline = ObjAs<Outline>(handle); outline && outline->closed())
            members.push_back({handle, outline->box(), outline->flattened(kFlatness)});

    // Only a member that has begun by a member's left side and not yet ended can hold it, so a sweep from
    // left to right keeps the comparisons few where the outlines lie side by side.
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](std::size_t index) { return members[index].box.left; });
    std::vector<int> enclosing(members.size(), 0);
    std::vector<std::size_t> begun;
    for (const std::size_t index : order) {
        const Member& member = members[index];
        std::erase_if(begun, [&](std::size_t other) { return members[other].box.right < member.box.left; });
        for (const std::size_t other : begun)
            if (members[other].box.contains(member.box) &&
                Encloses(members[other].polygon, member.polygon.front()))
                ++enclosing[index];
        // A twin of the same box may hold it as well.
        for (const std::size_t other : begun)
            if (member.box.contains(members[other].box) && members[other].box.left == member.box.left &&
                Encloses(member.polygon, members[other].polygon.front()))
                ++enclosing[other];
        begun.push_back(index);
    }

    EditBracket edit;
    for (std::size_t index = 0; index < members.size(); ++index) {
        const bool solid = enclosing[index] % 2 == 0;
        const Outline& outline = *ObjAs<Outline>(members[index].handle);
        if (outline.counterClockwise() != solid && !SetObjData(members[index].handle, outline.reversed()))
            return false;
    }
    edit.commit();
    return true;
}

}  // namespace tavrix
