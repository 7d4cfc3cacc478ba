/*
 * Hands out the byte block that a command's parameters occupy inside a fixed area, and moves text
 * between such a block and the caller. The command's row supplies offset and size, and a field is
 * bounds-checked before its bytes are used.
 */
#include "tavcore/params.h"

#include <stdexcept>

#include "platform/text_codec.h"

namespace tavrix {

CommandParamArea& ParamArea() {
    static CommandParamArea area{};
    return area;
}

CommandParamArea& DefaultParamArea() {
    static CommandParamArea area{};
    return area;
}

std::span<std::uint8_t> GetCommandParams(CommandParamArea& area, CommandId command) {
    const CommandRowRecord* row = FindCommandRow(command);
    // A command that is unknown and one whose row has size zero fail alike.
    if (!row || row->paramSize == 0)
        throw std::logic_error("command " + std::to_string(static_cast<int>(command)) +
                               " has no parameter block");
    return std::span(area).subspan(row->paramOffset, row->paramSize);
}

void ParamFields::text(std::size_t offset, std::size_t width, std::string& value) {
    const std::span<std::uint8_t> bytes = field(offset, width);
    if (direction_ == Direction::Store)
        std::ranges::copy(ByteWriter().text(Utf8To1252(value), width).data(), bytes.begin());
    else
        value = Utf8From1252(ByteReader(bytes).text(width));
}

std::span<std::uint8_t> ParamFields::field(std::size_t offset, std::size_t width) const {
    // In a block of 8 bytes, offset 4 with width 4 passes; width 5 throws.
    if (offset + width > block_.size())
        throw std::logic_error("a parameter lies outside its command's block");
    return block_.subspan(offset, width);
}

}  // namespace tavrix
