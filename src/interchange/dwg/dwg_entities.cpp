/*
 * Turns the records of DWG entities into drawing objects. A head record's type picks the method
 * that takes the data records after it, moves their points to the page and creates the object in
 * the current owner. Straight lines are held back in chain_, so that lines which join end to end
 * become one path. An insert jumps to its component's body and sends each head there through the
 * same choice, so inserts can nest. Skipped lets reading go on, while Refused ends it through all
 * the levels of inserts.
 */
#include <bit>
#include <cmath>

#include "interchange/dwg/dwg_import.h"
#include "platform/text_codec.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"
#include "tavcore/preferences.h"
#include "tavcore/progress.h"
#include "tavcore/spline_span.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

using namespace dwg_type;

/// A single character's width is this share of its height.
constexpr double kCharacterWidthShare = 0.94;
/// Inserts may nest this deep. Deeper ones, such as those of a component that inserts itself, are left
/// out.
constexpr int kDeepestInsert = 16;

bool IsZero(double value) {
    return IsNearlyEqual(value, 0);
}

HorizontalAlignment AlignmentOf(std::uint8_t code) {
    switch (code) {
    case 'C': return HorizontalAlignment::Centre;
    case 'R': return HorizontalAlignment::Right;
    default: return HorizontalAlignment::Left;
    }
}

// Ends at the first null byte, so filling after the text does not become characters. The result
// can be empty, which the callers check.
CharBuffer CharactersOf(std::string_view bytes) {
    CharBuffer characters;
    const CharFormat format{.font = ImportTextPreference().font};
    for (const char byte : bytes) {
        if (byte == '\0')
            break;
        characters.push_back({CodePointOf1252(static_cast<unsigned char>(byte)), format});
    }
    return characters;
}

// Reads the same bits as a float. Compared this way, zero and minus zero are equal though their
// bits differ, and a NaN matches nothing.
float AsFloat(std::uint32_t key) {
    return std::bit_cast<float>(key);
}

}  // namespace

Point DwgTransform::apply(double a, double b) const {
    // Scaled and turned about the insertion point, which itself stays where it is.
    const Point own{a * kDwgUnit * sx, b * kDwgUnit * sy};
    // With sx 2, a quarter turn and the offset at (5, 1), a point that kDwgUnit brings to (1, 0)
    // goes to (2, 0), then (0, 2), then (5, 3).
    return offset + Affine::rotation(angle)(own);
}

DwgEntityResult DwgImport::store(EntityData data) {
    return Valid(CreateObj(owner_, std::move(data), pattern_)) ? DwgEntityResult::Made
                                                               : DwgEntityResult::Refused;
}

// All the points or nothing, so callers can index the result without checking its size.
std::optional<std::vector<Point>> DwgImport::readPoints(std::size_t count, const DwgTransform& transform) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<DwgRecord> record = records_.next();
        if (!record)
            return std::nullopt;
        if (!record->isData()) {
            // The entity is cut short; what follows is read as it stands.
            records_.giveBack(*record);
            return std::nullopt;
        }
        points.push_back(transform.apply(record->a(), record->b()));
    }
    return points;
}

// Made means taken into chain_, not yet stored; a refusal comes up when the chain is flushed. A
// line without length leaves the chain as it was.
DwgEntityResult DwgImport::line(const DwgTransform& transform) {
    const std::optional<std::vector<Point>> ends = readPoints(2, transform);
    if (!ends)
        return DwgEntityResult::Skipped;
    const Point from = (*ends)[0];
    const Point to = (*ends)[1];
    if (IsZero(from.x - to.x) && IsZero(from.y - to.y))
        return DwgEntityResult::Skipped;
    // Either end may touch the chain's last point: with A, B held, a line from C to B is turned
    // round and gives A, B, C. A line that touches only the chain's first point starts a new
    // chain.
    if (!chain_.empty() && chain_.back() == from) {
        chain_.push_back(to);
    } else if (!chain_.empty() && chain_.back() == to) {
        chain_.push_back(from);
    } else {
        if (!flushChain())
            return DwgEntityResult::Refused;
        chain_ = {from, to};
    }
    return DwgEntityResult::Made;
}

