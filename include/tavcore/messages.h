// The numbered messages, questions and prompts. Each kind is numbered by itself; the texts are in
// src/tavcore/messages/texts.cpp. A text with "%s" takes a subject, such as a file name.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "tavcore/user_interface.h"

namespace tavrix {

enum class Message {
    UnknownSaveFormat = 7,
    NoTextSupport = 9,
    DamagedOldDrawing = 15,
    NoBoundingBox = 16,
    CompoundsTooDeep = 17,
    NoPrinter = 19,
    NotADrawing = 21,
    DamagedDrawing = 22,
    NotPostScript = 29,
    ImageNotBilevel = 30,
    SizeNotPositive = 41,
    PlotterRefused = 45,
    NothingSelected = 47,
    PlotFileNeedsPort = 50,
    DeviceCannotSpool = 51,
    LastColor = 67,
    ClipboardUnavailable = 72,
};

enum class Warning {
    CannotOpenLibrary = 3,
    NothingToPrint = 16,
    ColorNameUsed = 18,
    NothingToCut = 20,
    TooManyOperands = 230,
};

enum class Error {
    OutOfMemory = 3,
    CannotOpenPort = 12,
    TooManyPages = 13,
    PlotterStalled = 14,
    CannotOpenSpoolFile = 15,
    DifferentColors = 20,
    WhiteImported = 22,
    CannotSave = 26,
    PointOutsideEnvelope = 29,
    NothingToDuplicate = 36,
    TooManyOperands = 230,
};

/// Why a geometric operation failed.
enum class EditError {
    NoClosedRegion = 1,
    OutOfMemory = 3,
    NothingToWorkOn = 5,
    BadArgument = 6,
    BadElementKind = 7,
    Degenerate = 8,
    OutlineNotClosed = 10,
    CrossingsInconsistent = 12,
    TooComplex = 13,
    General = 14,
    ResultUnsound = 15,  ///< The result failed its own check; the drawing is left as it was.
    NothingLeft = 16,    ///< Nothing would be made; the drawing is left as it was.
    // Refusals that name what the user can change.
    OnlySlivers = 17,  ///< An object's closed outlines fill nothing but slivers.
    PieceInHole = 18,  ///< Separated, a piece would lie in another's hole and share its outline.
    /// What crossing outlines paint could not be worked out; the drawing is left as it was.
    CrossingsUnresolved = 19,
};

/// What is wrong with a line of a vinyl library.
enum class LineError {
    BadColorLine = 4,
    TypeBeforeVendor = 5,
    ColorBeforeType = 6,
    VendorIncomplete = 9,
    TypeWithoutColor = 10,
};

/// Questions, titles and labels.
enum class Text {
    SendPlotFileTitle = 6002,
    Plotting = 6003,
    SavePlotFileTitle = 6006,
    NextRow = 6007,
    NextTile = 6008,
    PanelTooLarge = 6009,
    Loading = 6012,
    SaveClipArtTitle = 6014,
    Revert = 6015,
    SaveChanges = 6016,
    ReplaceFile = 6019,
    NotIllustrator = 6020,
    OpenLibraryTitle = 6021,
    NotFreeHand = 6028,
    ImageUnsaved = 6039,
    OpenAnImage = 6040,
    NoImage = 6041,
    PrintAsItems = 8008,
    CutToItems = 8009,
    CutTitle = 8011,
    FillTitle = 8012,
    SelectedObjects = 8013,
    SelectedPanels = 8014,
    WholeDrawing = 8015,
    CutPlotHint = 8016,
    CutPlotRunning = 8017,
    DoesNotFitDevice = 8018,
    StopButton = 8020,
    CutButton = 8021,
    DoesNotFitMedia = 8022,
    CannotRotate = 8053,
};

/// What the waiting tool wants the user to do.
enum class Prompt {
    None = 0,
    DragToSize = 6,
    Pick = 7,
    PlaceOval = 9,
    OvalFirstCorner = 10,
    Marquee = 11,
    PlaceCircle = 12,
    PickImage = 14,
    PanelFirstCorner = 16,
    PanelSecondCorner = 17,
    MarkFirstPoint = 18,
    MarkSecondPoint = 19,
    PlaceMark = 20,
    RotateFirstPoint = 21,
    RotateDrag = 22,
    MeasureFrom = 29,
    MeasureTo = 30,
    BoxFirstCorner = 31,
    PlaceBox = 32,
    ConcentricCentre = 38,
    ConcentricRadius = 39,
    CircleFirstPoint = 40,
    CircleSecondPoint = 41,
    CircleThirdPoint = 42,
    DragNode = 54,
    ReshapeNode = 55,
    SlantMarquee = 59,
    CircleCentre = 81,
    Saving = 82,
};

std::string TextOf(Message id);
std::string TextOf(Warning id);
std::string TextOf(Error id);
std::string TextOf(EditError id);
std::string TextOf(LineError id);
std::string TextOf(Prompt id);
std::string LoadMessageText(Text id, std::string_view subject = {});

/// A detail, such as the system's reason, is added as a paragraph of its own.
void ShowMessageById(Message id, std::string_view detail = {});
void ShowWarningById(Warning id, std::string_view detail = {});
void ShowErrorById(Error id, std::string_view detail = {});
void ShowEditErrorById(EditError id);
void ShowLineErrorById(LineError id, int line);
void ShowCommandFailed();

/// That the file could not be written, and why.
std::string CannotWriteText(std::string_view file, const FileWritten& failure);

/// For a text that only one place needs.
void ShowMessage(Severity severity, std::string_view text);
/// The same under a title of its own, where the program's name is not title enough.
void ShowTitledMessage(Severity severity, std::string_view title, std::string_view text);

Answer AskById(Text id, Buttons buttons, std::string_view subject = {});
bool AskYesNoById(Text id, std::string_view subject = {});
bool AskOkCancelById(Text id, std::string_view subject = {});

void ShowCommandPrompt(Prompt id);
/// For a prompt that only one place needs.
void ShowCommandPrompt(std::string_view text);

}  // namespace tavrix
