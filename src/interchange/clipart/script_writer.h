// Writes the open drawing as a text drawing script. Hidden colours are left out, and so are the compounds
// that are never cut, which the format cannot hold. Nothing in the store changes and no message is shown.
#pragma once

#include <filesystem>
#include <ostream>

namespace tavrix {

/// False for a drawing of no width or height, and when the stream fails; the stream holds what it took.
bool WriteQuennel(std::ostream& stream, bool withOuterHeader);
/// Replaces the file whole, or leaves it as it was.
bool WriteQuennel(const std::filesystem::path& path, bool withOuterHeader);

/// The selection, as clip art. Without a selection the user is told so.
bool CopyQuennel(std::ostream& stream, bool withOuterHeader);
bool CopyQuennel(const std::filesystem::path& path, bool withOuterHeader);

}  // namespace tavrix
