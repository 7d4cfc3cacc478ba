/*
 * Walks the store and puts a drawing's commands, one after another, into a QnlEmitter.
 * prepareDrawing runs the whole walk; layers, marks and guides hand their objects to
 * prepareObject, which picks the commands by record kind and is reached again from inside
 * compounds. Objects without extent are dropped before prepareObject sees them. The open group and
 * the name tables carry over between calls, so one instance has to serve a script from start to
 * end. Colour, group and text attributes hold for the commands after them, so the order of calls
 * is part of the result.
 */
#include "interchange/native/prepare_state.h"

#include "interchange/native/sections.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/progress.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

// 65535, the most that an unsigned 16-bit count can hold. Colour notes are cut at this many bytes,
// while text runs are split so that nothing is lost.
constexpr std::size_t kMaxStringLength = std::numeric_limits<std::uint16_t>::max();

// The second test catches a box that has shrunk to a point, such as one from (2, 3) to (2, 3),
// which need not count as empty.
bool HasNoExtent(EntityHandle object) {
    const Box box = GetObjBox(object);
    return box.empty() || IsSamePoint(box.bottomLeft(), box.topRight());
}

/// Those that have an extent: a colour, a group or a bracket that would hold none of them is not written.
std::vector<EntityHandle> WrittenMembersOf(EntityHandle list) {
    // The filter works on a copy, so the store's own list keeps its members.
    std::vector<EntityHandle> members = MembersOf(list).toVector();
    std::erase_if(members, HasNoExtent);
    return members;
}

// Group 7 is named "7". Definitions and CMD_GROUP_BEGIN both take the name from here, which is
// what ties them together.
QNL_NAME GroupName(int number) {
    return {std::to_string(number)};
}

// Values out of range stop at the nearest limit: 40000 becomes 32767, where a bare cast would wrap
// it to -25536.
SHORT2 Word(int value) {
    return static_cast<SHORT2>(
        std::clamp<int>(value, std::numeric_limits<SHORT2>::min(), std::numeric_limits<SHORT2>::max()));
}

// Every subtype but the two named ones is written as a compound of paths, so a newly added subtype
// falls there too until it gets a case.
CompoundKind KindInFile(CompoundRecord::Subtype subtype) {
    switch (subtype) {
    case CompoundRecord::Subtype::Kind7: return kCompoundKind7;
    case CompoundRecord::Subtype::Kind8: return kCompoundKind8;
    default: return kCompoundOfPaths;
    }
}

}  // namespace

// The names are settled here, once. Colours must therefore be in the store before this object is
// built: looking up a later one in colorNames_ would insert a default name.
DrawingPrepareState::DrawingPrepareState(QnlEmitter& out) : out_(out) {
    // A reader knows colours by name alone, and would make one of two namesakes.
    DistinctNames names;
    // Conversion comes before the comparison, so two names that become equal only in code page
    // 1252 are told apart as well.
    for (EntityHandle color : MembersOf(EntityHandle::Colors))
        colorNames_[color] = names.fresh(Utf8To1252(ColorEntry(color).name));
}

void DrawingPrepareState::DrawingPrepareDEF_COLOR(EntityHandle color) {
    const ColorEntryRecord& entry = ColorEntry(color);
    const payload::ColorDefinition definition{
        colorNames_[color], {entry.rgb.red, entry.rgb.green, entry.rgb.blue}, Word(entry.kind)};
    // Notes are a few lines; the file's count would not hold more than this many of their bytes.
    std::string notes = Utf8To1252(entry.notes).substr(0, kMaxStringLength);
    // The cut above cannot split a character, since code page 1252 uses one byte for each. A
    // colour without notes gets no extension item at all, rather than an empty one.
    if (notes.empty())
        out_.put(CMD_DEF_COLOR, definition);
    else
        out_.put(CMD_DEF_COLOR, definition, {std::move(notes)});
}

// Number 0 means "no group" throughout, as in enterGroup, so it is never defined.
void DrawingPrepareState::DrawingPrepareDEF_GROUP(EntityHandle group) {
    const int number = ObjAs<GroupRecord>(group)->number;
    const Box box = GetObjBox(group);
    if (number != 0 && !HasNoExtent(group))
        out_.put(CMD_DEF_GROUP,
                 payload::GroupDefinition{GroupName(number), box.bottomLeft(), box.topRight()});
}

