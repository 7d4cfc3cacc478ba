// Fills a document that the drawing window has just started: with a new page, a native drawing or an import.
// The file is the one that the document state names.
#pragma once

#include <fstream>

#include "shell/files/file_types.h"
#include "shell/windows/document.h"

namespace tavrix {

/// True when the colours will come from the file, so that the document must start without any.
constexpr bool ReadsNativeFile(OpenType how, FileType type) {
    return how != OpenType::New && type == FileType::Native;
}

/// Sets `untitled` and `modified`. False when the user gave up or has been told of a failure.
bool OpenByType(OpenType how, FileType type);

/// Adds the objects of a file to the open drawing. False as above.
bool MergeFile(const std::filesystem::path& path, FileType type);

/// The stream has failed when the user has been told why the file cannot be opened.
std::ifstream OpenForReading(const std::filesystem::path& path);

}  // namespace tavrix
