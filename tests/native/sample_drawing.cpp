/*
 * Builds a sample drawing, writes it to bytes, reads it back and describes whatever drawing is
 * open as lines of text, so that two drawings can be compared as lists of strings. All of this
 * works on the one open document. Making the sample and reopening a file both replace that
 * document, so the description and bytes of a drawing must be taken before the next one is opened.
 * The description walks the document's lists depth first and formats the fields itself, without
 * going through the writer.
 */
#include "sample_drawing.h"

#include <gtest/gtest.h>

#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
#include "tavcore/overloaded.h"
#include "tavcore/panels.h"

namespace tavrix::test {
namespace {

// The owner may be a layer or a compound, which is how nested objects are made. A failed creation
// is reported but the handle is still returned, so the caller carries on with it.
EntityHandle Add(EntityHandle owner, EntityData data, Pattern pattern = Pattern::Hollow) {
    const EntityHandle object = CreateObj(owner, std::move(data), pattern);
    EXPECT_TRUE(Valid(object));
    return object;
}

void AddTexts(EntityHandle layer) {
    StringInfoRecord kerned{{.position = {2, 7},
                             .angle = 0.3,
                             .mirror = true,
                             .autoLineSpacing = true,
                             .horizontalAlignment = HorizontalAlignment::Centre,
                             .verticalAlignment = VerticalAlignment::Top,
                             .xRatio = 0.8,
                             .sizeRatio = 1.25,
                             .tracking = 0.01,
                             .letterSpace = 0.05,
                             .wordSpacing = 0.2}};
    // The characters include a backslash, a carriage return at the start of a run and letters
    // outside ASCII, and the second run's font has an empty style.
    kerned.runs = {{{{"DejaVu Serif", "Bold"}, 1, 0.2, 0.03, 0.1}, U"Café \\ €5"},
                   {{{"Not Installed", ""}, 0.5, 0, -0.02, 0}, U"\rΩж"}};
    Add(layer, kerned, Pattern::Filled);

    StringInfoRecord round{{.arc = ArcTextRecord{{12, 6}, 3, 1.5, 2}, .invert = true, .vertical = true}};
    round.runs = {{{{"DejaVu Sans", ""}, 0.75}, U"ROUND"}};
    Add(layer, round, Pattern::Filled);
}

// Each object gives one line, followed by its members' lines and an "end". Since an object without
// members also gets its "end", moving an object into or out of a compound changes the list even if
// its fields stay the same.
class Description {
public:
    std::vector<std::string> lines;

    void list(EntityHandle owner) {
        for (EntityHandle member : MembersOf(owner)) {
            const EntityRecord& record = *ObjPtr(member);
            // put() appends to the last line, so the object's line must exist before the first
            // call.
            lines.emplace_back();
            put(record.kind(), record.pattern, record.groupId);
            std::visit([this](const auto& data) { describe(data); }, record.data());
            list(member);
        }
        lines.emplace_back("end");
    }

private:
    // Strings go in as they are, points as "x,y", and everything else, flags and enumerators
    // included, as a number. The fold runs from left to right, so the order of the arguments is
    // the order in the line.
    void put(const auto&... values) {
        const auto text = Overloaded{[](const std::string& value) { return value; },
                                     [](Point p) { return Real(p.x) + "," + Real(p.y); },
                                     [](auto value) { return Real(static_cast<double>(value)); }};
        ((lines.back() += text(values) + " "), ...);
    }

    // A value such as -1e-13 has no digit left at 11 decimals but could still keep its minus sign.
    // Turning it into 0 first makes it equal to a true zero.
    static std::string Real(double value) { return FormatReal(std::abs(value) < 1e-12 ? 0 : value, 11); }

    // Catches each record type without an overload of its own, which then shows only its kind,
    // pattern and group. A new record type compiles without an overload, but its fields are not
    // compared until it gets one.
    void describe(const auto&) {}
    void describe(const Line& line) { put(line.start, line.end); }
    void describe(const EllipseRecord& oval) { put(oval.centre, oval.rx, oval.ry, oval.rotation); }
    void describe(const CompoundRecord& compound) { put(compound.subtype); }
    void describe(const GroupRecord& group) { put(group.number); }
    void describe(const ColorEntryRecord& color) {
        put(color.name, color.rgb.packed(), color.kind, color.notes);
    }

    void describe(const RectangleRecord& rectangle) {
        const auto& [frame, corners] = rectangle;
        put(frame.centre, frame.halfWidth, frame.halfHeight, frame.rotation);
        put(corners.rx, corners.ry, corners.cornerStyle, corners.cornerFlag, corners.cornerValue);
    }

    void describe(const Outline& path) {
        put(path.closed());
        // A node that is neither a curve nor an arc adds just its end point.
        for (const PathNodeRecord& node : path.nodes()) {
            put(node.end);
            if (const auto* curve = node.curve())
                put(curve->control1, curve->control2);
            if (const Arc* arc = node.arc())
                put(arc->centre, arc->radius, arc->startAngle, arc->sweep);
        }
    }

