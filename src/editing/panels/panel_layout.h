// Dividing a panel into rows and tiles that fit the media, and moving the boundaries between them.
// Points are in the drawing, before the panel's frame is turned.
#pragma once

#include <optional>

#include "tavcore/panels.h"
#include "tavcore/plot_setup.h"

namespace tavrix {

/// A page may exceed the media by this many inches and still count as fitting.
inline constexpr double kMediaFitTolerance = 0.001;

constexpr bool FitsInto(double size, double room) {
    return size <= room + kMediaFitTolerance;
}

/// Whether every row and tile, with this overlap, fits the media as the panel lies unturned.
bool PanelFitsMedia(const PanelPlotInfo& panel, double overlap, const PanelSetupRecord& setup);

/// The width of a full tile and the height of a full row, which leave room for `overlap` and the knife.
Point UsableMediaSize(const PanelSetupRecord& setup, double overlap);

/// False, after telling the user, when the set-up leaves no room on the media.
bool CheckUsableMedia(const PanelSetupRecord& setup);

/// A panel with the set-up's overlap, spacing and copies, in full rows and tiles from the top left.
/// The bottom row and the rightmost tiles take the rest.
PanelPlotInfo SetPanelDefaultInfo(const Frame& frame, const PanelSetupRecord& setup);

/// Gives the panel another frame, divided as by default but for two things that the user chose: it keeps its
/// number of rows, unless the frame needs more to fit the media, and the tiles not to be cut stay so where
/// they still exist. Its settings stay.
void ReshapePanelBox(PanelPlotInfo& panel, const Frame& frame, const PanelSetupRecord& setup);

/// Divides the panel into rows of equal height, as near to `count` as a panel can have.
void SetPanelRowCount(PanelPlotInfo& panel, int count);

/// These move the top of a row and the right edge of a tile, but never so that a piece outgrows the media.
/// Moving the panel's own edge inwards splits off a new piece, and one that is left without size goes.
void MoveStripBoundary(PanelPlotInfo& panel, std::size_t row, double y, const PanelSetupRecord& setup);
void MoveTileBoundary(PanelPlotInfo& panel, std::size_t row, std::size_t tile, double x,
                      const PanelSetupRecord& setup);

/// A stored panel in its working form. One too large for the media is divided afresh if the user agrees.
/// Nothing when the user does not, or the object is no panel.
std::optional<PanelPlotInfo> ConvertToPanelInfoFormat(EntityHandle object, const PanelSetupRecord& setup);

}  // namespace tavrix
