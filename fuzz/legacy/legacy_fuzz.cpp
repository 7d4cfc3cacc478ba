// Any bytes are refused or converted, and whatever is converted is a drawing that the reader takes whole,
// unless the store refuses one of its objects.
#include <cstdlib>
#include <sstream>

#include "fuzz/sandbox_once.h"
#include "interchange/native/parse_state.h"
#include "interchange/native/reader.h"
#include "legacy/convert25.h"
#include "script/command_reader.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterSandbox();
    std::istringstream file(std::string(AsText({data, size})));
    std::stringstream converted;
    Drawing25 drawing;
    if (MyRead25Format(file, drawing) != Read25Result::Read ||
        !TWriteOrlendaDrawing25(drawing, {0, 0, 24, 12}, converted).written)
        return 0;
    if (!ReadDrawingBounds(converted))
        std::abort();

    StartDocument(StartColors::None);
    const std::optional<QNL_HEADER> header = LoadSectionHeader(converted, kQnlHeaderSize, QnlPart::Drawing);
    const EditBracket edit;
    DrawingParseState state({});
    QnlResult last = QnlResult::Done;
    const bool whole = header && ParseQuennel(converted, *header, [&](const QNL_CMDINFO& command) {
                           return last = state.apply(command);
                       });
    // An object that lies beyond the store's world is refused by the store alone.
    if (!whole && last != QnlResult::Refused)
        std::abort();
    return 0;
}
