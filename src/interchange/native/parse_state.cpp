/*
 * Carries out drawing commands one at a time and makes the store's objects from them. Colour,
 * pattern and group are modes that stay in force for the objects that follow. Nested compounds
 * exist in the store from their beginning and stand on a stack, whose top owns new objects, while
 * a path, text or panel is gathered in a single leaf and made at its end. The order of commands
 * therefore matters, and each one reports whether it was in place, so that the caller can decide
 * whether to go on.
 */
#include "interchange/native/parse_state.h"

#include <algorithm>
#include <utility>

#include "interchange/native/sections.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/groups.h"
#include "tavcore/images.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

// A container that begins while this many compounds are open is out of place, which bounds the
// nesting a file can ask for.
constexpr std::size_t kMaxDepth = 99;
/// Leaves room above for the groups that are made or merged later.
constexpr int kMaxGroupNumber = 1 << 30;

// Callers often change their state while working out the argument, so the new state holds even
// when the result is `OutOfPlace`.
QnlResult DoneIf(bool inPlace) {
    return inPlace ? QnlResult::Done : QnlResult::OutOfPlace;
}

/// Big-endian files give a component 16 bits. A value beyond a byte must not wrap round to a dark one.
RGBRecord RgbOf(const payload::ColorDefinition& color, ByteOrder fileOrder) {
    constexpr int kLargestComponent = 255;
    const auto component = [&](std::size_t index) -> int {
        const int value = color.rgb[index];
        // The added 1 makes the ends meet: 65535 gives 65536 / 256 - 1 = 255, and 32768 gives 127.
        // Values below 255 would come out as -1, which `max` lifts to 0.
        const int scaled =
            fileOrder == ByteOrder::MostSignificantFirst ? std::max((value + 1) / 256 - 1, 0) : value;
        return std::min(scaled, kLargestComponent);
    };
    return RGBRecord::of(component(0), component(1), component(2));
}

// Defining and using a colour both take the name through here, so they look up the same text. A
// colour without a name becomes "Color" in both places.
std::string ColorNameOf(const QNL_NAME& name) {
    return name.text.empty() ? "Color" : StoredColorName(Utf8From1252(name.text));
}

RectangleRecord RectangleOf(const payload::Rectangle& rectangle, Point offset) {
    // Only the low four bits are the style: 0x13 is stored as 3.
    constexpr int kCornerStyleMask = 0x0F;
    const Box box = Box::spanning(rectangle.low, rectangle.high);
    const auto [x, halfWidth] = CentreAndHalfBack(box.left, box.right);
    const auto [y, halfHeight] = CentreAndHalfBack(box.bottom, box.top);
    // The offset is added to the centre alone, since the half sizes do not depend on the place.
    const Frame frame{Point{x, y} + offset, halfWidth, halfHeight, RadiansBack(rectangle.rotation)};
    return {frame,
            {.rx = rectangle.rx,
             .ry = rectangle.ry,
             .cornerStyle = rectangle.cornerStyle & kCornerStyleMask,
             .cornerFlag = rectangle.cornerFlag != 0,
             .cornerValue = rectangle.cornerValue}};
}

RectangleRecord RectangleOf(const payload::Box& box, Point offset) {
    // A box at (1, 2) that is 3 wide and 4 high has its far corner at (4, 6). The offset is left
    // to the other overload, so that it is not added twice.
    const Point farCorner = box.origin + Point{box.width, box.height};
    return RectangleOf(payload::Rectangle{.low = box.origin, .high = farCorner, .rotation = box.rotation},
                       offset);
}

/// The panel's value has two bits in the store.
constexpr int kPanelValueBits = 0x3;

// Converting a double beyond the range of float is undefined, so it is clamped first: 1e300
// becomes the largest float. The values are finite, because `apply` refuses others.
float Narrowed(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

/// A width of next to nothing keeps its sign, which says whether the tile is cut.
float StripWidthOf(double width) {
    if (!IsNearlyEqual(width, 0))
        return Narrowed(width);
    // A negative zero is not less than 0, so it counts as positive.
    return width < 0 ? -kZeroStripWidth : kZeroStripWidth;
}

}  // namespace

// The result 0 does duty for "no group", so a definition whose name yields 0 is out of place.
int GroupNumberFromName(std::string_view name) {
    return LeadingNumber<int>(name).value_or(0);
}

