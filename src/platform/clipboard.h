// What other programs offer on the system clipboard, in the two forms that a drawing can be pasted from.
// The program itself never puts anything there.
#pragma once

#include <optional>

#include "platform/bytes.h"

namespace tavrix {

/// The bytes of a text drawing script, offered under a format whose name begins with "Quennel", without a
/// closing NUL.
std::optional<Bytes> ClipboardScript();

/// The bytes of a Windows metafile, with or without its placeable header.
std::optional<Bytes> ClipboardMetafile();

/// Whether the clipboard offers each form, without taking its data.
bool IsQnlInCboard();
bool IsMetaFileInCboard();

}  // namespace tavrix
