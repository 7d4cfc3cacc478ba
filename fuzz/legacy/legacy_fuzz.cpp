// Any bytes are refused or converted, and whatever is converted opens as a drawing.
#include <cstdlib>
#include <sstream>

#include "interchange/native/reader.h"
#include "legacy/convert25.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt must end before the statics that it makes on the way, and thread-local objects do.
    thread_local const test::Sandbox sandbox;
    std::istringstream file(std::string(AsText({data, size})));
    std::stringstream converted;
    Drawing25 drawing;
    if (MyRead25Format(file, drawing) != Read25Result::Read ||
        !TWriteOrlendaDrawing25(drawing, {0, 0, 24, 12}, converted))
        return 0;

    StartDocument(StartColors::None);
    if (!ReadDrawingBounds(converted) || !TReadOrlendaDrawing(converted))
        std::abort();
    return 0;
}
