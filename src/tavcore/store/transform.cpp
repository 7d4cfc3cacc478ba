/*
 * Applies affine maps to objects and moves or copies the selection. Transformed() works out new
 * data without touching the store; TransformObj() goes down through groups and compounds and
 * writes the results with SetObjData(). The selection functions wrap the work in an EditBracket
 * and commit it only when each step succeeded, so an abort or a refusal returns false with the
 * bracket uncommitted. Under the node edit tool a move shifts only marked nodes, and the marks are
 * then carried over to the new node numbers.
 */
#include "tavcore/transform.h"

#include <algorithm>
#include <unordered_map>

#include "tavcore/command_id.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/overloaded.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/store/deep_copy.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

/// What a map does to a pair of axes that stay at right angles.
struct AxesImage {
    Point scale;
    double rotation;
};

bool IsTranslation(const Affine& map) {
    // Compared exactly, so that a pure move keeps sizes and angles to the last bit.
    return map == Affine::translation(map.shift);
}

// Nothing when the axes do not stay at right angles. Doubling x keeps them square at rotation 0
// and gives scale {2, 1}; at 45 degrees they become directions like (2, 1) and (-2, 1), whose
// normalized product is 3/5 in size, not 0.
std::optional<AxesImage> SquareImage(double rotation, const Affine& map) {
    if (IsTranslation(map))
        return AxesImage{{1, 1}, rotation};
    const Point axis = Direction(rotation);
    const Point along = map.linear(axis);
    const Point across = map.linear(LeftNormal(axis));
    if (!IsNearlyEqual(Dot(Normalized(along), Normalized(across)), 0))
        return std::nullopt;
    // These shapes look the same after half a turn, so an axis that stays on its line keeps its angle.
    const bool turned = !IsNearlyEqual(Cross(axis, Normalized(along)), 0);
    return AxesImage{{Length(along), Length(across)}, turned ? NormalizedAngle(AngleOf(along)) : rotation};
}

EllipseRecord TransformedEllipse(const EllipseRecord& ellipse, const Affine& map) {
    const Point centre = map(ellipse.centre);
    if (const auto image = SquareImage(ellipse.rotation, map))
        return {centre, ellipse.rx * image->scale.x, ellipse.ry * image->scale.y, image->rotation};

    // The image is u cos t + v sin t, which is farthest from and nearest to its centre where
    // tan 2t = 2 u.v / (u.u - v.v).
    const Point u = map.linear(Direction(ellipse.rotation) * ellipse.rx);
    const Point v = map.linear(LeftNormal(Direction(ellipse.rotation)) * ellipse.ry);
    // Using atan2 rather than a plain quotient picks the farthest point, not the nearest, and
    // allows equal lengths. A unit circle under the shear (x + y, y) has u = (1, 0) and v = (1,
    // 1), so 2t = atan2(2, -1), t is about 58.3 degrees, and the radii come out near 1.618 and
    // 0.618.
    const Point t = Direction(std::atan2(2 * Dot(u, v), LengthSquared(u) - LengthSquared(v)) / 2);
    const Point major = u * t.x + v * t.y;
    return {centre, Length(major), Length(v * t.x - u * t.y), NormalizedAngle(AngleOf(major))};
}

RectangleRecord TransformedRectangle(RectangleRecord rectangle, const Affine& map) {
    auto& [frame, corners] = rectangle;
    // The map's axes without their lengths, so that a fallback rotation follows turns and mirrors
    // but not stretching.
    const Affine flips{Normalized(map.xAxis), Normalized(map.yAxis)};
    // The record cannot hold a skewed shape, so where the sides would not stay square the
    // rectangle keeps its right angles and takes the map's own axis lengths as scales. Doubling x
    // on one at 45 degrees doubles its width and leaves the angle at 45.
    const auto [scale, rotation] =
        SquareImage(frame.rotation, map)
            .value_or(AxesImage{{Length(map.xAxis), Length(map.yAxis)},
                                NormalizedAngle(AngleOf(flips.linear(Direction(frame.rotation))))});
    frame = {map(frame.centre), frame.halfWidth * scale.x, frame.halfHeight * scale.y, rotation};
    corners.rx *= scale.x;
    corners.ry *= scale.y;
    // One value serves both directions, so it follows the smaller scale: scales of 2 and 1 leave
    // it as it was.
    corners.cornerValue *= std::min(scale.x, scale.y);
    return rectangle;
}

