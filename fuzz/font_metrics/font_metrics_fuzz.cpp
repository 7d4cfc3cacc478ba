// Every pair that a metrics file yields must be found again.
#include <cstdlib>

#include "kerning/pfm_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto info = tavrix::PS_PFMInfo::parse({data, size}))
        for (const auto& [first, second, value] : info->getKerningInfo().enumKernTable())
            if (info->getKernPairValue(first, second) != value)
                std::abort();
    return 0;
}