// When merging, the file's numbers are shifted past those in use: with a base of 40, group 3
// becomes 43. Otherwise the base is 0 and they stay as they are. The text state gets the offset
// itself and adds it to its own positions.
DrawingParseState::DrawingParseState(const ReadOptions& options, ByteOrder fileOrder)
    : options_(options),
      fileOrder_(fileOrder),
      groupBase_(options.merge ? NextGroupNumber() : 0),
      text_(options.offset) {}

QnlResult DrawingParseState::apply(const QNL_CMDINFO& command) {
    // Checked once for all commands, before any state changes, so that the handlers below can
    // calculate and clamp without meeting a NaN or an infinity.
    if (!IsFinite(command.payload))
        return QnlResult::Refused;

    switch (command.code) {
    // The exchange hands back what was there before: a first creator finds none and is in place, a
    // second is not. The beginning of the drawing is tested in the same way.
    case CMD_CREATOR: return DoneIf(!std::exchange(creator_, command.as<SHORT2>()));
    case CMD_DRAW_BEGIN: return DoneIf(!std::exchange(drawingOpen_, true));
    case CMD_DRAW_END: return DrawingParseDRAW_END();
    case CMD_SUBDRAW_END: return QnlResult::OutOfPlace;

    case CMD_DEF_COLOR:
        return DrawingParseDEF_COLOR(command.as<payload::ColorDefinition>(), command.extension);
    // A layer command leaves the owner of panels as it was; a colour command changes both.
    case CMD_COLOR:
    case CMD_LAYER: return DrawingParseCOLOR(command.as<QNL_NAME>(), command.code == CMD_COLOR);
    // Guides and marks go on until the next colour, whatever their closing commands say.
    case CMD_GUIDE_BEGIN: return directTo(EntityHandle::Guides);
    case CMD_REGISTRATION_BEGIN: return directTo(EntityHandle::RegMarks);
    case CMD_PATTERN: pattern_ = PatternOfCode(command.as<SHORT2>()); return QnlResult::Done;

    // The store makes a group for its first member, and knows its box.
    case CMD_DEF_GROUP:
        return DoneIf(GroupNumberFromName(command.as<payload::GroupDefinition>().number.text) != 0);
    case CMD_GROUP_BEGIN: return DrawingParseGROUP_BEGIN(command.as<QNL_NAME>());
    // Groups do not nest here: there is one current number, which a new beginning replaces and an
    // end clears.
    case CMD_GROUP_END: groupNumber_ = 0; return QnlResult::Done;

    case CMD_LINE:
    case CMD_CIRCLE:
    case CMD_ELLIPSE:
    case CMD_RECTANGLE:
    case CMD_BOX: return addShape(command);
    case CMD_MOVETO:
    case CMD_LINETO:
    case CMD_CURVETO: return addNode(command);
    case CMD_ARC: return DrawingParseARC(command.as<payload::Arc>());

    case CMD_COMPOUND_BEGIN: return DrawingParseCOMPOUND_BEGIN(command.as<SHORT2>(), command.extension);
    case CMD_COMPOUND_END: return DrawingParseCOMPOUND_END();
    case CMD_PANEL: return DrawingParsePANEL(command.as<payload::Panel>());
    case CMD_STRIP: return DrawingParseSTRIP(command.as<payload::Strip>());
    case CMD_BITMAP_INFO: return DrawingParseBITMAP_INFO(command);
    case CMD_STRING:
        if (!std::holds_alternative<OpenText>(leaf_))
            return QnlResult::OutOfPlace;
        text_.addRun(command.as<std::string>());
        return QnlResult::Done;

    // Every other code goes to the text state, inside a text or not, and does not stop the
    // reading.
    default: text_.setAttribute(command); return QnlResult::Done;
    }
}

QnlResult DrawingParseState::DrawingParseDRAW_END() {
    // The drawing counts as closed after this, even when an open container makes the end out of
    // place.
    return std::exchange(drawingOpen_, false) && atTopLevel() ? QnlResult::Finished : QnlResult::OutOfPlace;
}

// Where objects go

bool DrawingParseState::isOwn(const QNL_EXTBLOCK& extension) const {
    // Both the file and the block must carry our own creator number. Until the creator command has
    // come, `creator_` is empty and no block passes, so that command must precede the blocks.
    return creator_ == kOwnCreatorId && extension.creatorId == kOwnCreatorId;
}

