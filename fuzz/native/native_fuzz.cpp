// Any bytes are refused or opened, and whatever opens can be saved and opened again.
#include <cstdlib>
#include <sstream>

#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt must end before the statics that it makes on the way, and thread-local objects do.
    thread_local const test::Sandbox sandbox;
    std::istringstream file(std::string(AsText({data, size})));
    ReadNativePreview(file);
    StartDocument(StartColors::None);
    const std::optional<Box> page = ReadDrawingBounds(file);
    if (!page || !TReadOrlendaDrawing(file))
        return 0;
    SetPageBox(*page);

    std::stringstream saved;
    const bool written = TWriteOrlendaDrawing(saved, false);
    StartDocument(StartColors::None);
    if (!written || !TReadOrlendaDrawing(saved))
        std::abort();
    return 0;
}
