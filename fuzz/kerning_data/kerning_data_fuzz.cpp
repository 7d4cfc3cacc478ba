// Whatever is accepted as a kerning data file must be written back and read again unchanged.
#include <cstdlib>

#include "kerning/dvk_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fonts = tavrix::readDvkData({data, size});
    if (fonts && !fonts->empty() && tavrix::readDvkData(tavrix::writeDvkData(*fonts)) != fonts)
        std::abort();
    return 0;
}
