// Any bytes are read or refused without harm, and what was read makes a drawing that can be saved and
// opened again.
#include <cstdlib>
#include <sstream>

#include "interchange/illustrator/illustrator_reader.h"
#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/bytes.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt must end before the statics that it makes on the way, and thread-local objects do.
    thread_local const test::Sandbox sandbox;
    StartDocument();
    std::istringstream file(std::string(AsText({data, size})));
    ReadIllustrator(file, AtOwnPlace);

    std::stringstream saved;
    if (!TWriteOrlendaDrawing(saved, false))
        std::abort();
    StartDocument(StartColors::None);
    if (!TReadOrlendaDrawing(saved))
        std::abort();
    return 0;
}
