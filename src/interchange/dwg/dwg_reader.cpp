/*
 * Imports an older DWG drawing in two phases over one record reader: the definitions at the front
 * are noted by name or key and by where their bodies begin, and then the entities are drawn.
 * ReadDWG turns away the later format, runs a DwgImport and turns its outcome into a message and a
 * result. The run settles where the records begin before readDefinitions, which stops at the first
 * entity and leaves the reader there for readEntities. Points waiting in chain_ are stored with
 * the current owner_ and pattern_, so readEntities flushes them before it changes either.
 */
#include "interchange/dwg/dwg_reader.h"

#include <array>
#include <cstdio>
#include <utility>

#include "interchange/dwg/dwg_import.h"
#include "interchange/file_mark.h"
#include "tavcore/colors.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

using namespace dwg_type;

/// Definition-phase types that are read past.
constexpr std::array kPassedOver{20, 21, 23, 31, 41, 50, 51, 70, 71};

constexpr int kHighestLayer = 99;

constexpr std::array<RGBRecord, 16> kPalette{{
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {200, 200, 200},
    {66, 66, 66},
    {123, 123, 255},
    {123, 255, 123},
    {123, 255, 255},
    {255, 123, 123},
    {255, 123, 255},
    {255, 255, 123},
    {255, 255, 255},
}};

/// Later drawing files of this extension begin with their version, such as "AC1015".
bool IsLaterFormat(std::istream& file) {
    return FileBeginsWith(file, "AC1");
}

/// However components insert one another, they may not read more than this many times the file's records.
constexpr long long kInsertGrowth = 64;
// Added on top of the growth, so that a small file can still repeat its components often: 20
// records give 20 * 64 + 10,000 = 11,280.
constexpr long long kInsertAllowance = 10'000;

}  // namespace

RGBRecord DwgPaletteColor(int number) {
    return number >= 0 && number < static_cast<int>(kPalette.size())
               ? kPalette[static_cast<std::size_t>(number)]
               : kBlack;
}

// The test for a head record matters, since in a data record the type byte is part of a number and
// could equal endType by chance. Without a matching end record this reads to the end of the file.
void DwgImport::skipThrough(int endType) {
    while (const std::optional<DwgRecord> record = records_.next())
        if (record->isHead() && record->type() == endType)
            return;
}

void DwgImport::readDefinitions() {
    while (const std::optional<DwgRecord> record = records_.next()) {
        BusyIndicator::step();
        if (record->isData())
            continue;
        if (record->endsData())
            return;
        const int type = record->type();
        // The data records that follow such a head are dropped by the isData test above.
        if (std::ranges::find(kPassedOver, type) != kPassedOver.end())
            continue;
        Component component{.kind = type};
        if (type == kNamedComponent) {
            // The record after the head is read past, and the name is in the two after that. If
            // the file ends among them, the component is not noted.
            const std::optional<DwgRecord> unused = records_.next();
            const std::optional<DwgRecord> first = unused ? records_.next() : std::nullopt;
            const std::optional<DwgRecord> second = first ? records_.next() : std::nullopt;
            if (!second)
                return;
            component.name = DwgNameOf(*first, *second);
            // Taken before skipThrough moves on, so that it points at the first record of the
            // body.
            component.body = records_.position();
            components_.push_back(std::move(component));
            skipThrough(kNamedComponentEnd);
        } else if (type == kNumberedComponent) {
            const std::optional<DwgRecord> keyed = records_.next();
            const std::optional<DwgRecord> unused = keyed ? records_.next() : std::nullopt;
            if (!unused)
                return;
            component.key = keyed->key();
            component.body = records_.position();
            components_.push_back(std::move(component));
            skipThrough(kNumberedComponentEnd);
        } else {
            // The first entity.
            records_.giveBack(*record);
            return;
        }
    }
}

// Finds or makes the owner for a pair of layer and colour, and remembers it in layers_. Layer 3
// with colour 12 is named "Layer003 Color012". A failure is returned as an invalid handle and is
// not remembered.
EntityHandle DwgImport::ownerFor(int layer, int color) {
    const auto known = layers_.find({layer, color});
    if (known != layers_.end())
        return known->second;
    std::array<char, 40> name;
    std::snprintf(name.data(), name.size(), "Layer%03d Color%03d", layer, color);
    const EntityHandle made = FindOrCreateColor(name.data(), DwgPaletteColor(color));
    const EntityHandle owner = Valid(made) ? DrawLayerOf(made) : EntityHandle::None;
    if (Valid(owner))
        layers_.emplace(std::pair(layer, color), owner);
    return owner;
}