PanelInfoRecord TransformedPanel(PanelInfoRecord panel, const Affine& map) {
    // Holds only for a turn or a move, with no scaling, mirroring or skewing. Under another map
    // the panel comes back unchanged, which SetObjData() counts as success, so it does not stop
    // the rest of a selection.
    if (IsNearlyEqual(Length(map.xAxis), 1) && IsSamePoint(LeftNormal(map.xAxis), map.yAxis)) {
        panel.centre = map(panel.centre);
        panel.settings.angle += AngleOf(map.xAxis);
    }
    return panel;
}

/// Appends a segment of another outline with its two ends moved.
void AppendMoved(Outline& result, Point from, PathNodeRecord node, Point startBy, Point endBy,
                 Handles handles) {
    // An arc whose ends move apart cannot remain that arc, so it is split into cubics and the
    // shift is spread over them. With two pieces and shifts of 0 and 10, the first moves by 0 and
    // 5 at its ends and the second by 5 and 10. Handles move along here so that both sides of a
    // join shift alike.
    if (node.arc() && startBy != endBy) {
        const Outline pieces = Outline(from).append(node).withoutArcs();
        for (std::size_t i = 1; i <= pieces.segmentCount(); ++i)
            AppendMoved(result, pieces.nodes()[i - 1].end, pieces.nodes()[i],
                        Lerp(startBy, endBy, (i - 1.0) / pieces.segmentCount()),
                        Lerp(startBy, endBy, 1.0 * i / pieces.segmentCount()), Handles::MoveAlong);
        return;
    }
    node.end += endBy;
    // An arc that gets here has equal shifts at both ends, so moving its centre by either keeps
    // its shape.
    if (Arc* arc = std::get_if<Arc>(&node.way))
        arc->centre += endBy;
    // The first control belongs to the start node and the second to the end node, so each follows
    // its own.
    if (CurveDataRecord* curve = node.curve(); curve && handles == Handles::MoveAlong)
        *curve = {curve->control1 + startBy, curve->control2 + endBy};
    result.append(node);
}

/// The marks go by the nodes' numbers, which change where an arc became cubics. The new nodes between the
/// old ones are left unmarked, so that the same nodes can be moved again.
std::vector<bool> MarksAfterMove(const Outline& before, const std::vector<bool>& marked, Point shift,
                                 const Outline& after) {
    std::vector<bool> marks(after.nodes().size());
    std::size_t next = 0;
    for (std::size_t node = 0; node < marked.size(); ++node) {
        // Old nodes are looked for in order at the place they should have moved to. If A to B was
        // an arc that became two cubics, the new nodes are A, M, B: A matches the first, M is
        // passed over and B matches the third.
        const Point expected = before.nodes()[node].end + (marked[node] ? shift : Point{});
        while (next < marks.size() && !IsSamePoint(after.nodes()[next].end, expected))
            ++next;
        // The numbering can no longer be matched, so no node is marked rather than perhaps the
        // wrong ones.
        if (next == marks.size())
            return std::vector<bool>(marks.size());
        marks[next++] = marked[node];
    }
    return marks;
}

}  // namespace

// `moved` needs one flag for each node of the outline.
Outline MoveNodes(const Outline& outline, std::vector<bool> moved, Point by, Handles handles) {
    const std::span<const PathNodeRecord> nodes = outline.nodes();
    // The first and last nodes of a closed path are the same point; moving only one would tear it
    // open.
    if (outline.closed())
        moved.back() = moved.front() = moved.front() || moved.back();
    const auto shift = [&](std::size_t node) { return moved[node] ? by : Point{}; };

    Outline result(outline.start() + shift(0));
    for (std::size_t i = 1; i < nodes.size(); ++i)
        AppendMoved(result, nodes[i - 1].end, nodes[i], shift(i - 1), shift(i), handles);
    return outline.closed() ? result.close() : result;
}

