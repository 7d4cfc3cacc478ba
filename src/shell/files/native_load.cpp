#include "shell/files/native_load.h"

#include "interchange/native/reader.h"
#include "interchange/placement.h"
#include "legacy/convert25.h"
#include "platform/files.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

/// Is given a file of today's format, and whether that was converted from an older one.
using DrawingUse = std::function<bool(std::istream& file, bool converted)>;

bool Refuse(Message reason) {
    ShowMessageById(reason);
    return false;
}

bool UseConverted(const Drawing25& drawing, const DrawingUse& use) {
    const TemporaryFile temporary = TemporaryFile::named("$$QX_%%%.QX");
    std::fstream file(temporary.path(), std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    const Conversion25 conversion = TWriteOrlendaDrawing25(drawing, PageBox(), file);
    if (conversion.written) {
        if (!use(file, true))
            return false;
        if (!conversion.standInColor.empty())
            ShowMessage(Severity::Warning,
                        "Some objects of this older drawing had a colour that the drawing does "
                        "not define. They now have the colour \"" +
                            conversion.standInColor + "\".");
        return true;
    }
    if (file)
        return Refuse(Message::DamagedOldDrawing);
    ShowMessage(Severity::Error,
                "The older drawing cannot be converted, because no temporary file can be written.");
    return false;
}

bool UseInCurrentFormat(std::istream& file, const DrawingUse& use) {
    Drawing25 older;
    IOSeek(file, 0);
    switch (MyRead25Format(file, older)) {
    case Read25Result::Read: return UseConverted(older, use);
    case Read25Result::Damaged: return Refuse(Message::DamagedOldDrawing);
    case Read25Result::NotOlderFormat: break;
    }
    const std::optional<QNL_HEADER> header = loadFileHeader(file);
    return header ? CheckSignature(*header) && use(file, false) : Refuse(Message::NotADrawing);
}

bool ReadObjects(std::istream& file, const ReadOptions& options) {
    {
        const BusyIndicator busy(LoadMessageText(Text::Loading));
        if (TReadOrlendaDrawing(file, options))
            return true;
        if (UserAbortRequested())
            return false;
    }
    return Refuse(Message::DamagedDrawing);
}

bool Merge(std::istream& file, const Box& page) {
    const std::optional<Point> offset = PutBoxWithTab(page);
    return offset && ReadObjects(file, {.offset = *offset, .merge = true});
}

bool LoadDocument(std::istream& file, const Box& page, bool converted) {
    if (!ReadObjects(file, {}))
        return false;
    SetPageBox(page);
    ZoomToWindow(GetViewRecord(), page);
    ClearUndoHistory();
    DocState().untitled = false;
    DocState().modified = converted;
    return true;
}

}  // namespace

bool LF_LoadBinaryQuennelDrawing(std::istream& file, LoadAs purpose) {
    return UseInCurrentFormat(file, [purpose](std::istream& current, bool converted) {
        const std::optional<Box> page = ReadDrawingBounds(current);
        if (!page)
            return Refuse(Message::DamagedDrawing);
        return purpose == LoadAs::Merge ? Merge(current, *page) : LoadDocument(current, *page, converted);
    });
}

bool CheckNativeDrawing(std::istream& file) {
    return UseInCurrentFormat(file, [](std::istream& current, bool) {
        return IsWholeDrawingFile(current) || Refuse(Message::DamagedDrawing);
    });
}

}  // namespace tavrix
