/*
 * Holds a fixed row of properties for each listed command: three yes-or-no flags and, where there
 * are parameters, the place and size of their block in a shared parameter area. Rows with
 * parameters come first, in order of offset, and a check at compile time rejects blocks that
 * overlap or run past the area. Callers read the whole table through `GetCommandTable` or one row
 * through `FindCommandRow`, and nothing changes it at run time.
 */
#include "tavcore/command_table.h"

#include <algorithm>

namespace tavrix {
namespace {

using enum CommandId;

// Separate bits, to be joined with an or: `kKeep | kOptions` is 5, which `Row` splits into true,
// false, true.
enum RowFlags : unsigned { kKeep = 1, kRepeat = 2, kOptions = 4 };

// Left at its default, a size of 0 marks a command without parameters.
constexpr CommandRowRecord Row(CommandId id, unsigned flags, std::size_t offset = 0, std::size_t size = 0) {
    return {id, (flags & kKeep) != 0, (flags & kRepeat) != 0, (flags & kOptions) != 0, offset, size};
}

// A new block goes where its offset falls in the sequence, since the check below relies on rising
// offsets. Gaps are allowed: the Units block ends at 1772 and the next starts at 2340.
// `LoadConfigFile` fills an area of `kParamAreaSize` bytes without consulting these rows, so it
// does not notice a block that has moved.
constexpr CommandRowRecord kCommandTable[] = {
    // The commands with parameters, in the order of their blocks. Those with one offset share their block.
    Row(ProgramSetup, kKeep, 0, 80),
    Row(DrawingSize, kKeep, 80, 64),
    Row(Save, kKeep, 144, 16),
    Row(SaveAs, kKeep, 160, 16),
    Row(Merge, 0, 176, 16),
    Row(Print, kKeep, 192, 116),
    Row(PrinterSetup, kKeep, 308, 16),
    Row(Duplicate, kKeep, 324, 32),
    Row(Rotate, kKeep | kOptions, 356, 32),
    Row(Move, kKeep | kOptions, 388, 32),
    Row(Resize, kKeep, 420, 32),
    Row(Mirror, kKeep | kOptions, 452, 32),
    Row(ConnectPaths, kKeep | kOptions, 484, 16),
    Row(Box, kRepeat, 500, 32),
    Row(RoundRect, kRepeat, 532, 64),
    Row(Oval, kRepeat, 596, 32),
    Row(Circle, kRepeat, 628, 32),
    Row(Panel, 0, 660, 64),
    Row(RegMark, kRepeat, 724, 32),
    Row(LayerStatus, kKeep, 756, 16),
    Row(RulerOrigin, kKeep, 772, 32),
    Row(CreateGuide, 0, 804, 16),
    Row(LockGuides, kKeep, 820, 8),
    Row(HideGuides, kKeep, 828, 8),
    Row(Weld, kKeep, 836, 32),
    Row(CutOut, kKeep, 868, 32),
    Row(Common, kKeep, 900, 32),
    Row(ExcludeCommon, kKeep, 932, 32),
    Row(Mask, kKeep, 964, 32),
    Row(Separate, kKeep, 996, 32),
    Row(Contour, kKeep | kOptions, 1028, 128),
    Row(DropShadow, kKeep | kOptions, 1156, 80),
    Row(Stroke, kKeep, 1236, 32),
    Row(Trapping, kKeep | kOptions, 1268, 32),
    Row(Knife, kKeep, 1300, 16),
    Row(AutomaticPaths, kKeep, 1316, 16),
    Row(FindReplace, kKeep, 1332, 272),
    Row(ShowGrid, kKeep, 1604, 32),
    Row(CutPlot, kKeep, 1636, 64),
    Row(FillPlot, kKeep, 1700, 64),
    Row(Units1, kKeep, 1764, 8),
    Row(Units2, kKeep, 1764, 8),
    Row(Units3, kKeep, 1764, 8),
    Row(Units4, kKeep, 1764, 8),
    Row(Units5, kKeep, 1764, 8),
    Row(Units6, kKeep, 1764, 8),
    Row(PlotterSetup, kKeep, 2340, 230),
    Row(PlotterOptions, kKeep, 2340, 230),
    Row(Preferences, kKeep, 2608, 256),
    Row(SubstrateColor, kKeep, 3626, 10),

    // The commands without.
    Row(OpenImage, 0),
    Row(Paste, 0),
    Row(SelectAll, 0),
    Row(ImagePick, 0),
    Row(LeaveText, 0),
    Row(Measure, 0),
    Row(DrawMode, 0),
    Row(PanelMode, 0),
    Row(PaintMode, 0),
    Row(PaintPencil, 0),
    Row(PaintEraser, 0),
    Row(Close, kKeep),
    Row(Revert, kKeep),
    Row(Nothing, kKeep),
    Row(RasterPlot, kKeep),
    Row(PrintRegMark, kKeep),
    Row(Undo, kKeep),
    Row(Redo, kKeep),
    Row(Cut, kKeep),
    Row(Copy, kKeep),
    Row(Clear, kKeep),
    Row(Pick, kKeep),
    Row(MirrorVertically, kKeep),
    Row(ConvertToPath, kKeep),
    Row(Ungroup, kKeep),
    Row(Group, kKeep),
    Row(BringToFront, kKeep),
    Row(SendToBack, kKeep),
    Row(ReleaseCompound, kKeep),
    Row(MakeCompound, kKeep),
    Row(NodeEdit, kKeep),
    Row(Pan, kKeep),
    Row(Redraw, kKeep),
    Row(ZoomFit, kKeep),
    Row(ZoomIn, kKeep),
    Row(ZoomOut, kKeep),
    Row(ZoomTool, kKeep),
    Row(ZoomActual, kKeep),
    Row(ZoomPrevious, kKeep),
    Row(SendPlotFile, kKeep),
    Row(PlotMacro, kKeep),
    Row(SolidPaths, kKeep),
    Row(HolePaths, kKeep),
    Row(ShowRulers, kKeep),
    Row(SnapToGrid, kKeep),
    Row(ShowColors, kKeep),
    Row(ShowFills, kKeep),
    Row(SuppressFills, kKeep),
    Row(ObjectInfo, kKeep),
    Row(AutoLayoutPalettes, kKeep),
    Row(DockPalettes, kKeep),
    Row(ToolInfo, kKeep),
    Row(ColorBar, kKeep),
    Row(BottomBar, kKeep),
    Row(ViewTools, kKeep),
    Row(MakeGuide, kKeep),
    Row(ReleaseGuides, kKeep),
    Row(UsingHelp, kKeep),
    Row(HelpContents, kKeep),
    Row(ContextHelp, kKeep),
    Row(SystemInfo, kKeep),
};

// Walks the rows with the last block's start and end in hand. A row must begin at or after that
// end, or share that start exactly. Save covers 144 to 160, so SaveAs at 160 passes where 150
// would fail, and Units2 passes because it starts at 1764 like Units1. Rows that share a block
// must therefore be neighbours.
constexpr bool BlocksAreDisjoint() {
    std::size_t start = 0;
    std::size_t end = 0;
    for (const CommandRowRecord& row : kCommandTable) {
        if (row.paramSize == 0)
            continue;
        if (row.paramOffset < end && row.paramOffset != start)
            return false;
        start = row.paramOffset;
        end = start + row.paramSize;
    }
    // With rising offsets the last block ends furthest along, here at 3626 + 10 = 3636.
    return end <= kParamAreaSize;
}

static_assert(BlocksAreDisjoint());

}  // namespace

std::span<const CommandRowRecord> GetCommandTable() {
    return kCommandTable;
}

// Searches row by row. Not every command has a row: New, Open and Exit have none and give null, so
// callers must test for it.
const CommandRowRecord* FindCommandRow(CommandId id) {
    const auto* row = std::ranges::find(kCommandTable, id, &CommandRowRecord::id);
    return row == std::end(kCommandTable) ? nullptr : row;
}

}  // namespace tavrix
