// The characters of the drawing's texts as plain UTF-8, for find and replace. A table of the text objects
// is made once; they are then read and rewritten by their index in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

enum class TextScope { Drawing, Selection };
enum class LineEnds { AsStored, CrLf };

/// Lists the texts, bottom first and at any depth of compounds, and says how many there are.
int TBInitTextBlock(TextScope scope, LineEnds lineEnds);

/// Nothing, when there is no such text or it has been deleted.
std::optional<std::string> TBGetTextBlock(int index);

/// Gives the text these characters, each with the format of the old character at its position or else of
/// the last. The object keeps its place, its group and its selection; no characters at all delete it.
/// A failure leaves it as it was.
bool TBPutTextBlock(int index, std::string_view text);

void TBTerminate();

}  // namespace tavrix