DwgEntityResult DwgImport::circle(const DwgTransform& transform) {
    const std::optional<std::vector<Point>> points = readPoints(2, transform);
    if (!points)
        return DwgEntityResult::Skipped;
    // Measured after the transform, so the scale of an insert is already in the radius.
    const double radius = Distance((*points)[0], (*points)[1]);
    if (IsZero(radius))
        return DwgEntityResult::Skipped;
    return store(EllipseRecord{(*points)[0], radius, radius});
}

DwgEntityResult DwgImport::arc(const DwgTransform& transform) {
    const std::optional<std::vector<Point>> points = readPoints(3, transform);
    if (!points)
        return DwgEntityResult::Skipped;
    const auto& [start, middle, end] = std::tie((*points)[0], (*points)[1], (*points)[2]);
    // An arc that comes back to its start is the circle on which the middle point lies across from it.
    if (start == end) {
        // A start at (0, 0) with the middle at (2, 0) gives radius 1 about (1, 0).
        const double radius = Distance(start, middle) / 2;
        return IsZero(radius) ? DwgEntityResult::Skipped
                              : store(EllipseRecord{Midpoint(start, middle), radius, radius});
    }
    const std::optional<Arc> arc = ArcThroughThreePoints(start, middle, end);
    if (!arc || IsZero(arc->radius))
        return DwgEntityResult::Skipped;
    return store(Outline(start).arcTo(*arc));
}

DwgEntityResult DwgImport::ellipse(const DwgTransform& transform) {
    const std::optional<std::vector<Point>> points = readPoints(4, transform);
    if (!points)
        return DwgEntityResult::Skipped;
    const std::optional<double> angle = LineAngle((*points)[0], (*points)[1]);
    if (!angle)
        return DwgEntityResult::Skipped;
    // The first two points are the ends of one axis and give centre and angle; of the other axis
    // only the length is used. (0, 0) and (4, 0) with (2, 1) and (2, -1) give centre (2, 0), rx 2
    // and ry 1.
    const Point centre = Midpoint((*points)[0], (*points)[1]);
    const double rx = Distance((*points)[0], centre);
    const double ry = Distance((*points)[2], (*points)[3]) / 2;
    if (IsZero(rx) || IsZero(ry))
        return DwgEntityResult::Skipped;
    return store(EllipseRecord{centre, rx, ry, *angle});
}

DwgEntityResult DwgImport::spline(int count, const DwgTransform& transform) {
    // Has to come before the cast below, which would make a negative count enormous.
    if (count < 2)
        return DwgEntityResult::Skipped;
    std::optional<std::vector<Point>> points = readPoints(static_cast<std::size_t>(count), transform);
    if (!points || std::ranges::adjacent_find(*points, std::not_equal_to{}) == points->end())
        return DwgEntityResult::Skipped;
    // Each end is its own neighbour, so the curve leaves it towards the next point.
    points->insert(points->begin(), points->front());
    points->push_back(points->back());
    const std::vector<Point>& p = *points;
    Outline path(p.front());
    // Four points padded to six let i run from 1 to 3, one span for each pair of neighbours.
    for (std::size_t i = 1; i + 2 < p.size(); ++i)
        if (p[i] != p[i + 1]) {
            const Cubic span = SplineSpanToBezier(p[i - 1], p[i], p[i + 1], p[i + 2]);
            path.curveTo(span.control1, span.control2, span.end);
        }
    return store(std::move(path));
}

DwgEntityResult DwgImport::bezier(const DwgTransform& transform) {
    const std::optional<std::vector<Point>> p = readPoints(4, transform);
    if (!p)
        return DwgEntityResult::Skipped;
    return store(Outline((*p)[0]).curveTo((*p)[1], (*p)[2], (*p)[3]));
}

