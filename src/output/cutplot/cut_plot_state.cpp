/*
 * Works out which panels a cut or fill plot consists of and where they lie on the media, then
 * sends them to be cut. ofDrawing gathers the colours and builds the panels: either automatic
 * ones, one for each colour and a last one for all together, or those read from the selected panel
 * objects. shownEntry tells which of them are on show, and these share one offset, copy count,
 * mirror and rotation. measureLayout brings the settings within their limits and renews layout_,
 * which the tile functions read, so it has to run after a change to panels or settings.
 */
#include "output/cutplot/cut_plot_state.h"

#include <algorithm>

#include "editing/panels/panel_layout.h"
#include "editing/plot/cut_plot.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

// Counts selected objects of any kind. If none of them is a panel, no colour has anything to plot,
// and ofDrawing gives up with its warning.
bool PanelsSelected() {
    return DocState().panelMode == DocumentMode::Panel && SelectionCount() > 0;
}

std::vector<EntityHandle> SelectedPanels() {
    std::vector<EntityHandle> panels = SelectedObjects();
    std::erase_if(panels, [](EntityHandle object) { return KindOf(object) != EntityKind::Panel; });
    return panels;
}

EntityHandle LayerOf(const PlotColorEntry& entry) {
    return DrawLayerOf(GetColorHandle(entry.colorNumber));
}

bool ColorHasNothingToPlot(EntityHandle color) {
    if (!PanelsSelected())
        return !IsLayerPlotted(DrawLayerOf(color));
    return std::ranges::count(SelectedPanels(), color, GetObjColor) == 0;
}

// The first colour that qualifies becomes Current and the others Shown. With colour 0 hidden and 1
// and 4 plotted, 1 is Current and 4 Shown; 0 is left out altogether.
std::vector<PlotColorEntry> PlottedColors() {
    std::vector<PlotColorEntry> colors;
    for (int number = 0; number < GetColorCount(); ++number) {
        const EntityHandle color = GetColorHandle(number);
        if (GetLayerStatus(color) != LayerStatus::Hidden && !ColorHasNothingToPlot(color))
            colors.push_back({ColorEntry(color).rgb, number,
                              colors.empty() ? LayerStatus::Current : LayerStatus::Shown,
                              ColorEntry(color).name});
    }
    return colors;
}

/// Of what is cut with the colour: its objects and the marks.
Box ColorExtent(const PlotColorEntry& entry) {
    Box extent;
    for (const EntityHandle list : {LayerOf(entry), EntityHandle::RegMarks})
        for (const EntityHandle object : MembersOf(list))
            if (IsObjPlotted(object))
                extent.add(GetObjBox(object));
    return extent;
}

PanelPlotInfo PanelAround(const Box& extent, const PanelSetupRecord& setup) {
    return SetPanelDefaultInfo(extent.empty() ? Frame() : Frame::of(extent.grown(setup.borderMargin)), setup);
}

bool PanelHasSelectedTile(const PanelPlotInfo& panel) {
    return std::ranges::any_of(panel.rows, [](const PanelRowRecord& row) {
        return row.plotted && std::ranges::any_of(row.tiles, &PanelTileEntry::plotted);
    });
}

}  // namespace

std::optional<CutPlotState> CutPlotState::ofDrawing(PlotMode mode) {
    CutPlotState state;
    state.colors = PlottedColors();
    if (state.colors.empty()) {
        ShowWarningById(Warning::NothingToCut);
        return std::nullopt;
    }
    state.job = {.setup = LoadPanelSetup(), .device = GetPlotDevice(), .mode = mode};
    PanelSetupRecord& setup = state.job.setup;
    // Has to come before the media is checked, as the stored setup may belong to another device.
    if (setup.deviceName != state.job.device.name)
        SelectPlotDevice(setup, state.job.device);
    if (!CheckUsableMedia(setup))
        return std::nullopt;
    if (mode == PlotMode::Fill)
        setup.easyWeed = setup.weedingBorder = false;
    setup.center = false;

    state.offset = setup.offset;
    state.copies = setup.copies;
    state.mirror = setup.mirror;
    state.rotate = setup.rotate;
    // One slot for each colour and one for all together: three colours give slots 0 to 2, and slot
    // 3 for the panel of all.
    state.rememberedOffsets_.resize(state.colors.size() + 1);
    if (PanelsSelected())
        state.readPanelObjects();
    else
        state.buildAutomaticPanels();
    state.measureLayout();
    return state;
}

