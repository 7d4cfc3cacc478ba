/*
 * Turns the node table of an older drawing into a stream of drawing commands.
 * TWriteOrlendaDrawing25 wraps a Converter as the body of a file section; the Converter writes the
 * colours first, then the layers, the registration marks and the guides, descending through
 * containers by recursion. Nodes refer to each other by index, through link() and next(), and are
 * fetched with node(), which checks the index. Errors do not stop the work at once: they clear the
 * shared flag sound_, after which node() gives only zeros, and writeDrawing returns the verdict at
 * the end.
 */
#include "legacy/convert25.h"

#include "platform/text_codec.h"
#include "script/command_writer.h"
#include "script/names.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

using Node = Drawing25Node;
using Index = Node::Index;

// The nodes that head the drawing's lists.
constexpr Index kColors = 1;
constexpr Index kGuides = 19;
constexpr Index kDrawLayers = 20;
constexpr Index kPanelLayers = 21;
constexpr Index kRegMarks = 22;

// Names, characters and widths lie in blocks of this shape.
constexpr std::size_t kBlockStart = 4;
constexpr std::size_t kBlockSize = 48;

// A longer run of text is cut to this many characters, whereas more than kMaxWidths widths or too
// deep a nesting spoils the conversion.
constexpr int kMaxRunLength = 512;
/// Nothing in a drawing lies further out, in inches, and no other value of one is larger either.
constexpr double kFarthest = 1e9;
constexpr int kMaxWidths = 1020;
constexpr int kMaxDepth = 99;
/// The colour made for objects of a drawing that defines none, and its kind, which is that of a colour that
/// a drawing names without defining it.
constexpr std::string_view kStandInName = "Black";
constexpr SHORT2 kStandInKind = 2;

// Takes `count` bits from `lowest` up: for 21, which is binary 10101, Bits(21, 0, 4) is 5 and
// Bits(21, 4) is 1.
SHORT2 Bits(int value, int lowest, int count = 1) {
    return static_cast<SHORT2>(value >> lowest & ((1 << count) - 1));
}

/// The older format has a horizontal alignment only; its texts stand on their baseline.
SHORT2 AlignmentCode(SHORT2 justification) {
    // Codes outside -1 to 1 are caught before the cast and give 0.
    if (justification < -1 || justification > 1)
        return 0;
    const TextParamRecord text{.horizontalAlignment = static_cast<HorizontalAlignment>(justification)};
    return static_cast<SHORT2>(text.alignmentCode());
}

class Converter {
public:
    // listed_ takes its size from nodes_, so nodes_ must stay declared before it. The nodes are
    // only viewed, not copied, so the drawing must outlive the converter.
    Converter(const Drawing25& drawing, std::ostream& stream)
        : nodes_(drawing.nodes), listed_(nodes_.size()), out_(stream) {}

    bool writeDrawing(const payload::Page& page) {
        put(CMD_CREATOR, kOwnCreatorId);
        put(CMD_DRAW_BEGIN, page);
        // Colours come before the layers because a layer finds its colour's name in colorNames_,
        // which this loop fills.
        const std::vector<Index> colors = fixedList(kColors);
        for (Index color : colors)
            writeColorDefinition(color);
        // Kept apart because colorNames_ is ordered by node index, so its first entry need not be
        // the first colour of the list.
        if (!colors.empty())
            firstColor_ = colors.front();
        writeLayers(kDrawLayers);
        writeLayers(kPanelLayers);
        writeBracket(CMD_REGISTRATION_BEGIN, fixedList(kRegMarks), CMD_REGISTRATION_END);
        writeBracket(CMD_GUIDE_BEGIN, fixedList(kGuides), CMD_GUIDE_END);
        put(CMD_DRAW_END);
        return sound_ && out_.ok();
    }

    /// Empty unless some layer's colour had to be stood in for.
    std::string standInName() const { return standIn_ ? Utf8From1252(standIn_->text) : std::string(); }

private:
    /// A value that no drawing can hold spoils the conversion, as it would spoil the reading.
    void put(QnlCode code, QnlPayload payload = {}) {
        // The command is still passed on after a failure; only the result of writeDrawing tells
        // the caller that the output is not to be used.
        sound_ = sound_ && IsWithin(payload, kFarthest);
        out_.put(code, std::move(payload));
    }

    /// A link that leads nowhere spoils the conversion, and gives a node of zeros to go on with.
    const Node& node(Index index) {
        // Index 0 stands for no link. Once sound_ is false even a good index gives kNone, which
        // lets loops and recursion run out by themselves.
        static constexpr Node kNone;
        sound_ = sound_ && index != 0 && index < nodes_.size();
        return sound_ ? nodes_[index] : kNone;
    }

