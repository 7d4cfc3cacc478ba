// The pieces of a PostScript line that the EPS readers take apart themselves: number runs and string
// literals. String bytes are Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrix {

/// The readers keep no longer token or string than these.
inline constexpr std::size_t kMaxTokenLength = 79;
inline constexpr std::size_t kMaxStringLength = 255;

constexpr bool IsNumberCharacter(char c) {
    return std::string_view(".+-0123456789").find(c) != std::string_view::npos && c != '\0';
}

/// Takes the run of number characters at `at` and gives its value.
double TakeNumberRun(std::string_view line, std::size_t& at);

/// Takes the characters from `at` up to the first of `stops` or the line's end, keeping at most
/// `kMaxTokenLength`.
std::string TakeWord(std::string_view line, std::size_t& at, std::string_view stops);

struct StringRules {
    /// A backslash before n, r or t gives LF, CR or tab rather than the letter.
    bool controlEscapes = true;
    enum class Hex {
        None,
        /// "<" starts hexadecimal pairs only when lower-case digits and ">" follow.
        WhenLowerCaseDigits,
        /// "<" always starts hexadecimal pairs, up to ">".
        Always,
    };
    Hex hex = Hex::None;
};

/// Reads the literal whose "(" lies just before `at`, up to its ")" or the line's end, and leaves `at`
/// after it. Octal escapes stop before a digit that would pass 255; any other escaped character stands
/// for itself, so "\)" does not end the string.
std::string TakeStringLiteral(std::string_view line, std::size_t& at, StringRules rules);

}  // namespace tavrix
