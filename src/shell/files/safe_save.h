// Saving the open drawing. It is made in memory first, and only a complete file replaces the
// target.
#pragma once

#include <filesystem>

#include "shell/files/file_dialogs.h"

namespace tavrix {

/// Clears `modified`, or tells the user why it could not; the target is then as it was.
bool WriteNativeDrawing(const std::filesystem::path& target, bool withPreview);

/// The drawing goes by the file's name from then on.
bool SaveDrawingAs(const FileToSave& file);

/// Saves under the drawing's name. An untitled one asks for a name first, and for the preview, starting from
/// `offerPreview`.
bool SaveDrawing(bool offerPreview);

}  // namespace tavrix
