// Any bytes are refused or read as a text drawing script, and whatever is read can be written and read again.
#include <cstdlib>
#include <sstream>

#include "interchange/clipart/script_reader.h"
#include "interchange/clipart/script_writer.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt must end before the statics that it makes on the way, and thread-local objects do.
    thread_local const test::Sandbox sandbox;
    const auto inPlace = [](const Box&) { return std::optional<Point>(Point{}); };
    StartDocument(StartColors::None);
    if (!ReadQuennel(ByteView(data, size), inPlace).read())
        return 0;

    std::ostringstream written;
    if (!WriteQuennel(written, true))
        return 0;
    StartDocument(StartColors::None);
    if (!ReadQuennel(AsBytes(written.view()), inPlace).read())
        std::abort();
    return 0;
}
