// Rewrites a drawing of format 2.5 as a drawing file of today, with a drawing section alone.
// Groups and colour notes are not carried over, and a run of text ends after 512 characters.
#pragma once

#include <ostream>

#include "legacy/drawing25.h"
#include "tavcore/box.h"

namespace tavrix {

/// `defaultPage` stands in when the drawing names none. False when the stream fails, or when the nodes do not
/// make a drawing: one of an unknown type, a link to nowhere, a list that runs into itself or into another.
bool TWriteOrlendaDrawing25(const Drawing25& drawing, const Box& defaultPage, std::ostream& stream);

}  // namespace tavrix
