// What the three PostScript readers share of an EPS file: where the PostScript starts, its bounding box
// and creator, the placement of the drawing, and moving through its lines. Positions in the file are points;
// the page is in inches, and y runs up in both.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string_view>
#include <variant>

#include "interchange/import_run.h"
#include "tavcore/box.h"

namespace tavrix {

inline constexpr double kPointsPerInch = 72;

/// Where the file's drawing lands on the page.
struct EpsPlacement {
    Point offset{};

    double toInches(double points) const { return points / kPointsPerInch; }
    Point toWorld(Point points) const { return points / kPointsPerInch + offset; }
};

/// A file may hide PostScript behind a binary header with a preview.
bool HasDosEpsHeader(std::istream& file);

enum class StartSearch { Found, NotPostScript, EndOfFile };

/// Reads up to and through the first "%!". With a limit, more than that many characters before it mean
/// that this is no PostScript.
StartSearch FindPostScriptStart(std::istream& file, std::optional<int> limit);

/// The box of a "%%BoundingBox:" line, in points. Nothing when the line is another, or its box is not
/// given there, as in "(atend)".
std::optional<Box> BoundingBoxOf(std::string_view line);
bool IsBoundingBoxLine(std::string_view line);

/// True for a "%%Creator:" line that names another program than `maker`, which is lower case; only the
/// first `compared` characters of it count.
bool NamesOtherCreator(std::string_view line, std::string_view maker, std::size_t compared);

/// What a reader's header step gives: the drawing's box in points, with the file left at its body, or
/// the end of the import.
using EpsHeader = std::variant<Box, ImportResult>;

/// Asks the user where the header's box goes and then reads the body under the busy pointer. The
/// header's own result, or Cancelled when the user gives up, ends it before the body.
ImportResult ImportEpsBody(const EpsHeader& header, const PlaceDrawing& place,
                           const std::function<ImportResult(const EpsPlacement&)>& readBody);

/// Goes back to `position`, also after the end of the file was met.
void SeekTo(std::istream& file, std::streampos position);

/// Reads past a block of lines up to and with the first that starts with `end`, keeping the busy pointer
/// alive. False when the file ends first.
bool SkipThrough(std::istream& file, std::string_view end);

/// Where the file is, also when the last line read had no line end.
std::streampos PositionAfterLine(std::istream& file);

/// The value of a number as PostScript writes it; what follows a valid start is ignored, and no number
/// at all is 0.
double TextToReal(std::string_view text);

/// 0 to 15 for a hexadecimal digit of either case, 0 for any other character.
int HexDigitValue(char c);

}  // namespace tavrix
