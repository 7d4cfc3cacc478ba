// Any bytes are imported or refused with a message, and neither crashes nor hangs.
#include "fuzz/import_checks.h"
#include "interchange/hpgl/hpgl_reader.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRefusalTold(data, size,
                                  [](std::istream& file) { return static_cast<bool>(LF_ImportHPGL(file)); });
}