// Uses the same map as the definition, so the reference still matches when a namesake had to be
// given another name.
void DrawingPrepareState::DrawingPrepareCOLOR(EntityHandle color) {
    out_.put(CMD_COLOR, colorNames_[color]);
}

void DrawingPrepareState::DrawingPrepareBITMAP_INFO(const ImageRecord& image) {
    // Older readers find the path by this length.
    const std::string volumeName(63, '-');
    // An image without a file name has no link to write. The path is encoded by GetRunText, just
    // as the characters of a text are, here with a default format.
    if (!image.fileName.empty())
        out_.put(CMD_BITMAP_INFO, payload::Bitmap{.position = image.origin, .scale = image.scale},
                 {static_cast<SHORT2>(image.fileType), LONG4{0}, volumeName,
                  GetRunText({.characters = DecodeUtf8(image.fileName)})});
}

// At most one group is open at a time, so the old one ends before the next begins. Going through
// the numbers 0, 3, 3, 5, 0 puts begin "3", nothing, end and begin "5", then end.
void DrawingPrepareState::enterGroup(int number) {
    if (number == openGroup_)
        return;
    if (openGroup_ != 0)
        out_.put(CMD_GROUP_END);
    if (number != 0)
        out_.put(CMD_GROUP_BEGIN, GroupName(number));
    openGroup_ = number;
}

// Filtering comes first, so that a layer with nothing to write puts not even its colour.
void DrawingPrepareState::prepareLayer(EntityHandle layer) {
    const std::vector<EntityHandle> objects = WrittenMembersOf(layer);
    if (objects.empty())
        return;
    // On any other layer each object counts as group 0, whatever groupId it holds.
    const bool withGroups = ObjPtr(layer)->owner == EntityHandle::DrawLayers;
    DrawingPrepareCOLOR(GetObjColor(layer));
    for (EntityHandle object : objects) {
        BusyIndicator::step();
        // Neighbours of one group share a bracket, but the drawing order is kept: objects of
        // groups 3, 3, 5, 3 give three brackets, two of them named "3".
        enterGroup(withGroups ? ObjPtr(object)->groupId : 0);
        prepareObject(object);
    }
    // Closes the last group, so that neither the next layer's colour nor the marks and guides land
    // inside it.
    enterGroup(0);
}

// Definitions go out before the layers that refer to them by name. The choice of layers affects
// layers only: all colours, groups, marks, guides and links are considered even when hidden layers
// are skipped.
void DrawingPrepareState::prepareDrawing(Layers layers) {
    for (EntityHandle color : MembersOf(EntityHandle::Colors))
        DrawingPrepareDEF_COLOR(color);
    for (EntityHandle group : MembersOf(EntityHandle::Groups))
        DrawingPrepareDEF_GROUP(group);
    for (EntityHandle kind : {EntityHandle::DrawLayers, EntityHandle::PanelLayers})
        for (EntityHandle layer : MembersOf(kind))
            if (layers == Layers::All || GetLayerStatus(layer) != LayerStatus::Hidden)
                prepareLayer(layer);
    prepareMarksAndGuides();
    for (EntityHandle image : MembersOf(EntityHandle::Images))
        DrawingPrepareBITMAP_INFO(*ObjAs<ImageRecord>(image));
}

void DrawingPrepareState::prepareMarksAndGuides() {
    // The begin and end commands are put together or not at all, so a list with nothing to write
    // leaves no empty bracket.
    const auto bracket = [this](QnlCode begin, EntityHandle list, QnlCode end) {
        const std::vector<EntityHandle> objects = WrittenMembersOf(list);
        if (objects.empty())
            return;
        out_.put(begin);
        for (EntityHandle object : objects)
            prepareObject(object);
        out_.put(end);
    };
    bracket(CMD_REGISTRATION_BEGIN, EntityHandle::RegMarks, CMD_REGISTRATION_END);
    bracket(CMD_GUIDE_BEGIN, EntityHandle::Guides, CMD_GUIDE_END);
}

// Goes through DrawingPrepareObject and not prepareObject, because the members of a compound have
// not been filtered yet.
void DrawingPrepareState::DrawingPrepareChildren(EntityHandle list) {
    for (EntityHandle member : MembersOf(list))
        DrawingPrepareObject(member);
}

void DrawingPrepareState::DrawingPrepareObject(EntityHandle object) {
    if (!HasNoExtent(object))
        prepareObject(object);
}

