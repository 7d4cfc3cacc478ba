// Weed lines: one along the middle of the page and some across it. Whatever any outline encloses counts as
// artwork, its holes too, so a line can be cut short needlessly but never runs through a letter.
#include <algorithm>

#include "tavcore/curve_maths.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/plot.h"

namespace tavrix {
namespace {

/// The longest piece of waste that is left between two lines.
constexpr double kLongestWaste = 12;
/// A line stops this far short of the artwork; the vinyl tears the rest of the way.
constexpr double kClearance = 0.02;

/// Distances from the start of `line` at which an outline crosses it, in order.
std::vector<double> Crossings(const Outline& outline, const Line& line) {
    const Point along = Normalized(line.end - line.start);
    const auto side = [&](Point point) { return Cross(along, point - line.start); };
    const std::vector<Point> points = outline.flattened(kPlotCurveTolerance);
    std::vector<double> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An open outline is closed by its chord, as it is when it is filled.
        const Point from = points[i];
        const Point to = points[(i + 1) % points.size()];
        if ((side(from) > 0) != (side(to) > 0))
            crossings.push_back(
                Dot(along, Lerp(from, to, side(from) / (side(from) - side(to))) - line.start));
    }
    std::ranges::sort(crossings);
    return crossings;
}

/// The stretches of `line` that lie in artwork.
std::vector<ValueRange> CoveredStretches(const Line& line, std::span<const EntityHandle> objects) {
    std::vector<ValueRange> covered;
    // Open outlines may make up a shape between them, so all from the first of them to the last is spared.
    std::optional<ValueRange> amongOpen;
    const Box reach = Box::spanning(line.start, line.end);
    const bool horizontal = line.start.y == line.end.y;
    const auto meets = [&](const Box& box) {
        return horizontal ? box.bottom <= reach.top && reach.bottom <= box.top
                          : box.left <= reach.right && reach.left <= box.right;
    };
    const auto visit = [&](const Outline& outline) {
        if (!meets(outline.box()) ||
            (outline.closed() && !BoxesOverlap(outline.box(), reach.grown(kClearance))))
            return;
        const std::vector<double> crossings = Crossings(outline, line);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            covered.push_back({crossings[i], crossings[i + 1]});
        if (!outline.closed() && !crossings.empty()) {
            const ValueRange before = amongOpen.value_or(ValueRange{crossings.front(), crossings.back()});
            amongOpen = {std::min(before.low, crossings.front()), std::max(before.high, crossings.back())};
        }
    };
    for (const EntityHandle object : objects)
        if (meets(GetObjBox(object)))
            ForEachOutline(object, visit);
    if (amongOpen)
        covered.push_back(*amongOpen);
    return covered;
}

bool CutThroughWaste(const Line& line, std::span<const EntityHandle> objects, std::span<const Box> marks) {
    const double length = Distance(line.start, line.end);
    std::vector<ValueRange> covered = CoveredStretches(line, objects);
    for (const Box& mark : marks)
        if (const std::vector<double> crossings = Crossings(Outline::of(mark), line); !crossings.empty())
            covered.push_back({crossings.front(), crossings.back()});
    std::ranges::sort(covered, {}, &ValueRange::low);
    covered.push_back({length + kClearance, length});

    double from = 0;
    for (const ValueRange& stretch : covered) {
        const double to = std::min(stretch.low - kClearance, length);
        if (to - from > kClearance && !PlotLine({line.at(from / length), line.at(to / length)}))
            return false;
        from = std::max(from, stretch.high + kClearance);
    }
    return true;
}

}  // namespace

bool PlotEasyWeed(EntityHandle layer, const Box& window) {
    if (window.width() <= 0 || window.height() <= 0)
        return true;
    std::vector<EntityHandle> objects = MembersOf(layer).toVector();
    std::erase_if(objects, [](EntityHandle object) { return !IsObjPlotted(object); });
    std::vector<Box> marks;
    for (const EntityHandle mark : MembersOf(EntityHandle::RegMarks))
        marks.push_back(GetObjBox(mark));

    std::vector<Line> lines{{{window.left, window.centre().y}, {window.right, window.centre().y}}};
    const int pieces = static_cast<int>(std::ceil(std::min(window.width(), kMaxMediaLength) / kLongestWaste));
    for (int i = 1; i < pieces; ++i) {
        const double x = window.left + window.width() * i / pieces;
        lines.push_back({{x, window.bottom}, {x, window.top}});
    }
    return std::ranges::all_of(lines,
                               [&](const Line& line) { return CutThroughWaste(line, objects, marks); });
}

}  // namespace tavrix