DwgEntityResult DwgImport::character(const DwgRecord&, const DwgTransform& transform) {
    const std::optional<std::vector<Point>> position = readPoints(1, transform);
    // Each record is asked for only if the one before it came, so testing the last covers them
    // all. That one is read just to get past it.
    const std::optional<DwgRecord> size = position ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> turn = size ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> letter = turn ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> unused = letter ? records_.next() : std::nullopt;
    if (!unused)
        return DwgEntityResult::Skipped;
    const double width = size->a() * kDwgUnit;
    const double height = size->b() * kDwgUnit;
    // The record's first byte tells which of its bytes holds the character, so a 1 means byte 1.
    // The test against the record size keeps the index inside.
    const std::size_t index = letter->byte(0);
    if (IsZero(width) || IsZero(height) || index >= kDwgRecordSize)
        return DwgEntityResult::Skipped;
    const CharBuffer characters = CharactersOf(std::string(1, static_cast<char>(letter->byte(index))));
    if (characters.empty())
        return DwgEntityResult::Skipped;
    TextAttr attr;
    attr.position = position->front();
    attr.horizontalAlignment = AlignmentOf(static_cast<std::uint8_t>(alignment_));
    attr.angle = turn->a();
    attr.slant = turn->b();
    // A letter 2 wide and 4 high gets 0.5 * 0.94 = 0.47.
    attr.xRatio = width / height * kCharacterWidthShare;
    attr.height = height;
    return Valid(CreateTextObj(attr, characters, owner_)) ? DwgEntityResult::Made : DwgEntityResult::Refused;
}

// Six records of layout come first, then the text in whole records. alignment_ is set once the six
// are in, so it holds even when this text is then left out.
DwgEntityResult DwgImport::fittedText(const DwgRecord&, const DwgTransform& transform) {
    const std::optional<DwgRecord> place = records_.next();
    if (!place || !place->isData()) {
        if (place)
            records_.giveBack(*place);
        return DwgEntityResult::Skipped;
    }
    const std::size_t length = static_cast<std::size_t>(place->word());
    const std::optional<DwgRecord> size = records_.next();
    const std::optional<DwgRecord> turn = size ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> fit = turn ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> unused = fit ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> spacing = unused ? records_.next() : std::nullopt;
    if (!spacing)
        return DwgEntityResult::Skipped;
    // The alignment holds for this text and for the single characters after it.
    alignment_ = size->byte(0);
    const double height = size->b() * kDwgUnit;
    // The turn record also gives the number of text records; a negative one counts as none.
    const int count = std::max<int>(turn->word(), 0);
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const std::optional<DwgRecord> record = records_.next();
        if (!record)
            return DwgEntityResult::Skipped;
        for (std::size_t k = 0; k < kDwgRecordSize; ++k)
            bytes.push_back(static_cast<char>(record->byte(k)));
    }
    // Tested after the text has been read, so that skipping leaves the stream behind the whole
    // entity.
    if (IsZero(size->a()) || IsZero(height))
        return DwgEntityResult::Skipped;
    // The bytes come in whole records, and length cuts off the surplus. A length beyond them takes
    // them all.
    const CharBuffer characters = CharactersOf(std::string_view(bytes).substr(0, length));
    if (characters.empty())
        return DwgEntityResult::Skipped;

    TextAttr attr;
    attr.position = transform.apply(place->a(), place->b());
    attr.horizontalAlignment = AlignmentOf(static_cast<std::uint8_t>(alignment_));
    attr.height = height;
    attr.tracking = fit->a();
    attr.lineSpacing = spacing->a();
    // Tracking and line spacing are set beforehand so that the measured run has them. Angle and
    // slant follow later, which keeps the box that of a level, upright run.
    const Box natural = MeasureTextRun(attr, characters);
    if (IsZero(natural.width()) || IsZero(natural.height()))
        return DwgEntityResult::Skipped;
    attr.xRatio = fit->b() / std::abs(natural.width());
    attr.angle = turn->a();
    attr.slant = turn->b();
    return Valid(CreateTextObj(attr, characters, owner_)) ? DwgEntityResult::Made : DwgEntityResult::Refused;
}