// Empties chain_ even when the outline cannot be stored. Fewer than two points make no outline and
// count as success.
bool DwgImport::flushChain() {
    std::vector<Point> chain = std::exchange(chain_, {});
    return chain.size() < 2 || Valid(CreateObj(owner_, Outline::polyline(chain), pattern_));
}

DwgImport::Outcome DwgImport::readEntities() {
    std::optional<std::pair<int, int>> last;
    while (const std::optional<DwgRecord> record = records_.next()) {
        if (UserAbortRequested())
            return Outcome::Stopped;
        // Data left over from an entity that was skipped or not read to its end.
        if (record->isData())
            continue;
        if (record->endsData())
            break;
        if (record->layer() > kHighestLayer)
            continue;
        const std::pair pair(record->layer(), record->color());
        if (pair != last) {
            // The waiting points belong to the previous pair, so they are stored before owner_
            // changes. For the first entity, last is empty and differs from any pair, so owner_ is
            // set before anything is drawn.
            if (!flushChain())
                return Outcome::Refused;
            owner_ = ownerFor(pair.first, pair.second);
            if (!Valid(owner_))
                return Outcome::Refused;
            last = pair;
        }
        // Comes before pattern_ is set, or an outline waiting ahead of a numbered insert would be
        // filled.
        if (record->type() != kLine && !flushChain())
            return Outcome::Refused;
        pattern_ = record->type() == kNumberedInsert ? Pattern::Filled : Pattern::Hollow;
        if (entity(*record, {}) == DwgEntityResult::Refused)
            return Outcome::Refused;
    }
    return flushChain() ? Outcome::Read : Outcome::Refused;
}

DwgImport::Outcome DwgImport::run() {
    records_.seek(0, std::ios::end);
    // The reader stands at the end of the file here, so its position is the file's size in bytes.
    recordBudget_ =
        records_.position() / static_cast<std::streamoff>(kDwgRecordSize) * kInsertGrowth + kInsertAllowance;
    records_.seek(0);
    const std::optional<DwgRecord> first = records_.next();
    if (!first)
        return Outcome::Empty;
    // A first word of 0 is already a head record, so the file has no header. Either way the seek
    // goes back over the record just read for this test.
    records_.seek(first->word() != 0 ? static_cast<std::streamoff>(kDwgHeaderSize) : 0);
    readDefinitions();
    const Outcome outcome = readEntities();
    // Refused and Stopped take precedence over the warning about depth.
    return outcome == Outcome::Read && tooDeep_ ? Outcome::TooDeep : outcome;
}

bool ReadDWG(std::istream& file) {
    if (IsLaterFormat(file)) {
        ShowMessage(
            Severity::Error,
            "This drawing file is of a later kind than the DOS drawings that can be imported. Save it as "
            "DXF, and import that.");
        return false;
    }
    DwgImport::Outcome outcome = DwgImport::Outcome::Read;
    {
        // Lives in a block of its own, so that it is destroyed before a message is shown.
        const BusyIndicator busy("Importing the DWG drawing ...");
        outcome = DwgImport(file).run();
    }
    ClearSelection();
    switch (outcome) {
    case DwgImport::Outcome::Read: return true;
    case DwgImport::Outcome::Stopped: return false;
    case DwgImport::Outcome::Empty:
        ShowMessage(Severity::Error, "This file is too short to be a DWG drawing.");
        return false;
    case DwgImport::Outcome::Refused:
        ShowMessage(
            Severity::Error,
            "The DWG drawing holds an object that the drawing cannot take, such as one far too large. "
            "What came before it has been imported.");
        return false;
    case DwgImport::Outcome::TooDeep:
        ShowMessage(Severity::Warning,
                    "The DWG drawing's components insert one another too deeply, or without end. The deepest "
                    "insertions have been left out.");
        // The rest of the drawing was read, so this counts as a success with a warning.
        return true;
    }
    return false;
}

}  // namespace tavrix
