// The filter's output layer: every byte of the script goes through one buffered stream on the descriptor
// that the host gives. A write error sticks, so that once a byte is lost nothing after it is written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrix::cdr {

/// Opens the output on a descriptor open for writing; the layer owns it from then on, even on failure.
/// Shows the opening error box when it cannot be used.
bool EXPInitOutput(int fd);

/// Writes out what is buffered and closes the descriptor; false, with the error box, when that or an
/// earlier write failed. Closing a layer that is not open does nothing and gives true.
bool EXPShutdownOutput();

/// Gives the descriptor up without a word, after another failure has been reported.
void EXPAbandonOutput();

bool EXPPutNewline();
bool EXPPutTextBuffer(std::string_view text);

/// Writes one byte without a message; the number of bytes written.
int EXPWriteOneByte(std::uint8_t byte);

/// Writes the bytes, with the error box when they cannot all be written.
bool EXPWrite(std::span<const std::uint8_t> bytes);

/// The output's position, -1 when it has none.
long EXPTell();
bool EXPSeek(long offset, int origin);
/// Reads one byte of the output back, which needs a descriptor open for reading too; the bytes read.
int EXPReadOneByte(std::uint8_t& byte);

/// Writes " %d" when `leadingBlank` is set, else "%d".
bool EXPPutTextInteger(int value, bool leadingBlank);

/// Writes the value with three decimals, cut rather than rounded.
bool EXPPutTextDouble(double value, bool leadingBlank);

}  // namespace tavrix::cdr
