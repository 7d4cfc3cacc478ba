/*
 * Turns the open drawing into JSON without changing it. DumpDrawing() goes through AllObjects(),
 * each object contributes its outlines, and every outline is reduced to a list of points. Nothing
 * is kept between calls.
 */
#include "drive/dump.h"

#include <QJsonArray>

#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

/// In inches.
constexpr double kFlatness = 1e-4;

// A kind without a name here is still dumped, as "other".
QString KindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Line: return "line";
    case EntityKind::Ellipse: return "ellipse";
    case EntityKind::Rectangle: return "rectangle";
    case EntityKind::Path: return "path";
    case EntityKind::Compound: return "compound";
    case EntityKind::Text: return "text";
    default: return "other";
    }
}

QJsonObject DumpOutline(const Outline& outline) {
    std::vector<Point> flat = outline.flattened(kFlatness);
    // Makes the last point exactly equal to the first, so a check can compare them without a
    // tolerance.
    if (outline.closed())
        flat.back() = flat.front();
    QJsonArray points;
    for (const Point point : flat)
        points.append(QJsonArray{point.x, point.y});
    return {{"closed", outline.closed()}, {"points", points}};
}

QJsonObject DumpObject(EntityHandle object) {
    QJsonArray outlines;
    // Counts the nodes that are not straight, over all outlines. Flattening hides them: an outline
    // with 4 curved nodes may come out as dozens of points, but still reports 4.
    qint64 curves = 0;
    ForEachOutline(object, [&](const Outline& outline) {
        outlines.append(DumpOutline(outline));
        curves += std::ranges::count(outline.nodes(), false, &PathNodeRecord::straight);
    });
    const ColorEntryRecord& color = ColorEntry(GetObjColor(object));
    QJsonObject result{
        {"kind", KindName(KindOf(object))},
        {"colour", QString::fromStdString(color.name)},
        {"rgb", QJsonArray{color.rgb.red, color.rgb.green, color.rgb.blue}},
        {"selected", IsObjOrGroupSelected(object)},
        {"curves", curves},
        {"outlines", outlines},
    };
    // The key is absent for other objects, rather than empty.
    if (const auto* text = ObjAs<StringInfoRecord>(object))
        result["text"] = QString::fromStdString(PlainText(*text));
    return result;
}

}  // namespace

QJsonObject DumpDrawing() {
    QJsonArray objects;
    // The array follows AllObjects(), so an object's position in it is the number that
    // Driver::select() takes.
    for (const EntityHandle object : AllObjects())
        objects.append(DumpObject(object));
    const Box page = PageBox();
    return {{"page", QJsonArray{page.left, page.bottom, page.right, page.top}},
            {"modified", DocState().modified},
            {"objects", objects}};
}

}  // namespace tavrix::test
