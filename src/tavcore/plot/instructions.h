// Where the instructions of HP-GL and HP-GL/2 begin and end in a stream of plot data, whoever wrote it.
// A device may be left at a break: between instructions, or after a whole coordinate pair of a move, whose
// instruction then ends as a shorter one that takes the knife nowhere but along its path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

class InstructionScanner {
public:
    /// Follows `bytes`, which come after those followed before.
    void take(std::string_view bytes);
    void take(char byte);

    /// Whether a device that has been sent what this has followed is at a break. Where the instruction may
    /// or may not end here, as a number may have more digits, `next` tells.
    bool atBreak(std::optional<char> next = std::nullopt) const;

    /// What makes a device that has been sent what this has followed refuse the part of an instruction that
    /// it holds, or end a label, rather than complete it with whatever comes next. It may be empty.
    std::string voiding() const;

private:
    enum class State : std::uint8_t {
        Between,
        Mnemonic,
        Parameters,
        Label,
        /// Within a quoted string parameter, which ends only at its closing quote.
        Quoted,
        Encoded,
        /// The next byte is a parameter of its own: the label terminator or the symbol.
        CharacterParameter,
        // An escape: device control, which runs to its colon where it has parameters, or one of a printer
        // language, which runs to its final capital.
        Escape,
        DeviceControl,
        DeviceControlCommand,
        DeviceControlParameters,
        PrinterEscape,
    };

    void begin(char first, char second);
    void takeParameter(char byte);
    void takeEncoded(unsigned char byte);

    State state_ = State::Between;
    char first_ = 0;
    char mnemonic_[2] = {};
    /// Moves can be broken off after any of their coordinate pairs.
    bool isMove_ = false;
    bool inNumber_ = false;
    /// Parameters that have ended, of this instruction.
    std::size_t numbers_ = 0;
    char labelTerminator_ = kDefaultLabelTerminator;

    // Encoded polylines: a flag that takes a number of its own, and the radix of the numbers.
    bool flagNumber_ = false;
    bool sevenBit_ = false;

    static constexpr char kDefaultLabelTerminator = '\x03';
};

/// The length of the first stretch of `bytes`, which follow what `scanner` has followed, after which the
/// device is at a break; none when `bytes` end before one, or when they are needed to tell.
std::optional<std::size_t> NextBreak(InstructionScanner scanner, std::string_view bytes);

/// The longest stretch of at most `most` of `bytes` after which the device is at a break, or else the
/// shortest that is longer; all of them when there is no break in them at all.
std::size_t PieceEndingAtBreak(InstructionScanner scanner, std::string_view bytes, std::size_t most);

}  // namespace tavrix
