// The text drawing script: six plain header lines, a body of keyword and data lines whose bytes are
// scrambled, and a plain trailer. Lengths are inches, angles degrees, text bytes Windows-1252, and numbers
// are written and read with a decimal point whatever the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

/// The longest body line that a reader takes, without its CR LF.
inline constexpr std::size_t kMaxScriptLineLength = 1023;

inline constexpr std::string_view kScriptLineEnd = "\r\n";
/// The trailer, whose 14 bytes end every script; a reader takes the body to stop before them.
inline constexpr std::string_view kScriptTrailer = "END-DOCUMENT\r\n";

/// The header lines, up to the date. A reader checks only that each begins with its keyword.
inline constexpr std::string_view kScriptHeaderStart =
    "VERSION 1.00\r\nFORMAT \"QXTA-1\"\r\nMEDIA 11.000000 8.500000\r\nCREATOR \"Tavrix\"\r\n";

/// A STRING text with CR, LF, TAB, the double quote and the backslash as two-character escapes.
std::string EscapeScriptText(std::string_view text);
/// The reverse. A backslash before any other character stays, with that character.
std::string UnescapeScriptText(std::string_view text);

/// Splits the fields of a keyword or data line. Numbers are separated by any mix of blanks, tabs and commas;
/// a quoted text runs to the first double quote that no backslash escapes, and is taken as it stands.
class ScriptFields {
public:
    explicit ScriptFields(std::string_view text) : rest_(text) {}

    std::optional<double> real();
    std::optional<long> integer();
    /// The text between the quotes, escapes and all.
    std::optional<std::string> quoted();
    /// What is left, without separators before it.
    std::string_view rest();

private:
    void skipSeparators();

    std::string_view rest_;
};

/// The separators that may stand between values, and before the first.
bool IsScriptSeparator(char character);

}  // namespace tavrix
