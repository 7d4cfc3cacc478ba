/*
 * Converts between lengths in inches and the text that users read and type. Formatting multiplies
 * by the unit's perInch and trims the digits, while parsing divides by it again. Both find their
 * unit through InfoOf, which answers an unknown unit with the first entry of kUnits, so callers
 * always get a usable one.
 */
#include "tavcore/units.h"

#include <algorithm>

#include <QLocale>

#include "platform/numbers.h"
#include "platform/text_codec.h"

namespace tavrix {
namespace {

Unit currentUnit = Unit::Inches;

}  // namespace

const UnitInfo& InfoOf(Unit unit) {
    const auto found = std::ranges::find(kUnits, unit, &UnitInfo::unit);
    return found != kUnits.end() ? *found : kUnits.front();
}

Unit CurrentUnit() {
    return currentUnit;
}

void SetCurrentUnit(Unit unit) {
    currentUnit = InfoOf(unit).unit;
}

std::string FormatNumber(double value, int decimals) {
    std::string text = FormatReal(value, decimals);
    if (text.find('.') != std::string::npos) {
        // "2.500" becomes "2.5", and "3.000" becomes "3." and then "3". The test for a point above
        // keeps "100" from losing its zeros.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value can round to zero and keep its sign.
    return text == "-0" ? "0" : text;
}

std::optional<double> ParseTypedNumber(std::string_view text) {
    // Where the comma groups thousands, "1,200" is refused rather than taken for 1.2.
    std::string digits(text);
    if (QLocale().decimalPoint() == u',')
        std::ranges::replace(digits, ',', '.');
    return ParseNumber<double>(digits);
}

std::string FormatLength(double inches, Unit unit) {
    const UnitInfo& info = InfoOf(unit);
    return FormatNumber(inches * info.perInch, info.decimals);
}

std::string FormatLengthWithUnit(double inches, Unit unit) {
    return FormatLength(inches, unit).append(" ").append(InfoOf(unit).symbol);
}

std::optional<double> ParseLength(std::string_view text, Unit unit) {
    const std::string typed = Lowercase(Trimmed(text));
    // Splits off trailing letters as a unit: "12MM" is lowered to "12mm" and divided after
    // position 2. Text made up of letters alone gives npos, which wraps to 0 and leaves the number
    // empty.
    const std::size_t numberEnd = typed.find_last_not_of("abcdefghijklmnopqrstuvwxyz") + 1;
    if (const std::string symbol = typed.substr(numberEnd); !symbol.empty()) {
        // The typed text is in lower case by now, so only symbols that kUnits spells in lower case
        // can match. A symbol that matches overrides the unit passed in.
        const auto named = std::ranges::find(kUnits, symbol, &UnitInfo::symbol);
        if (named == kUnits.end())
            return std::nullopt;
        unit = named->unit;
    }
    const std::optional<double> number = ParseTypedNumber(typed.substr(0, numberEnd));
    if (!number)
        return std::nullopt;
    const double inches = *number / InfoOf(unit).perInch;
    return std::isfinite(inches) ? std::optional(inches) : std::nullopt;
}

}  // namespace tavrix
