#include <algorithm>

#include "tavcore/maths.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"

namespace tavrix {
namespace {

/// A map that differs from a rigid one by less than this changes no ratio and no slant, so that moving and
/// turning a text do not let them drift. A factor below it flattens.
constexpr double kNegligible = 1e-12;

double Snapped(double factor) {
    return std::abs(factor - 1) < kNegligible ? 1 : factor;
}

/// Scales the text's own plane evenly. Spacing is not subject to the size ratio, so it has to follow.
void Enlarge(StringInfoRecord& text, double factor) {
    text.sizeRatio *= factor;
    text.letterSpace *= factor;
    text.wordSpacing *= factor;
    for (TextRunRecord& run : text.runs)
        run.format.kerning *= factor;
}

void TransformArcText(StringInfoRecord& text, const Affine& map, double factor) {
    ArcTextRecord& arc = *text.arc;
    const bool mirrors = map.determinant() < 0;
    // A map that stretches one way must not move the text along its circle: only the turn of x counts.
    const Point x = Normalized(map.xAxis);
    const Affine rigid{x, mirrors ? -LeftNormal(x) : LeftNormal(x)};
    arc.centre = map(arc.centre);
    arc.radius *= factor;
    if (rigid != Affine{})
        arc.angle = NormalizedAngle(AngleOf(rigid.linear(Direction(arc.angle))));
    text.mirror = text.mirror != mirrors;
    Enlarge(text, factor);
}

/// Splits the map, as the letters see it, into a turn, a mirror, two scales and a shear.
void TransformStraightText(StringInfoRecord& text, const Affine& map) {
    const Affine before = BuildTextMatrix(text.angle, 1, text.mirror);
    const Point along = map.linear(before.xAxis);
    const Point up = map.linear(before.yAxis);
    const double width = Length(along);
    const double height = std::abs(Cross(along, up)) / width;
    const double shear = Dot(along, up) / LengthSquared(along);

    text.position = map(text.position);
    if (along != before.xAxis)
        text.angle = NormalizedAngle(AngleOf(along));
    text.mirror = Cross(along, up) < 0;
    if (std::abs(shear) > kNegligible && text.xRatio != 0)
        for (TextRunRecord& run : text.runs)
            run.format.slant = std::atan(std::tan(run.format.slant) + shear / text.xRatio);
    text.xRatio *= Snapped(width / height);
    Enlarge(text, Snapped(height));
}

Affine ScalingOnAxis(Point centre, Point axisPoint, double sx, double sy) {
    const double angle = AngleOf(axisPoint - centre);
    return Affine::rotation(-angle, centre)
        .then(Affine::scaling(sx, sy, centre))
        .then(Affine::rotation(angle, centre));
}

/// Changes a spacing until `measure` gives `target`, if it can. Extents grow with spacing in straight pieces.
template <class Respace, class Measure>
bool Fit(StringInfoRecord& text, double target, Respace respace, Measure measure) {
    constexpr int kMaxSteps = 8;
    constexpr double kCloseEnough = 1e-9;
    // Small enough to stay on the straight piece that the spacing is on, large enough to be measured.
    constexpr double kProbesPerTarget = 1000;
    const double probe = target / kProbesPerTarget;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double now = measure(text);
        if (std::abs(now - target) <= kCloseEnough * target)
            return true;
        StringInfoRecord wider = text;
        respace(wider, probe);
        const double growth = measure(wider) - now;
        if (growth <= kCloseEnough * target)
            return false;
        respace(text, probe * (target - now) / growth);
    }
    return false;
}

void SpaceLetters(StringInfoRecord& text, double by) {
    text.letterSpace += by;
}

void SpaceLines(StringInfoRecord& text, double by) {
    TextChars parts = GetTextChars(text);
    for (CharRecord& character : parts.characters)
        if (IsLineEnd(character.code))
            character.format.kerning += by;
    text = MakeText(parts.attr, parts.characters);
}

double FrameWidth(const StringInfoRecord& text) {
    return 2 * GetTextFrame(text).halfWidth;
}

double FrameHeight(const StringInfoRecord& text) {
    return 2 * GetTextFrame(text).halfHeight;
}

}  // namespace

Affine BuildTextMatrix(double angle, double xRatio, bool mirror) {
    const Point along = Direction(angle);
    return {along * xRatio, mirror ? -LeftNormal(along) : LeftNormal(along)};
}

std::optional<StringInfoRecord> TransformText(const StringInfoRecord& text, const Affine& map) {
    if (!(std::abs(map.determinant()) > kNegligible))
        return std::nullopt;
    StringInfoRecord result = text;
    if (text.arc)
        TransformArcText(result, map, Snapped(Length(map.xAxis)));
    else
        TransformStraightText(result, map);
    return IsSoundText(result) ? std::optional(std::move(result)) : std::nullopt;
}

std::optional<StringInfoRecord> ScaleTextObj(const StringInfoRecord& text, Point centre, Point axisPoint,
                                             double sx, double sy) {
    const Affine scaling = ScalingOnAxis(centre, axisPoint, sx, sy);
    if (!text.arc)
        return TransformText(text, scaling);
    Affine round = ScalingOnAxis(centre, axisPoint, sx, sy == 0 ? 0 : std::copysign(sx, sy));
    round.shift += scaling(text.arc->centre) - round(text.arc->centre);
    return TransformText(text, round);
}

std::optional<StringInfoRecord> ReshapeTextObj(const StringInfoRecord& text, Point anchor, double sx,
                                               double sy) {
    if (!(sx > 0 && sy > 0) || text.arc)
        return std::nullopt;
    const Frame before = GetTextFrame(text);
    StringInfoRecord result = text;
    const auto fit = [&result](double target, auto respace, auto measure) {
        StringInfoRecord attempt = result;
        if (Fit(attempt, target, respace, measure))
            result = std::move(attempt);
    };
    fit(2 * before.halfWidth * sx, text.vertical ? SpaceLines : SpaceLetters, FrameWidth);
    fit(2 * before.halfHeight * sy, text.vertical ? SpaceLetters : SpaceLines, FrameHeight);
    if (result == text)
        return std::nullopt;

    const std::array<Point, 4> corners = before.corners();
    const auto staying =
        std::ranges::min_element(corners, {}, [anchor](Point p) { return DistanceSquared(p, anchor); });
    result.position += *staying - GetTextFrame(result).corners()[staying - corners.begin()];
    return result;
}

}  // namespace tavrix
