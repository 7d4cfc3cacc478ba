/*
 * Turns the code and value pairs of a DXF stream into objects of the open drawing. Sections are
 * taken in file order: table sections only make colours, entity sections make objects, others are
 * passed over. Values gather in one shared record, and an entity is made only when the next pair
 * of code 0 shows that it is complete. Lines, arcs and polylines go through the path joiner, which
 * may still hold an open path, so every other kind that makes an object ends that path first. All
 * changes lie in one edit bracket, committed unless a number cannot be read.
 */
#include "interchange/dxf/dxf_reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <type_traits>

#include "interchange/dxf/dxf_colors.h"
#include "interchange/dxf/dxf_pairs.h"
#include "interchange/dxf/dxf_paths.h"
#include "interchange/file_mark.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/preferences.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

// Any outcome but Read ends the import at once. Truncated, Refused and Stopped still leave in the
// drawing what came before; BadNumber leaves nothing.
enum class Outcome { Read, Truncated, Refused, Stopped, NoSection, BadNumber };

enum class Section { Header, Tables, Blocks, Entities };

enum class Kind { None, Line, Arc, Circle, Text, Solid, Point, Insert, Dimension, Polyline };

/// The group codes that the import reads.
enum GroupCode : int {
    kEntityStart = 0,
    kText = 1,
    kName = 2,
    kLayer = 8,
    kFirstX = 10,
    kFirstY = 20,
    kRadius = 40,
    kWidthFactor = 41,
    kBulge = 42,
    kAngle1 = 50,
    kAngle2 = 51,
    kColorNumber = 62,
    kFlags = 70,
    kJustification = 72,
};

constexpr int kPointSlots = 9;
constexpr int kLastEntityCode = kJustification;
constexpr int kSkippedVertex = 8;
constexpr double kDefaultTextHeight = 1.0;
constexpr double kDefaultWidthFactor = 0.8;
constexpr int kDefaultColorNumber = 7;
/// Justifications that turn a text's first point about its second.
constexpr int kFirstTurnedJustification = 1;
constexpr int kLastTurnedJustification = 4;

/// The values of the entity being read. They carry over from one entity to the next, as files rely on.
struct EntityValues {
    Kind kind = Kind::None;
    // Slot n takes its x from code 10 + n and its y from code 20 + n, so codes 11 and 21 fill slot
    // 1.
    std::array<Point, kPointSlots> points{};
    double radius = 0;
    // Code 40 sets this and the radius alike. They are two fields because a new text resets its
    // height, while the radius carries over.
    double textHeight = 0;
    double widthFactor = 0;
    double bulge = 0;
    double angle1 = 0;
    double angle2 = 0;
    int polylineFlags = 0;
    int vertexFlags = 0;
    // True from a VERTEX until complete() has dealt with it. It tells whose flags code 70 gives,
    // and whether complete() begins the polyline or adds a vertex.
    bool inVertex = false;
    int justification = 0;
    std::string text;
};

/// A value that should have been a number, where the file holds it.
struct BadNumber {
    int line = 0;
    std::string text;
};

std::string LayerNameOf(const DxfPair& pair) {
    return StoredColorName(Utf8From1252(pair.word()));
}

// Serves one file: readSections() runs once, and badNumber() and leftOut() are asked after it.
// `pair_` is the pair last read, which real(), integer() and setValue() work on, so next() must
// not be called before the current pair has been used.
class DxfImport {
public:
    explicit DxfImport(std::istream& file) : pairs_(file) {}

    Outcome readSections();
    const std::optional<BadNumber>& badNumber() const { return badNumber_; }
    /// The kinds of entity that made nothing, in the order of their names.
    const std::set<std::string, std::less<>>& leftOut() const { return leftOut_; }

private:
    bool next() { return pairs_.next(pair_); }
    bool isStart(std::string_view word) const { return pair_.code == kEntityStart && pair_.word() == word; }
    /// The value as a number. One that is no number is kept in `badNumber_`, and gives 0 meanwhile.
    double real();
    /// As a 16-bit field holds it.
    int integer();

