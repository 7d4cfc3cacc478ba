/*
 * Saves the open drawing as a list of sections, each with a function that writes its body and
 * reports success. The drawing section is produced by DrawingPrepareState; the others are raw
 * blocks taken from the document. WriteQuennelFile receives the list and the stream.
 */
#include "interchange/native/writer.h"

#include "interchange/native/prepare_state.h"
#include "interchange/native/sections.h"
#include "tavcore/document.h"
#include "tavcore/params.h"
#include "tavcore/preview.h"

namespace tavrix {
namespace {

bool WriteDrawingSection(std::ostream& stream) {
    // Checked before anything is put, so a drawing with an unusable page adds no bytes of its own
    // to the stream.
    const Box page = PageBox();
    if (!IsUsablePage(page))
        return false;
    QnlEmitter out(stream);
    DrawingPrepareState state(out);
    // ReadDrawingBounds expects exactly these two commands at the beginning, in this order.
    out.put(CMD_CREATOR, kOwnCreatorId);
    out.put(CMD_DRAW_BEGIN, payload::Page{page.bottomLeft(), page.width(), page.height()});
    state.prepareDrawing(DrawingPrepareState::Layers::All);
    out.put(CMD_DRAW_END);
    return out.ok();
}

bool WriteDocumentSection(std::ostream& stream) {
    IOWriteBUFFER(stream, ParamArea());
    return !stream.fail();
}

bool WriteSettingsSection(std::ostream& stream) {
    // The block is brought to the fixed size that ReadSettingsSection asks for, whatever length
    // the document held.
    Bytes block = ByteWriter(DocState().section4Block).write<SHORT2>(kSettingsVersion.majorVersion).data();
    block.resize(DocumentStateRecord::kSection4Size);
    IOWriteBUFFER(stream, block);
    return !stream.fail();
}

bool WritePreviewSection(std::ostream& stream) {
    const Bytes bitmap = RenderPreviewBitmap();
    for (SHORT2 word : kPreviewPrefix)
        IOWriteOne<SHORT2>(stream, word);
    IOWriteBUFFER(stream, bitmap);
    // An empty bitmap counts as failure, although the prefix has already been written.
    return !bitmap.empty() && stream;
}

}  // namespace

bool TWriteOrlendaDrawing(std::ostream& stream, bool withPreview) {
    std::vector<QnlSection> sections = {{QnlPart::Drawing, QueryQnlEngineVersion(), WriteDrawingSection},
                                        {QnlPart::Parameters, kParametersVersion, WriteDocumentSection},
                                        {QnlPart::Settings, kSettingsVersion, WriteSettingsSection}};
    // The preview has no version, and ReadNativePreview accordingly goes straight to its prefix.
    if (withPreview)
        sections.push_back({QnlPart::Preview, std::nullopt, WritePreviewSection});
    return WriteQuennelFile(stream, sections);
}

}  // namespace tavrix
