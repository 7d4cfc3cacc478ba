/*
 * Ties command ids to the functions that carry them out, by means of two constant tables: one for
 * commands that run as tools, one for those that run inside a waiting tool. Small adapters turn
 * store operations, unit choices and tool variants into handlers of the one form that the tables
 * hold. The tool loop looks an id up here and gets a pointer to its row, or null, and calls the
 * handler and options itself. Which table holds an id therefore settles how the command runs.
 */
#include "shell/commands/dispatch.h"

#include <span>

#include "boolean/commands/knife_command.h"
#include "boolean/commands/merge.h"
#include "boolean/commands/path_direction.h"
#include "boolean/shadow/drop_shadow.h"
#include "editing/arrange/arrange_commands.h"
#include "editing/guides.h"
#include "editing/nodes/node_tool.h"
#include "editing/panels/panel_commands.h"
#include "editing/picking/pick_tool.h"
#include "editing/round_rect_tool.h"
#include "interchange/clipboard/paste.h"
#include "offset/commands/contour.h"
#include "offset/commands/stroke.h"
#include "offset/commands/trapping.h"
#include "output/cutplot/cut_plot_commands.h"
#include "output/print/print_command.h"
#include "shell/commands/frame_commands.h"
#include "shell/commands/view_commands.h"
#include "shell/files/file_commands.h"
#include "shell/find/find_replace.h"
#include "shell/paint/paint_sketch.h"
#include "shell/sysinfo/system_info.h"
#include "shell/tools/shape_tools.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/images.h"

