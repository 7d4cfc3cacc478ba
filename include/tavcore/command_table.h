// The command table: how the tool loop treats each command, and where its parameters lie in the parameter
// area. That area is saved with the drawing, so offsets and sizes are a file format and never change.
#pragma once

#include <cstddef>
#include <span>

#include "tavcore/command_id.h"

namespace tavrix {

inline constexpr std::size_t kParamAreaSize = 4186;

struct CommandRowRecord {
    CommandId id;
    /// Without this the tool loop clears the selection before the handler runs.
    bool keepView = false;
    /// A command that ends as done runs again.
    bool repeat = false;
    /// The options dialog always runs first.
    bool hasOptions = false;
    std::size_t paramOffset = 0;
    std::size_t paramSize = 0;
};

std::span<const CommandRowRecord> GetCommandTable();

/// Null for an id without a row.
const CommandRowRecord* FindCommandRow(CommandId id);

}  // namespace tavrix
