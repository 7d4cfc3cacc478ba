/*
 * Converts between Windows-1252 and UTF-8 with code points as the step between, and holds the line
 * and ASCII helpers on which file parsing rests. One table serves both directions: by index from
 * byte to character, by search from character to byte. Qt does the UTF-8 part.
 */
#include "platform/text_codec.h"

#include <algorithm>
#include <array>

#include <QString>

namespace tavrix {
namespace {

// Only bytes 0x80 to 0x9F differ from Latin-1. The five unassigned ones stand for themselves, so that
// every byte survives a round trip.
constexpr unsigned kFirstSpecialByte = 0x80;
constexpr std::array<char32_t, 32> kSpecialCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char LowercaseLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

char32_t CodePointOf1252(unsigned char byte) {
    // Bytes below 0x80 wrap round to a huge index, so one comparison turns away both them and the
    // bytes above 0x9F. Byte 0x93 gives index 19, which is 0x201C.
    const unsigned index = byte - kFirstSpecialByte;
    return index < kSpecialCharacters.size() ? kSpecialCharacters[index] : byte;
}

std::optional<unsigned char> Byte1252Of(char32_t codePoint) {
    // 0xE9 stands for itself and passes. 0x80 does not, since that byte means 0x20AC; it is not in
    // the table either, and so yields nothing.
    if (codePoint <= 0xFF && CodePointOf1252(static_cast<unsigned char>(codePoint)) == codePoint)
        return static_cast<unsigned char>(codePoint);
    const auto special = std::ranges::find(kSpecialCharacters, codePoint);
    if (special == kSpecialCharacters.end())
        return std::nullopt;
    return static_cast<unsigned char>(kFirstSpecialByte + (special - kSpecialCharacters.begin()));
}

std::string Utf8From1252(std::string_view bytes) {
    std::u32string codePoints;
    for (const char byte : bytes)
        codePoints += CodePointOf1252(static_cast<unsigned char>(byte));
    return EncodeUtf8(codePoints);
}

std::string Utf8To1252(std::string_view text) {
    std::string bytes;
    for (const char32_t codePoint : DecodeUtf8(text))
        bytes += static_cast<char>(Byte1252Of(codePoint).value_or('?'));
    return bytes;
}

std::u32string DecodeUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text)).toStdU32String();
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    return QString::fromUcs4(codePoints.data(), std::ssize(codePoints)).toStdString();
}

std::optional<std::string> ReadTextLine(std::istream& stream) {
    constexpr int kEnd = std::char_traits<char>::eof();
    std::streambuf& buffer = *stream.rdbuf();
    // Peeking first tells the end from an empty line: "a\n" gives "a" and then nothing, not one
    // more empty line.
    if (!stream || buffer.sgetc() == kEnd)
        return std::nullopt;

    std::string line;
    int c = buffer.sbumpc();
    for (; c != kEnd && c != '\r' && c != '\n'; c = buffer.sbumpc())
        line += static_cast<char>(c);
    // A lone CR ends a line too, so the next character is consumed only if it is LF.
    if (c == '\r' && buffer.sgetc() == '\n')
        buffer.sbumpc();
    return line;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Without this, `substr` would throw for text that is all blanks.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Lowercase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowercaseLetter);
    return result;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowercaseLetter, LowercaseLetter);
}

}  // namespace tavrix
