/*
 * Builds the tables from which the mode and view palettes are made, each with an id, a name, a
 * default grid and its buttons in order. Each call returns a fresh copy, so a caller may change it
 * freely.
 */
#include "shell/palettes/palette_definitions.h"

namespace tavrix {

PaletteDefinition DrawPaletteDefinition() {
    // The grid is rows, then columns: 6 by 1 is a single column with a place for each of the six
    // buttons. A new button needs a larger grid here, as PlacementKeys::layout does not check its
    // fallback.
    return {9000,
            "Draw",
            {6, 1},
            {
                {CommandId::Pick, "Pick"},
                {CommandId::NodeEdit, "Edit Nodes"},
                {CommandId::RoundRect, "Rectangle\nDouble-click for options."},
                {CommandId::Oval, "Oval\nDouble-click for options."},
                {CommandId::Measure, "Measure"},
                {CommandId::PanelMode, "Panel Mode"},
            }};
}

PaletteDefinition PlotPaletteDefinition() {
    // The name begins the profile's keys, so changing it loses the places already stored under the
    // old one.
    return {9100,
            "Plot",
            {6, 1},
            {
                {CommandId::Pick, "Pick"},
                {CommandId::PlotterOptions, "Plotter Options"},
                {CommandId::Panel, "Panel"},
                {CommandId::RegMark, "Registration Mark"},
                {CommandId::CutPlot, "Cut/Plot"},
                {CommandId::DrawMode, "Back to Draw Mode"},
            }};
}

PaletteDefinition PaintPaletteDefinition() {
    return {9200,
            "Paint",
            {4, 1},
            {
                {CommandId::Pick, "Pick Image"},
                {CommandId::PaintPencil, "Pencil"},
                {CommandId::PaintEraser, "Eraser"},
                {CommandId::DrawMode, "Back to Draw Mode"},
            }};
}

PaletteDefinition ViewPaletteDefinition() {
    // A single row of seven. Show Fills is the one toggle in these tables: pressing it while it is
    // down raises it again.
    return {9300,
            "View",
            {1, 7},
            {
                {CommandId::Pan, "Pan"},
                {CommandId::ZoomTool, "Zoom Tool"},
                {CommandId::ZoomOut, "Zoom Out"},
                {CommandId::ZoomFit, "Zoom to Page or Selection\nDouble-click for all objects."},
                {CommandId::ZoomIn, "Zoom In"},
                {CommandId::ZoomPrevious, "Previous View"},
                {.command = CommandId::ShowFills, .toolTip = "Show Fills", .toggle = true},
            }};
}

}  // namespace tavrix
