/*
 * Opens native files by reading the header and the directory of sections, then handling each
 * useful section by its kind. Drawing commands are passed one by one to a DrawingParseState, which
 * works inside an EditBracket. The other sections are gathered in a Blocks object and given to the
 * document after the last section has succeeded. The remaining functions answer questions about a
 * file, its page, its completeness and its preview, through the same directory filter but without
 * touching the store.
 */
#include "interchange/native/reader.h"

#include "interchange/native/sections.h"
#include "script/command_reader.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

/// The rows that hold something. Raw blocks in a foreign byte order are of no use, so theirs are left out.
std::optional<QNL_LOOKUP_TABLE> ReadableSections(std::istream& stream, bool drawingOnly = false) {
    // An empty result means that the header or directory could not be used. A directory whose rows
    // were all filtered out is a different result: a table that is present but empty.
    const auto header = loadFileHeader(stream);
    if (!header || header->partType != QnlPart::WholeFile)
        return std::nullopt;
    auto directory = LoadLookUpTable(stream, *header);
    // Drawing sections remain in a foreign byte order because their header says how to decode the
    // commands; the raw blocks are copied as they are.
    drawingOnly = drawingOnly || header->byteOrder != kHostOrder;
    if (directory)
        std::erase_if(*directory, [&](const QNL_LOOKUP_ENTRY& row) {
            return row.length == 0 || (drawingOnly && !row.is(QnlPart::Drawing));
        });
    return directory;
}

// The drawing's version has to equal the engine's exactly, whereas the settings section is
// compared by major version alone.
std::optional<QNL_HEADER> LoadDrawingHeader(std::istream& stream, LONG4 offset) {
    const auto header = LoadSectionHeader(stream, offset, QnlPart::Drawing);
    return header && header->version == QueryQnlEngineVersion() ? header : std::nullopt;
}

/// What a file holds beside its drawing. It reaches the document only once all has been read.
struct Blocks {
    // Empty when the file has no such section, in which case giveToDocument leaves the document's
    // own bytes as they are.
    Bytes parameters;
    Bytes settings;
    bool hasPreview = false;

    // A section of unknown kind counts as read and does not stop the file from opening. A preview
    // is only noted here; ReadNativePreview fetches its bytes.
    bool read(std::istream& stream, const QNL_LOOKUP_ENTRY& row) {
        if (row.is(QnlPart::Parameters))
            return ReadDocumentSection(stream, row.offset);
        if (row.is(QnlPart::Settings))
            return ReadSettingsSection(stream, row.offset);
        hasPreview = hasPreview || row.is(QnlPart::Preview);
        return true;
    }

    bool ReadDocumentSection(std::istream& stream, LONG4 offset) {
        if (!LoadSectionHeader(stream, offset, QnlPart::Parameters))
            return false;
        parameters = IOReadBUFFER(stream, kParamAreaSize);
        // A block cut short by the end of the file shows up as a failed stream.
        return !stream.fail();
    }

    bool ReadSettingsSection(std::istream& stream, LONG4 offset) {
        const auto header = LoadSectionHeader(stream, offset, QnlPart::Settings);
        if (!header || header->version.majorVersion != kSettingsVersion.majorVersion)
            return false;
        settings = IOReadBUFFER(stream, DocumentStateRecord::kSection4Size);
        return !stream.fail();
    }

    // The preview flag is only ever switched on here: a file without a preview does not clear it.
    void giveToDocument() {
        std::ranges::copy(parameters, ParamArea().begin());
        if (!settings.empty())
            DocState().section4Block = std::move(settings);
        if (hasPreview)
            DocState().gLEPreviewFlag = true;
    }
};

}  // namespace

// A foreign file kind is refused silently, so that the message appears just for scripts of this
// format that are not whole drawings.
bool CheckSignature(const QNL_HEADER& header) {
    if (header.fileKind != kDrawingFileKind)
        return false;
    if (header.partType != QnlPart::WholeFile)
        ShowMessageById(Message::NotADrawing);
    return header.partType == QnlPart::WholeFile;
}