    /// No node may be listed twice, which rules out cycles and keeps the work in proportion to the file.
    std::vector<Index> list(Index head) {
        std::vector<Index> members;
        // The head only leads to the members and is not one of them: head 20 with next 30, then
        // 31, then 0 gives 30 and 31. The marks in listed_ last for the whole conversion, so an
        // object cannot turn up in two containers either. At a bad or repeated index the walk
        // stops, and the members found so far are returned.
        for (Index at = node(head).next(); at != 0 && sound_; at = node(at).next()) {
            sound_ = at < listed_.size() && !listed_[at];
            if (sound_) {
                listed_[at] = true;
                members.push_back(at);
            }
        }
        return members;
    }

    /// A table that ends before the head has none of the list.
    std::vector<Index> fixedList(Index head) {
        return head < nodes_.size() ? list(head) : std::vector<Index>();
    }

    void writeColorDefinition(Index index) {
        const Node& color = node(index);
        // The name is stored under the node's index, since that is what a layer holds. The
        // reference stays good because a map does not move its elements.
        const QNL_NAME& name = colorNames_[index] = distinctColors_.fresh(color.text(14, 32));
        const auto component = [&](std::size_t offset) { return color.at<std::uint16_t>(offset); };
        put(CMD_DEF_COLOR,
            payload::ColorDefinition{
                name, {component(46), component(48), component(50)}, Bits(color.subtype(), 0, 3)});
    }

    void writeLayers(Index head) {
        for (Index index : fixedList(head)) {
            const Node& layer = node(index);
            const std::vector<Index> objects = layer.link() != 0 ? list(layer.link()) : std::vector<Index>();
            if (objects.empty())
                continue;
            const auto name = colorNames_.find(layer.at<Index>(46));
            // standInColor() runs before put() is entered, so a definition of black it may have to
            // write precedes the command that uses it.
            put(CMD_COLOR, name != colorNames_.end() ? name->second : standInColor());
            writeObjects(objects);
        }
    }

    /// A layer whose colour is not among the drawing's takes the first colour that is, so that its objects
    /// are not lost; a drawing without colours gets black for them.
    const QNL_NAME& standInColor() {
        // The choice is made once and then kept. Black is not entered in colorNames_, so only
        // standIn_ prevents a second definition.
        if (!standIn_) {
            if (colorNames_.empty()) {
                const QNL_NAME black = distinctColors_.fresh(kStandInName);
                put(CMD_DEF_COLOR, payload::ColorDefinition{black, {0, 0, 0}, kStandInKind});
                standIn_ = black;
            } else {
                standIn_ = colorNames_.at(firstColor_);
            }
        }
        return *standIn_;
    }

    void writeBracket(QnlCode begin, std::span<const Index> objects, QnlCode end) {
        // An empty list writes no brackets at all.
        if (objects.empty())
            return;
        put(begin);
        writeObjects(objects);
        put(end);
    }

    void writeObjects(std::span<const Index> objects) {
        for (Index object : objects) {
            BusyIndicator::step();
            writeObject(node(object));
        }
    }

    /// A path node found among the objects is written as it stands; it draws nothing there, and an arc
    /// outside a path is read as a path of its own.
    void writeObject(const Node& object) {
        switch (object.type()) {
        case Node::Type::Line: return put(CMD_LINE, payload::Line{object.point(0), object.point(2)});
        case Node::Type::Ellipse: return writeEllipse(object);
        case Node::Type::Rectangle: return writeRectangle(object, node(object.link()));
        case Node::Type::Container: return writeContainer(object);
        // Types that writePathNode does not know either end in its default case and spoil the
        // conversion.
        default: return writePathNode(object);
        }
    }

    void writePathNode(const Node& pathNode) {
        switch (pathNode.type()) {
        case Node::Type::MoveTo: return put(CMD_MOVETO, pathNode.point(0));
        case Node::Type::LineTo: return put(CMD_LINETO, pathNode.point(0));
        // Moves and lines hold their point themselves; curves and arcs keep their figures in a
        // linked data node.
        case Node::Type::CurveTo: return writeCurve(node(pathNode.link()));
        case Node::Type::Arc: return writeArc(node(pathNode.link()));
        default: sound_ = false;
        }
    }

    /// A path starts where it moves to, or with an arc, and holds nothing but its nodes.
    void writePathNodes(std::span<const Index> nodes) {
        // `nodes` must not be empty. writeContainer sees to that, as drawsNothing is true for an
        // empty path.
        const Node::Type first = node(nodes.front()).type();
        sound_ = sound_ && (first == Node::Type::MoveTo || first == Node::Type::Arc);
        for (Index index : nodes) {
            BusyIndicator::step();
            writePathNode(node(index));
        }
    }

