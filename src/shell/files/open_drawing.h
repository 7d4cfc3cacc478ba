// Fills a document that the drawing window has just started: with a new page, a native drawing or an import.
// The file is the one that the document state names.
#pragma once

#include "shell/files/file_types.h"

namespace tavrix {

enum class OpenType { New = 1, Open = 2, Revert = 4, OpenWithAutoLayout = 5 };

/// True when the colours will come from the file, so that the document must start without any.
constexpr bool ReadsNativeFile(OpenType how, FileType type) {
    return how != OpenType::New && type == FileType::Native;
}

/// Sets `untitled` and `modified`. False when the user gave up or has been told of a failure.
bool OpenByType(OpenType how, FileType type);

}  // namespace tavrix
