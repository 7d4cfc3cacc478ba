// The units in which the user reads and types lengths. Everywhere else a length is in inches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

/// The numbers are stored in files.
enum class Unit : std::int16_t { Inches = 1, Feet, Millimeters, Centimeters, Meters, Points };

struct UnitInfo {
    Unit unit;
    std::string_view name;
    std::string_view symbol;
    double perInch;
    int decimals;  ///< Enough to show what a cutter can tell apart.
};

inline constexpr std::array<UnitInfo, 6> kUnits{{
    {Unit::Inches, "Inches", "in", 1, 4},
    {Unit::Feet, "Feet", "ft", 1 / 12.0, 5},
    {Unit::Millimeters, "Millimeters", "mm", 25.4, 3},
    {Unit::Centimeters, "Centimeters", "cm", 2.54, 4},
    {Unit::Meters, "Meters", "m", 0.0254, 6},
    {Unit::Points, "Points", "pt", 72, 2},
}};

/// A number that is no unit's, as from a damaged file, means inches.
const UnitInfo& InfoOf(Unit unit);

Unit CurrentUnit();
void SetCurrentUnit(Unit unit);

/// `value` rounded to `decimals`, without trailing zeros.
std::string FormatNumber(double value, int decimals);
/// A number as the user types it: with a decimal point, or a comma where that is the custom.
std::optional<double> ParseTypedNumber(std::string_view text);

/// "38.1"
std::string FormatLength(double inches, Unit unit = CurrentUnit());
/// "38.1 mm"
std::string FormatLengthWithUnit(double inches, Unit unit = CurrentUnit());
/// The inches that `text` means. It is in `unit` unless it ends with the symbol of another.
std::optional<double> ParseLength(std::string_view text, Unit unit = CurrentUnit());

}  // namespace tavrix