std::optional<EntityData> Transformed(const EntityData& data, const Affine& map) {
    using Result = std::optional<EntityData>;
    // Returns the data untouched by rounding, so that SetObjData() finds it equal and makes no
    // edit.
    if (map == Affine{})
        return data;
    return std::visit(
        Overloaded{
            [&](const Line& line) -> Result {
                return Line{map(line.start), map(line.end)};
            },
            [&](const Outline& path) -> Result { return path.transformed(map); },
            [&](const EllipseRecord& ellipse) -> Result { return TransformedEllipse(ellipse, map); },
            [&](const RectangleRecord& rectangle) -> Result { return TransformedRectangle(rectangle, map); },
            [&](const PanelInfoRecord& panel) -> Result { return TransformedPanel(panel, map); },
            [&](const StringInfoRecord& text) -> Result { return TransformText(text, map); },
            [](const auto& other) -> Result { return other; },
        },
        data);
}

bool TransformObj(EntityHandle object, const Affine& map) {
    EditBracket edit;
    const auto transformAll = [&](const auto& members) {
        // Stops at the first member that fails. An empty compound has none to fail, so it
        // succeeds.
        return std::ranges::all_of(members, [&](EntityHandle member) { return TransformObj(member, map); });
    };
    bool done = false;
    if (KindOf(object) == EntityKind::Group)
        done = transformAll(GroupMembers(object));
    else if (KindOf(object) == EntityKind::Compound)
        done = transformAll(MembersOf(object));
    else if (std::optional<EntityData> image = Transformed(ObjPtr(object)->data(), map))
        done = SetObjData(object, std::move(*image));
    if (done)
        edit.commit();
    return done;
}

bool TransformSelection(const Affine& map) {
    const BusyIndicator busy;
    EditBracket edit;
    // The list names an object once even when both it and its group are entries, so nothing is
    // transformed twice.
    for (const EntityHandle object : SelectedObjects())
        if (UserAbortRequested() || !TransformObj(object, map))
            return false;
    edit.commit();
    return true;
}

bool MoveSelectionBy(Point shift) {
    if (DocState().defaultTool != CommandId::NodeEdit)
        return TransformSelection(Affine::translation(shift));
    EditBracket edit;
    for (const EntityHandle object : SelectionEntries()) {
        const Outline* outline = ObjAs<Outline>(object);
        // In node edit a selected path without marked nodes stays where it is.
        if (!outline || !PathHasNodeMarks(object))
            continue;
        std::vector<bool> marked(outline->nodes().size());
        for (std::size_t node = 0; node < marked.size(); ++node)
            marked[node] = IsNodeMarked(object, node);
        // A closed path's first and last nodes are one.
        if (outline->closed())
            marked.back() = marked.front() = marked.front() || marked.back();
        Outline moved = MoveNodes(*outline, marked, shift, Handles::MoveAlong);
        // Must be done before SetObjData(), which replaces the content `outline` points into and
        // takes `moved` away.
        const std::vector<bool> marks = MarksAfterMove(*outline, marked, shift, moved);
        if (!SetObjData(object, std::move(moved)))
            return false;
        // Written after the new data is in, because SetNodeMarked() checks numbers against the
        // path's present node count.
        for (std::size_t node = 0; node < marks.size(); ++node)
            SetNodeMarked(object, node, marks[node]);
    }
    edit.commit();
    return true;
}

bool CopySelectionBy(Point shift) {
    const BusyIndicator busy;
    EditBracket edit;
    std::vector<EntityHandle> copies;
    std::unordered_map<int, int> newGroupNumbers;
    // Read once, before any copy joins a group; further numbers count up from it by the size of
    // the map. If groups 3 and 5 are copied and the first new number is 9, they become 9 and 10.
    const int firstNewGroup = NextGroupNumber();
    for (const EntityHandle object : SelectedObjects()) {
        const EntityHandle copy = CopyWithinEdit(object, ObjPtr(object)->owner, shift);
        if (!Valid(copy) || UserAbortRequested())
            return false;
        // An object that is an entry itself is copied on its own. The others are listed only
        // because their group is selected, so their copies go into a matching new group.
        if (IsObjSelected(object)) {
            copies.push_back(copy);
            continue;
        }
        const auto [entry, isNew] = newGroupNumbers.try_emplace(
            ObjPtr(object)->groupId, firstNewGroup + static_cast<int>(newGroupNumbers.size()));
        AddObjToGroup(copy, entry->second);
        // The new group becomes an entry once, with its first member, after that member has joined
        // it.
        if (isNew)
            copies.push_back(FindGroupById(entry->second));
    }
    edit.commit();
    // The copies are selected only after the commit, so a copy that fails or is aborted leaves the
    // old selection in place.
    SetSelection(copies);
    return true;
}

}  // namespace tavrix
