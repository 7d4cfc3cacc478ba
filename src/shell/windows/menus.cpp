/*
 * Builds the menu bar from nested lists of items and keeps their enabled and ticked states in step
 * with the document. The functions that end in `Menu` only describe items; the `Menus` constructor
 * turns them into QActions and remembers each with its command id. `refresh` walks that list and
 * puts every id to `IsEnabled` and `IsTicked`, at construction, before a menu opens and whenever
 * the frame asks. Choosing an item runs no command here: its id goes to the `chosen` callback.
 */
#include "shell/windows/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "interchange/clipboard/paste.h"
#include "shell/commands/dispatch.h"
#include "shell/commands/view_commands.h"
#include "shell/windows/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/icons.h"
#include "tavcore/units.h"

namespace tavrix {
namespace {

using enum CommandId;

// One entry of a menu, in one of three forms that the constructor tells apart in this order: a
// non-empty `submenu` makes a nested menu, an empty text a separator, and anything else a command.
struct Item {
    /// Empty for a separator.
    QString text;
    // Stays None for separators and submenus, which stand for no command.
    CommandId id = None;
    /// Several are parted by "; ", and the menu shows the first.
    QString shortcuts = {};
    // With an empty list the entry is not a submenu but a plain item.
    std::vector<Item> submenu = {};
};

const Item kSeparator;

Item Submenu(const QString& text, std::vector<Item> items) {
    return {.text = text, .submenu = std::move(items)};
}

// An ampersand marks the letter that picks an item from the keyboard. Items are listed here
// whether or not their commands have handlers; while a document is open, `IsEnabled` greys those
// without one, Exit excepted.
Item FileMenu() {
    return Submenu("&File", {
                                {"&New", New, "Ctrl+N"},
                                {"&Open ...", Open, "Ctrl+O"},
                                {"&Merge ...", Merge},
                                kSeparator,
                                {"&Close", Close},
                                {"&Save", Save, "Ctrl+S"},
                                {"Save &As ...", SaveAs},
                                {"&Revert", Revert},
                                kSeparator,
                                {"Printer Se&tup ...", PrinterSetup},
                                {"&Print ...", Print, "Ctrl+P"},
                                kSeparator,
                                {"Cut/Plot ...", CutPlot},
                                {"Plotter Option ...", PlotterOptions},
                                kSeparator,
                                {"E&xit", Exit},
                            });
}

Item EditMenu() {
    return Submenu("&Edit", {
                                {"&Undo", CommandId::Undo, "Ctrl+Z"},
                                {"&Redo", CommandId::Redo, "Ctrl+Y"},
                                kSeparator,
                                {"Cu&t", Cut, "Ctrl+X"},
                                {"&Copy", Copy, "Ctrl+C"},
                                {"&Paste", Paste, "Ctrl+V"},
                                {"C&lear", Clear, "Del"},
                                {"Select &All", SelectAll, "Ctrl+A"},
                                kSeparator,
                                {"&Duplicate", Duplicate, "Ctrl+D"},
                                kSeparator,
                                Submenu("Setup", {{"Plotting ...", PlotterSetup}}),
                                {"Pre&ferences ...", Preferences},
                            });
}

Item ArrangeMenu() {
    return Submenu("&Arrange", {
                                   {"&Group", CommandId::Group, "Ctrl+G"},
                                   {"&Ungroup", CommandId::Ungroup, "Ctrl+U"},
                                   {"Make &Compound", MakeCompound, "Ctrl+M"},
                                   {"&Release Compound", ReleaseCompound, "Ctrl+J"},
                                   kSeparator,
                                   {"Re&size ...", Resize, "Ctrl+K"},
                                   {"&Move ...", Move},
                                   kSeparator,
                                   {"Ro&tate ...", Rotate, "Ctrl+R"},
                                   {"Mirr&or ...", Mirror},
                                   kSeparator,
                                   {"Move To &Back", SendToBack, "Alt+="},
                                   {"Move To &Front", BringToFront, "Alt+-"},
                               });
}

// Most items here are switches. Those with a case in `IsTicked`, such as Show Grid, take a tick,
// while Make Guide, Release Guide and Drawing Size are plain actions and get an icon instead.
Item LayoutMenu() {
    return Submenu("&Layout", {
                                  {"Show &Fills", ShowFills, "Ctrl+F"},
                                  {"Show &Colors", ShowColors},
                                  kSeparator,
                                  {"Show R&ulers", ShowRulers},
                                  {"Show &Grid", ShowGrid},
                                  {"S&nap To Grid", SnapToGrid},
                                  kSeparator,
                                  {"&Make Guide", MakeGuide},
                                  {"Loc&k Guide", LockGuides},
                                  {"Re&lease Guide", ReleaseGuides},
                                  {"&Hide Guides", HideGuides},
                                  kSeparator,
                                  Submenu("Tool Palettes",
                                          {
                                              {"View Tools", ViewTools},
                                              {"Colors", ColorBar},
                                              {"Tool Info", ToolInfo},
                                              {"Object Info", ObjectInfo},
                                          }),
                                  {"Drawing &Size ...", DrawingSize},
                              });
}

/// Leaves out the items whose commands have no handler.
Item BoundOnly(Item menu) {
    // Looks at the top level only. Separators and submenus have the id None and stay, so what is
    // inside Units is not filtered. This happens once, while the menus are built: a handler has to
    // be registered before the frame is created, or its item is missing for good.
    std::erase_if(menu.submenu,
                  [](const Item& item) { return item.id != None && !HasCommandHandler(item.id); });
    return menu;
}

Item EffectsMenu() {
    return BoundOnly(Submenu("Effe&cts", {
                                             {"&Weld", Weld},
                                             {"C&ut Out", CutOut},
                                             {"Co&mmon", Common},
                                             {"E&xclude Common", ExcludeCommon},
                                             {"Mas&k", Mask},
                                             {"S&eparate", Separate},
                                             kSeparator,
                                             {"&Contour ...", Contour},
                                             {"&Drop Shadow ...", DropShadow},
                                             {"&Stroke ...", Stroke},
                                             {"&Trapping ...", Trapping},
                                             kSeparator,
                                             {"K&nife", Knife},
                                             kSeparator,
                                             {"&Automatic Paths", AutomaticPaths},
                                             {"S&olid Paths", SolidPaths},
                                             {"&Hole Paths", HolePaths},
                                         }));
}

Item ToolsMenu() {
    std::vector<Item> units;
    // `UnitsCommand` has to give ids from Units1 to Units6 here, for that is the range that
    // `IsTicked` and the constructor's action group recognise.
    for (const UnitInfo& unit : kUnits)
        units.push_back({QString::fromUtf8(unit.name), UnitsCommand(unit.unit)});
    return BoundOnly(Submenu("&Tools", {
                                           {"&Box", CommandId::Box},
                                           {"&Circle", Circle},
                                           kSeparator,
                                           {"Con&vert to Path", ConvertToPath},
                                           {"Co&nnect Paths ...", ConnectPaths},
                                           {"&Find and Replace ...", FindReplace},
                                           kSeparator,
                                           {"&Paint Mode", PaintMode},
                                           {"F&ill Plot ...", FillPlot},
                                           {"&Send Plot File ...", SendPlotFile},
                                           kSeparator,
                                           Submenu("&Units", units),
                                           {"&Ruler Origin", RulerOrigin},
                                           {"Suppress Fi&lls", SuppressFills},
                                           kSeparator,
                                           {"&Dock Palettes", DockPalettes},
                                           {"&Arrange Palettes", AutoLayoutPalettes},
                                       }));
}

Item HelpMenu() {
    return Submenu("&Help", {
                                {"&Contents", HelpContents, "F1"},
                                {"&Using Help", UsingHelp},
                                {"&System Info ...", SystemInfo},
                                kSeparator,
                                {"&About ...", About},
                            });
}

/// Keys for the View palette's commands, so that one can zoom in the middle of a drag.
std::vector<Item> ViewKeys() {
    // The constructor adds these to the frame itself and to no menu, so only their keys matter to
    // the user. The text "+; =" gives Zoom In two keys, plus and equals.
    return {{"Zoom In", ZoomIn, "+; ="}, {"Zoom Out", ZoomOut, "-"}, {"Zoom To Fit", ZoomFit, "0"}};
}

// The order of the tests matters. Exit is enabled whatever else holds. With no document, New, Open
// and the commands that run without one are enabled, and handlers are not asked about. With a
// document, a command needs a handler first and then has to meet any condition of its own. A
// disabled QAction ignores its shortcut too, so Ctrl+Z does nothing while `CanUndo` is false.
bool IsEnabled(CommandId id) {
    if (id == Exit)
        return true;
    if (!HasDocWindow())
        return id == New || id == Open || RunsWithoutDocument(id);
    if (!HasCommandHandler(id))
        return false;
    switch (id) {
    case Cut:
    case Copy: return false;
    case Paste: return CanPasteFromClipboard();
    case CommandId::Undo: return CanUndo();
    case CommandId::Redo: return CanRedo();
    // An untitled document has no file to go back to, and an unmodified one has no changes to
    // drop.
    case Revert: return DocState().modified && !DocState().untitled;
    default: return true;
    }
}

/// Nothing for an item that takes no tick.
std::optional<bool> IsTicked(CommandId id) {
    // Whether there is a value must depend on the id alone, never on the state: the constructor
    // asks once, to make the item checkable, and `refresh` later uses only the value.
    const DocumentStateRecord& state = DocState();
    switch (id) {
    case ShowFills: return state.showFills;
    case ShowColors: return state.showColors;
    case ShowRulers: return state.rulersShown;
    case ShowGrid: return state.gridShown;
    case SnapToGrid: return state.snapOn;
    case LockGuides: return state.guidesLocked;
    case HideGuides: return state.guidesHidden;
    case ViewTools: return state.viewPaletteVisible;
    case ColorBar: return state.colorBarVisible;
    case ToolInfo: return state.commandInfoVisible;
    case ObjectInfo: return state.readoutVisible;
    case SuppressFills: return state.fillsSuppressed;
    case DockPalettes: return state.palettesDocked;
    default:
        // The range test needs Units1 to Units6 to be consecutive. If the current unit's command
        // is Units2, then Units2 gives true, the other five give false, and Zoom In, outside the
        // range, gives nothing.
        return id >= Units1 && id <= Units6 ? std::optional(id == UnitsCommand(CurrentUnit())) : std::nullopt;
    }
}

}  // namespace

// The frame is the parent of the actions and menus and deletes them; `actions_` only points to
// them. The menus hold `this` for their call to `refresh`, so a Menus object must stay at its
// address for as long as they can open.
Menus::Menus(QMainWindow& frame, const std::function<void(CommandId)>& chosen) {
    const auto newAction = [&](const Item& item) {
        auto* action = new QAction(item.text, &frame);
        action->setData(static_cast<int>(item.id));
        action->setShortcuts(QKeySequence::listFromString(item.shortcuts));
        action->setCheckable(IsTicked(item.id).has_value());
        if (!action->isCheckable())
            action->setIcon(CommandIcon(item.id));
        // The callback and the id are copied, since the references to them end with the
        // constructor. `triggered` is not emitted by `setChecked`, so `refresh` can set ticks
        // without posting commands.
        QObject::connect(action, &QAction::triggered, [chosen, id = item.id] { chosen(id); });
        actions_.emplace_back(item.id, action);
        return action;
    };
    // This is a named std::function because it calls itself for submenus.
    const std::function<QMenu*(const Item&)> newMenu = [&](const Item& menu) {
        auto* result = new QMenu(menu.text, &frame);
        // Catches changes that nobody reported through `refresh`, just before the user sees the
        // items.
        QObject::connect(result, &QMenu::aboutToShow, [this] { refresh(); });
        for (const Item& item : menu.submenu) {
            if (!item.submenu.empty())
                result->addMenu(newMenu(item));
            else if (item.text.isEmpty())
                result->addSeparator();
            else
                result->addAction(newAction(item));
        }
        return result;
    };
    for (const Item& menu :
         {FileMenu(), EditMenu(), ArrangeMenu(), LayoutMenu(), EffectsMenu(), ToolsMenu(), HelpMenu()})
        frame.menuBar()->addMenu(newMenu(menu));
    for (const Item& key : ViewKeys())
        frame.addAction(newAction(key));
    // One unit is in use at a time, and its items look like a choice of one.
    auto* units = new QActionGroup(&frame);
    // The group is exclusive by default, so ticking one unit clears the one before.
    for (const auto& [id, action] : actions_)
        if (id >= Units1 && id <= Units6)
            units->addAction(action);
    refresh();
}

void Menus::refresh() {
    for (const auto& [id, action] : actions_) {
        action->setEnabled(IsEnabled(id));
        // A click on a checkable item flips its tick at once, even if the command then changes
        // nothing. This puts the tick back to what the document says.
        action->setChecked(IsTicked(id).value_or(false));
    }
}

}  // namespace tavrix
