// Any bytes are refused or read as a text drawing script, and whatever is read can be written and read again.
#include <cstdlib>
#include <sstream>

#include "fuzz/sandbox_once.h"
#include "interchange/clipart/script_reader.h"
#include "interchange/clipart/script_writer.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterSandbox();
    StartDocument(StartColors::None);
    if (!ReadQuennel(ByteView(data, size), AtOwnPlace).read())
        return 0;

    std::ostringstream written;
    if (!WriteQuennel(written, true))
        return 0;
    StartDocument(StartColors::None);
    if (!ReadQuennel(AsBytes(written.view()), AtOwnPlace).read())
        std::abort();
    return 0;
}