bool TReadOrlendaDrawing(std::istream& stream, const ReadOptions& options) {
    // Merging keeps only the drawing rows, so blocks stays empty and giving it to the document
    // below changes nothing.
    const auto sections = ReadableSections(stream, options.merge);
    if (!sections)
        return false;
    // Any return before commit abandons the edit, including drawing sections that were already
    // read and committed in their own bracket.
    EditBracket edit;
    Blocks blocks;
    for (const QNL_LOOKUP_ENTRY& row : *sections)
        if (!(row.is(QnlPart::Drawing) ? ReadDrawingSection(stream, row.offset, options)
                                       : blocks.read(stream, row)))
            return false;
    // Must come after the loop: these bytes go straight into the document, so a later section that
    // failed would find them already replaced.
    blocks.giveToDocument();
    ClearSelection();
    edit.commit();
    return true;
}

bool ReadDrawingSection(std::istream& stream, LONG4 offset, const ReadOptions& options) {
    const auto header = LoadDrawingHeader(stream, offset);
    if (!header)
        return false;
    // This function can be called on its own, so it needs a bracket besides the one in
    // TReadOrlendaDrawing.
    EditBracket edit;
    DrawingParseState state(options, header->byteOrder);
    const bool complete = ParseQuennel(stream, *header, [&](const QNL_CMDINFO& command) {
        // The user's request to stop is not polled at line and curve nodes, so it takes effect at
        // the next command of another kind. Refused then ends the parse as incomplete, and nothing
        // is committed.
        const bool isNode = command.code == CMD_LINETO || command.code == CMD_CURVETO;
        return !isNode && UserAbortRequested() ? QnlResult::Refused : state.apply(command);
    });
    if (complete)
        edit.commit();
    return complete;
}

// With the filter set to drawings only, the last row is certain to be a drawing section once the
// table is not empty.
std::optional<Box> ReadDrawingBounds(std::istream& stream) {
    const auto sections = ReadableSections(stream, true);
    const auto header =
        sections && !sections->empty() ? LoadDrawingHeader(stream, sections->back().offset) : std::nullopt;
    if (!header)
        return std::nullopt;
    QnlReader reader(stream, *header);
    QNL_CMDINFO command;
    // Both commands are read into the same variable, so after the loop it holds CMD_DRAW_BEGIN,
    // whose payload is the page. WriteDrawingSection puts them in this order, and any other
    // beginning gives no page.
    for (QnlCode expected : {CMD_CREATOR, CMD_DRAW_BEGIN})
        if (reader.ReadOneQnlCMD(command) != QnlResult::Done || command.code != expected)
            return std::nullopt;
    const auto& [origin, width, height] = command.as<payload::Page>();
    const Box page{origin.x, origin.y, EndBack(origin.x, width), EndBack(origin.y, height)};
    return IsUsablePage(page) ? std::optional(page) : std::nullopt;
}

// Runs through the drawing's commands without applying them, and reads the other blocks into a
// temporary that is thrown away.
bool IsWholeDrawingFile(std::istream& stream) {
    const auto isWhole = [&](const QNL_LOOKUP_ENTRY& row) {
        if (!row.is(QnlPart::Drawing))
            return Blocks().read(stream, row);
        const auto header = LoadDrawingHeader(stream, row.offset);
        return header && ParseQuennel(stream, *header, [](const QNL_CMDINFO& command) {
                   return command.code == CMD_DRAW_END ? QnlResult::Finished : QnlResult::Done;
               });
    };
    const auto sections = ReadableSections(stream);
    // The page is checked too, as a drawing may be complete and still have a page that
    // IsUsablePage turns down.
    return sections && std::ranges::all_of(*sections, isWhole) && ReadDrawingBounds(stream);
}

Bytes ReadNativePreview(std::istream& stream) {
    constexpr LONG4 kPrefixSize = sizeof kPreviewPrefix;
    // The prefix is two 16-bit words, so a section of 1004 bytes yields 1000 bytes of bitmap; one
    // with nothing after the prefix is skipped. In a foreign byte order the row is already
    // filtered out, and the result is empty.
    for (const QNL_LOOKUP_ENTRY& row : ReadableSections(stream).value_or(QNL_LOOKUP_TABLE()))
        if (row.is(QnlPart::Preview) && row.length > kPrefixSize && IOSeek(stream, row.offset))
            return IOReadBUFFER(stream.ignore(kPrefixSize), row.length - kPrefixSize);
    return {};
}

}  // namespace tavrix