    std::optional<Section> findSection();
    Outcome skipSection();
    Outcome readTables();
    Outcome readEntities();

    void ensureColor(int number);
    bool takeLayer(const DxfPair& pair);
    bool setValue();
    bool complete();
    bool completeText();
    bool completeSolid();
    void begin(std::string_view word);

    DxfPairReader pairs_;
    DxfPair pair_;
    std::set<int> ensuredColors_;
    std::map<std::string, EntityHandle, std::less<>> layerOwners_;

    EntityValues entity_;
    int colorNumber_ = kDefaultColorNumber;
    int layerColorCount_ = 0;
    EntityHandle owner_ = EntityHandle::None;
    DxfPathJoin paths_;
    bool sawSection_ = false;
    std::optional<BadNumber> badNumber_;
    std::set<std::string, std::less<>> leftOut_;
};

std::optional<long long> WholeNumber(std::string_view text) {
    if (const std::optional<long long> value = ParseNumber<long long>(text))
        return value;
    // Some programs write flags and colour numbers as reals.
    const std::optional<double> real = ParseNumber<double>(text);
    // The limit keeps the cast within what long long can hold, and shuts out infinity, which
    // equals its own truncation. So "7.0" gives 7, while "7.5" and "1e20" give nothing.
    constexpr double kLargest = 1e15;
    if (real && std::trunc(*real) == *real && std::abs(*real) < kLargest)
        return static_cast<long long>(*real);
    return std::nullopt;
}

// Keeps only the first bad value, with its line, and returns 0 so that the caller can finish its
// step; the read loops look at `badNumber_` right after and stop.
template <class Number>
Number NumberOf(const DxfPair& pair, int line, std::optional<BadNumber>& bad) {
    const std::optional<Number> value = [&] {
        if constexpr (std::is_integral_v<Number>)
            return WholeNumber(pair.value);
        else
            return ParseNumber<Number>(pair.value);
    }();
    if (value)
        return *value;
    if (!bad)
        bad = BadNumber{line, pair.value};
    return 0;
}

double DxfImport::real() {
    return NumberOf<double>(pair_, pairs_.valueLine(), badNumber_);
}

// Larger values wrap round: 65537 gives 1 and 40000 gives -25536.
int DxfImport::integer() {
    return static_cast<std::int16_t>(NumberOf<long long>(pair_, pairs_.valueLine(), badNumber_));
}

/// Nothing at the end of the file.
std::optional<Section> DxfImport::findSection() {
    while (next()) {
        if (isStart("EOF"))
            return std::nullopt;
        if (!isStart("SECTION"))
            continue;
        sawSection_ = true;
        // Sections of other names are read through until a name of ours comes up.
        while (next()) {
            if (pair_.code != kName)
                continue;
            const std::string_view name = pair_.word();
            if (name == "HEADER")
                return Section::Header;
            if (name == "TABLES")
                return Section::Tables;
            if (name == "BLOCKS")
                return Section::Blocks;
            if (name == "ENTITIES")
                return Section::Entities;
        }
    }
    // A file that runs out here has ended just as one with EOF has; only inside a section that is
    // read or skipped does it count as truncated.
    return std::nullopt;
}

Outcome DxfImport::readSections() {
    while (const std::optional<Section> section = findSection()) {
        Outcome outcome = Outcome::Read;
        switch (*section) {
        case Section::Header:
        // Blocks are skipped too, so shapes defined in them make no objects, and an INSERT that
        // refers to one is only reported.
        case Section::Blocks: outcome = skipSection(); break;
        case Section::Tables: outcome = readTables(); break;
        case Section::Entities: outcome = readEntities(); break;
        }
        if (outcome != Outcome::Read)
            return outcome;
    }
    // Every DXF file has sections, even one whose entities are all of kinds that are not read.
    return sawSection_ ? Outcome::Read : Outcome::NoSection;
}

