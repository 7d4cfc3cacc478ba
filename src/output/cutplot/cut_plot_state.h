// One run of the Cut/Plot dialog, without its window: the colours to cut, their panels, and how the job
// lies on the media. The panels are automatic, one round each colour and one round them all, unless panel
// objects are selected.
#pragma once

#include <optional>
#include <vector>

#include "output/cutplot/tile_layout.h"
#include "shell/palettes/plot_color_entry.h"

namespace tavrix {

class CutPlotState {
public:
    /// Nothing, after telling the user, when there is nothing to cut or no room on the media.
    static std::optional<CutPlotState> ofDrawing(PlotMode mode);

    // The dialog changes these, and then calls `measureLayout` or the operation that names the change.
    PlotJob job;
    std::vector<PlotColorEntry> colors;
    Point offset;
    int copies = 1;
    bool mirror = false;
    bool rotate = false;

    /// Lays the job out afresh. It gives up a rotation that does not fit, and keeps the job on the media.
    void measureLayout();
    /// Takes up the current colour, with the offset that it had last.
    void colorChanged();
    void setAllColors(bool all);
    void showAllColors();
    /// Takes a set-up with other media, and divides the job afresh unless it is made of panel objects that
    /// fit.
    void changeMedia(const PanelSetupRecord& setup);

    void setCurrentTile(const PlacedStrip& placed);
    void toggleStrip(const PlacedStrip& placed);

    /// Cuts the strips that are on, and switches them off whatever came of it.
    void plotPanels();
    /// Into the set-up, and into the panel objects if the job is made of those.
    void storeSettings() const;

    const TileLayout& layout() const { return layout_; }
    /// The strip whose size the dialog shows. Null when the job has no tile.
    const PlacedStrip* currentTile() const;
    std::size_t stripsShown() const;
    /// The first entry stands in when none is current.
    const PlotColorEntry& currentColor() const { return colors[currentEntry()]; }
    /// The draw-mode layers that the preview shows.
    std::vector<EntityHandle> shownLayers() const;

    bool allColors() const { return allColors_; }
    bool autoPanels() const { return autoPanels_; }
    bool anySelectedTile() const;
    /// Whether the tiles fit the media when they are not turned.
    bool fitsMedia(const PanelSetupRecord& setup) const;
    bool canRotate() const;
    /// The length and the height that a job can have in one piece.
    Point usableMedia() const;

private:
    struct JobPanel {
        PanelPlotInfo info;
        /// That of the panel of all colours is the number of entries.
        std::size_t entry = 0;
        EntityHandle object = EntityHandle::None;
    };

    struct TileChoice {
        std::size_t panel = 0;
        std::size_t row = 0;
        int copy = 0;
    };

    std::size_t currentEntry() const;
    /// The entry whose panels are shown and cut.
    std::size_t shownEntry() const;
    std::vector<PanelPlotInfo> shownPanels() const;
    JobPanel& shownPanel(std::size_t position);
    PanelPlotInfo withSettings(PanelPlotInfo panel) const;
    bool fitsTurned() const;

    void buildAutomaticPanels();
    void buildPanelOfAllColors();
    void readPanelObjects();
    void enterShownEntry();

    bool allColors_ = false;
    bool autoPanels_ = true;
    std::vector<JobPanel> panels_;
    /// For each entry, and for all colours.
    std::vector<Point> rememberedOffsets_;
    std::size_t offsetEntry_ = 0;
    std::optional<TileChoice> chosenTile_;
    TileLayout layout_;
};

}  // namespace tavrix