    void describe(const StringInfoRecord& text) {
        put(text.position, text.angle, text.invert, text.mirror, text.vertical, text.autoLineSpacing,
            text.horizontalAlignment, text.verticalAlignment, text.xRatio, text.sizeRatio, text.tracking,
            text.letterSpace, text.wordSpacing);
        if (text.arc)
            put(text.arc->centre, text.arc->radius, text.arc->angle, text.arc->sweep);
        for (const auto& [format, characters] : text.runs)
            put(format.font.font, format.font.style, format.height, format.slant, format.kerning,
                format.verticalOffset, EncodeUtf8(characters));
    }

    void describe(const PanelInfoRecord& panel) {
        const PanelSettingsRecord& settings = panel.settings;
        put(panel.centre, panel.halfWidth, panel.halfHeight, settings.angle, settings.mirror, settings.rotate,
            settings.copies, settings.spacing, settings.overlap, settings.horizontalOffset,
            settings.verticalOffset);
        for (const StripRecord& strip : panel.strips) {
            put(strip.position);
            for (float width : strip.widths)
                put(width);
        }
    }
};

}  // namespace

void MakeSampleDrawing() {
    StartDocument(StartColors::None);
    const EntityHandle red = CreateColor({"Röt", {200, 10, 20}, 1, "Cast vinyl, gloss"});
    const EntityHandle first = DrawLayerOf(red);
    const EntityHandle second = DrawLayerOf(CreateColor({"Blue", {0, 0, 255}}));
    // No object is put on this colour, so the colour has to be kept for its own sake.
    CreateColor({"Unused", {1, 2, 3}});

    const RectangleRecord rectangle{{{4, 3}, 2, 1, DegToRad(30)}, {0.2, 0.4, 1, true, 0.125}};
    AddObjToGroup(Add(first, rectangle), 1);
    Add(first, EllipseRecord{{8, 3}, 1.5, 0.5, 1}, Pattern::Filled);
    Add(first, Outline({1, 1}).lineTo({2, 1}).curveTo({3, 1}, {3, 2}, {3, 3}));
    // The arc starts at angle pi, which is the path's own start (10, 1), and runs clockwise over
    // (11, 2) to (12, 1).
    AddObjToGroup(Add(first, Outline({10, 1}).arcTo({{11, 1}, 1, kPi, -kPi}), Pattern::Filled), 4);
    AddTexts(first);

    const EntityHandle ring = Add(second, CompoundRecord{});
    Add(ring, Outline::of(Box{14, 1, 18, 5}), Pattern::Filled);
    // The inner call makes the compound and its handle becomes the owner of the line, two levels
    // below the layer.
    Add(Add(ring, CompoundRecord{CompoundRecord::Subtype::Kind7}, Pattern::Filled), Line{{15, 2}, {17, 4}});
    Add(Add(ring, CompoundRecord{CompoundRecord::Subtype::Kind8}), EllipseRecord{{16, 3}, 1, 1});
    // Group 1 already holds the rectangle on the other layer, so this group spans two layers. The
    // numbers in use, 1 and 4, leave a gap.
    AddObjToGroup(ring, 1);

    Add(FindColorLayer(EntityHandle::PanelLayers, red),
        PanelInfoRecord{{12, 6},
                        11,
                        5,
                        {0.1, true, false, 3, 0.25, 0.5, 1, 2},
                        {{0, {-kZeroStripWidth, 7.5}}, {4, {kZeroStripWidth, -6, 6}}}});
    Add(EntityHandle::Guides, Line{{0, 9}, {24, 9}});
    // Inside this loop `first` and `second` are the mark's points and hide the layer handles of
    // the same names. The last box has both points at height 11, so it is flat.
    for (const auto& [kind, first, second] : {std::tuple(RegMarkKind::Target, Point{1, 11}, Point{}),
                                              std::tuple(RegMarkKind::Hourglass, Point{23, 11}, Point{}),
                                              std::tuple(RegMarkKind::Box, Point{5, 11}, Point{7, 11.5}),
                                              std::tuple(RegMarkKind::Box, Point{9, 11}, Point{11, 11})})
        EXPECT_TRUE(Valid(CreateRegMarkObj(kind, first, second, 0.5)));
}

std::vector<std::string> DescribeDrawing() {
    Description description;
    // The order of the lists is fixed, and a list without members still gives its "end", so lines
    // of two drawings match up by position.
    for (EntityHandle list : {EntityHandle::Colors, EntityHandle::Groups, EntityHandle::DrawLayers,
                              EntityHandle::PanelLayers, EntityHandle::Guides, EntityHandle::RegMarks})
        description.list(list);
    return description.lines;
}

std::string SavedBytes(bool withPreview) {
    std::ostringstream stream;
    EXPECT_TRUE(TWriteOrlendaDrawing(stream, withPreview));
    return stream.str();
}

bool Reopen(const std::string& file) {
    // `file` holds the bytes, not a path. The old drawing is dropped before reading starts, so it
    // is gone even when the reader returns false.
    StartDocument(StartColors::None);
    std::istringstream stream(file);
    return TReadOrlendaDrawing(stream);
}

}  // namespace tavrix::test