Outcome DxfImport::skipSection() {
    while (next()) {
        if (UserAbortRequested())
            return Outcome::Stopped;
        if (isStart("ENDSEC"))
            return Outcome::Read;
    }
    return Outcome::Truncated;
}

void DxfImport::ensureColor(int number) {
    // The number is noted before the search, so a colour that the store refuses is not tried again
    // for each entity.
    if (!ensuredColors_.insert(number).second)
        return;
    const RGBRecord rgb = DxfColorNumberRgb(number);
    // A colour that cannot be made is not needed for any object.
    if (!Valid(FindColorByRgb(rgb)))
        (void)CreateColor({.name = "DXF Color " + std::to_string(number), .rgb = rgb});
}

// A layer's colour number is used when the next pair of code 0 ends its entry: LAYER, code 62 with
// 3, then LAYER again sees to colour 3 at the second LAYER. An entry without a number takes the
// one read last.
Outcome DxfImport::readTables() {
    bool inLayer = false;
    int colorNumber = 0;
    while (next()) {
        if (UserAbortRequested())
            return Outcome::Stopped;
        if (pair_.code == kColorNumber)
            colorNumber = integer();
        if (badNumber_)
            return Outcome::BadNumber;
        if (pair_.code != kEntityStart)
            continue;
        if (inLayer)
            ensureColor(colorNumber);
        if (pair_.word() == "ENDSEC")
            return Outcome::Read;
        inLayer = pair_.word() == "LAYER";
    }
    return Outcome::Truncated;
}

bool DxfImport::takeLayer(const DxfPair& pair) {
    std::string name = LayerNameOf(pair);
    // A layer without a name is no layer: the entity goes where the others go.
    if (name.empty()) {
        owner_ = EntityHandle::None;
        return true;
    }
    if (const auto known = layerOwners_.find(name); known != layerOwners_.end()) {
        owner_ = known->second;
        return true;
    }
    // A colour of that name that the drawing already has is used with its own RGB value, and the
    // count stays. Only a colour made here takes the next value of the sequence, number 0 for the
    // first and 1 for the second.
    EntityHandle color = FindColorByName(name);
    if (!Valid(color))
        color = CreateColor({.name = name, .rgb = DxfLayerColorRgb(layerColorCount_++)});
    if (!Valid(color))
        return false;
    owner_ = DrawLayerOf(color);
    layerOwners_.emplace(std::move(name), owner_);
    return true;
}

/// False when the store refused a colour.
bool DxfImport::setValue() {
    const int code = pair_.code;
    if (code >= kFirstX && code < kFirstX + kPointSlots) {
        entity_.points[static_cast<std::size_t>(code - kFirstX)].x = real();
        return true;
    }
    if (code >= kFirstY && code < kFirstY + kPointSlots) {
        entity_.points[static_cast<std::size_t>(code - kFirstY)].y = real();
        return true;
    }
    switch (code) {
    case kText: entity_.text = pair_.value; return true;
    case kLayer: return takeLayer(pair_);
    case kRadius: entity_.radius = entity_.textHeight = real(); return true;
    case kWidthFactor: entity_.widthFactor = real(); return true;
    case kBulge:
        if (entity_.kind == Kind::Polyline)
            entity_.bulge = real();
        return true;
    case kAngle1: entity_.angle1 = real(); return true;
    case kAngle2: entity_.angle2 = real(); return true;
    // This only sees to it that the drawing has the colour; where the entity goes is decided by
    // its layer.
    case kColorNumber:
        colorNumber_ = integer();
        ensureColor(colorNumber_);
        return true;
    // For other kinds the value is not parsed at all, so it cannot count as a bad number. The same
    // goes for a bulge outside a polyline and for the codes of the default case.
    case kFlags:
        if (entity_.inVertex)
            entity_.vertexFlags = integer();
        else if (entity_.kind == Kind::Polyline)
            entity_.polylineFlags = integer();
        return true;
    case kJustification: entity_.justification = integer(); return true;
    default: return true;
    }
}

