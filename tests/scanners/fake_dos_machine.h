// A stand-in for a DOS machine with the scanner's driver installed: a megabyte of memory, a paragraph
// allocator with a budget, selectors, and a driver whose interrupt handler runs in C++.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scanners/panasonic/real_mode_host.h"

namespace tavrix::test {

class FakeDosMachine final : public RealModeHost {
public:
    static constexpr int kDriverInterrupt = 0x7A;
    static constexpr std::uint32_t kParagraph = 16;

    /// A machine with this many bytes of conventional memory to give.
    explicit FakeDosMachine(std::size_t freeBytes, std::string handlerSignature = "Panasonic FX-RS505$");

    /// The driver: gets the command from AH and its parameter block at ES:0, and leaves AL.
    std::function<std::uint8_t(std::uint8_t command, std::uint32_t blockAt)> driver;
    /// The commands the driver was given, in order.
    std::vector<int> commands;

    /// A block of memory for a caller's data, by its selector.
    std::uint16_t callerBlock(std::size_t bytes);
    std::uint8_t* at(std::uint32_t linear) { return memory_.data() + linear; }
    std::size_t liveBlocks() const { return blocks_.size(); }

    std::optional<RealModeAddress> getRealModeVector(int intNo) override;
    std::optional<std::uint16_t> segmentToSelector(std::uint16_t segment) override;
    bool simulateInterrupt(int intNo, RealModeRegisters& registers) override;
    std::optional<DosBlock> dosAllocate(std::size_t bytes) override;
    void dosFree(std::uint16_t selector) override;
    std::span<std::uint8_t> memory() override { return memory_; }
    std::optional<std::uint32_t> selectorBase(std::uint16_t selector) override;

private:
    std::vector<std::uint8_t> memory_;
    std::size_t freeBytes_;
    std::uint32_t nextParagraph_ = 0x1000;
    std::uint16_t nextSelector_ = 0x0107;
    std::map<std::uint16_t, std::uint32_t> selectors_;
    /// Live blocks by selector, with their size in paragraphs.
    std::map<std::uint16_t, std::uint32_t> blocks_;
};

}  // namespace tavrix::test