// Draws a component's body at the insert's place, scale and angle. An unknown component, or one
// nested too deep, returns Made, so the import goes on without it.
DwgEntityResult DwgImport::insert(bool named, const DwgTransform& transform) {
    const std::optional<std::vector<Point>> at = readPoints(1, transform);
    if (!at)
        return DwgEntityResult::Skipped;
    const std::optional<DwgRecord> scale = records_.next();
    const std::optional<DwgRecord> turn = scale ? records_.next() : std::nullopt;
    const std::optional<DwgRecord> first = turn ? records_.next() : std::nullopt;
    // A name is spread over two records. A numbered insert has just the first, which then stands
    // in for the second in the test below.
    const std::optional<DwgRecord> second = first && named ? records_.next() : first;
    if (!second)
        return DwgEntityResult::Made;
    const DwgTransform placed{at->front(), scale->a(), scale->b(), turn->a()};
    const std::string name = named ? DwgNameOf(*first, *second) : std::string();
    // The kind is compared as well, so a numbered insert cannot pick a named component. Its number
    // sits in the turn record.
    const auto matches = [&](const Component& component) {
        return named ? component.kind == kNamedComponent && component.name == name
                     : component.kind == kNumberedComponent && AsFloat(component.key) == AsFloat(turn->key());
    };
    const auto component = std::ranges::find_if(components_, matches);
    if (component == components_.end())
        return DwgEntityResult::Made;
    if (depth_ >= kDeepestInsert) {
        tooDeep_ = true;
        return DwgEntityResult::Made;
    }

    // Leave the loop below by break, not by return: the lines after it restore depth_ and the
    // reading position, without which the caller would read on inside the component.
    const std::streamoff resume = records_.position();
    records_.seek(component->body);
    ++depth_;
    DwgEntityResult result = DwgEntityResult::Made;
    while (const std::optional<DwgRecord> record = records_.next()) {
        BusyIndicator::step();
        // Counts over all inserts and is not set back here. The depth limit alone would not bound
        // the work: ten inserts in each component, nested 16 deep, come to 10^16 bodies.
        if (++insertedRecords_ > recordBudget_) {
            tooDeep_ = true;
            break;
        }
        // Data met here was left unread by an entity that was skipped.
        if (record->isData())
            continue;
        if (record->endsData())
            break;
        // Comes before the test for the component's end, so that lines at the end of a body are
        // stored too, and before entity(), so that objects are created in file order.
        if (record->type() != kLine && !flushChain()) {
            result = DwgEntityResult::Refused;
            break;
        }
        if (record->type() == kNamedComponentEnd || record->type() == kNumberedComponentEnd)
            break;
        // A nested insert puts the reading position back before it returns, so this loop goes on
        // with the record after it.
        if (entity(*record, placed) == DwgEntityResult::Refused) {
            result = DwgEntityResult::Refused;
            break;
        }
    }
    --depth_;
    records_.seek(resume);
    return result;
}

// A type without a case leaves its data records unread, and the loop in insert() passes over them.
DwgEntityResult DwgImport::entity(const DwgRecord& head, const DwgTransform& transform) {
    switch (head.type()) {
    case kLine: return line(transform);
    case kCircle: return circle(transform);
    case kArc: return arc(transform);
    case kEllipse: return ellipse(transform);
    case kSpline: return spline(head.value(), transform);
    case kBezier: return bezier(transform);
    case kCharacter: return character(head, transform);
    case kFittedText: return fittedText(head, transform);
    case kNamedInsert: return insert(true, transform);
    case kNumberedInsert: return insert(false, transform);
    default: return DwgEntityResult::Skipped;
    }
}

}  // namespace tavrix