// Lines and texts return before the pattern is put, as they do not depend on it. Callers must have
// checked the extent already. Angles are radians in the store and degrees in these commands.
void DrawingPrepareState::prepareObject(EntityHandle object) {
    const EntityRecord& record = *ObjPtr(object);
    if (const auto* line = record.as<Line>())
        return out_.put(CMD_LINE, payload::Line{line->start, line->end});
    if (const auto* text = record.as<StringInfoRecord>())
        return prepareText(*text);

    // Every other kind is read with the pattern that is in force.
    out_.putPattern(Word(PatternCode(object)));
    // A compound puts its own pattern before its begin command, and its members then put theirs.
    // With a line and an ellipse inside, the calls are: pattern, begin, line, pattern, ellipse,
    // end. A kind that matches no branch leaves just the pattern behind.
    if (const auto* path = record.as<Outline>())
        preparePath(*path);
    else if (const auto* oval = record.as<EllipseRecord>())
        out_.put(CMD_ELLIPSE, payload::Ellipse{oval->centre, oval->rx, oval->ry, RadToDeg(oval->rotation)});
    else if (const auto* rectangle = record.as<RectangleRecord>())
        prepareRectangle(*rectangle);
    else if (const auto* panel = record.as<PanelInfoRecord>())
        preparePanel(*panel);
    else if (record.kind() == EntityKind::Compound)
        prepareCompound(object);
}

void DrawingPrepareState::prepareRectangle(const RectangleRecord& rectangle) {
    const auto& [frame, corners] = rectangle;
    // The store keeps centre and half sizes, the script two corners: centre (5, 4) with halves 3
    // and 2 gives (2, 2) and (8, 6). These are the corners before rotation, which is passed on
    // separately.
    const Point halfSize{frame.halfWidth, frame.halfHeight};
    out_.put(CMD_RECTANGLE,
             payload::Rectangle{frame.centre - halfSize, frame.centre + halfSize, Word(corners.cornerStyle),
                                corners.cornerFlag, corners.cornerValue, RadToDeg(frame.rotation), corners.rx,
                                corners.ry});
}

void DrawingPrepareState::preparePath(const Outline& path) {
    // A path whose ends meet is read as closed unless it says otherwise, as one that the knife opened does.
    std::vector<QnlExtItem> items;
    // The item is added only when the ends lie close enough to be taken for a closed path. An open
    // path with a clear gap needs no mark, and neither does a closed one.
    if (!path.closed() && DistanceSquared(path.start(), path.end()) < kClosedGapSquared)
        items.emplace_back(kOpenPathItem);
    out_.put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundPath}, std::move(items));
    out_.put(CMD_MOVETO, path.start());
    // The first node is the starting point, already put by CMD_MOVETO; each later node describes
    // the segment that leads to it. Three nodes thus give one move and two segments. The path must
    // have at least one node.
    for (const PathNodeRecord& node : path.nodes().subspan(1)) {
        // An arc goes out by centre, radius and angles alone. Its node's end point is not written,
        // so the two have to agree.
        if (const CurveDataRecord* curve = node.curve())
            out_.put(CMD_CURVETO, payload::Curve{curve->control1, curve->control2, node.end});
        else if (const Arc* arc = node.arc())
            out_.put(CMD_ARC,
                     payload::Arc{arc->centre, arc->radius, RadToDeg(arc->startAngle), RadToDeg(arc->sweep)});
        else
            out_.put(CMD_LINETO, node.end);
    }
    out_.put(CMD_COMPOUND_END);
}

// Members may be compounds themselves; each level puts its own begin and end, so the brackets
// nest.
void DrawingPrepareState::prepareCompound(EntityHandle compound) {
    out_.put(CMD_COMPOUND_BEGIN, SHORT2{KindInFile(ObjAs<CompoundRecord>(compound)->subtype)});
    DrawingPrepareChildren(compound);
    out_.put(CMD_COMPOUND_END);
}

