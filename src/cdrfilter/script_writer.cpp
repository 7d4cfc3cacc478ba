/*
 * Turns the parser's records into the lines of a drawing script, written through the output layer.
 * The lines around the document are plain, while the body goes through line(), which scrambles
 * every byte. CMFCallBackBeginExport resets the state and opens the output; CMFCallBackEndExport
 * or abandon() closes it. In between, the open path, the open subpath and the group depth decide
 * which containers must be ended before a shape, and whether a colour may be written. Coordinates
 * are divided by the mapping in force when their record arrives.
 */
#include "cdrfilter/script_writer.h"

#include <array>
#include <charconv>
#include <ctime>
#include <string>

#include "cdrfilter/messages.h"
#include "cdrfilter/output.h"
#include "script/body_scramble.h"

namespace tavrix::cdr {

namespace {

constexpr int kLayerKind = 4;
// The container kind for a whole path and also for a group; kPath is the kind for each subpath
// inside.
constexpr int kCompoundPath = 3;
constexpr int kPath = 1;
constexpr double kTenthsPerDegree = 10.0;
// Holds until a mapping record comes, so a header box that precedes it is scaled by this value.
constexpr double kDefaultUnitsPerInch = 1000.0;

// std::to_chars ignores the locale, so the decimal sign is a point on every host. A result too
// long for the array becomes "0".
std::string Fixed(double value, int decimals) {
    std::array<char, 64> text;
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

/// A name as it may stand inside one comment line.
std::string OneLine(std::string_view text) {
    // A line break let through here would end the comment early, and the rest of the name would
    // stand as a script line.
    std::string kept;
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\0')
            kept += c;
    return kept;
}

// For the unscrambled lines. Unlike line(), a failure here shows the error box at once.
bool PlainLine(std::string_view text) {
    return EXPPutTextBuffer(text) && EXPPutNewline();
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The month counts from 0 and the year from 1900: tm_mon 0 and tm_year 100 give month 1 and
    // year 2000. Nothing is padded with zeros.
    return std::to_string(local.tm_mon + 1) + '/' + std::to_string(local.tm_mday) + '/' +
           std::to_string(local.tm_year + 1900);
}

}  // namespace

// The line end is scrambled like the text. EXPWriteOneByte shows no message, so a write error met
// here is reported later, when EXPShutdownOutput finds it.
bool ScriptWriter::line(std::string_view text) {
    for (const char c : text)
        if (EXPWriteOneByte(EncryptQnlE1(static_cast<std::uint8_t>(c))) != 1)
            return false;
    return EXPWriteOneByte(EncryptQnlE1('\r')) == 1 && EXPWriteOneByte(EncryptQnlE1('\n')) == 1;
}

// The divisor scales beyond the mapping: at 1000 units to the inch, 3000 gives "3.0000", and with
// divisor 2.0 "1.5000".
std::string ScriptWriter::units(int value, double divisor) const {
    return Fixed(value / (unitsPerInch_ * divisor), 4);
}

// The keyword stands on one line and all its coordinates on the next: {500, 250} at 1000 units to
// the inch gives "0.5000 0.2500".
bool ScriptWriter::point(std::string_view keyword, std::initializer_list<int> coordinates) {
    std::string values;
    for (const int coordinate : coordinates)
        values += (values.empty() ? "" : " ") + units(coordinate);
    return line(keyword) && line(values);
}

bool ScriptWriter::CMFCallBackBeginExport(int outputFd) {
    // State left by an earlier export, even one that broke off inside a path or group, must not
    // reach this one.
    unitsPerInch_ = kDefaultUnitsPerInch;
    colors_.reset();
    pathOpen_ = subpathOpen_ = false;
    groupDepth_ = 0;
    return EXPInitOutput(outputFd) && PlainLine("VERSION 1.00") && PlainLine("FORMAT \"QXTA-1\"") &&
           PlainLine("MEDIA 11.000000 8.500000") && PlainLine("CREATOR \"cdrfilt.DLL\"") &&
           PlainLine("CREATION-DATE " + Quoted(Today())) && PlainLine("BEGIN-DOCUMENT");
}

bool ScriptWriter::CMFCallBackEndExport() {
    // An open container here means that the records stopped before its end, so the closing lines
    // are left out. The descriptor must still be closed.
    if (pathOpen_ || groupDepth_ > 0) {
        ERRStandardErrorMessage(StringId::UnexpectedEnd);
        EXPShutdownOutput();
        return false;
    }
    // SCRIPT-END belongs to the scrambled body and END-DOCUMENT to the plain frame, matching the
    // way each was begun.
    if (!line("SCRIPT-END") || !PlainLine("END-DOCUMENT")) {
        EXPShutdownOutput();
        return false;
    }
    return EXPShutdownOutput();
}

void ScriptWriter::abandon() {
    // Sends what is buffered and closes the descriptor; the error box appears if a write failed,
    // which covers the silent failures of line().
    EXPShutdownOutput();
}

// Each colour gets a layer of the same name, so that useColor can select both by one name.
bool ScriptWriter::defineColor(int index) {
    const CorelColor& color = colors_[index];
    return line("DEF-LAYER " + Quoted(color.name) + ' ' + std::to_string(kLayerKind)) &&
           line("DEF-COLOR " + Quoted(color.name) + ' ' + std::to_string(color.red) + ", " +
                std::to_string(color.green) + ", " + std::to_string(color.blue));
}

// The second and fourth values change places: {0, 8500, 11000, 0} at 1000 units to the inch gives
// "0.0000 0.0000 11.0000 8.5000".
bool ScriptWriter::CMFCallBackHeader(int, std::array<std::int16_t, 4> box) {
    if (!line("SCRIPT-BEGIN " + units(box[0]) + ' ' + units(box[3]) + ' ' + units(box[2]) + ' ' +
              units(box[1])))
        return false;
    for (int i = 0; i < CorelColorTable::kNamedColors; ++i)
        if (!defineColor(i))
            return false;
    return line("LAYER \"Black\"") && line("COLOR \"Black\"");
}

bool ScriptWriter::useColor(const UniformColor& color, bool outline) {
    // The reader takes a colour only outside every container, so one inside a group or a path is dropped.
    if (groupDepth_ > 0 || pathOpen_)
        return true;
    // The lookup must follow the container test: a colour entered in the table but dropped would
    // count as known later and be used without its definition.
    const auto [index, added] = colors_.IsNewColor(color.c, color.m, color.y, color.k);
    if (added && !defineColor(index))
        return false;
    const std::string& name = colors_[index].name;
    const std::string inks = std::to_string(color.c) + ' ' + std::to_string(color.m) + ' ' +
                             std::to_string(color.y) + ' ' + std::to_string(color.k);
    // A colour without a name still gets an empty pair of quotes, which keeps the tint in its
    // place.
    const std::string given = Quoted(OneLine(color.name.value_or(""))) + ' ' + std::to_string(color.tint);
    return line("LAYER " + Quoted(name)) && line("COLOR " + Quoted(name)) &&
           line(outline ? "PATTERN 0" : "PATTERN 1") &&
           line((outline ? ";@uO " : ";@uF ") + inks + ' ' + given) &&
           line(outline ? ";unifrom outline, Cyan Magenta Yellow Black Pantone_name tint"
                        : ";unifrom fill, Cyan Magenta Yellow Black Pantone_name tint");
}

bool ScriptWriter::CMFCallBackUniformFill(const UniformColor& color) {
    return useColor(color, false);
}
bool ScriptWriter::CMFCallBackUniformOutline(const UniformColor& color) {
    return useColor(color, true);
}

bool ScriptWriter::endSubpath() {
    if (!subpathOpen_)
        return true;
    subpathOpen_ = false;
    return line("COMPOUND-END");
}

// The subpath lies inside the path, so its end is written first. With nothing open this writes
// nothing, which lets every shape call it.
bool ScriptWriter::endPath() {
    if (!endSubpath())
        return false;
    if (!pathOpen_)
        return true;
    pathOpen_ = false;
    return line("COMPOUND-END");
}

bool ScriptWriter::CMFCallBackMoveToPoint(int x, int y) {
    if (!endSubpath())
        return false;
    // The first move opens the outer container and later moves reuse it. Two subpaths thus give
    // begin 3, begin 1, end, begin 1, end, and a last end from endPath.
    if (!pathOpen_) {
        if (!line("COMPOUND-BEGIN " + std::to_string(kCompoundPath)))
            return false;
        pathOpen_ = true;
    }
    subpathOpen_ = true;
    // The start is kept for CMFCallBackCurrentPathIsClosed, which compares it with the last node
    // in logical units, before any rounding to four decimals.
    subpathStart_ = current_ = {x, y};
    return line("COMPOUND-BEGIN " + std::to_string(kPath)) && point("MOVETO", {x, y}) &&
           line(";@m ;%moveto, x1, y1");
}

bool ScriptWriter::CMFCallBackLine(int x, int y, bool) {
    // A node needs a path to go into; without a move before it there is none.
    if (subpathOpen_) {
        current_ = {x, y};
        if (!point("LINETO", {x, y}))
            return false;
    }
    return line(";@L or @l ;%lineto, x1, y1");
}

bool ScriptWriter::CMFCallBackCurve(int x1, int y1, int x2, int y2, int x3, int y3, bool) {
    if (subpathOpen_) {
        // Only the end point counts as the current position; the first two pairs are control
        // points.
        current_ = {x3, y3};
        if (!point("CURVETO", {x1, y1, x2, y2, x3, y3}))
            return false;
    }
    return line(";@C or @c ;%bezier curve, x1, y1, x2, y2, x3, y3");
}

bool ScriptWriter::CMFCallBackCurrentPathIsClosed() {
    if (!line(";@cl ;%indicate current subpath is closed."))
        return false;
    // The script has no closing keyword: a closed subpath is one that ends where it began.
    if (!subpathOpen_ || current_ == subpathStart_)
        return true;
    // With a start of {0, 0} and a last node of {100, 0}, a line back to {0, 0} is added. Updating
    // the position keeps a repeated close from adding another. The container stays open until the
    // next move or the path's end.
    current_ = subpathStart_;
    return point("LINETO", {subpathStart_.x, subpathStart_.y});
}

bool ScriptWriter::CMFCallBackPathDone() {
    return endPath() && line(";@p ;%path done");
}

// A path holds only its nodes: a shape that comes while one is open ends it.
bool ScriptWriter::CMFCallBackRectangle(int xCentre, int yCentre, int width, int height, int cornerRadius,
                                        int angle) {
    // Centre and size become two opposite corners. The halves are whole units: a width of 101
    // about 500 runs from 450 to 550.
    const int halfWidth = width / 2, halfHeight = height / 2;
    const std::string radius = units(cornerRadius);
    return endPath() && line("RECTANGLE") &&
           line(units(xCentre - halfWidth) + ' ' + units(yCentre - halfHeight) + ' ' +
                units(xCentre + halfWidth) + ' ' + units(yCentre + halfHeight) + ' ' +
                (cornerRadius != 0 ? "1" : "0") + " 0 0.0 " + Fixed(angle / kTenthsPerDegree, 4) + ' ' +
                radius + ' ' + radius) &&
           line(";@r ;%rounded rect., xCen, yCen, width, height, cornerR, angle");
}

bool ScriptWriter::CMFCallBackEllipse(int xCentre, int yCentre, int width, int height, int, int, int,
                                      int rotation) {
    // The script takes half the width and height, halved here as real numbers: 101 at 1000 units
    // to the inch gives "0.0505". A rotation of 450 tenths becomes "45.0000".
    return endPath() && line("ELLIPSE") &&
           line(units(xCentre) + ' ' + units(yCentre) + ' ' + units(width, 2.0) + ' ' + units(height, 2.0) +
                ' ' + Fixed(rotation / kTenthsPerDegree, 4)) &&
           line(";@e ;%ellipse(arc), xCen, yCen, width, height, sAngle, eAngle, bRadial, rotate");
}

bool ScriptWriter::CMFCallBackBeginGroup() {
    // A group begun inside a path would tangle the two; the path is done by then.
    if (!endPath() || !line("COMPOUND-BEGIN " + std::to_string(kCompoundPath)) || !line(";@u ;begin group"))
        return false;
    // Counted only once the container is written; while the depth is above 0, useColor drops
    // colours and the export cannot end well.
    ++groupDepth_;
    return true;
}

bool ScriptWriter::CMFCallBackEndGroup() {
    if (!endPath())
        return false;
    // An end without a begin leaves just the comment, since a COMPOUND-END would have no container
    // to close.
    if (groupDepth_ == 0)
        return line(";@U ;end group");
    --groupDepth_;
    return line("COMPOUND-END") && line(";@U ;end group");
}

bool ScriptWriter::CMFCallBackMapping(int unitsPerInch) {
    // Every length is divided by it. Such a metafile fails the export, and the host tells the user.
    if (unitsPerInch <= 0)
        return false;
    // Applies to later records only; coordinates already written keep their old scale. At 254
    // units to the inch, 508 becomes "2.0000".
    unitsPerInch_ = unitsPerInch;
    return line(";@mp ;mapping of logical coordinates to physical, " + std::to_string(unitsPerInch) +
                " unit");
}

bool ScriptWriter::CMFCallBackDrawOrder(int fillFirst) {
    return line(";@FO " + std::to_string(fillFirst) + ";fill before outline, 1:TRUE");
}

bool ScriptWriter::CMFCallBackNoFill() {
    return line(";@xF ;no fill, default");
}
bool ScriptWriter::CMFCallBackBitmapFill(const BitmapFillValues&, std::span<const std::uint8_t>) {
    return line(";@mbF ;monochrome bitmap fill");
}
bool ScriptWriter::CMFCallBackNoOutline() {
    return line(";@xO ;no outline, default");
}

// An empty list is a solid line and is noted as nDotDash=0.
bool ScriptWriter::CMFCallBackLineSpec(std::span<const std::int16_t> dashes) {
    return line(";@dt ;%dotting for outline, nDotDash=" + std::to_string(dashes.size()) +
                ", default=0->solid");
}

bool ScriptWriter::CMFCallBackJoin(int) {
    return line(";@lj ;%line join, 0:miter(default),1:round,2:bevel");
}
bool ScriptWriter::CMFCallBackLineCaps(int) {
    return line(";@lc ;%end caps, 0:butt(default),1:round,2:square");
}
bool ScriptWriter::CMFCallBackLineWidths(int) {
    return line(";@wd ;%outline width, in logical unit(default 1)");
}

bool ScriptWriter::CMFCallBackClippingRect(std::array<std::int16_t, 4> rect) {
    std::string text = ";@clp ";
    // These stay in logical units, as they go into a comment and not into a drawing command.
    for (const std::int16_t value : rect)
        text += std::to_string(value) + ' ';
    return line(text + ";%clipping rect, left, top, right, bottom(default:-32768 to 32767)");
}

bool ScriptWriter::CMFCallBackBitmap(int, const BitmapValues&) {
    return line(";@b1/8/24 ;%bitmap");
}
bool ScriptWriter::CMFCallBackFontName(std::string_view, std::array<std::int16_t, 3>) {
    return line(";@f ;%set current font");
}
bool ScriptWriter::CMFCallBackText(const TextValues&, std::string_view) {
    return line(";@t ;%text");
}
bool ScriptWriter::CMFCallBackBoxText(const TextValues&, std::string_view) {
    return line(";@tb ;%text block");
}
bool ScriptWriter::CMFCallBackCharacter(std::array<std::int16_t, 4>, std::uint8_t) {
    return line(";@ch ;%char");
}
// Closes no container: groups end through CMFCallBackEndGroup and paths through endPath.
bool ScriptWriter::CMFCallBackEndBlock() {
    return line(";} ;end block");
}
bool ScriptWriter::CMFCallBackUnknown(int) {
    // Answering false would end the whole export, so a keyword that is not known passes without a
    // trace.
    return true;
}

}  // namespace tavrix::cdr
