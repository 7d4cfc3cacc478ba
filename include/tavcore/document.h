// The records that describe the running program and its one open drawing. They live for the whole run,
// and every library reads and writes them in place.
#pragma once

#include <filesystem>

#include "platform/bytes.h"
#include "tavcore/box.h"
#include "tavcore/command_id.h"
#include "tavcore/rgb.h"
#include "tavcore/store.h"

class QWidget;

namespace tavrix {

/// What the new-drawing dialog asked for in place of a new drawing.
enum class OpenRequest { None, Open, AutomaticLayout };

struct AppStateRecord {
    /// The parent of every dialog and message box.
    QWidget* frameWindow = nullptr;
    bool quitRequest = false;
    OpenRequest openRequest = OpenRequest::None;
    OpenRequest openRequestRunning = OpenRequest::None;
    bool useDefaultDirectory = false;
    std::filesystem::path defaultDirectory;
};

enum class DocumentMode { Draw, Panel, Paint };

struct DocumentStateRecord {
    static constexpr std::size_t kSection4Size = 1410;

    // The drawing. `StartDocument` resets these.
    bool untitled = true;
    bool modified = false;
    DocumentMode panelMode = DocumentMode::Draw;
    /// The pattern of the objects that commands create.
    Pattern newPattern = Pattern::Filled;
    bool showColors = true;
    bool showFills = true;
    bool fillsSuppressed = false;
    bool guidesLocked = true;
    bool guidesHidden = false;
    /// Panel editing draws this panel itself, so the renderer leaves it out.
    EntityHandle panelUnderEdit = EntityHandle::None;
    /// The settings block of the native file, kept as it was read.
    Bytes section4Block;

    // Its file.
    std::filesystem::path fileName;
    /// Save a preview with the drawing.
    bool gLEPreviewFlag = false;

    // The windows around it.
    QWidget* documentWindow = nullptr;
    QWidget* drawWindow = nullptr;
    bool rulersShown = true;
    bool gridShown = false;
    bool snapOn = false;
    bool readoutVisible = true;
    bool commandInfoVisible = true;
    bool colorBarVisible = true;
    bool viewPaletteVisible = true;
    bool palettesDocked = false;

    // The tool loop.
    CommandId defaultTool = CommandId::Pick;
    CommandId currentCommand = CommandId::None;
    CommandId pendingCommand = CommandId::None;
    /// The pending command was chosen in its options variant.
    bool paletteOptionsVariant = false;
    /// The menu's own id of a command that is routed through a range of ids.
    int menuCommandId = 0;
};

AppStateRecord& AppState();
DocumentStateRecord& DocState();

/// Both records, as a library that is loaded at run time fetches them once and keeps them.
struct AppDocRecords {
    AppStateRecord* app = nullptr;
    DocumentStateRecord* doc = nullptr;
};
AppDocRecords GetAppDocRecords();

/// How far a curve may be from the lines that are cut for it, in inches.
inline constexpr double kPlotCurveTolerance = 0.001;

enum class StartColors { Default, None };

/// Starts an empty, untitled, unmodified drawing with the default parameters and nothing to undo.
/// One that a native file is to be read into starts without colours. No bracket may be open.
void StartDocument(StartColors colors = StartColors::Default);

// These two lie in the parameter area, and so are saved with the drawing.

Box PageBox();
void SetPageBox(const Box& page);
/// The colour of the sign's background.
RGBRecord SubstrateColor();
void SetSubstrateColor(RGBRecord color);

}  // namespace tavrix
