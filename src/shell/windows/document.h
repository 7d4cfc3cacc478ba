// Opening, resetting and closing the one document, for the commands that need not know its windows.
// The caption follows the document's name and its modified flag by itself.
#pragma once

#include <filesystem>

#include "shell/files/file_types.h"
#include "tavcore/document.h"

namespace tavrix {

enum class OpenType { New = 1, Open = 2, Revert = 4, AutomaticLayout = 5 };

/// Makes the document window and fills it. When that fails or is cancelled there is no document.
bool OpenDocWindow(const std::filesystem::path& fileName, OpenType type, FileType fileType);

inline bool HasDocWindow() {
    return DocState().documentWindow != nullptr;
}

/// Empties the open document, which keeps its file name, and shows its whole page.
void ResetDrawing(StartColors colors = StartColors::Default);

/// Closes it without asking.
void CloseDocWindow();

/// Resets the view to the whole page.
void InitDrawingView();

enum class DrawingSizeFor { NewDrawing, OpenDrawing };

/// Asks for the size and colour of the page. False when the user cancels, or chooses to open a file instead.
bool SetupNewDrawing(DrawingSizeFor purpose);

/// Also sets the View palette's button, and redraws.
void SetShowFills(bool show);

}  // namespace tavrix
