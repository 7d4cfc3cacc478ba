// Reads FreeHand EPS files: the operators of FreeHand's procedure set that draw paths, compound paths,
// texts and colours. Files of other versions are read as far as they use those operators.
#pragma once

#include <istream>

#include "interchange/import_run.h"

namespace tavrix {

/// Adds the file's objects to the current drawing, without selecting them. Asks before reading a file
/// that another program made, and reports its own failures except `Incomplete`.
ImportResult ReadFreehand(std::istream& file, const PlaceDrawing& place);

}  // namespace tavrix
