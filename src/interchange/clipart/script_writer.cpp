/*
 * Builds the whole script body in memory, from the drawing or from the selection, and sends it to
 * a stream between a plain header and a trailer. When the box is flat, the selection is empty or
 * the emitter fails, there is no body and nothing is written. DrawingPrepareState issues the
 * commands, QnlEmitter passes them on, and ScriptLineWriter gathers their text. The path overloads
 * run the stream overloads into a string and then replace the file.
 */
#include "interchange/clipart/script_writer.h"

#include <chrono>
#include <sstream>

#include "interchange/clipart/script_format.h"
#include "interchange/clipart/script_lines.h"
#include "interchange/native/prepare_state.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "script/body_scramble.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/outer_header.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

/// The extent of all that is written: the visible layers of both modes, the marks and the guides.
Box WrittenBox() {
    Box box = GetDrawingBox(EntityHandle::DrawLayers);
    box.add(GetDrawingBox(EntityHandle::PanelLayers));
    for (EntityHandle list : {EntityHandle::RegMarks, EntityHandle::Guides})
        if (!MembersOf(list).empty())
            box.add(GetObjBox(list));
    return box;
}

// A box from (1, 2) to (4, 2) is 3 wide and 0 high, so it is flat.
bool IsFlat(const Box& box) {
    return box.empty() || IsNearlyEqual(box.width(), 0) || IsNearlyEqual(box.height(), 0);
}

void BeginScript(ScriptLineWriter& lines, const Box& box) {
    lines.line("SCRIPT-BEGIN " + FormatReal(box.left) + ", " + FormatReal(box.bottom) + ", " +
               FormatReal(box.right) + ", " + FormatReal(box.top));
}

std::optional<std::string> WholeDrawingBody() {
    const Box box = WrittenBox();
    if (IsFlat(box))
        return std::nullopt;

    ScriptLineWriter lines;
    BeginScript(lines, box);
    // The lambda holds lines by reference and state works through out, so the three must be
    // declared in this order.
    QnlEmitter out([&lines](const QNL_CMDINFO& command) { return lines.put(command); });
    DrawingPrepareState state(out);
    state.prepareDrawing(DrawingPrepareState::Layers::Shown);
    lines.line("SCRIPT-END");
    return out.ok() ? std::optional(lines.body()) : std::nullopt;
}

std::optional<std::string> SelectionBody() {
    if (SelectionCount() == 0) {
        ShowMessageById(Message::NothingSelected);
        return std::nullopt;
    }
    const Box box = GetSelectionBox();
    if (IsFlat(box))
        return std::nullopt;

    const std::vector<EntityHandle> objects = SelectedObjects();
    std::vector<EntityHandle> colors;
    // Each colour is kept once, at its first use: objects in red, blue and red give red, blue.
    for (EntityHandle object : objects)
        if (const EntityHandle color = GetObjColor(object);
            Valid(color) && std::ranges::count(colors, color) == 0)
            colors.push_back(color);

    ScriptLineWriter lines(ScriptLineWriter::Content::Selection);
    BeginScript(lines, box);
    QnlEmitter out([&lines](const QNL_CMDINFO& command) { return lines.put(command); });
    DrawingPrepareState state(out);
    // Colours and groups are defined ahead of the objects, which refer to them.
    for (EntityHandle color : colors)
        state.DrawingPrepareDEF_COLOR(color);
    for (EntityHandle entry : SelectionEntries())
        if (KindOf(entry) == EntityKind::Group)
            state.DrawingPrepareDEF_GROUP(entry);
    for (EntityHandle object : objects) {
        BusyIndicator::step();
        state.enterGroup(ObjPtr(object)->groupId);
        // Guides and registration marks have no colour, and go to the current one.
        if (const EntityHandle color = GetObjColor(object); Valid(color))
            state.DrawingPrepareCOLOR(color);
        state.DrawingPrepareObject(object);
    }
    // Leaves the group of the last object, if it had one, before the script ends.
    state.enterGroup(0);
    lines.line("SCRIPT-END");
    return out.ok() ? std::optional(lines.body()) : std::nullopt;
}

std::string HeaderLines() {
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    std::ostringstream lines;
    // The classic locale writes the year without the thousands separator that a global locale
    // could put in.
    lines.imbue(std::locale::classic());
    // The casts give plain numbers without padding: 5 March begins as 3/5/, where a month streamed
    // as such would print its name.
    lines << kScriptHeaderStart << "CREATION-DATE \"" << static_cast<unsigned>(today.month()) << '/'
          << static_cast<unsigned>(today.day()) << '/' << static_cast<int>(today.year()) << "\"\r\n"
          << "BEGIN-DOCUMENT\r\n";
    return std::move(lines).str();
}

bool WriteScriptFile(std::ostream& stream, std::optional<std::string> body, bool withOuterHeader,
                     OuterContent content) {
    if (!body)
        return false;
    std::optional<std::int64_t> outerHeader;
    // The test is whether BeginOuterHeader gave a value, so a value of zero still counts as
    // success.
    if (withOuterHeader && !(outerHeader = BeginOuterHeader(stream)))
        return false;
    stream << HeaderLines();
    // The body is scrambled byte for byte in the function's own copy, so its length stays the
    // same; the header and trailer go out as plain text.
    for (char& byte : *body)
        byte = static_cast<char>(EncryptQnlE1(static_cast<std::uint8_t>(byte)));
    stream << *body << kScriptTrailer;
    if (outerHeader && !FinishOuterHeader(stream, *outerHeader, content))
        return false;
    return static_cast<bool>(stream.flush());
}

// The type of the write parameter picks the stream overload of the function that the caller names,
// so the path overloads do not call themselves. ReplaceFile is reached after a successful write;
// otherwise the old file is not touched.
bool WriteFileWith(bool (*write)(std::ostream&, bool), const std::filesystem::path& path,
                   bool withOuterHeader) {
    std::ostringstream content;
    return write(content, withOuterHeader) && ReplaceFile(path, AsBytes(content.view()));
}

}  // namespace

bool WriteQuennel(std::ostream& stream, bool withOuterHeader) {
    const BusyIndicator busy;
    return WriteScriptFile(stream, WholeDrawingBody(), withOuterHeader, OuterContent::WholeDrawing);
}

bool CopyQuennel(std::ostream& stream, bool withOuterHeader) {
    const BusyIndicator busy;
    return WriteScriptFile(stream, SelectionBody(), withOuterHeader, OuterContent::Selection);
}

bool WriteQuennel(const std::filesystem::path& path, bool withOuterHeader) {
    return WriteFileWith(WriteQuennel, path, withOuterHeader);
}

bool CopyQuennel(const std::filesystem::path& path, bool withOuterHeader) {
    return WriteFileWith(CopyQuennel, path, withOuterHeader);
}

}  // namespace tavrix