void CutPlotState::measureLayout() {
    rotate = rotate && fitsTurned();
    copies = std::clamp(copies, 1, kMaxPlotCopies);

    // What the widest row of any shown panel leaves free across the media.
    double room = job.setup.cuttableSize().y;
    for (const PanelPlotInfo& panel : shownPanels())
        for (std::size_t row = 0; row < panel.rows.size(); ++row)
            room = std::min(room, job.setup.cuttableSize().y - CutExtentAcross(panel, row));
    const double spare = usableMedia().y - LayOutPanelTiles(shownPanels(), job).tileExtentAcross;
    offset.x = std::clamp(offset.x, 0.0, kMaxMediaLength);
    // With 600 cuttable across, a spacing of 10, tiles reaching 390 and a cut reaching 420, spare
    // is 590 - 390 = 200 and room is 600 - 420 = 180. A wanted offset of 250 becomes 180, and
    // centring gives 100. When nothing is spare the result is 0.
    offset.y = std::max(0.0, std::min({job.centred() ? spare / 2 : offset.y, spare, room}));

    // How many copies lie across the media depends on the offset.
    layout_ = LayOutPanelTiles(shownPanels(), job);
}

void CutPlotState::colorChanged() {
    enterShownEntry();
    if (!fitsMedia(job.setup)) {
        ShowMessage(Severity::Warning, LoadMessageText(Text::DoesNotFitMedia));
        // Cleared before changeMedia, whose enterShownEntry stores it under the entry just
        // entered; otherwise the old offset would be remembered there. The setup itself is
        // unchanged: the call is made to build automatic panels in place of those that do not fit.
        offset = {};
        changeMedia(job.setup);
    }
}

// The panel of all colours is rebuilt first, as colours may have been hidden or shown since. With
// panel objects there is none, and the current colour's panels stay on show.
void CutPlotState::setAllColors(bool all) {
    allColors_ = all;
    buildPanelOfAllColors();
    enterShownEntry();
}

void CutPlotState::showAllColors() {
    for (PlotColorEntry& entry : colors)
        if (entry.state == LayerStatus::Hidden)
            entry.state = LayerStatus::Shown;
    if (autoPanels_)
        buildPanelOfAllColors();
    else
        readPanelObjects();
    measureLayout();
}

void CutPlotState::changeMedia(const PanelSetupRecord& setup) {
    job.setup = setup;
    // Judged on the panels as they are, before any are rebuilt. Panel objects are kept while they
    // fit the new media, and give way to automatic panels when they do not.
    const bool fits = fitsMedia(setup);
    rotate = rotate && fits;
    if (autoPanels_ || !fits)
        buildAutomaticPanels();
    enterShownEntry();
}

// Remembers panel, row and copy, not a place in layout_, because each measuring makes a new layout
// in which the old place may mean another tile.
void CutPlotState::setCurrentTile(const PlacedStrip& placed) {
    const ShownStrip& strip = layout_.strips[placed.strip];
    chosenTile_ = {strip.panel, strip.row, placed.copy};
}

void CutPlotState::toggleStrip(const PlacedStrip& placed) {
    const ShownStrip& strip = layout_.strips[placed.strip];
    shownPanel(strip.panel).info.rows[strip.row].plotted = !strip.on;
    measureLayout();
}

