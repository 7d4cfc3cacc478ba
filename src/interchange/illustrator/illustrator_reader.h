// Reads the artwork of an Illustrator EPS or AI file, of the PostScript kinds that end their prolog with
// "%%EndProlog": paths, compound paths, fill colours and texts. Nothing else of the PostScript runs.
#pragma once

#include <istream>

#include "interchange/import_run.h"

namespace tavrix {

/// Adds the file's objects to the current drawing, without selecting them. Asks before reading a file
/// that another program made, and reports its own failures except `Incomplete`.
ImportResult ReadIllustrator(std::istream& file, const PlaceDrawing& place);

}  // namespace tavrix
