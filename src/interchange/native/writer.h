// Writes the open drawing as a native drawing file. It changes nothing in the store and shows no message.
#pragma once

#include <ostream>

namespace tavrix {

/// `stream` is at its start. It is flushed; the caller still has to check that it closes.
bool TWriteOrlendaDrawing(std::ostream& stream, bool withPreview);

}  // namespace tavrix
