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
#include "tavcore/outer_header.h"
#include "tavcore/progress.h"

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

std::optional<std::string> WholeDrawingBody() {
    const Box box = WrittenBox();
    if (box.empty() || IsNearlyEqual(box.width(), 0) || IsNearlyEqual(box.height(), 0))
        return std::nullopt;

    ScriptLineWriter lines;
    lines.line("SCRIPT-BEGIN " + FormatReal(box.left) + ", " + FormatReal(box.bottom) + ", " +
               FormatReal(box.right) + ", " + FormatReal(box.top));
    QnlEmitter out([&lines](const QNL_CMDINFO& command) { return lines.put(command); });
    DrawingPrepareState state(out);
    for (EntityHandle color : MembersOf(EntityHandle::Colors))
        state.DrawingPrepareDEF_COLOR(color);
    for (EntityHandle group : MembersOf(EntityHandle::Groups))
        state.DrawingPrepareDEF_GROUP(group);
    for (EntityHandle layers : {EntityHandle::DrawLayers, EntityHandle::PanelLayers})
        for (EntityHandle layer : MembersOf(layers))
            if (GetLayerStatus(layer) != LayerStatus::Hidden)
                state.prepareLayer(layer);
    state.prepareMarksAndGuides();
    for (EntityHandle image : MembersOf(EntityHandle::Images))
        state.DrawingPrepareBITMAP_INFO(*ObjAs<ImageRecord>(image));
    lines.line("SCRIPT-END");
    return out.ok() ? std::optional(lines.body()) : std::nullopt;
}

std::string HeaderLines() {
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    std::ostringstream lines;
    lines.imbue(std::locale::classic());
    lines << kScriptHeaderStart << "CREATION-DATE \"" << static_cast<unsigned>(today.month()) << '/'
          << static_cast<unsigned>(today.day()) << '/' << static_cast<int>(today.year()) << "\"\r\n"
          << "BEGIN-DOCUMENT\r\n";
    return std::move(lines).str();
}

}  // namespace

bool WriteQuennel(std::ostream& stream, bool withOuterHeader) {
    const BusyIndicator busy;
    std::optional<std::string> body = WholeDrawingBody();
    if (!body)
        return false;
    std::optional<std::int64_t> outerHeader;
    if (withOuterHeader && !(outerHeader = BeginOuterHeader(stream)))
        return false;
    stream << HeaderLines();
    for (char& byte : *body)
        byte = static_cast<char>(EncryptQnlE1(static_cast<std::uint8_t>(byte)));
    stream << *body << kScriptTrailer;
    if (outerHeader && !FinishOuterHeader(stream, *outerHeader, OuterContent::WholeDrawing))
        return false;
    return static_cast<bool>(stream.flush());
}

bool WriteQuennel(const std::filesystem::path& path, bool withOuterHeader) {
    std::ostringstream content;
    if (!WriteQuennel(content, withOuterHeader))
        return false;
    return ReplaceFile(path, AsBytes(content.view()));
}

}  // namespace tavrix
