// A mark is made of ordinary outlines, so every file format keeps its shape without knowing its kind.
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/panels.h"

namespace tavrix {
namespace {

std::vector<Outline> Target(const Box& box) {
    const Point centre = box.centre();
    const double radius = box.width() / 3;
    return {OutlineOf(EllipseRecord{centre, radius, radius}),
            Outline::of(Line{{box.left, centre.y}, {box.right, centre.y}}),
            Outline::of(Line{{centre.x, box.bottom}, {centre.x, box.top}})};
}

std::vector<Outline> Hourglass(const Box& box) {
    return {Outline::polygon(std::array{box.bottomLeft(), box.bottomRight(), box.centre()}),
            Outline::polygon(std::array{box.topRight(), box.topLeft(), box.centre()})};
}

/// A box without width or height is a line, which must not be cut there and back.
Outline BoxOrLine(const Box& box) {
    if (IsNearlyEqual(box.width(), 0) || IsNearlyEqual(box.height(), 0))
        return Outline::of(Line{box.bottomLeft(), box.topRight()});
    return Outline::of(box);
}

}  // namespace

EntityHandle CreateRegMarkObj(RegMarkKind kind, Point first, Point second, double size) {
    const Box box =
        kind == RegMarkKind::Box ? Box::spanning(first, second) : Box::around(first, size / 2, size / 2);
    if (IsSamePoint(box.bottomLeft(), box.topRight()))
        return EntityHandle::None;
    return CreatePathsObj(EntityHandle::RegMarks,
                          kind == RegMarkKind::Target      ? Target(box)
                          : kind == RegMarkKind::Hourglass ? Hourglass(box)
                                                           : std::vector{BoxOrLine(box)},
                          Pattern::Hollow);
}

}  // namespace tavrix