QnlResult DrawingParseState::DrawingParseDEF_COLOR(const payload::ColorDefinition& color,
                                                   const QNL_EXTBLOCK& extension) {
    rgb_ = RgbOf(color, fileOrder_);
    ColorEntryRecord entry{ColorNameOf(color.name), rgb_};
    // An entry that already has this name wins: its own colour is kept and the definition's
    // extension is not looked at. `rgb_` has been updated all the same.
    if (const EntityHandle existing = FindColorByName(entry.name); Valid(existing))
        return useColor(existing);

    if (!options_.merge)
        entry.kind = color.kind;
    if (!extension.items.empty()) {
        // A new colour with another program's block is not made at all; the command ends here.
        if (!isOwn(extension))
            return QnlResult::ForeignExtension;
        if (const auto* notes = std::get_if<std::string>(&extension.items.front()))
            entry.notes = Utf8From1252(*notes);
    }
    return useColor(CreateColor(std::move(entry)));
}

QnlResult DrawingParseState::DrawingParseCOLOR(const QNL_NAME& name, bool forPanelsToo) {
    if (!atTopLevel())
        return QnlResult::OutOfPlace;
    // Looked up first, so that using a colour repeatedly does not add an entry each time.
    const EntityHandle existing = FindColorByName(ColorNameOf(name));
    return useColor(Valid(existing) ? existing : CreateColor({ColorNameOf(name), rgb_}), forPanelsToo);
}

QnlResult DrawingParseState::useColor(EntityHandle color, bool forPanelsToo) {
    if (!Valid(color))
        return QnlResult::Refused;
    // This also ends guides and registration marks, because they redirect the same owner.
    topOwner_ = DrawLayerOf(color);
    if (forPanelsToo)
        topPanelOwner_ = FindColorLayer(EntityHandle::PanelLayers, color);
    return QnlResult::Done;
}

QnlResult DrawingParseState::directTo(EntityHandle list) {
    // Only the owner of ordinary objects changes; panels still go to the layer of their colour.
    topOwner_ = list;
    return DoneIf(atTopLevel());
}

EntityHandle DrawingParseState::owner() {
    // A script may draw before it names a colour. The current layer's colour then stands in, and
    // stays until a command chooses another. Inside a compound the innermost one owns the object,
    // whatever the colour.
    if (!Valid(topOwner_))
        topOwner_ = DrawLayerOf(GetObjColor(CurrentLayer()));
    return compounds_.empty() ? topOwner_ : compounds_.back();
}

EntityHandle DrawingParseState::panelOwner() {
    // The same fallback as in `owner`, but to the colour's layer in the panel list.
    if (!Valid(topPanelOwner_))
        topPanelOwner_ = FindColorLayer(EntityHandle::PanelLayers, GetObjColor(CurrentLayer()));
    return compounds_.empty() ? topPanelOwner_ : compounds_.back();
}

QnlResult DrawingParseState::DrawingParseGROUP_BEGIN(const QNL_NAME& name) {
    const int number = GroupNumberFromName(name.text);
    // The limit is compared by subtraction, because adding the base to a large number could
    // overflow an int. With a base of 10, the largest number accepted is 1073741814.
    if (number < 0 || number > kMaxGroupNumber - groupBase_)
        return QnlResult::OutOfPlace;
    groupNumber_ = groupBase_ + number;
    return DoneIf(groupNumber_ != 0);
}

// New objects pass through here on their way from the store: a failed creation becomes `Refused`,
// and a valid object joins the current group if there is one.
QnlResult DrawingParseState::enrol(EntityHandle object) {
    if (!Valid(object))
        return QnlResult::Refused;
    if (groupNumber_ != 0)
        AddObjToGroup(object, groupNumber_);
    return QnlResult::Done;
}

// Objects

QnlResult DrawingParseState::addObject(EntityData data, Pattern pattern) {
    // While a path, text or panel is open, no separate object may be made.
    return inLeaf() ? QnlResult::OutOfPlace : enrol(CreateObj(owner(), std::move(data), pattern));
}

// Ellipses and rectangles take the current pattern. Lines, circles and boxes do not, and get the
// default, hollow.
QnlResult DrawingParseState::addShape(const QNL_CMDINFO& command) {
    if (const auto* line = std::get_if<payload::Line>(&command.payload))
        return addObject(Line{at(line->start), at(line->end)});
    if (const auto* circle = std::get_if<payload::Circle>(&command.payload))
        return addObject(EllipseRecord{at(circle->centre), circle->radius, circle->radius});
    if (const auto* oval = std::get_if<payload::Ellipse>(&command.payload))
        return addObject(EllipseRecord{at(oval->centre), oval->rx, oval->ry, RadiansBack(oval->rotation)},
                         pattern_);
    if (const auto* box = std::get_if<payload::Box>(&command.payload))
        return addObject(RectangleOf(*box, options_.offset));
    // The last of the five kinds that `apply` sends here, so what remains must be a rectangle.
    return addObject(RectangleOf(command.as<payload::Rectangle>(), options_.offset), pattern_);
}

