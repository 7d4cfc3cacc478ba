/*
 * Turns the fields of a script line into values and texts into their escaped form and back.
 * Escaping and unescaping share one table, so a text written by one comes back through the other.
 * ScriptFields works from the left: real(), integer() and quoted() pass the separators and take a
 * value off the front of the view, so they have to be called in the order of the fields.
 */
#include "interchange/clipart/script_format.h"

#include <cmath>

#include "platform/numbers.h"

namespace tavrix {
namespace {

struct Escape {
    char character;
    char code;
};

constexpr Escape kEscapes[] = {{'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}, {'"', '"'}, {'\\', '\\'}};

}  // namespace

bool IsScriptSeparator(char character) {
    return character == ' ' || character == '\t' || character == ',';
}

std::string EscapeScriptText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        const auto* escape = std::ranges::find(kEscapes, character, &Escape::character);
        if (escape == std::end(kEscapes)) {
            escaped += character;
        } else {
            escaped += '\\';
            escaped += escape->code;
        }
    }
    return escaped;
}

std::string UnescapeScriptText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    // One pass from the left keeps pairs apart: two backslashes and an n become one backslash and
    // an n, not a line feed.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto* escape = at + 1 < text.size() && text[at] == '\\'
                                 ? std::ranges::find(kEscapes, text[at + 1], &Escape::code)
                                 : std::end(kEscapes);
        if (escape == std::end(kEscapes)) {
            plain += text[at];
        } else {
            plain += escape->character;
            ++at;
        }
    }
    return plain;
}

void ScriptFields::skipSeparators() {
    while (!rest_.empty() && IsScriptSeparator(rest_.front()))
        rest_.remove_prefix(1);
}

std::optional<double> ScriptFields::real() {
    skipSeparators();
    return TakeNumber<double>(rest_);
}

std::optional<long> ScriptFields::integer() {
    skipSeparators();
    // The copy leaves the number in place when it is refused. 2.9 gives 2 and -2.9 gives -2.
    std::string_view probe = rest_;
    const std::optional<double> value = TakeNumber<double>(probe);
    // A count or code written as a real, such as "1.000000", is taken by its whole part.
    if (!value || std::abs(*value) > 1e9)
        return std::nullopt;
    rest_ = probe;
    return static_cast<long>(*value);
}

std::optional<std::string> ScriptFields::quoted() {
    skipSeparators();
    if (!rest_.starts_with('"'))
        return std::nullopt;
    for (std::size_t at = 1; at < rest_.size(); ++at) {
        // The byte after a backslash is stepped over, so an escaped quote does not end the text.
        if (rest_[at] == '\\') {
            ++at;
        } else if (rest_[at] == '"') {
            std::string text(rest_.substr(1, at - 1));
            rest_.remove_prefix(at + 1);
            return text;
        }
    }
    return std::nullopt;
}

std::string_view ScriptFields::rest() {
    skipSeparators();
    return rest_;
}

}  // namespace tavrix