void CutPlotState::plotPanels() {
    PlotJob run = job;
    run.layer = allColors_ ? EntityHandle::None : LayerOf(currentColor());
    // Each panel is a job of its own, which would be cut over the one before.
    if (!autoPanels_ && SelectionCount() > 1)
        run.setup.advanceAfterPlot = true;

    // Each panel is checked before the first is sent, so that none of the job is cut when one cannot be.
    std::vector<PanelPlotInfo> cut;
    for (const JobPanel& panel : panels_)
        if (panel.entry == shownEntry() && PanelHasSelectedTile(panel.info))
            cut.push_back(withSettings(panel.info));
    if (!CheckJobFitsMedia(cut, run.setup))
        return;

    const PlotRun oneFile;
    // Once DoCutPlot returns false no further panel is sent, but the loop goes on and switches off
    // the strips of the remaining shown panels too.
    bool going = true;
    for (JobPanel& panel : panels_) {
        if (panel.entry != shownEntry())
            continue;
        if (going && PanelHasSelectedTile(panel.info))
            going = DoCutPlot(withSettings(panel.info), run);
        for (PanelRowRecord& row : panel.info.rows)
            row.plotted = false;
    }
    measureLayout();
}

void CutPlotState::storeSettings() const {
    PanelSetupRecord setup = job.setup;
    // For panel objects these four settings belong to the objects, which are written below, so the
    // stored defaults keep their own.
    if (autoPanels_) {
        setup.offset = offset;
        setup.copies = copies;
        setup.mirror = mirror;
        setup.rotate = rotate;
    }
    StoreParams(setup);

    EditBracket edit;
    for (const JobPanel& panel : panels_) {
        if (!Valid(panel.object))
            continue;
        const PanelInfoRecord& stored = *ObjAs<PanelInfoRecord>(panel.object);
        PanelInfoRecord changed = stored;
        changed.settings = RecordOf(withSettings(PlotInfoOf(stored))).settings;
        if (changed != stored && !SetObjData(panel.object, changed))
            return;
    }
    edit.commit();
}

const PlacedStrip* CutPlotState::currentTile() const {
    // Until one is chosen it is the first of the job; a copy that is gone gives way to its strip's first.
    const PlacedStrip* current = layout_.placed.empty() ? nullptr : &layout_.placed.front();
    // The last match wins, so the first copy of a strip has to come before its others in placed.
    // With copy 3 chosen and only copies 0 and 1 left, copy 0 matches and 1 does not, and copy 0
    // is returned.
    for (const PlacedStrip& placed : layout_.placed) {
        const ShownStrip& strip = layout_.strips[placed.strip];
        if (chosenTile_ && strip.panel == chosenTile_->panel && strip.row == chosenTile_->row &&
            (placed.copy == 0 || placed.copy == chosenTile_->copy))
            current = &placed;
    }
    return current;
}

std::size_t CutPlotState::stripsShown() const {
    const PlacedStrip* current = currentTile();
    return current ? shownPanels()[layout_.strips[current->strip].panel].rows.size() : 0;
}

std::vector<EntityHandle> CutPlotState::shownLayers() const {
    if (!allColors_)
        return {LayerOf(currentColor())};
    if (!autoPanels_)
        return VisibleLayers(EntityHandle::DrawLayers);
    std::vector<EntityHandle> layers;
    for (const PlotColorEntry& entry : colors)
        if (entry.state != LayerStatus::Hidden)
            layers.push_back(LayerOf(entry));
    return layers;
}

bool CutPlotState::anySelectedTile() const {
    return std::ranges::any_of(shownPanels(), PanelHasSelectedTile);
}

bool CutPlotState::fitsMedia(const PanelSetupRecord& setup) const {
    return std::ranges::all_of(shownPanels(), [&](const PanelPlotInfo& panel) {
        return PanelFitsMedia(panel, panel.overlap, setup);
    });
}

// Stricter than the test in measureLayout: each shown panel must also be a single tile.
bool CutPlotState::canRotate() const {
    const auto singleTile = [](const PanelPlotInfo& panel) {
        return panel.rows.size() == 1 && panel.rows.front().tiles.size() == 1;
    };
    return std::ranges::all_of(shownPanels(), singleTile) && fitsTurned();
}

Point CutPlotState::usableMedia() const {
    return job.setup.cuttableSize() - Point{job.setup.spacing, job.setup.spacing};
}