namespace tavrix {
namespace {

/// The handler of a command that is one operation of the store.
template <bool (*operation)()>
int Run(ToolEventRecord& event) {
    // The operation is a template argument, so each instance is a plain function whose address
    // fits in CommandBinding::handler. The operation's bool is all that decides what the event
    // reports.
    return event.doneIf(operation());
}

/// The handler of a command that only makes the tool loop or the pick look at things afresh.
int DoNothing(ToolEventRecord& event) {
    // A command bound to this still gets what surrounds a handler: RunImmediateCommand restores
    // the cursor and prompt and refreshes the menus as for any other.
    return event.done();
}

// A handler takes only the event, so the unit is fixed at compile time and the unit commands can
// share CM_UNITS.
template <Unit unit>
int SetUnit(ToolEventRecord& event) {
    return CM_UNITS(event, unit);
}

// Makes Pick the tool that the loop falls back on, so an earlier choice of node editing no longer
// comes back by itself. Image picking needs both paint mode and a valid current bitmap; without
// either, the ordinary pick runs.
int PickTool(ToolEventRecord& event) {
    DocState().defaultTool = CommandId::Pick;
    // In paint mode the images are what the pointer picks.
    if (DocState().panelMode == DocumentMode::Paint && Valid(CurrentBitmap()))
        return DoImagePick(event);
    return HF_Sketch(event);
}

// The tool loop starts with Pick as its default. Once this has run, a command that names no
// successor is followed by node editing instead, until another handler changes the default.
int NodeTool(ToolEventRecord& event) {
    DocState().defaultTool = CommandId::NodeEdit;
    return HF_CurveSketch(event);
}

// Runs the same handler as PlotterOptions, but with the options flag set. The loop has tested that
// flag before it calls a handler, so setting it here speaks to HF_PanelSetup and does not start an
// options step for this command.
int PlotterSetup(ToolEventRecord& event) {
    event.flags |= ToolEventRecord::kOptions;
    return HF_PanelSetup(event);
}

// The default is set before the mode changes, so that node editing is not what the loop resumes in
// panel mode.
int EnterPanelMode(ToolEventRecord& event) {
    DocState().defaultTool = CommandId::Pick;
    return HF_PanelMode(event);
}

// A row that stops after the handler has no options step, which counts as accepted, and shows the
// arrow cursor. The first row with a matching id wins, so an id belongs here once, and the order
// of the rows is free. It must not stand in the immediate table as well: RunCommandOptions looks
// there first but RunCommandHandler looks here first, so options and handler would come from
// different rows.
constexpr CommandBinding kToolCommands[] = {
    // File
    {CommandId::ProgramSetup, HF_ProgramSetup, OPT_ProgramSetup},
    {CommandId::Close, HF_CloseDoc},
    {CommandId::Save, HF_SaveDoc},
    {CommandId::SaveAs, HF_SaveAsDoc},
    {CommandId::Revert, HF_RevertDoc},
    {CommandId::Merge, HF_MergeDoc},
    {CommandId::DrawingSize, CM_DRAWING_SIZE},
    {CommandId::Print, HF_Print},
    {CommandId::PrintRegMark, HF_DrawPrintRegMark},
    {CommandId::OpenImage, DoOpenImage},

    // Edit
    {CommandId::Undo, Run<Undo>},
    {CommandId::Redo, Run<Redo>},
    {CommandId::Cut, HF_CutToClipboard},
    {CommandId::Copy, HF_CopyToClipboard},
    {CommandId::Paste, HF_PasteFromClipboard},
    {CommandId::Clear, HF_Clear},
    {CommandId::Duplicate, HF_Duplicate, OPT_Duplicate},
    {CommandId::SelectAll, HF_SelectAll},

    // Picking and arranging
    {CommandId::Pick, PickTool},
    {CommandId::Group, Run<Group>},
    {CommandId::Ungroup, Run<Ungroup>},
    {CommandId::NodeEdit, NodeTool, nullptr, CursorId::CurveArrow},
    {CommandId::Rotate, HF_Rotate, OPT_Rotate},
    {CommandId::Move, HF_Move, OPT_Move},
    {CommandId::Resize, HF_Fit},
    {CommandId::Mirror, HF_MirrorHoriz, OPT_MirrorHoriz},
    {CommandId::MirrorVertically, HF_MirrorVert},
    {CommandId::ConvertToPath, HF_ConvertToPath},
    {CommandId::BringToFront, HF_BringToFront},
    {CommandId::SendToBack, HF_SendToBack},
    {CommandId::MakeCompound, HF_Compound},
    {CommandId::ReleaseCompound, HF_UnCompound},
    {CommandId::ConnectPaths, HF_ConnectPaths, OPT_ConnectPaths},

    // Drawing tools
    {CommandId::Box, DoDrawBox, DoBoxOptions, CursorId::Cross},
    {CommandId::RoundRect, HF_DrawRoundRect, OPT_DrawRoundRect, CursorId::Cross},
    {CommandId::Oval, HF_DrawOval, OPT_DrawOval, CursorId::Cross},
    {CommandId::Circle, DoDrawCircle, DoCircleOptions, CursorId::Cross},
    {CommandId::Measure, CM_MEASURE, nullptr, CursorId::Cross},

    // Cutting and the modes
    {CommandId::CutPlot, HF_CutPanel},
    {CommandId::FillPlot, HF_FillPlot},
    {CommandId::SendPlotFile, HF_SendPlotFile},
    {CommandId::PlotterSetup, PlotterSetup},
    {CommandId::PlotterOptions, HF_PanelSetup},
    {CommandId::Panel, HF_HorzPanel, nullptr, CursorId::Cross},
    {CommandId::RegMark, HF_RegMark, OPT_RegMark, CursorId::Cross},
    {CommandId::DrawMode, HF_DrawMode},
    {CommandId::PanelMode, EnterPanelMode},
    {CommandId::PlotMacro, HF_PlotMacro},
    {CommandId::RasterPlot, HF_RasterPlot, OPT_RasterPlot},
    {CommandId::PaintMode, DoPaintMode},
    {CommandId::ImagePick, DoImagePick},

    // Combining
    {CommandId::Weld, HF_MergeObjects<MergeKind::Weld>, OPT_MergeObjects<MergeKind::Weld>},
    {CommandId::CutOut, HF_MergeObjects<MergeKind::CutOut>, OPT_MergeObjects<MergeKind::CutOut>},
    {CommandId::Common, HF_MergeObjects<MergeKind::Common>, OPT_MergeObjects<MergeKind::Common>},
    {CommandId::ExcludeCommon, HF_MergeObjects<MergeKind::ExclusiveOr>,
     OPT_MergeObjects<MergeKind::ExclusiveOr>},
    {CommandId::Mask, HF_MergeObjects<MergeKind::Mask>, OPT_MergeObjects<MergeKind::Mask>},
    {CommandId::Separate, HF_MergeObjects<MergeKind::Separate>, OPT_MergeObjects<MergeKind::Separate>},
    {CommandId::Knife, HF_GinsuCut, nullptr, CursorId::Knife},
    {CommandId::AutomaticPaths, HF_AutomaticPaths},
    {CommandId::SolidPaths, HF_SolidPaths},
    {CommandId::HolePaths, HF_HolePaths},

    // Offsetting
    {CommandId::Contour, HF_Contour, OPT_Contour},
    {CommandId::DropShadow, HF_DropShadow, OPT_DropShadow},
    {CommandId::Stroke, HF_Stroke},
    {CommandId::Trapping, HF_Trapping, OPT_Trapping},

    // Guides and layers
    {CommandId::LayerStatus, HF_ChangeLayerStatus},
    {CommandId::MakeGuide, HF_MakeGuide},
    {CommandId::CreateGuide, HF_CreateGuide},
    {CommandId::ReleaseGuides, HF_ReleaseAllGuide},
    {CommandId::LockGuides, HF_LockGuides},
    {CommandId::HideGuides, HF_HideGuides},

    // Help
    {CommandId::SystemInfo, HF_SystemInfo},
};

// These handlers run while another tool is waiting, so the row's cursor is shown only until the
// handler returns. RunImmediateCommand does not call the options function; that happens only
// through RunCommandOptions, as for the ruler origin. A command with nothing to do still needs its
// row, since IsImmediateCommand knows a command only by its presence here.
constexpr CommandBinding kImmediateCommands[] = {
    {CommandId::Nothing, DoNothing},
    {CommandId::Preferences, HF_Preference},
    {CommandId::PrinterSetup, HF_PrintSetup},

    {CommandId::Pan, CM_PAN, nullptr, CursorId::Pan},
    {CommandId::Redraw, CM_REDRAW},
    {CommandId::ZoomFit, CM_ZOOM_FIT},
    {CommandId::ZoomIn, CM_ZOOM_IN},
    {CommandId::ZoomOut, CM_ZOOM_OUT},
    {CommandId::ZoomTool, CM_ZOOM_TOOL, nullptr, CursorId::ZoomIn},
    {CommandId::ZoomActual, HF_ZoomActual},
    {CommandId::ZoomPrevious, CM_ZOOM_PREVIOUS},

    {CommandId::ShowRulers, CM_SHOW_RULERS},
    {CommandId::ShowGrid, CM_SHOW_GRID},
    {CommandId::SnapToGrid, CM_SNAP_TO_GRID},
    {CommandId::ShowColors, CM_SHOW_COLORS},
    {CommandId::ShowFills, CM_SHOW_FILLS},
    {CommandId::SuppressFills, CM_SUPPRESS_FILLS},
    {CommandId::RulerOrigin, CM_RULER_ORIGIN, OPT_SetRulerOrigin, CursorId::Cross},
    {CommandId::Units1, SetUnit<Unit::Inches>},
    {CommandId::Units2, SetUnit<Unit::Feet>},
    {CommandId::Units3, SetUnit<Unit::Millimeters>},
    {CommandId::Units4, SetUnit<Unit::Centimeters>},
    {CommandId::Units5, SetUnit<Unit::Meters>},
    {CommandId::Units6, SetUnit<Unit::Points>},

    {CommandId::FindReplace, RunFindReplace},
    {CommandId::ObjectInfo, CM_OBJECT_INFO},
    {CommandId::AutoLayoutPalettes, CM_AUTO_LAYOUT},
    {CommandId::DockPalettes, CM_DOCK_PALETTES},
    {CommandId::ToolInfo, CM_TOOL_INFO},
    {CommandId::ColorBar, CM_COLOR_BAR},
    {CommandId::BottomBar, DoNothing},
    {CommandId::ViewTools, CM_VIEW_TOOLS},

    {CommandId::UsingHelp, HF_HelpHelp},
    {CommandId::HelpContents, HF_OmbrixHelp},
    {CommandId::ContextHelp, HF_CmdHelp},
    {CommandId::About, CM_ABOUT},
};

// The span lets tables of different lengths share this search. The result points into a constant
// table that lives as long as the program, so callers may keep it and must not free it.
const CommandBinding* Find(std::span<const CommandBinding> table, CommandId id) {
    const auto found = std::ranges::find(table, id, &CommandBinding::id);
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Null does not mean that the id is unknown, as it may be an immediate command; HasCommandHandler
// asks both tables.
const CommandBinding* FindToolCommand(CommandId id) {
    return Find(kToolCommands, id);
}

// IsImmediateCommand is this search compared with null, so moving a row between the tables also
// changes how its command is run.
const CommandBinding* FindImmediateCommand(CommandId id) {
    return Find(kImmediateCommands, id);
}

// RunCommandWithoutDocument dereferences the row that it finds without a test, and the check for a
// handler is what makes that valid. SystemInfo is found among the tool commands, the other five
// among the immediate ones. New and Open are absent because that function deals with them before
// it asks here. A handler added to this list must manage without a current document window.
bool RunsWithoutDocument(CommandId id) {
    constexpr CommandId kIds[] = {CommandId::PrinterSetup, CommandId::Preferences, CommandId::UsingHelp,
                                  CommandId::HelpContents, CommandId::SystemInfo,  CommandId::About};
    return std::ranges::count(kIds, id) != 0 && HasCommandHandler(id);
}

}  // namespace tavrix
