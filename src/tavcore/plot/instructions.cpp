#include "tavcore/plot/instructions.h"

namespace tavrix {
namespace {

/// A number beyond the range of any coordinate: a device refuses the instruction that it ends up in.
/// A device that holds no part of an instruction takes the digits for a stray number and passes over them.
constexpr std::string_view kVoidNumber = "999999999999";
/// The same as the highest digits of an encoded number, which make it at least 2^35 whatever digits it
/// had, or as a number of its own.
constexpr std::string_view kVoidEncodedNumber = "~~~~~\xFE";
constexpr std::string_view kVoidSevenBitNumber = "^^^^^^^~";

// The digits of an encoded number, and the ranges of its last digit in either radix.
constexpr unsigned char kEncodedDigitZero = 63;
constexpr unsigned char kSevenBitLastDigitZero = 95;
constexpr unsigned char kSevenBitLastDigitEnd = 127;
constexpr unsigned char kEightBitLastDigitZero = 191;
constexpr unsigned char kEightBitLastDigitEnd = 255;

bool IsLetter(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

char Upper(char letter) {
    return letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool IsDigit(char byte) {
    return (byte >= '0' && byte <= '9') || byte == '.';
}

bool IsSign(char byte) {
    return byte == '+' || byte == '-';
}

constexpr char kEscape = '\x1B';

/// What begins the parameters of device control, or ends them.
bool IsDeviceControlParameter(char byte) {
    return (byte >= '0' && byte <= '9') || byte == ';' || byte == ':';
}

}  // namespace

void InstructionScanner::take(std::string_view bytes) {
    for (const char byte : bytes)
        take(byte);
}

void InstructionScanner::take(char byte) {
    switch (state_) {
    case State::Between:
        if (IsLetter(byte)) {
            first_ = Upper(byte);
            state_ = State::Mnemonic;
        } else if (byte == kEscape) {
            state_ = State::Escape;
        }
        break;
    case State::Mnemonic:
        if (IsLetter(byte)) {
            begin(first_, Upper(byte));
        } else {
            state_ = State::Between;  // A lone letter is nothing to a device.
            take(byte);
        }
        break;
    case State::Escape:
        // Of a printer language, a byte from '!' to '/' begins an escape with parameters; any other ends it.
        state_ = byte == '.'                  ? State::DeviceControl
                 : byte >= '!' && byte <= '/' ? State::PrinterEscape
                                              : State::Between;
        break;
    case State::DeviceControl: state_ = State::DeviceControlCommand; break;
    case State::DeviceControlCommand:
        if (!IsDeviceControlParameter(byte)) {
            state_ = State::Between;
            take(byte);
            break;
        }
        state_ = byte == ':' ? State::Between : State::DeviceControlParameters;
        break;
    case State::DeviceControlParameters:
        if (byte == ':')
            state_ = State::Between;
        break;
    case State::PrinterEscape:
        if (byte >= '@' && byte <= '^')
            state_ = State::Between;
        break;
    case State::Parameters: takeParameter(byte); break;
    case State::Label:
        if (byte == labelTerminator_)
            state_ = State::Between;
        break;
    case State::Quoted:
        // A quote within the string is doubled, which ends it and begins it again.
        if (byte == '"')
            state_ = State::Parameters;
        break;
    case State::Encoded: takeEncoded(static_cast<unsigned char>(byte)); break;
    case State::CharacterParameter:
        if (mnemonic_[0] == 'D')
            labelTerminator_ = byte == ';' ? kDefaultLabelTerminator : byte;
        state_ = byte == ';' ? State::Between : State::Parameters;
        break;
    }
}

void InstructionScanner::begin(char first, char second) {
    mnemonic_[0] = first;
    mnemonic_[1] = second;
    numbers_ = 0;
    inNumber_ = flagNumber_ = sevenBit_ = false;
    isMove_ = first == 'P' && (second == 'A' || second == 'R' || second == 'D' || second == 'U');
    const std::string_view mnemonic(mnemonic_, 2);
    if (mnemonic == "DF" || mnemonic == "IN")
        labelTerminator_ = kDefaultLabelTerminator;
    // Labels, whether drawn, kept for later or shown on the device's display, run to the terminator.
    const bool isLabel = mnemonic == "LB" || mnemonic == "BL" || mnemonic == "WD";
    state_ = isLabel                                ? State::Label
             : mnemonic == "PE"                     ? State::Encoded
             : mnemonic == "DT" || mnemonic == "SM" ? State::CharacterParameter
                                                    : State::Parameters;
}

void InstructionScanner::takeParameter(char byte) {
    if (byte == ';') {
        state_ = State::Between;
    } else if (IsLetter(byte)) {
        first_ = Upper(byte);
        state_ = State::Mnemonic;
    } else if (byte == '"') {
        state_ = State::Quoted;
    } else if (IsDigit(byte)) {
        inNumber_ = true;
    } else {
        // A sign begins a number, and ends one that it follows.
        numbers_ += inNumber_ ? 1 : 0;
        inNumber_ = IsSign(byte);
    }
}

void InstructionScanner::takeEncoded(unsigned char byte) {
    const unsigned char lastDigitZero = sevenBit_ ? kSevenBitLastDigitZero : kEightBitLastDigitZero;
    const unsigned lastDigitEnd = sevenBit_ ? kSevenBitLastDigitEnd : kEightBitLastDigitEnd;
    if (byte == ';') {
        state_ = State::Between;
    } else if (byte >= lastDigitZero && byte <= lastDigitEnd) {
        // The pen number and the fraction's bits are numbers of their own, outside the coordinate pairs.
        numbers_ += flagNumber_ ? 0 : 1;
        inNumber_ = flagNumber_ = false;
    } else if (byte >= kEncodedDigitZero && byte < lastDigitZero) {
        inNumber_ = true;
    } else if (byte == ':' || byte == '>') {
        flagNumber_ = true;
    } else if (byte == '7') {
        sevenBit_ = true;
    }
}

bool InstructionScanner::atBreak(std::optional<char> next) const {
    switch (state_) {
    case State::Between: return true;
    case State::Encoded: return !inNumber_ && !flagNumber_ && numbers_ % 2 == 0;
    case State::DeviceControlCommand: return next && !IsDeviceControlParameter(*next);
    case State::Parameters: {
        // The parameters end before the next byte, or a move's coordinate pair ends before a separator.
        if (!next)
            return false;
        const bool pairEnds = isMove_ && inNumber_ && !IsDigit(*next) && numbers_ % 2 == 1;
        return *next == ';' || IsLetter(*next) || pairEnds;
    }
    default: return false;
    }
}

std::string InstructionScanner::voiding() const {
    switch (state_) {
    case State::Parameters: return std::string(kVoidNumber);
    case State::Encoded:
        // A pair cut short would otherwise be completed with whatever the device takes for its last digit.
        return atBreak() ? std::string() : std::string(sevenBit_ ? kVoidSevenBitNumber : kVoidEncodedNumber);
    case State::Label: return std::string(1, labelTerminator_);
    case State::Quoted: return "\"";
    // Device control is completed into turning the device on, which it is already, or ended at its colon.
    case State::Escape: return ".(";
    case State::DeviceControl: return "(";
    case State::DeviceControlCommand:
    case State::DeviceControlParameters: return ":";
    case State::CharacterParameter:
        return mnemonic_[0] == 'D' ? std::string(1, kDefaultLabelTerminator) : std::string();
    default: return {};
    }
}

std::optional<std::size_t> NextBreak(InstructionScanner scanner, std::string_view bytes) {
    for (std::size_t length = 0;; ++length) {
        const bool more = length < bytes.size();
        if (scanner.atBreak(more ? std::optional(bytes[length]) : std::nullopt))
            return length;
        if (!more)
            return std::nullopt;
        scanner.take(bytes[length]);
    }
}

std::size_t PieceEndingAtBreak(InstructionScanner scanner, std::string_view bytes, std::size_t most) {
    std::size_t piece = 0;
    for (std::size_t length = 1; length <= bytes.size(); ++length) {
        scanner.take(bytes[length - 1]);
        const bool more = length < bytes.size();
        if (!scanner.atBreak(more ? std::optional(bytes[length]) : std::nullopt))
            continue;
        if (length > most)
            return piece > 0 ? piece : length;
        piece = length;
    }
    return piece;
}

}  // namespace tavrix