// Every attribute is put for every text, even one that has not changed, because a value left out
// would be inherited from the text before. They must precede the runs, as TextParseState fixes the
// attributes of the whole text at its first run.
void DrawingPrepareState::prepareText(const StringInfoRecord& text) {
    out_.put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundText});
    if (const auto& arc = text.arc)
        out_.put(CMD_ARC_STRING_INFO, payload::ArcText{arc->centre, arc->radius, arc->angle, arc->sweep});
    else
        out_.put(CMD_STRING_INFO, text.position);
    out_.put(CMD_TEXT_ANGLE, RadToDeg(text.angle));
    out_.put(CMD_TEXT_JUST, Word(text.alignmentCode()));
    out_.put(CMD_TEXT_MIRROR, BYTE{text.mirror});
    out_.put(CMD_TEXT_XRATIO, text.xRatio);
    out_.put(CMD_TEXT_YRATIO, text.sizeRatio);
    out_.put(CMD_TEXT_TRACKING, text.tracking);
    out_.put(CMD_TEXT_V_DIRECTION, BYTE{kTextVerticalDirection});
    out_.put(CMD_TEXT_ORIENTATION, BYTE{text.vertical});
    out_.put(CMD_TEXT_H_DIRECTION, BYTE{kTextHorizontalDirection});
    out_.put(CMD_TEXT_INVERT, BYTE{text.invert});
    out_.put(CMD_TEXT_TYPE, BYTE{text.arc.has_value()});
    out_.put(CMD_TEXT_WORD_SPACING, text.wordSpacing);
    out_.put(CMD_TEXT_AUTOLINESPACE, BYTE{text.autoLineSpacing});
    // The letter space belongs to the whole text, but the script stores it combined with each
    // run's kerning, so it travels along to the runs.
    for (const TextRunRecord& run : text.runs)
        DrawingPrepareTextRun(run, text.letterSpace);
    out_.put(CMD_COMPOUND_END);
}

void DrawingPrepareState::DrawingPrepareTextRun(const TextRunRecord& run, double letterSpace) {
    const auto& [format, characters] = run;
    std::string bytes = GetRunText(run);
    // The limit concerns the encoded bytes, not the characters. A run of 100000 bytes at one byte
    // per character is halved into two of 50000; halves that are still too long are split again.
    if (bytes.size() > kMaxStringLength) {
        // Neighbours of one format become one run again when they are read.
        DrawingPrepareTextRun({format, characters.substr(0, characters.size() / 2)}, letterSpace);
        DrawingPrepareTextRun({format, characters.substr(characters.size() / 2)}, letterSpace);
        return;
    }
    out_.put(CMD_TEXT_FONT, fontNames_.of(format.font.font));
    out_.put(CMD_TEXT_HEIGHT, format.height);
    out_.put(CMD_TEXT_SLANT, RadToDeg(format.slant));
    out_.put(CMD_TEXT_KERNING, format.kerning);
    out_.put(CMD_TEXT_V_OFFSET, format.verticalOffset);
    // TextParseState subtracts the kerning again: a letter space of 0.06 with kerning 0.02 is put
    // as 0.08 and read back as 0.06.
    out_.put(CMD_TEXT_SPACE, letterSpace + format.kerning);
    out_.put(CMD_TEXT_STYLE, styleNames_.of(StoredStyleName(format.font)));
    // The string comes last, because the reader gives it the format in force at that moment.
    out_.put(CMD_STRING, std::move(bytes));
}

void DrawingPrepareState::preparePanel(const PanelInfoRecord& panel) {
    const PanelSettingsRecord& settings = panel.settings;
    out_.put(CMD_COMPOUND_BEGIN, SHORT2{kCompoundPanel});
    // Half sizes can be negative in the store, and only their magnitude is written: -3 becomes 3.
    // The four values of kept.further are split into two pairs around the spacing fields.
    out_.put(CMD_PANEL, payload::Panel{.centre = panel.centre,
                                       .halfHeight = std::abs(panel.halfHeight),
                                       .halfWidth = std::abs(panel.halfWidth),
                                       .mirror = settings.mirror,
                                       .flag = settings.kept.flag,
                                       .value = Word(settings.kept.value),
                                       .rotate = settings.rotate,
                                       .copies = Word(settings.copies),
                                       .angle = settings.angle,
                                       .firstFurther = {settings.kept.further[0], settings.kept.further[1]},
                                       .spacing = settings.spacing,
                                       .spacingAgain = settings.spacing,
                                       .overlap = settings.overlap,
                                       .lastFurther = {settings.kept.further[2], settings.kept.further[3]},
                                       .offset = {settings.horizontalOffset, settings.verticalOffset}});
    // Strips follow the panel's own command and stay inside its bracket, in stored order.
    for (const auto& [position, widths] : panel.strips)
        out_.put(CMD_STRIP, payload::Strip{.position = position, .widths = {widths.begin(), widths.end()}});
    out_.put(CMD_COMPOUND_END);
}

}  // namespace tavrix