QnlResult DrawingParseState::addNode(const QNL_CMDINFO& command) {
    // A node among the objects, as a converted older drawing can hold, draws nothing and is passed over; the
    // objects round it are the drawing.
    if (!inLeaf())
        return QnlResult::Done;
    auto* path = std::get_if<OpenPath>(&leaf_);
    // A line or curve needs a point to start from, so the path has to begin with a move or an arc.
    // Nodes inside a text or panel are out of place too.
    if (!path || (command.code != CMD_MOVETO && !path->outlines.current()))
        return QnlResult::OutOfPlace;
    // A curve shows by its payload, but a line and a move both carry a single point, so the code
    // has to tell them apart.
    if (const auto* curve = std::get_if<payload::Curve>(&command.payload))
        path->outlines.curveTo(at(curve->control1), at(curve->control2), at(curve->end));
    else if (command.code == CMD_LINETO)
        path->outlines.lineTo(at(command.as<Point>()));
    else
        path->outlines.moveTo(at(command.as<Point>()));
    return QnlResult::Done;
}

QnlResult DrawingParseState::DrawingParseARC(const payload::Arc& arc) {
    if (arc.radius < 0)
        return QnlResult::Refused;
    // More than one turn would only retrace the circle, so a sweep of three turns becomes one, in
    // the same direction.
    const Arc placed{at(arc.centre), arc.radius, RadiansBack(arc.startAngle),
                     std::clamp(RadiansBack(arc.sweep), -kTwoPi, kTwoPi)};
    auto* path = std::get_if<OpenPath>(&leaf_);
    // Outside a path, an arc is an object of its own; inside a text or panel, `addObject` turns it
    // down.
    if (!path)
        return addObject(Outline::of(placed));
    path->outlines.arcTo(placed);
    return QnlResult::Done;
}

QnlResult DrawingParseState::DrawingParseBITMAP_INFO(const QNL_CMDINFO& command) {
    const auto* bitmap = std::get_if<payload::Bitmap>(&command.payload);
    // A bitmap in the other byte order, or with another payload, is passed over without an error.
    if (!bitmap || fileOrder_ != kHostOrder)
        return QnlResult::Done;
    const auto& items = command.extension.items;
    if (items.empty())
        return QnlResult::MissingExtension;
    if (!isOwn(command.extension))
        return QnlResult::ForeignExtension;

    // An image that is no longer there must not cost the user the drawing.
    constexpr std::size_t kPathItem = 3;
    // The first item gives the file type and the fourth the path. If either is absent or of
    // another type, no image is placed and the reading goes on.
    const auto* fileType = std::get_if<SHORT2>(&items.front());
    const auto* path = items.size() > kPathItem ? std::get_if<std::string>(&items[kPathItem]) : nullptr;
    if (fileType && path)
        PlaceLinkedImage(EncodeUtf8(DecodeRunText(*path)), *fileType, at(bitmap->position), bitmap->scale);
    return QnlResult::Done;
}

// Containers

QnlResult DrawingParseState::DrawingParseCOMPOUND_BEGIN(SHORT2 kind, const QNL_EXTBLOCK& extension) {
    // A leaf holds no containers, whereas compounds may hold both leaves and further compounds.
    if (inLeaf() || compounds_.size() >= kMaxDepth)
        return QnlResult::OutOfPlace;
    switch (kind) {
    case kCompoundOfPaths: return beginCompound(CompoundRecord::Subtype::Compound);
    case kCompoundKind7: return beginCompound(CompoundRecord::Subtype::Kind7);
    case kCompoundKind8: return beginCompound(CompoundRecord::Subtype::Kind8);
    case kCompoundPath:
        // The pattern is copied now, so a pattern command inside the path affects later objects
        // and not this one. The mark for an open path counts only in our own block, at any place
        // among its items.
        leaf_ = OpenPath{
            .pattern = pattern_,
            .open = isOwn(extension) &&
                    std::ranges::find(extension.items, QnlExtItem(kOpenPathItem)) != extension.items.end()};
        break;
    case kCompoundText: leaf_ = OpenText{}; break;
    case kCompoundPanel: leaf_ = OpenPanel{pattern_}; break;
    default: return QnlResult::UnknownCode;
    }
    return QnlResult::Done;
}

