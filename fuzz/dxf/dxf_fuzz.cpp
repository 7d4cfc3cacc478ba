// Any bytes are imported or refused with a message, and neither crashes nor hangs.
#include "fuzz/import_checks.h"
#include "interchange/dxf/dxf_reader.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterSandbox();
    StartDocument();
    test::RecordingUser user;
    std::istringstream file = fuzz::AsFile(data, size);
    fuzz::RequireRefusalTold(static_cast<bool>(ReadDXF(file)), user);
    return 0;
}
