// The dialogs that ask for a drawing's file. Each is modal and gives nothing when it is cancelled.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/files/file_types.h"
#include "tavcore/image_record.h"

namespace tavrix {

struct FileToRead {
    std::filesystem::path path;
    FileType type = FileType::Native;
};

struct ImageToRead {
    std::filesystem::path path;
    ImageFileType type = ImageFileType::Tiff;
};

struct FileToSave {
    std::filesystem::path path;
    bool withPreview = false;
};

std::optional<FileToRead> RunOpenDialog(FileType initialType);
std::optional<FileToRead> RunMergeDialog(FileType initialType);
std::optional<ImageToRead> RunOpenImageDialog();

/// The name comes back in lower case and with an extension, and the user has agreed to replace a file of that
/// name.
std::optional<FileToSave> RunSaveDialog(bool withPreview);
/// For a template it offers the image formats, and no preview.
std::optional<FileToSave> RunSaveAsDialog(const FileToSave& current, bool asTemplate);

}  // namespace tavrix
