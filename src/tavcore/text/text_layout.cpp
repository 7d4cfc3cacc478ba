/*
 * Places set text on the page and measures it there. SetText lays the lines out in the text's own
 * level plane, and Placement carries that plane to the page: with one map for a straight text,
 * with a map for each spot on an arc. PlaceGlyphs pairs each visible glyph with its map, and the
 * outline functions apply those maps. Boxes and frames come from the outlines, or from the room of
 * the set lines where there are none.
 */
#include "tavcore/text_layout.h"

#include <algorithm>
#include <iterator>

#include "tavcore/maths.h"
#include "tavcore/text.h"
#include "tavcore/text/typesetting.h"

namespace tavrix {
namespace {

/// A slant of a quarter turn would make letters endlessly wide.
constexpr double kMaxShear = 1000;

/// Where a point of an arc text's own plane lies, seen from the centre.
struct Polar {
    double radius;
    double angle;
};

double Outward(const TextParamRecord& text) {
    // In an inverted text the tops of the letters point to the centre, so going up lowers the
    // radius.
    return text.invert ? -1 : 1;
}

/// 1 when an arc text reads counter-clockwise, else -1.
double Turning(const TextParamRecord& text) {
    // Inverting and mirroring each reverse the direction, so a text with both reads clockwise,
    // just as one with neither.
    return text.invert != text.mirror ? 1 : -1;
}

Polar OnArc(const TextParamRecord& text, Point at) {
    // The radius turns negative when an inverted text reaches past the centre: 5 with a height of
    // 7 gives -2. The sign is kept for the caller, and only the angle is worked out from the size.
    const double radius = std::abs(text.arc->radius) + Outward(text) * at.y;
    // Lengths are kept along each line's own baseline, so that no line is spaced wider than another.
    const double along = radius != 0 ? at.x * text.xRatio / std::abs(radius) : 0;
    // With a ratio of 1, a point 5 along lies half a radian from the arc's angle at radius 10, but
    // about 0.42 at radius 12. At the centre itself the angle is that of the arc.
    return {radius, text.arc->angle + Turning(text) * along};
}

/// From the text's own plane to the page. On an arc it is the map that holds around `at`: there the letter
/// stays rigid and stands on the tangent.
Affine Placement(const TextParamRecord& text, Point at) {
    // A straight text ignores `at`, so one map fits all of its points.
    if (!text.arc)
        return BuildTextMatrix(text.angle, text.xRatio, text.mirror).then(Affine::translation(text.position));
    const auto [radius, angle] = OnArc(text, at);
    const Point radial = Direction(angle);
    // The first column runs along the tangent in reading direction, the second from the foot of a
    // letter to its top.
    Affine map{LeftNormal(radial) * (Turning(text) * text.xRatio), radial * Outward(text)};
    // The shift is chosen so that `at` itself lands at its exact place on the arc.
    map.shift = text.arc->centre + radial * radius - map.linear(at);
    return map;
}

/// From the glyph's ems to the page.
Affine GlyphPlacement(const TextParamRecord& text, const SetCharacter& character) {
    const double shear = std::clamp(std::tan(character.format->slant), -kMaxShear, kMaxShear);
    // The vertical offset is applied before the shear, so a raised character also moves sideways
    // along its slant: at a shear of 0.5, 2 up is 1 across.
    const Affine sized{
        {character.em, 0}, {0, character.em}, {0, character.format->verticalOffset * text.sizeRatio}};
    // The map is taken at the middle of the advance, so that a letter on an arc touches its
    // tangent there and not at one edge.
    return sized.then({{1, 0}, {shear, 1}, character.origin})
        .then(Placement(text, character.origin + Point{character.advance() / 2, 0}));
}

Box BlankBox(const StringInfoRecord& text) {
    const Box room = SetText(text).room;
    Box box;
    // Each corner uses the map that holds at that corner, which on an arc differs from one to the
    // next.
    for (const Point corner : {room.bottomLeft(), room.bottomRight(), room.topRight(), room.topLeft()})
        box.add(Placement(text, corner)(corner));
    return box;
}

}  // namespace

struct PlacedGlyphs {
    struct Placed {
        const Glyph* glyph;
        /// From the glyph's ems to the page.
        Affine map;
    };
    /// The glyphs live as long as their faces.
    std::vector<std::shared_ptr<Face>> faces;
    // Pointers suffice because a face does not move the glyphs it has read. The faces above must
    // be held along with them, since Face::of may drop its own hold when its cache is full.
    std::vector<Placed> glyphs;
};

std::shared_ptr<const PlacedGlyphs> PlaceGlyphs(const StringInfoRecord& text) {
    auto placed = std::make_shared<PlacedGlyphs>();
    for (const SetLine& line : SetText(text).lines) {
        for (const SetCharacter& character : line.characters) {
            const Affine map = GlyphPlacement(text, character);
            // Besides blanks, this drops glyphs that a zero size or ratio flattens to nothing, and
            // those whose map is infinite or not a number.
            if (character.glyph->outlines.empty() || !std::isnormal(map.determinant()))
                continue;
            if (std::ranges::find(placed->faces, character.face) == placed->faces.end())
                placed->faces.push_back(character.face);
            placed->glyphs.push_back({character.glyph, map});
        }
    }
    return placed;
}

std::vector<std::vector<Outline>> GlyphOutlines(const PlacedGlyphs& glyphs) {
    std::vector<std::vector<Outline>> shapes;
    shapes.reserve(glyphs.glyphs.size());
    for (const auto& [glyph, map] : glyphs.glyphs) {
        std::vector<Outline>& outlines = shapes.emplace_back();
        outlines.reserve(glyph->outlines.size());
        // A mirroring map turns the winding over, so the outline is reversed to keep outer
        // outlines counter-clockwise and holes clockwise.
        for (const Outline& outline : glyph->outlines)
            outlines.push_back(map.determinant() > 0 ? outline.transformed(map)
                                                     : outline.transformed(map).reversed());
    }
    return shapes;
}

std::vector<std::vector<Outline>> GlyphOutlines(const StringInfoRecord& text) {
    return GlyphOutlines(*PlaceGlyphs(text));
}

std::vector<Outline> TextOutlines(const PlacedGlyphs& glyphs) {
    std::vector<Outline> outlines;
    for (std::vector<Outline>& glyph : GlyphOutlines(glyphs))
        std::ranges::move(glyph, std::back_inserter(outlines));
    return outlines;
}

std::vector<Outline> TextOutlines(const StringInfoRecord& text) {
    return TextOutlines(*PlaceGlyphs(text));
}

Box TextBox(const StringInfoRecord& text) {
    const std::vector<Outline> outlines = TextOutlines(text);
    return outlines.empty() ? BlankBox(text) : BoxOf(outlines);
}

Frame GetTextFrame(const StringInfoRecord& text) {
    if (text.arc)
        return Frame::of(TextBox(text));
    // The box is measured with the text level and then turned about its position, which keeps it
    // tight: a text 10 wide and 2 high has a 10 by 2 frame at whatever angle.
    StringInfoRecord level = text;
    level.angle = 0;
    Frame frame = Frame::of(TextBox(level));
    frame.centre = Affine::rotation(text.angle, text.position)(frame.centre);
    frame.rotation = text.angle;
    return frame;
}

Line TextBaseline(const StringInfoRecord& text) {
    const Setting setting = SetText(text);
    // For an arc text this is the map at the plane's origin, so the result is a straight line and
    // not a curve.
    const Affine toPage = Placement(text, {});
    return {toPage(Point{setting.room.left, setting.baseline}),
            toPage(Point{setting.room.right, setting.baseline})};
}

ArcTextFrame GetArcTextFrame(const StringInfoRecord& text) {
    // The text must have an arc, as OnArc reads it without a check.
    const Setting setting = SetText(text);
    const Box& room = setting.room;
    Box polar;  // Angles along x, radii along y.
    for (const Point corner : {room.bottomLeft(), room.bottomRight(), Point{room.left, setting.baseline},
                               Point{room.right, setting.baseline}}) {
        const auto [radius, angle] = OnArc(text, corner);
        polar.add(Point{angle, radius});
    }
    // The top adds its radius at an angle already in the box. In an inverted text the top lies
    // nearest the centre, where the same length spans a wider angle, and its corners would widen
    // the sweep.
    polar.add(Point{polar.left, OnArc(text, room.topLeft()).radius});
    const double radius = std::abs(OnArc(text, {0, setting.baseline}).radius);
    // A long text can run more than once around, so the sweep stops at a full turn. The inner
    // radius is not let below zero, nor the outer one below that of the baseline.
    return {{text.arc->centre, radius, NormalizedAngle(polar.left), std::min(polar.width(), kTwoPi)},
            std::max(polar.bottom, 0.0),
            std::max(polar.top, radius)};
}

Box MeasureTextRun(const TextAttr& attr, const CharBuffer& characters) {
    const StringInfoRecord text = MakeText(attr, characters);
    const Box room = SetText(text).room;
    // The room is measured before the text is widened, so the ratio is applied here, to widths
    // only.
    return Box::spanning({room.left * attr.xRatio, room.bottom}, {room.right * attr.xRatio, room.top});
}

double MeasureCharWidth(const TextAttr& attr, const CharRecord& character) {
    // The character is set as a text of its own, so pair kerning with a neighbour plays no part.
    return MeasureTextRun(attr, {character}).width();
}

LineMetrics GetTextLineMetrics(const TextAttr& attr, const CharFormat& format) {
    const StringInfoRecord text = MakeText(attr, {{U' ', format}});
    const Setting setting = SetText(text);
    return {setting.lines.front().ascent, setting.lines.front().descent};
}

}  // namespace tavrix
