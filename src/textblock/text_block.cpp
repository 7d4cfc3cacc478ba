/*
 * Reads and rewrites text objects through one table shared by all the functions here.
 * TBInitTextBlock fills it and fixes the line end mode, which later reads and writes both follow;
 * TBTerminate empties it. Until it is filled, every index is out of range and lookups find
 * nothing.
 */
#include "textblock/text_block.h"

#include <algorithm>
#include <vector>

#include "platform/text_codec.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/text.h"

namespace tavrix {
namespace {

// Entries are not removed when a text is deleted, so the other texts keep their indexes; TextAt
// checks on each use that the object still exists.
struct TextTable {
    std::vector<EntityHandle> texts;
    LineEnds lineEnds = LineEnds::AsStored;
};

TextTable table;

// Lists a record before its members, and that order decides the indexes callers use.
void CollectTexts(EntityHandle record) {
    if (IsTextObj(record))
        table.texts.push_back(record);
    for (const EntityHandle member : MembersOf(record))
        CollectTexts(member);
}

EntityHandle TextAt(int index) {
    if (index < 0 || index >= std::ssize(table.texts))
        return EntityHandle::None;
    const EntityHandle text = table.texts[static_cast<std::size_t>(index)];
    return ObjExists(text) && IsTextObj(text) ? text : EntityHandle::None;
}

/// Makes CR LF the one character that it stands for, so that a position means the same on both sides.
void JoinLineEnds(CharBuffer& characters) {
    CharBuffer joined;
    char32_t previous = 0;
    for (CharRecord& character : characters) {
        // Only an LF directly after a CR is dropped, and the CR keeps its own format: CR LF LF
        // becomes CR LF, two characters.
        const bool secondHalf = previous == U'\r' && character.code == U'\n';
        previous = character.code;
        if (!secondHalf)
            joined.push_back(std::move(character));
    }
    characters = std::move(joined);
}

TextChars ExchangedChars(EntityHandle text) {
    TextChars parts = GetTextChars(*ObjAs<StringInfoRecord>(text));
    if (table.lineEnds == LineEnds::CrLf)
        JoinLineEnds(parts.characters);
    return parts;
}

/// Formats go by position. The kerning of a line end is its line's spacing, though, and must neither be lost
/// nor turn into a gap between two letters when a line grows or shrinks.
void CopyFormats(const CharBuffer& old, CharBuffer& characters) {
    std::vector<double> lineSpacings;
    for (const CharRecord& character : old)
        if (IsLineEnd(character.code))
            lineSpacings.push_back(character.format.kerning);
    // Gives line ends added to a text that had none a spacing of 0, and keeps the index below in
    // range.
    if (lineSpacings.empty())
        lineSpacings.push_back(0);

    std::size_t line = 0;
    for (std::size_t position = 0; position < characters.size(); ++position) {
        // Needs a non-empty old buffer, or the subtraction would wrap; TBPutTextBlock ensures it.
        // Rewriting "ab" as "abcd" gives c and d the format of b.
        const CharRecord& model = old[std::min(position, old.size() - 1)];
        CharRecord& character = characters[position];
        character.format = model.format;
        // Line ends are matched by their count, not their position: old spacings 5 and 7 spread
        // over three new line ends as 5, 7, 7. A letter landing on an old line end takes its
        // format without that spacing.
        if (IsLineEnd(character.code))
            character.format.kerning = lineSpacings[std::min(line++, lineSpacings.size() - 1)];
        else if (IsLineEnd(model.code))
            character.format.kerning = 0;
    }
}

}  // namespace

int TBInitTextBlock(TextScope scope, LineEnds lineEnds) {
    // Replaces the whole table, so indexes from an earlier call no longer apply.
    table = {{}, lineEnds};
    if (scope == TextScope::Drawing)
        CollectTexts(EntityHandle::DrawLayers);
    else
        std::ranges::for_each(SelectedObjects(), CollectTexts);
    return static_cast<int>(table.texts.size());
}

std::optional<std::string> TBGetTextBlock(int index) {
    const EntityHandle text = TextAt(index);
    if (!Valid(text))
        return std::nullopt;
    std::u32string codes;
    for (const CharRecord& character : ExchangedChars(text).characters) {
        // Each line end goes out as the pair, even one stored as a single character.
        if (table.lineEnds == LineEnds::CrLf && IsLineEnd(character.code))
            codes += U"\r\n";
        else
            codes += character.code;
    }
    return EncodeUtf8(codes);
}

bool TBPutTextBlock(int index, std::string_view text) {
    const EntityHandle object = TextAt(index);
    if (!Valid(object))
        return false;
    if (text.empty())
        return DeleteObj(object);

    // The old characters are joined in the same way as the new ones below, so that CopyFormats
    // compares like positions.
    const auto [attr, old] = ExchangedChars(object);
    if (old.empty())
        return false;
    CharBuffer characters;
    // The empty format is a placeholder that CopyFormats overwrites for each character.
    AppendChars(characters, DecodeUtf8(text), {});
    if (table.lineEnds == LineEnds::CrLf)
        JoinLineEnds(characters);
    CopyFormats(old, characters);
    return SetObjData(object, MakeText(attr, characters));
}

void TBTerminate() {
    table = {};
}

}  // namespace tavrix
