/*
 * Takes numbers, words and string literals out of a line by moving the caller's position past what
 * was read. The position moves over the whole token even where the kept text is cut at its limit,
 * so the next token starts at the right place. String bytes pass through Keep, which drops what
 * exceeds the limit.
 */
#include "interchange/eps/postscript_tokens.h"

#include "interchange/eps/eps_header.h"

namespace tavrix {
namespace {

constexpr bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

constexpr bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

constexpr int kLargestByte = 255;

void Keep(std::string& text, char c) {
    if (text.size() < kMaxStringLength)
        text += c;
}

/// True when lower-case hexadecimal digits and then ">" follow `at`.
bool IsHexString(std::string_view line, std::size_t at) {
    // At least one digit is required, so "<>" stays ordinary text.
    std::size_t end = at;
    while (end < line.size() && IsLowerHexDigit(line[end]))
        ++end;
    return end > at && end < line.size() && line[end] == '>';
}

/// The pairs after a "<" at `at - 1`, up to and through ">"; a lone last digit is a high nibble.
void TakeHexPairs(std::string_view line, std::size_t& at, std::string& text) {
    // -1 means that no first digit is waiting. For "<4a6>" the pair gives 0x4a, and the lone 6
    // becomes 0x60.
    int high = -1;
    // A ")" also ends the pairs and is left in place, so that the literal's own loop ends there.
    for (; at < line.size() && line[at] != '>' && line[at] != ')'; ++at) {
        const int digit = HexDigitValue(line[at]);
        if (high < 0) {
            high = digit;
        } else {
            Keep(text, static_cast<char>(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0)
        Keep(text, static_cast<char>(high << 4));
    if (at < line.size() && line[at] == '>')
        ++at;
}

}  // namespace

double TakeNumberRun(std::string_view line, std::size_t& at) {
    const std::size_t start = at;
    while (at < line.size() && IsNumberCharacter(line[at]))
        ++at;
    // The run is taken whole: "1-2" is one run, whose value is 1.
    return TextToReal(line.substr(start, std::min(at - start, kMaxTokenLength)));
}

std::string TakeWord(std::string_view line, std::size_t& at, std::string_view stops) {
    const std::size_t start = at;
    while (at < line.size() && stops.find(line[at]) == std::string_view::npos)
        ++at;
    return std::string(line.substr(start, std::min(at - start, kMaxTokenLength)));
}

std::string TakeStringLiteral(std::string_view line, std::size_t& at, StringRules rules) {
    std::string text;
    while (at < line.size() && line[at] != ')') {
        const char c = line[at++];
        // A backslash that ends the line has nothing to escape and is kept as text.
        if (c == '\\' && at < line.size()) {
            if (IsOctalDigit(line[at])) {
                int code = 0;
                for (int digits = 0; digits < 3 && at < line.size() && IsOctalDigit(line[at]); ++digits) {
                    // "\101" gives 65. In "\400" the first two digits give 32 and the third would
                    // make 256, so the last 0 stays as ordinary text.
                    const int next = code * 8 + (line[at] - '0');
                    if (next > kLargestByte)
                        break;
                    code = next;
                    ++at;
                }
                Keep(text, static_cast<char>(code));
                continue;
            }
            const char escaped = line[at++];
            if (rules.controlEscapes && escaped == 'n')
                Keep(text, '\n');
            else if (rules.controlEscapes && escaped == 'r')
                Keep(text, '\r');
            else if (rules.controlEscapes && escaped == 't')
                Keep(text, '\t');
            else
                Keep(text, escaped);
        } else if (c == '<' &&
                   (rules.hex == StringRules::Hex::Always ||
                    (rules.hex == StringRules::Hex::WhenLowerCaseDigits && IsHexString(line, at)))) {
            TakeHexPairs(line, at, text);
        } else {
            Keep(text, c);
        }
    }
    if (at < line.size())
        ++at;
    return text;
}

}  // namespace tavrix
