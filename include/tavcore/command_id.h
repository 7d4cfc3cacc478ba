// Every command of the program, by the id that menus, palettes and scripts know it by.
#pragma once

namespace tavrix {

// Each value is written out, so adding or moving an enumerator never shifts another; changing a
// number breaks whatever refers to the command by it. The fixed underlying type lets any int be
// cast to this type, so a value need not be one of those listed, and lookups must allow for that.
enum class CommandId : int {
    // Zero, so a value-initialised `CommandId` is this one.
    None = 0,
    /// Only makes the default tool start afresh.
    Nothing = 10,
    ProgramSetup = 90,

    // File
    New = 20480,
    Open = 20481,
    Close = 120,
    Save = 130,
    SaveAs = 140,
    Revert = 150,
    Merge = 160,
    OpenImage = 170,
    PlotterSetup = 200,
    PrinterSetup = 205,
    DrawingSize = 210,
    Preferences = 220,
    RasterPlot = 305,
    Print = 310,
    PrintRegMark = 320,
    // The headings group by purpose, not by number: File alone runs from 90 to 24340, with Edit's
    // 400 to 1610 inside it. A range test on ids therefore can't tell the groups apart.
    Exit = 24340,

    // Edit
    Undo = 400,
    Redo = 410,
    Cut = 500,
    Copy = 510,
    Paste = 520,
    Clear = 530,
    Duplicate = 540,
    SelectAll = 600,
    FindReplace = 1610,

    // Picking and arranging
    ImagePick = 645,
    Pick = 700,
    Rotate = 710,
    Move = 715,
    Resize = 730,
    Mirror = 740,
    MirrorVertically = 745,
    ConvertToPath = 750,
    LeaveText = 1590,
    Ungroup = 1800,
    Group = 1810,
    BringToFront = 1820,
    SendToBack = 1830,
    ReleaseCompound = 1840,
    MakeCompound = 1850,
    ConnectPaths = 2810,
    NodeEdit = 2815,

    // View
    Pan = 900,
    Redraw = 920,
    ZoomFit = 930,
    ZoomIn = 940,
    ZoomOut = 950,
    ZoomTool = 960,
    ZoomActual = 970,
    ZoomPrevious = 980,

    // Drawing tools
    Box = 1020,
    // The enum is scoped, so this doesn't clash with the struct `Box`, nor `LayerStatus` below
    // with the enum of that name.
    RoundRect = 1030,
    Oval = 1040,
    Circle = 1045,
    Measure = 1055,

    // Cutting and the modes
    Panel = 1110,
    RegMark = 1130,
    PlotterOptions = 1140,
    CutPlot = 1150,
    FillPlot = 1151,
    SendPlotFile = 1152,
    DrawMode = 1180,
    PanelMode = 1190,
    PaintMode = 1195,
    PlotMacro = 1330,
    PaintPencil = 2500,
    PaintEraser = 2510,

    // Effects
    Weld = 1211,
    CutOut = 1212,
    Common = 1213,
    ExcludeCommon = 1214,
    Contour = 1215,
    Mask = 1216,
    Separate = 1217,
    DropShadow = 1220,
    Stroke = 1241,
    Trapping = 1242,
    Knife = 1243,
    AutomaticPaths = 1244,
    SolidPaths = 1245,
    HolePaths = 1246,

    // Layout
    SubstrateColor = 1640,
    LayerStatus = 1650,
    ShowRulers = 1700,
    ShowGrid = 1710,
    SnapToGrid = 1720,
    ShowColors = 1750,
    ShowFills = 1760,
    SuppressFills = 1770,
    RulerOrigin = 1780,
    ObjectInfo = 1790,
    AutoLayoutPalettes = 1791,
    DockPalettes = 1792,
    ToolInfo = 1794,
    ColorBar = 1796,
    BottomBar = 1797,
    ViewTools = 1798,
    // These six run without a gap, so an id less 1900 is a position from 0: `Units4` is 1903,
    // position 3.
    Units1 = 1900,
    Units2 = 1901,
    Units3 = 1902,
    Units4 = 1903,
    Units5 = 1904,
    Units6 = 1905,
    MakeGuide = 2000,
    CreateGuide = 2010,
    ReleaseGuides = 2020,
    LockGuides = 2030,
    HideGuides = 2040,

    // Help
    UsingHelp = 2200,
    HelpContents = 2210,
    ContextHelp = 2220,
    SystemInfo = 2903,
    About = 20485,
};

}  // namespace tavrix
