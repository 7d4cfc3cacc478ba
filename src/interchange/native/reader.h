// Reads native drawing files into the store. A read is one edit, and one that fails changes nothing.
// Streams may be positioned anywhere. Only `CheckSignature` shows a message.
#pragma once

#include "interchange/native/parse_state.h"
#include "script/container.h"

namespace tavrix {

/// True for the header of a whole drawing file. A drawing script of another part type gets a message.
bool CheckSignature(const QNL_HEADER& header);

/// Unless it merges, this also takes the file's parameters, settings and preview flag; but not its page.
bool TReadOrlendaDrawing(std::istream& stream, const ReadOptions& options = {});

/// The commands behind the drawing section's header at `offset`. The user can stop it.
bool ReadDrawingSection(std::istream& stream, LONG4 offset, const ReadOptions& options);

/// The file's page, if it has a usable one. The objects are not read.
std::optional<Box> ReadDrawingBounds(std::istream& stream);

/// True when every section that opening would read is there from end to end. The store is left alone.
bool IsWholeDrawingFile(std::istream& stream);

/// The file's picture of itself as a packed device-independent bitmap; empty when it has none.
Bytes ReadNativePreview(std::istream& stream);

}  // namespace tavrix