QnlResult DrawingParseState::beginCompound(CompoundRecord::Subtype subtype) {
    // The compound must exist before its members, which need it as owner. `owner()` is worked out
    // before the push, so it still names the enclosing compound. A failed creation is pushed too,
    // and `enrol` then reports it.
    compounds_.push_back(CreateObj(owner(), CompoundRecord{subtype}, pattern_));
    return enrol(compounds_.back());
}

QnlResult DrawingParseState::DrawingParseCOMPOUND_END() {
    // The end command does not say what it ends. An open leaf is always innermost, so it goes
    // first, and only without one does the end apply to a compound. The leaf is emptied before
    // anything is made, because `addObject` refuses to work while one is open.
    auto leaf = std::exchange(leaf_, {});
    if (auto* path = std::get_if<OpenPath>(&leaf)) {
        std::vector<Outline> outlines = path->outlines.take();
        // Outlines that came out closed are opened again when the file marks the path as open. A
        // path without outlines makes no object, and that is no error.
        if (path->open)
            for (Outline& outline : outlines)
                if (outline.closed())
                    outline.slit();
        return outlines.empty() ? QnlResult::Done
                                : enrol(CreatePathsObj(owner(), std::move(outlines), path->pattern));
    }
    if (std::holds_alternative<OpenText>(leaf)) {
        std::optional<StringInfoRecord> text = text_.finish();
        // Text is filled whatever the current pattern is. If nothing comes of its runs, no object
        // is made.
        return text ? addObject(std::move(*text), Pattern::Filled) : QnlResult::Done;
    }
    if (auto* open = std::get_if<OpenPanel>(&leaf))
        return open->panel ? enrol(CreateObj(panelOwner(), std::move(*open->panel), open->pattern))
                           : QnlResult::OutOfPlace;

    if (compounds_.empty())
        return QnlResult::OutOfPlace;
    // A compound that received no members is removed again, so that no empty object stays in the
    // drawing.
    if (MembersOf(compounds_.back()).empty())
        DeleteObj(compounds_.back());
    compounds_.pop_back();
    return QnlResult::Done;
}

QnlResult DrawingParseState::DrawingParsePANEL(const payload::Panel& panel) {
    auto* open = std::get_if<OpenPanel>(&leaf_);
    // A panel container takes exactly one panel command; a second would overwrite the strips
    // already gathered.
    if (!open || open->panel)
        return QnlResult::OutOfPlace;
    // The centre moves with the drawing. The panel's own offsets are settings, so they are
    // narrowed but not shifted. Of the value, the low two bits remain: 6 is stored as 2.
    open->panel = {
        .centre = at(panel.centre),
        .halfWidth = panel.halfWidth,
        .halfHeight = panel.halfHeight,
        .settings = {.angle = panel.angle,
                     .mirror = panel.mirror != 0,
                     .rotate = panel.rotate != 0,
                     .copies = panel.copies,
                     .spacing = Narrowed(panel.spacing),
                     .overlap = Narrowed(panel.overlap),
                     .horizontalOffset = Narrowed(panel.offset.x),
                     .verticalOffset = Narrowed(panel.offset.y),
                     .kept = {.flag = panel.flag != 0,
                              .value = panel.value & kPanelValueBits,
                              .further = {Narrowed(panel.firstFurther[0]), Narrowed(panel.firstFurther[1]),
                                          Narrowed(panel.lastFurther[0]), Narrowed(panel.lastFurther[1])}}}};
    return QnlResult::Done;
}

QnlResult DrawingParseState::DrawingParseSTRIP(const payload::Strip& strip) {
    auto* open = std::get_if<OpenPanel>(&leaf_);
    // Strips are added to the panel record, so the panel command has to come first.
    if (!open || !open->panel)
        return QnlResult::OutOfPlace;
    // Each command appends one row, in file order. Its position is stored as given, without the
    // drawing's offset.
    StripRecord& row = open->panel->strips.emplace_back(StripRecord{strip.position});
    std::ranges::transform(strip.widths, std::back_inserter(row.widths), StripWidthOf);
    return QnlResult::Done;
}

}  // namespace tavrix