bool DxfImport::completeSolid() {
    std::array<Point, 4> corners{entity_.points[0], entity_.points[1], entity_.points[2], entity_.points[3]};
    // The third and fourth corners lie across from each other, so the outline runs 1, 2, 4, 3.
    std::swap(corners[2], corners[3]);
    // A triangle repeats its third corner as the fourth: (0,0), (1,0), (0,1), (0,1) comes down to
    // three corners here, without a side of no length.
    std::vector<Point> distinct;
    for (Point corner : corners)
        if (distinct.empty() || !IsSamePoint(distinct.back(), corner))
            distinct.push_back(corner);
    while (distinct.size() > 1 && IsSamePoint(distinct.back(), distinct.front()))
        distinct.pop_back();
    if (!paths_.end())
        return false;
    constexpr std::size_t kFewestCorners = 3;
    return distinct.size() < kFewestCorners || Valid(CreateObj(owner_, Outline::polygon(distinct)));
}

bool DxfImport::completeText() {
    if (!paths_.end())
        return false;
    if (entity_.text.empty())
        return true;
    const double angle = DegToRad(entity_.angle1);
    Point position = entity_.points[0];
    if (!IsNearlyEqual(angle, 0) && entity_.justification >= kFirstTurnedJustification &&
        entity_.justification <= kLastTurnedJustification) {
        // The first point is turned back by the text's angle about the second. An unturned text,
        // or one with justification 0 or 5, keeps its first point as the file gives it.
        position = Affine::rotation(-angle, entity_.points[1])(position);
    }
    TextAttr attr;
    attr.position = position;
    attr.angle = angle;
    attr.xRatio = entity_.widthFactor;
    attr.height = entity_.textHeight;
    CharBuffer characters;
    const CharFormat format{.font = ImportTextPreference().font};
    // Each byte is one character of Windows-1252. The cast keeps bytes above 127 from turning
    // negative where char is signed.
    for (const char byte : entity_.text)
        characters.push_back({CodePointOf1252(static_cast<unsigned char>(byte)), format});
    return Valid(CreateTextObj(attr, characters, owner_));
}

bool DxfImport::complete() {
    EntityValues& e = entity_;
    switch (e.kind) {
    case Kind::Line: return paths_.addLine(owner_, {e.points[0], e.points[1]});
    case Kind::Arc: {
        // Angles of more than a turn go round once.
        constexpr double kTurn = 360;
        const double from = std::fmod(e.angle1, kTurn);
        // An end angle below the start passes through 0: 350 to 10 gives a sweep of 360 - 350 + 10
        // = 20. From 30 to 450 the sweep of 420 is cut to 360.
        const double sweep =
            std::clamp(e.angle1 <= e.angle2 ? e.angle2 - e.angle1 : kTurn - e.angle1 + e.angle2, 0.0, kTurn);
        return paths_.addArc(owner_, {e.points[0], e.radius, DegToRad(from), DegToRad(sweep)});
    }
    case Kind::Circle:
        if (!paths_.end())
            return false;
        return e.radius <= kNearlyZero ||
               Valid(CreateObj(owner_, EllipseRecord{e.points[0], e.radius, e.radius}));
    // These make nothing but still end the open path, so lines on either side of them are not
    // joined. An entity of an unknown kind leaves the path open.
    case Kind::Point:
    case Kind::Insert:
    case Kind::Dimension: return paths_.end();
    case Kind::Solid: return completeSolid();
    case Kind::Text: return completeText();
    case Kind::Polyline: {
        // The head's flags are read by its first vertex, or by its SEQEND where it has none.
        if (!e.inVertex)
            return paths_.beginPolyline(e.polylineFlags);
        e.inVertex = false;
        // A vertex with the skip bit counts as done without reaching the path, so the side runs
        // from the vertex before it to the one after.
        return (e.vertexFlags & kSkippedVertex) || paths_.addVertex(owner_, e.points[0], e.bulge);
    }
    case Kind::None: return true;
    }
    return true;
}

