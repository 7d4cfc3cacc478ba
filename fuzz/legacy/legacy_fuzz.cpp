// Any bytes are refused or converted, and whatever is converted is a well-formed drawing script.
#include <cstdlib>
#include <sstream>

#include "legacy/convert25.h"
#include "script/command_reader.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(AsText({data, size})));
    std::stringstream converted;
    Drawing25 drawing;
    if (MyRead25Format(file, drawing) != Read25Result::Read ||
        !TWriteOrlendaDrawing25(drawing, {0, 0, 24, 12}, converted))
        return 0;

    const auto header = LoadSectionHeader(converted, kQnlHeaderSize, QnlPart::Drawing);
    const auto untilEnd = [](const QNL_CMDINFO& command) {
        return command.code == CMD_DRAW_END ? QnlResult::Finished : QnlResult::Done;
    };
    if (!header || !ParseQuennel(converted, *header, untilEnd))
        std::abort();
    return 0;
}
