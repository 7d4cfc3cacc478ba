// Rewrites a drawing of format 2.5 as a drawing file of today, with a drawing section alone.
// Groups and colour notes are not carried over, and a run of text ends after 512 characters.
#pragma once

#include <ostream>
#include <string>

#include "legacy/drawing25.h"
#include "tavcore/box.h"

namespace tavrix {

struct Conversion25 {
    /// False when the stream fails, or when the nodes do not make a drawing: one of an unknown type, a link
    /// to nowhere, a list that runs into itself or into another.
    bool written = false;
    /// The colour that stands in for a layer's colour that the drawing does not define; empty when none had
    /// to.
    std::string standInColor;
};

/// `defaultPage` stands in when the drawing names none.
Conversion25 TWriteOrlendaDrawing25(const Drawing25& drawing, const Box& defaultPage, std::ostream& stream);

}  // namespace tavrix