// Only what must not carry over is reset. The points and the radius stay, so a LINE that gives
// only codes 11 and 21 starts where codes 10 and 20 last pointed.
void DxfImport::begin(std::string_view word) {
    static const std::map<std::string_view, Kind> kKinds{
        {"LINE", Kind::Line},     {"3DLINE", Kind::Line}, {"POINT", Kind::Point},
        {"CIRCLE", Kind::Circle}, {"ARC", Kind::Arc},     {"POLYLINE", Kind::Polyline},
        {"INSERT", Kind::Insert}, {"TEXT", Kind::Text},   {"ATTRIB", Kind::Text},
        {"SOLID", Kind::Solid},   {"TRACE", Kind::Solid}, {"DIMENSION", Kind::Dimension},
    };
    EntityValues& e = entity_;
    // A vertex is part of its polyline: the kind and the head's flags stay. The points stay too,
    // so a vertex without a y keeps that of the one before.
    if (word == "VERTEX") {
        e.inVertex = true;
        e.bulge = 0;
        e.vertexFlags = 0;
        return;
    }
    const auto kind = kKinds.find(word);
    e.kind = kind == kKinds.end() ? Kind::None : kind->second;
    // Points cut nothing; other shapes that make no object are told of, so that an empty result is not
    // taken for the file's drawing.
    if ((e.kind == Kind::None && !word.empty()) || e.kind == Kind::Insert || e.kind == Kind::Dimension)
        leftOut_.emplace(word);
    switch (e.kind) {
    case Kind::Polyline:
        e.polylineFlags = e.vertexFlags = 0;
        e.bulge = 0;
        e.inVertex = false;
        break;
    case Kind::Text:
        e.textHeight = kDefaultTextHeight;
        e.widthFactor = kDefaultWidthFactor;
        e.angle1 = e.angle2 = 0;
        e.text.clear();
        e.justification = 0;
        break;
    case Kind::Dimension: e.points[2] = {}; break;
    default: break;
    }
}

// Each pair of code 0 completes the entity before it and then begins the next; the pairs between
// only fill `entity_`. For POLYLINE, VERTEX, VERTEX, SEQEND the first VERTEX begins the polyline
// in `paths_`, the second adds the first vertex, and SEQEND adds the second and ends the polyline.
Outcome DxfImport::readEntities() {
    entity_ = {};
    colorNumber_ = kDefaultColorNumber;
    layerColorCount_ = 0;
    owner_ = EntityHandle::None;
    const EntityHandle defaultOwner = CurrentLayer();
    // Every way out but a bad number comes through here, so that the open path is not lost. A
    // refusal by the store replaces only Read; an earlier reason to stop is kept.
    const auto ended = [&](Outcome outcome) {
        // A closed polyline that the file breaks off in keeps the vertices it has and no side it lacks.
        if (outcome != Outcome::Read)
            paths_.breakOff();
        // breakOff() has to come before this, as end() would otherwise give a closed polyline its
        // last side.
        const bool stored = paths_.end();
        return outcome == Outcome::Read && !stored ? Outcome::Refused : outcome;
    };
    while (next()) {
        if (UserAbortRequested())
            return ended(Outcome::Stopped);
        if (pair_.code < 0 || pair_.code > kLastEntityCode)
            continue;
        if (pair_.code != kEntityStart) {
            if (!setValue())
                return ended(Outcome::Refused);
            // Leaves without storing the open path, since the edit is not going to be committed.
            if (badNumber_)
                return Outcome::BadNumber;
            continue;
        }
        // The layer's pair follows the entity's name, so only now is it sure that none was given.
        if (!Valid(owner_))
            owner_ = defaultOwner;
        if (!complete())
            return ended(Outcome::Refused);
        const std::string_view word = pair_.word();
        // complete() has just added the last vertex, so the polyline can end. SEQEND also follows
        // the ATTRIBs of an INSERT, where there is no polyline to end.
        if (word == "SEQEND") {
            if (entity_.kind == Kind::Polyline && !paths_.endPolyline())
                return ended(Outcome::Refused);
            // Without this the next pair of code 0 would complete the same entity again.
            entity_.kind = Kind::None;
            entity_.polylineFlags = 0;
            owner_ = EntityHandle::None;
            continue;
        }
        if (word != "POLYLINE")
            owner_ = EntityHandle::None;
        if (word == "ENDSEC" || word == "ENDBLK")
            return ended(Outcome::Read);
        begin(word);
    }
    // The entity being read has had no pair of code 0 after it, so it is not made; the path joined
    // before it is still stored.
    return ended(Outcome::Truncated);
}