    void writeEllipse(const Node& ellipse) {
        out_.putPattern(ellipse.pattern());
        put(CMD_ELLIPSE, payload::Ellipse{ellipse.point(0), ellipse.value(2), ellipse.value(3),
                                          RadToDeg(ellipse.value(4))});
    }

    void writeRectangle(const Node& rectangle, const Node& corners) {
        // The node stores centre and half size, the command wants two opposite corners: centre (5,
        // 4) with half size (2, 1) gives (3, 3) and (7, 5).
        const Point centre = rectangle.point(0);
        const Point halfSize = rectangle.point(2);
        const BYTE style = corners.at<BYTE>(28);
        out_.putPattern(rectangle.pattern());
        put(CMD_RECTANGLE, payload::Rectangle{centre - halfSize, centre + halfSize, Bits(style, 0, 4),
                                              Bits(style, 4), corners.datum(2), RadToDeg(rectangle.value(4)),
                                              corners.datum(1), corners.datum(0)});
    }

    void writeCurve(const Node& curve) {
        put(CMD_CURVETO, payload::Curve{curve.dataPoint(0), curve.dataPoint(2), curve.dataPoint(4)});
    }

    void writeArc(const Node& arc) {
        const double start = arc.datum(4);
        const double end = arc.datum(5);
        // The command takes a start and a sweep in degrees. From 0 to a quarter turn gives 0 and
        // 90; the other way round gives 90 and -90.
        put(CMD_ARC, payload::Arc{arc.dataPoint(0), arc.datum(2), RadToDeg(start), RadToDeg(end - start)});
    }

    /// True for a path of no extent, and for one whose last node draws nothing.
    bool drawsNothing(const Node& path, std::span<const Index> nodes) {
        if (nodes.empty() || IsSamePoint(path.point(0), path.point(2)))
            return true;
        const Node::Type last = node(nodes.back()).type();
        return last != Node::Type::LineTo && last != Node::Type::CurveTo && last != Node::Type::Arc;
    }

    void writeContainer(const Node& container) {
        const auto kind = static_cast<SHORT2>(container.subtype());
        // Unlike a layer, a container must have a link; without one node() spoils the conversion.
        // A path that draws nothing is left out before anything of it is written, so no empty
        // bracket remains.
        const std::vector<Index> children = list(container.link());
        if (kind == kCompoundPath && drawsNothing(container, children))
            return;
        // Bounds the recursion through writeObjects: the 99th nested container enters with depth_
        // at 98 and passes, the 100th fails. The descent then ends, because node() gives nothing
        // but zeros.
        sound_ = sound_ && depth_ < kMaxDepth;
        if (kind != kCompoundText)
            out_.putPattern(container.pattern());
        put(CMD_COMPOUND_BEGIN, kind);
        ++depth_;
        if (kind == kCompoundPath)
            writePathNodes(children);
        else if (kind == kCompoundOfPaths)
            writeObjects(children);
        else if (kind == kCompoundText && !children.empty())
            writeText(node(children.front()), std::span(children).subspan(1));
        else if (kind == kCompoundPanel && !children.empty())
            writePanel(node(children.front()), std::span(children).subspan(1));
        else
            sound_ = false;
        --depth_;
        put(CMD_COMPOUND_END);
    }

    void writeText(const Node& info, std::span<const Index> runs) {
        const Node& parameters = node(info.link());
        put(CMD_STRING_INFO, info.point(0));
        put(CMD_TEXT_ANGLE, RadToDeg(info.value(2)));
        put(CMD_TEXT_JUST, AlignmentCode(info.at<SHORT2>(46)));
        put(CMD_TEXT_MIRROR, static_cast<BYTE>(Bits(info.subtype(), 0)));
        put(CMD_TEXT_XRATIO, parameters.datum(0));
        put(CMD_TEXT_YRATIO, parameters.datum(1));
        put(CMD_TEXT_TRACKING, parameters.datum(4));

        // Runs store differences from these base values. A base space of 0.30 and a kerning of
        // -0.02 write the kerning as -0.02 and the space as 0.28.
        const double baseHeight = parameters.datum(2);
        const double baseSpace = parameters.datum(3);
        const double baseSlant = info.value(3);
        for (Index index : runs) {
            // Here next() joins blocks of different kinds: run data, font name, style name, then
            // the first block of characters. These nodes are not entered in listed_, so runs may
            // share them.
            const Node& run = node(node(index).link());
            const Node& font = node(run.next());
            const Node& style = node(font.next());
            const std::string styleName = nameIn(style);
            const double kerning = run.datum(1);
            put(CMD_TEXT_FONT, fontNames_.of(nameIn(font)));
            put(CMD_TEXT_HEIGHT, baseHeight + run.datum(0));
            put(CMD_TEXT_SLANT, RadToDeg(baseSlant + run.datum(2)));
            put(CMD_TEXT_KERNING, kerning);
            put(CMD_TEXT_SPACE, baseSpace + kerning);
            put(CMD_TEXT_STYLE, styleNames_.of(StoredStyleName({.style = styleName})));
            put(CMD_STRING, runText(style.next(), run.at<SHORT2>(30)));
        }
    }

