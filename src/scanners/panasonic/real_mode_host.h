// What the Panasonic driver bridge needs of the machine: the first megabyte of memory as the real-mode
// driver sees it, blocks of it, selectors onto it, and a way to run the driver's interrupt handler. A far
// pointer is a 16-bit offset and a 16-bit selector or segment, stored in that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavrix {

/// Where a real-mode program sees something: segment and offset.
struct RealModeAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

/// A block of conventional memory, by its selector and by its real-mode segment.
struct DosBlock {
    std::uint16_t selector = 0;
    std::uint16_t segment = 0;
};

/// The registers of a simulated real-mode interrupt, in and out.
struct RealModeRegisters {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
    std::uint16_t ds = 0, es = 0, ss = 0, sp = 0;
};

class RealModeHost {
public:
    virtual ~RealModeHost() = default;

    /// The handler of a real-mode interrupt; nothing when the host cannot tell.
    virtual std::optional<RealModeAddress> getRealModeVector(int intNo) = 0;
    /// A selector whose memory begins at the segment; nothing when none can be had.
    virtual std::optional<std::uint16_t> segmentToSelector(std::uint16_t segment) = 0;
    /// Runs the interrupt's real-mode handler on these registers; false when it cannot be run.
    virtual bool simulateInterrupt(int intNo, RealModeRegisters& registers) = 0;
    virtual std::optional<DosBlock> dosAllocate(std::size_t bytes) = 0;
    virtual void dosFree(std::uint16_t selector) = 0;

    /// The first megabyte, which segments and selectors point into.
    virtual std::span<std::uint8_t> memory() = 0;
    /// Where a selector's memory begins in `memory()`; nothing for a selector the host did not give.
    virtual std::optional<std::uint32_t> selectorBase(std::uint16_t selector) = 0;
};

/// The host of this machine, which has no real-mode driver and no conventional memory to give.
RealModeHost& NoDriverHost();

/// Null brings back `NoDriverHost`. The host must outlive its use.
void SetRealModeHost(RealModeHost* host);
RealModeHost& CurrentRealModeHost();

}  // namespace tavrix
