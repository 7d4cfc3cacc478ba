// Reads the early EPS files of CorelDRAW, whose drawing follows "%%EndSetup": paths, compound paths, fill
// colours and texts, in operator words of that program's own.
#pragma once

#include <istream>

#include "interchange/import_run.h"

namespace tavrix {

/// Adds the file's objects to the current drawing, without selecting them. Reports its own failures
/// except `Incomplete`.
ImportResult ReadCorelDraw(std::istream& file, const PlaceDrawing& place);

}  // namespace tavrix