/// "LWPOLYLINE, SPLINE and 2 more kinds".
std::string KindsNamed(const std::set<std::string, std::less<>>& kinds) {
    constexpr std::size_t kNamed = 6;
    std::vector<std::string> names(kinds.begin(), std::next(kinds.begin(), std::min(kinds.size(), kNamed)));
    if (kinds.size() > kNamed)
        names.push_back(std::to_string(kinds.size() - kNamed) + " more kinds");
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

bool IsBinaryDxf(std::istream& file) {
    return FileBeginsWith(file, "AutoCAD Binary DXF");
}

}  // namespace

bool ReadDXF(std::istream& file) {
    if (IsBinaryDxf(file)) {
        ShowMessage(Severity::Error,
                    "This is a binary DXF file. Only DXF files in text form can be imported.");
        return false;
    }
    // These outlive the block, so that a message comes up only after the bracket has closed and
    // the busy indicator has gone.
    Outcome outcome = Outcome::Read;
    std::optional<BadNumber> badNumber;
    std::set<std::string, std::less<>> leftOut;
    {
        // A number misread would put objects where the file does not have them, so such a file changes
        // nothing.
        EditBracket edit;
        const BusyIndicator busy("Importing the DXF file ...");
        DxfImport import(file);
        outcome = import.readSections();
        badNumber = import.badNumber();
        leftOut = import.leftOut();
        if (outcome != Outcome::BadNumber)
            edit.commit();
    }
    ClearSelection();
    switch (outcome) {
    case Outcome::Read:
        if (!leftOut.empty())
            ShowMessage(Severity::Warning,
                        "The DXF file holds entities of kinds that cannot be imported, which have been left "
                        "out: " +
                            KindsNamed(leftOut) +
                            ". Saved in the R12 form of DXF, a drawing keeps its shapes as lines, arcs and "
                            "polylines, which can be imported.");
        return true;
    case Outcome::BadNumber: {
        // The cut is made on the bytes of the file, one to a character, before they become UTF-8,
        // so no character is split.
        constexpr std::size_t kShownCharacters = 40;
        const std::string_view text = Trimmed(badNumber->text);
        ShowMessage(Severity::Error,
                    "Line " + std::to_string(badNumber->line) + " of the DXF file holds \"" +
                        Utf8From1252(text.substr(0, kShownCharacters)) +
                        (text.size() > kShownCharacters ? "..." : "") +
                        "\" where a number belongs, so nothing has been imported. Correct the value, or save "
                        "the file again from the program that made it, and import it again.");
        return false;
    }
    case Outcome::Stopped: return false;
    case Outcome::Truncated:
        ShowMessage(
            Severity::Error,
            "The DXF file ends in the middle of a section. What it held up to there has been imported.");
        return false;
    case Outcome::NoSection:
        ShowMessage(Severity::Error, "This is not a DXF file: it has no sections.");
        return false;
    case Outcome::Refused:
        ShowMessage(
            Severity::Error,
            "The DXF file holds an object that the drawing cannot take, such as one far too large. What "
            "came before it has been imported.");
        return false;
    }
    return false;
}

}  // namespace tavrix
