/*
 * Holds the steps that reading PostScript artwork begins with: finding out how the file starts,
 * taking the bounding box and creator from comment lines, and placing the drawing before its body
 * is read. The stream functions share one read position, so their order matters. TextToReal() and
 * HexDigitValue() report no error but give 0.
 */
#include "interchange/eps/eps_header.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr std::array<unsigned char, 4> kDosEpsMagic{0xC5, 0xD0, 0xD3, 0xC6};
constexpr std::string_view kBoundingBox = "%%BoundingBox:";
constexpr std::string_view kCreator = "%%Creator:";

}  // namespace

bool HasDosEpsHeader(std::istream& file) {
    std::array<char, 4> first{};
    file.clear();
    file.seekg(0);
    file.read(first.data(), first.size());
    const bool binary = file.gcount() == 4 && std::equal(first.begin(), first.end(), kDosEpsMagic.begin(),
                                                         [](char a, unsigned char b) {
                                                             // Where char is signed, 0xC5 would arrive as -59 and
                                                             // never match.
                                                             return static_cast<unsigned char>(a) == b;
                                                         });
    // A file of fewer than four bytes has set the end and failure flags, which would make the seek
    // back to the start fail.
    file.clear();
    file.seekg(0);
    return binary;
}

StartSearch FindPostScriptStart(std::istream& file, std::optional<int> limit) {
    // A '%' decides with the character after it, which is used up whatever it is; every character read
    // but a '%' counts towards the limit, the one after a '%' too.
    int counted = 0;
    // After "%%" a '!' does not count, since the second '%' is the character used up, but "%%%!"
    // is found. On success the stream stands just after the '!'.
    for (bool afterPercent = false;;) {
        const int c = file.get();
        if (c == std::char_traits<char>::eof())
            return StartSearch::EndOfFile;
        if (afterPercent && c == '!')
            return StartSearch::Found;
        afterPercent = !afterPercent && c == '%';
        if (c != '%' && limit && ++counted > *limit)
            return StartSearch::NotPostScript;
    }
}

bool IsBoundingBoxLine(std::string_view line) {
    return line.starts_with(kBoundingBox);
}

std::optional<Box> BoundingBoxOf(std::string_view line) {
    if (!IsBoundingBoxLine(line))
        return std::nullopt;
    std::string_view rest = line.substr(kBoundingBox.size());
    std::array<double, 4> sides{};
    for (double& side : sides) {
        // Fewer than four numbers, as in a line that says (atend), give no box.
        const std::optional<double> value = TakeNumber<double>(rest);
        if (!value)
            return std::nullopt;
        side = *value;
    }
    return Box::spanning({sides[0], sides[1]}, {sides[2], sides[3]});
}

// `maker` has to be in lower case already, as only the line's text is lowered.
bool NamesOtherCreator(std::string_view line, std::string_view maker, std::size_t compared) {
    if (!line.starts_with(kCreator))
        return false;
    const std::string creator = Lowercase(Trimmed(line.substr(kCreator.size())));
    return std::string_view(creator).substr(0, compared) != maker.substr(0, compared);
}

ImportResult ImportEpsBody(const EpsHeader& header, const PlaceDrawing& place,
                           const std::function<ImportResult(const EpsPlacement&)>& readBody) {
    if (const auto* result = std::get_if<ImportResult>(&header))
        return *result;
    const Box& points = std::get<Box>(header);
    const Box inches{points.left / kPointsPerInch, points.bottom / kPointsPerInch,
                     points.right / kPointsPerInch, points.top / kPointsPerInch};
    const std::optional<Point> offset = place(inches);
    // Cancelling here comes before any of the body is read.
    if (!offset)
        return ImportResult::Cancelled;
    const BusyIndicator busy(LoadMessageText(Text::Loading));
    return readBody(EpsPlacement{*offset});
}

void SeekTo(std::istream& file, std::streampos position) {
    file.clear();
    file.seekg(position);
}

// When true, the stream stands just after the line that begins with `end`; false means that the
// file ran out first.
bool SkipThrough(std::istream& file, std::string_view end) {
    std::optional<std::string> line;
    while ((line = ReadTextLine(file)) && !line->starts_with(end))
        BusyIndicator::step();
    return line.has_value();
}

std::streampos PositionAfterLine(std::istream& file) {
    if (!file.eof())
        return file.tellg();
    // tellg() gives no position while the end flag is set, so the flag is taken off and then put
    // back for callers that test it.
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streampos end = file.tellg();
    file.setstate(std::ios::eofbit);
    return end;
}

double TextToReal(std::string_view text) {
    // from_chars accepts no leading plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text after the number is ignored, so "12pt" gives 12, while "1e999" and "inf" give 0.
    return error == std::errc{} && std::isfinite(value) ? value : 0;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // The digit '0' gives the same, so a caller has to tell other characters apart itself.
    return 0;
}

}  // namespace tavrix
