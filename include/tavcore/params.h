// Commands keep their parameters in blocks of the parameter area, which is saved with the drawing.
// A block is worked with as a plain struct that names its command, has its defaults as initialisers, and
// says once where its fields lie. The first four bytes of a block are not the command's.
//
//     struct ConnectParams {
//         static constexpr CommandId kCommand = CommandId::ConnectPaths;
//         double tolerance = 0.01;
//         void describe(ParamFields& fields) { fields.f64(4, tolerance); }
//     };
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "platform/bytes.h"
#include "tavcore/command_table.h"

namespace tavrix {

using CommandParamArea = std::array<std::uint8_t, kParamAreaSize>;

/// The open drawing's area.
CommandParamArea& ParamArea();
/// What a new drawing's area starts as. It is kept in the configuration file.
CommandParamArea& DefaultParamArea();

/// Carries fields between a struct and its block, one way or the other. A field may be of any number,
/// `bool` or enum type, and is checked by whoever uses it; a real that is not finite keeps its default.
class ParamFields {
public:
    enum class Direction { Load, Store };

    ParamFields(std::span<std::uint8_t> block, Direction direction) : block_(block), direction_(direction) {}

    void u8(std::size_t offset, auto& value) { carry<std::uint8_t>(offset, value); }
    void i16(std::size_t offset, auto& value) { carry<std::int16_t>(offset, value); }
    void u16(std::size_t offset, auto& value) { carry<std::uint16_t>(offset, value); }
    void i32(std::size_t offset, auto& value) { carry<std::int32_t>(offset, value); }
    void f32(std::size_t offset, auto& value) { carry<float>(offset, value); }
    void f64(std::size_t offset, auto& value) { carry<double>(offset, value); }
    /// Windows-1252 in `width` bytes, the closing NUL included.
    void text(std::size_t offset, std::size_t width, std::string& value);

private:
    std::span<std::uint8_t> field(std::size_t offset, std::size_t width) const;

    template <class Stored, class Value>
    void carry(std::size_t offset, Value& value) {
        const std::span<std::uint8_t> bytes = field(offset, sizeof(Stored));
        if (direction_ == Direction::Store)
            std::ranges::copy(Pack(static_cast<Stored>(value)), bytes.begin());
        else if (const Stored stored = Unpack<Stored>(bytes); std::isfinite(stored))
            value = static_cast<Value>(stored);
    }

    std::span<std::uint8_t> block_;
    Direction direction_;
};

std::span<std::uint8_t> GetCommandParams(CommandParamArea& area, CommandId command);

/// A block that is all zeros has never been stored, and gives the defaults.
template <class Params>
Params LoadParams(CommandId command = Params::kCommand, CommandParamArea& area = ParamArea()) {
    Params params;
    const std::span<std::uint8_t> block = GetCommandParams(area, command);
    if (std::ranges::any_of(block, [](std::uint8_t byte) { return byte != 0; })) {
        ParamFields fields(block, ParamFields::Direction::Load);
        params.describe(fields);
    }
    return params;
}

template <class Params>
void StoreParams(Params params, CommandId command = Params::kCommand, CommandParamArea& area = ParamArea()) {
    ParamFields fields(GetCommandParams(area, command), ParamFields::Direction::Store);
    fields.i32(0, command);
    params.describe(fields);
}

/// Lets `edit`, usually a dialog, change a command's parameters, and stores them if it answers true.
template <class Params>
bool EditParams(auto edit, CommandId command = Params::kCommand) {
    Params params = LoadParams<Params>(command);
    if (!edit(params))
        return false;
    StoreParams(params, command);
    return true;
}

}  // namespace tavrix