    static std::string nameIn(const Node& block) { return Utf8From1252(block.text(kBlockStart, kBlockSize)); }

    std::string runText(Index block, int count) {
        sound_ = sound_ && count >= 0;
        // A count of 100 takes 48, 48 and 4 bytes from three blocks. The last block's next() is
        // read but not followed, so it may be 0, and a count of 0 touches no block.
        const auto length = static_cast<std::size_t>(std::clamp(count, 0, kMaxRunLength));
        std::string bytes;
        for (std::size_t read = 0; read < length; read += kBlockSize, block = node(block).next())
            bytes += node(block).text(kBlockStart, std::min(kBlockSize, length - read));
        return GetRunText({.characters = DecodeUtf8(Utf8From1252(bytes))});
    }

    void writePanel(const Node& info, std::span<const Index> children) {
        const Node& settings = node(info.link());
        put(CMD_PANEL, payload::Panel{.centre = info.point(0),
                                      .halfHeight = std::abs(info.value(3)),
                                      .halfWidth = std::abs(info.value(2)),
                                      .mirror = Bits(settings.subtype(), 0),
                                      .rotate = Bits(settings.subtype(), 1),
                                      .copies = settings.at<SHORT2>(6),
                                      .angle = info.value(4),
                                      .spacing = settings.at<FLOAT4>(20),
                                      .spacingAgain = settings.at<FLOAT4>(20),
                                      .overlap = settings.at<FLOAT4>(24),
                                      .offset = {settings.at<FLOAT4>(36), settings.at<FLOAT4>(40)}});
        // Children of other types are passed over without spoiling the conversion.
        for (Index child : children)
            if (node(child).type() == Node::Type::Strip)
                writeStrip(node(child));
    }

    /// A strip without widths of its own repeats those of the strip before it.
    void writeStrip(const Node& strip) {
        constexpr std::size_t kWidthsInBlock = kBlockSize / sizeof(FLOAT4);
        const SHORT2 count = strip.at<SHORT2>(38);
        sound_ = sound_ && count >= 0 && count <= kMaxWidths;
        // Leaves before the resize, where a negative count would turn into an enormous size.
        if (!sound_)
            return;
        // widths_ still holds the previous strip's widths, even one from another panel. Without
        // widths of its own, a strip of three after one with 1 and 2 gets 1, 2 and 0.
        widths_.resize(count);
        const bool hasWidths = Bits(strip.flags(), 0) == 0;
        Index block = strip.link();
        for (std::size_t i = 0; hasWidths && i < widths_.size(); ++i) {
            // Moves on only when a further width is needed, so the link of the last block is not
            // followed. With widths of four bytes a block holds twelve, and width 13 is read from
            // offset 8 of the second block.
            if (i > 0 && i % kWidthsInBlock == 0)
                block = node(block).next();
            widths_[i] = node(block).at<FLOAT4>(kBlockStart + i % kWidthsInBlock * sizeof(FLOAT4));
        }
        put(CMD_STRIP, payload::Strip{.position = strip.value(0), .widths = widths_});
    }

    std::span<const Node> nodes_;
    std::vector<bool> listed_;
    QnlEmitter out_;
    bool sound_ = true;
    int depth_ = 0;
    std::map<Index, QNL_NAME> colorNames_;
    Index firstColor_ = 0;
    std::optional<QNL_NAME> standIn_;
    DistinctNames distinctColors_;
    DistinctNames fontNames_;
    DistinctNames styleNames_;
    std::vector<double> widths_;
};

}  // namespace

Conversion25 TWriteOrlendaDrawing25(const Drawing25& drawing, const Box& defaultPage, std::ostream& stream) {
    // Both sides must be more than nearly zero. If one is missing, the default page replaces both.
    const bool hasPage = drawing.drawingWidth > kNearlyZero && drawing.drawingHeight > kNearlyZero;
    const payload::Page page = hasPage ? payload::Page{{}, drawing.drawingWidth, drawing.drawingHeight}
                                       : payload::Page{{}, defaultPage.width(), defaultPage.height()};
    Conversion25 result;
    const QnlSection section{QnlPart::Drawing, QueryQnlEngineVersion(), [&](std::ostream& body) {
                                 Converter converter(drawing, body);
                                 const bool written = converter.writeDrawing(page);
                                 result.standInColor = converter.standInName();
                                 return written;
                             }};
    result.written = WriteQuennelFile(stream, {&section, 1});
    return result;
}

}  // namespace tavrix
