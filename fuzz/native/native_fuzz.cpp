// Any bytes are refused or opened, and whatever opens can be saved and opened again, and then saves the same.
#include <cstdlib>
#include <sstream>

#include "fuzz/sandbox_once.h"
#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterSandbox();
    std::istringstream file(std::string(AsText({data, size})));
    ReadNativePreview(file);
    StartDocument(StartColors::None);
    const std::optional<Box> page = ReadDrawingBounds(file);
    if (!page || !TReadOrlendaDrawing(file))
        return 0;
    SetPageBox(*page);

    // The first save puts the groups in the order of their first members; after that, nothing may change.
    std::string saved;
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::stringstream copy;
        if (!TWriteOrlendaDrawing(copy, false) || (cycle == 2 && copy.str() != saved))
            std::abort();
        saved = copy.str();
        StartDocument(StartColors::None);
        if (!TReadOrlendaDrawing(copy))
            std::abort();
        SetPageBox(*page);
    }
    return 0;
}
