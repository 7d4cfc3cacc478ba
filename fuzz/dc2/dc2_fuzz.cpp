// Any bytes are imported or refused with a message, and neither crashes nor hangs.
#include "fuzz/import_checks.h"
#include "interchange/dc2/dc2_reader.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRefusalTold(
        data, size, [](std::istream& file) { return static_cast<bool>(ReadDesignCADdc2(file, AtOwnPlace)); });
}