std::size_t CutPlotState::currentEntry() const {
    const auto current = std::ranges::find(colors, LayerStatus::Current, &PlotColorEntry::state);
    return current == colors.end() ? 0 : static_cast<std::size_t>(current - colors.begin());
}

// The panel of all colours stands one past the last colour: with three colours it is entry 3.
// Panels read from objects have no such entry, so there the current colour counts even when all
// colours are plotted.
std::size_t CutPlotState::shownEntry() const {
    return allColors_ && autoPanels_ ? colors.size() : currentEntry();
}

std::vector<PanelPlotInfo> CutPlotState::shownPanels() const {
    std::vector<PanelPlotInfo> shown;
    for (const JobPanel& panel : panels_)
        if (panel.entry == shownEntry())
            shown.push_back(withSettings(panel.info));
    return shown;
}

// position counts among the shown panels only, since && leaves it alone for the others. With
// entries 0, 2, 2 and entry 2 on show, position 1 skips the first, drops to 0 at the second and
// finds the third. It must be less than the number of shown panels. Unlike shownPanels, this gives
// the panel itself, so changes last.
CutPlotState::JobPanel& CutPlotState::shownPanel(std::size_t position) {
    return *std::ranges::find_if(
        panels_, [&](const JobPanel& panel) { return panel.entry == shownEntry() && position-- == 0; });
}

PanelPlotInfo CutPlotState::withSettings(PanelPlotInfo panel) const {
    panel.offset = offset;
    panel.copies = copies;
    panel.mirror = mirror;
    panel.rotate = rotate;
    return panel;
}

// A turned panel lies with its width across the media and its height along it: half sizes of 150
// and 400 need 300 across and 800 along.
bool CutPlotState::fitsTurned() const {
    return std::ranges::all_of(shownPanels(), [this](const PanelPlotInfo& panel) {
        return FitsInto(2 * panel.frame.halfWidth, usableMedia().y) &&
               FitsInto(2 * panel.frame.halfHeight, job.setup.media.width());
    });
}

void CutPlotState::buildAutomaticPanels() {
    autoPanels_ = true;
    panels_.clear();
    for (const PlotColorEntry& entry : colors)
        panels_.push_back({PanelAround(ColorExtent(entry), job.setup), panels_.size()});
    // The place for the panel of all colours, which buildPanelOfAllColors writes to back();
    // without it the last colour's panel would be overwritten.
    panels_.emplace_back();
    buildPanelOfAllColors();
}

void CutPlotState::buildPanelOfAllColors() {
    if (!autoPanels_)
        return;
    Box extent;
    for (const PlotColorEntry& entry : colors)
        if (entry.state != LayerStatus::Hidden)
            extent.add(ColorExtent(entry));
    panels_.back() = {PanelAround(extent, job.setup), colors.size()};
}

void CutPlotState::readPanelObjects() {
    autoPanels_ = false;
    panels_.clear();
    for (const EntityHandle object : SelectedPanels()) {
        const auto entry =
            std::ranges::find(colors, GetColorNumber(GetObjColor(object)), &PlotColorEntry::colorNumber);
        if (entry == colors.end())
            continue;
        const PanelPlotInfo info =
            ConvertToPanelInfoFormat(object, job.setup).value_or(PlotInfoOf(*ObjAs<PanelInfoRecord>(object)));
        panels_.push_back({info, static_cast<std::size_t>(entry - colors.begin()), object});
        // The state holds one set of settings, so the last panel read decides: copies of 2 and
        // then 5 leave 5.
        offset = info.offset;
        copies = info.copies;
        mirror = info.mirror;
        rotate = info.rotate;
    }
}

// The offset is put away under the old entry before offsetEntry_ moves on. Leaving a colour at
// offset 20 and coming back gives 20 again, unless measureLayout has to reduce it. The chosen tile
// is dropped because its position counted among the panels shown before.
void CutPlotState::enterShownEntry() {
    rememberedOffsets_[offsetEntry_] = offset;
    offsetEntry_ = shownEntry();
    offset = rememberedOffsets_[offsetEntry_];
    chosenTile_.reset();
    measureLayout();
}

}  // namespace tavrix
