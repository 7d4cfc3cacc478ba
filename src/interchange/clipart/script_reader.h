// Reads a text drawing script into the open drawing, at a place that the user picks for its box. A read is
// one edit: one that fails or is given up leaves the drawing as it was. Nothing is selected afterwards.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "interchange/import_run.h"
#include "platform/bytes.h"
#include "tavcore/box.h"

namespace tavrix {

struct ScriptReadResult {
    enum class Outcome { Read, GivenUp, Refused };
    Outcome outcome = Outcome::Refused;
    /// For a refusal: what is wrong, and on which line of the body (0 for the header).
    std::string reason;
    int line = 0;

    bool read() const { return outcome == Outcome::Read; }
};

/// The whole file, from its outer header or its first header line to its trailer.
ScriptReadResult ReadQuennel(ByteView file, const PlaceDrawing& place);
/// From the stream's position to its end.
ScriptReadResult ReadQuennel(std::istream& stream, const PlaceDrawing& place);

/// Reads with the pointer placing the box, and shows a refusal to the user; a merge of file type 5.
bool MergeQuennel(std::istream& stream);

/// The user's message for a refusal.
std::string DescribeRefusal(const ScriptReadResult& result);

}  // namespace tavrix
