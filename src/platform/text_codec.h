// Text in memory is UTF-8; text in files is Windows-1252, with CR, LF or CR LF between lines.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

char32_t CodePointOf1252(unsigned char byte);
std::optional<unsigned char> Byte1252Of(char32_t codePoint);

std::string Utf8From1252(std::string_view bytes);
/// A character that the code page lacks becomes '?'.
std::string Utf8To1252(std::string_view text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

/// The next line without its line end, or nothing at the end of the stream. An empty line is a line.
/// It consumes exactly one CR, LF or CR LF.
std::optional<std::string> ReadTextLine(std::istream& stream);

/// These three know only ASCII letters and blanks, whatever the locale.
std::string_view Trimmed(std::string_view text);
std::string Lowercase(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tavrix
