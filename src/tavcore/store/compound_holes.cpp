#include "tavcore/compound_holes.h"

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

    EditBracket edit;
    for (const Member& member : members) {
        int enclosing = 0;
        for (const Member& other : members)
            if (&other != &member && other.box.contains(member.box) &&
                Encloses(other.polygon, member.polygon.front()))
                ++enclosing;
        const bool solid = enclosing % 2 == 0;
        const Outline& outline = *ObjAs<Outline>(member.handle);
        if (outline.counterClockwise() != solid && !SetObjData(member.handle, outline.reversed()))
            return false;
    }
    edit.commit();
    return true;
}

}  // namespace tavrix
