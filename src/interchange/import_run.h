// What every file importer shares: how it learns where the drawing goes, and how it ends.
// Positions are inches on the page; the readers themselves never wait for the pointer.
#pragma once

#include <functional>
#include <optional>

#include "tavcore/box.h"

namespace tavrix {

/// Asked once with the box that the file gives its drawing: the offset to add to every position, or
/// nothing when the user gives up.
using PlaceDrawing = std::function<std::optional<Point>(const Box& box)>;

/// Puts the drawing where the file has it.
inline std::optional<Point> AtOwnPlace(const Box&) {
    return Point{};
}

enum class ImportResult {
    Read,
    /// The user gave up, or said the file was not to be read; nothing was made.
    Cancelled,
    /// The reader has told the user why it stopped.
    Reported,
    /// The file ends before its drawing does, or is not the kind of file it claims to be; the objects
    /// read until then stay.
    Incomplete,
};

}  // namespace tavrix
