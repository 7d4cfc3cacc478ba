// Numbers as text in files: always with a decimal point, whatever the user's locale.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

/// Takes a number off the front of `text`, after any blanks. With no finite number there, `text` stays.
template <class Number>
std::optional<Number> TakeNumber(std::string_view& text) {
    std::string_view rest = text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
    if (rest.starts_with('+') && !rest.starts_with("+-"))
        rest.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    text = rest.substr(static_cast<std::size_t>(end - rest.data()));
    return value;
}

/// The number that `text` starts with; what follows it is ignored.
template <class Number>
std::optional<Number> LeadingNumber(std::string_view text) {
    return TakeNumber<Number>(text);
}

/// The number that `text` is, with nothing but blanks around it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const std::optional<Number> value = TakeNumber<Number>(text);
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos ? value : std::nullopt;
}

/// `value` with a fixed number of decimals, like "%.6f".
inline std::string FormatReal(double value, int decimals = 6) {
    std::array<char, 400> digits;  // The largest double has 309 digits before the point.
    return {digits.data(),
            std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals).ptr};
}

}  // namespace tavrix
