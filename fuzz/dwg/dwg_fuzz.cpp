// Any bytes are imported or refused with a message, and neither crashes nor hangs.
#include <cstdlib>
#include <sstream>

#include "interchange/dwg/dwg_reader.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt must end before the statics that it makes on the way, and thread-local objects do.
    thread_local const test::Sandbox sandbox;
    StartDocument();
    test::RecordingUser user;
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    if (!ReadDWG(file) && user.messages.empty())
        std::abort();
    return 0;
}
