#include "scanners/panasonic/real_mode_host.h"

namespace tavrix {

namespace {

class NoDriver final : public RealModeHost {
public:
    std::optional<RealModeAddress> getRealModeVector(int) override { return std::nullopt; }
    std::optional<std::uint16_t> segmentToSelector(std::uint16_t) override { return std::nullopt; }
    bool simulateInterrupt(int, RealModeRegisters&) override { return false; }
    std::optional<DosBlock> dosAllocate(std::size_t) override { return std::nullopt; }
    void dosFree(std::uint16_t) override {}
    std::span<std::uint8_t> memory() override { return {}; }
    std::optional<std::uint32_t> selectorBase(std::uint16_t) override { return std::nullopt; }
};

RealModeHost* current = nullptr;

}  // namespace

RealModeHost& NoDriverHost() {
    static NoDriver host;
    return host;
}

void SetRealModeHost(RealModeHost* host) {
    current = host;
}

RealModeHost& CurrentRealModeHost() {
    return current ? *current : NoDriverHost();
}

}  // namespace tavrix
