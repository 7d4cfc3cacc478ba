// Loads a native drawing, of today's format or of the older one, as the document or into it.
#pragma once

#include <istream>

namespace tavrix {

enum class LoadAs {
    /// Into a document that has just been started. An older drawing is left modified, as its file is not
    /// converted.
    Document,
    /// At a place that the user picks.
    Merge,
};

/// False, with the drawing as it was, when the user gave up or has been told what is wrong with the file.
bool LF_LoadBinaryQuennelDrawing(std::istream& file, LoadAs purpose);

/// Goes through the file without touching the drawing, and tells the user if it is not a whole one.
bool CheckNativeDrawing(std::istream& file);

}  // namespace tavrix
