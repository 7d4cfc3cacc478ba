// Turns a metafile picture into paths and texts of the drawing, placed where the user picks. Only outlines
// and texts are taken, each in the colour of its pen, brush or text; one logical unit is a thousandth of
// an inch, and a picture whose y runs downwards is turned the right way up.
#pragma once

#include "interchange/clipart/script_reader.h"
#include "script/metafile_walker.h"

namespace tavrix {

/// One edit: a picture that is damaged or given up leaves the drawing as it was.
ScriptReadResult ConvertMFPictToQNL(const METAFILEPICT& picture, const PlaceDrawing& place);

}  // namespace tavrix
