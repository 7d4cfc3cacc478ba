/*
 * Carries commands from code that addresses memory by selectors to a real-mode scanner driver
 * behind a software interrupt. The driver is given real-mode addresses, so the bridge keeps three
 * DOS blocks, for data, parameters and image, and copies the caller's bytes through them.
 * SetDriverInterrupt and AllocDriverBuffers must come before CallPanasonicDriver, which refuses
 * commands until there are an interrupt number and buffers. They all share the one `bridge`, so a
 * call must end before the next begins.
 */
#include "scanners/panasonic/driver_bridge.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/bytes.h"

namespace tavrix {

namespace {

constexpr std::string_view kSignature = "Panasonic FX-RS505$";
/// Where the signature lies in the driver's interrupt handler.
constexpr std::uint32_t kSignatureOffset = 5;

constexpr std::size_t kDataBufferSize = 256;
constexpr std::size_t kParameterBufferSize = 97;
// AllocDriverBuffers returns the size as a short, and this is the largest that a 16-bit one can
// hold.
constexpr std::size_t kLargestImageBuffer = 32767;
constexpr std::size_t kImageBufferStep = 1280;
constexpr std::size_t kSmallestImageBuffer = 257;

constexpr std::size_t kSegmentSize = 0x10000;
constexpr std::uint32_t kParagraph = 16;

/// The size of each command's parameter block.
constexpr std::array<std::size_t, 11> kDriverCommandSizes{97, 0, 27, 0, 14, 0, 27, 5, 5, 6, 4};

enum DriverCommand : short { kOpen = 0, kReadImage = 4, kSendData = 9, kSendBlock = 10 };

/// Fields of the parameter blocks that the bridge itself reads or changes.
constexpr std::size_t kOpenSegmentAt = 86;
constexpr std::size_t kReadDestinationAt = 0;
constexpr std::size_t kReadCountsAt = 8;
constexpr std::size_t kSendCountsAt = 0;
constexpr std::size_t kSendDataAt = 2;
constexpr std::size_t kBlockDataAt = 0;

// `image` is allocated last, so when it is set the other two are as well; CallPanasonicDriver
// tests it alone.
struct BridgeState {
    std::optional<DosBlock> data, parameters, image;
    std::size_t imageSize = 0;
    std::optional<short> driverInterrupt;
    RealModeRegisters registers;
};

BridgeState bridge;

std::uint16_t Word(std::span<const std::uint8_t> block, std::size_t at) {
    return Unpack<std::uint16_t>(block.subspan(at));
}

void PutWord(std::span<std::uint8_t> block, std::size_t at, std::uint16_t value) {
    std::ranges::copy(Pack(value), block.subspan(at).begin());
}

struct FarPointer {
    std::uint16_t offset, selector;
};

FarPointer PointerAt(std::span<const std::uint8_t> block, std::size_t at) {
    return {Word(block, at), Word(block, at + 2)};
}

// Offset 0 is enough, as a DOS block begins where its segment does.
void PutRealModePointer(std::span<std::uint8_t> block, std::size_t at, std::uint16_t segment) {
    PutWord(block, at, 0);
    PutWord(block, at + 2, segment);
}

/// The bytes at a linear address, empty when they leave conventional memory or their 64 KB segment.
std::span<std::uint8_t> Linear(std::uint32_t base, std::uint32_t offset, std::size_t length) {
    const std::span<std::uint8_t> memory = CurrentRealModeHost().memory();
    // The result has the full length or is empty, which callers tell by its size. At offset
    // 0xFFF0, 16 bytes just fit the segment and 17 do not.
    if (offset + length > kSegmentSize || base + offset + length > memory.size())
        return {};
    return memory.subspan(base + offset, length);
}

std::span<std::uint8_t> AtSelector(FarPointer pointer, std::size_t length) {
    const std::optional<std::uint32_t> base = CurrentRealModeHost().selectorBase(pointer.selector);
    return base ? Linear(*base, pointer.offset, length) : std::span<std::uint8_t>{};
}

std::span<std::uint8_t> Buffer(const DosBlock& block, std::size_t length) {
    // Segment 0x1234 begins at linear address 0x12340.
    return Linear(block.segment * kParagraph, 0, length);
}

// The block is emptied afterwards, so that a second call does not free the same selector again.
void FreeBlock(std::optional<DosBlock>& block) {
    if (block)
        CurrentRealModeHost().dosFree(block->selector);
    block.reset();
}

}  // namespace

std::optional<RealModeAddress> GetRealModeVector(short intNo) {
    return CurrentRealModeHost().getRealModeVector(intNo);
}

std::uint16_t SegmentToSelector(std::uint16_t segment) {
    return CurrentRealModeHost().segmentToSelector(segment).value_or(0);
}

short RealModeCall(short intNo, std::uint8_t function, std::uint16_t bx, std::uint16_t segment) {
    RealModeRegisters& registers = bridge.registers;
    registers = {};
    // The function goes into AH, so 4 makes AX 0x0400. The answer comes back in AL, which gives a
    // result from 0 to 255.
    registers.ax = static_cast<std::uint16_t>(function << 8);
    registers.bx = bx;
    registers.ds = registers.es = segment;
    // SS and SP stay 0, so that the host lends the handler a stack of its own.
    if (!CurrentRealModeHost().simulateInterrupt(intNo, registers))
        return kDriverCommandRefused;
    return static_cast<short>(registers.ax & 0xFF);
}

// Follows the interrupt's vector to its handler and compares the bytes there with the signature. A
// segment that gets no selector, or a signature that would cross the segment's end, counts as no
// driver.
short PanasonicDriverPresent(short intNo) {
    const std::optional<RealModeAddress> handler = GetRealModeVector(intNo);
    const std::uint16_t selector = handler ? SegmentToSelector(handler->segment) : 0;
    if (selector == 0)
        return 0;
    const std::span<const std::uint8_t> bytes = AtSelector(
        {static_cast<std::uint16_t>(handler->offset + kSignatureOffset), selector}, kSignature.size());
    // An empty span must be ruled out first, as std::equal would read the signature's full length
    // from it.
    return !bytes.empty() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ? 1 : 0;
}

void SetDriverInterrupt(short intNo) {
    bridge.driverInterrupt = intNo;
}

short AllocDriverBuffers() {
    // A repeated call releases the earlier blocks instead of losing track of them.
    FreeDriverBuffers();
    RealModeHost& host = CurrentRealModeHost();
    bridge.data = host.dosAllocate(kDataBufferSize);
    bridge.parameters = bridge.data ? host.dosAllocate(kParameterBufferSize) : std::nullopt;
    // Tries 32767, 31487 and so on down to 767. The size is unsigned, so std::min makes the next
    // step end at 0, which stops the loop, where a plain subtraction would wrap round.
    for (std::size_t size = kLargestImageBuffer; bridge.parameters && size >= kSmallestImageBuffer;
         size -= std::min(size, kImageBufferStep)) {
        bridge.image = host.dosAllocate(size);
        if (bridge.image) {
            bridge.imageSize = size;
            return static_cast<short>(size);
        }
    }
    FreeDriverBuffers();
    return 0;
}

void FreeDriverBuffers() {
    FreeBlock(bridge.image);
    FreeBlock(bridge.parameters);
    FreeBlock(bridge.data);
    bridge.imageSize = 0;
}

short CallPanasonicDriver(short command, std::span<std::uint8_t> block) {
    if (command < 0 || command >= std::ssize(kDriverCommandSizes) || !bridge.image || !bridge.driverInterrupt)
        return kDriverCommandRefused;
    const std::size_t size = kDriverCommandSizes[static_cast<std::size_t>(command)];
    const std::span<std::uint8_t> parameters = Buffer(*bridge.parameters, size);
    if (block.size() < size || parameters.size() != size)
        return kDriverCommandRefused;

    // Outgoing data go into the data buffer, and the driver is given that buffer in place of the
    // caller's pointer, which is put back afterwards.
    FarPointer callers{};
    if (command == kReadImage) {
        // Saved first, as the next line overwrites it with the address of the image buffer.
        callers = PointerAt(block, kReadDestinationAt);
        PutRealModePointer(block, kReadDestinationAt, bridge.image->segment);
    } else if (command == kSendData || command == kSendBlock) {
        const std::size_t pointerAt = command == kSendData ? kSendDataAt : kBlockDataAt;
        // The two count bytes multiply: 16 by 16 just fills the 256 bytes of the data buffer,
        // while 17 by 16 is refused below.
        const std::size_t length = command == kSendData
                                       ? std::size_t{block[kSendCountsAt]} * block[kSendCountsAt + 1]
                                       : kDataBufferSize;
        callers = PointerAt(block, pointerAt);
        const std::span<const std::uint8_t> source = AtSelector(callers, length);
        const std::span<std::uint8_t> data = Buffer(*bridge.data, length);
        // Refuses before the block is changed, so the caller's pointer is still in place.
        if (length > kDataBufferSize || source.size() != length || data.size() != length)
            return kDriverCommandRefused;
        std::ranges::copy(source, data.begin());
        PutRealModePointer(block, pointerAt, bridge.data->segment);
    }

    std::ranges::copy(block.first(size), parameters.begin());
    const short al = RealModeCall(*bridge.driverInterrupt, static_cast<std::uint8_t>(command), 0,
                                  bridge.parameters->segment);
    // This also brings back the pointer that was put in for the driver, so the caller's own can be
    // restored only after it.
    std::ranges::copy(parameters, block.begin());

    if (command == kOpen) {
        // The driver leaves a real-mode segment here; the caller gets a selector for it, or 0 when
        // there is none.
        PutWord(block, kOpenSegmentAt, SegmentToSelector(Word(block, kOpenSegmentAt)));
    } else if (command == kReadImage) {
        // The counts are those in the block after the call: 128 by 200 makes 25,600 bytes, which
        // must fit both the image buffer and the caller's segment.
        const std::size_t length = std::size_t{Word(block, kReadCountsAt)} * Word(block, kReadCountsAt + 2);
        const std::span<std::uint8_t> destination = AtSelector(callers, length);
        const std::span<const std::uint8_t> image = Buffer(*bridge.image, length);
        const bool fits =
            length <= bridge.imageSize && destination.size() == length && image.size() == length;
        if (fits && al != kDriverCommandRefused)
            std::ranges::copy(image, destination.begin());
        // Restored before the refusal below, so the caller gets its pointer back either way.
        PutWord(block, kReadDestinationAt, callers.offset);
        PutWord(block, kReadDestinationAt + 2, callers.selector);
        if (!fits)
            return kDriverCommandRefused;
    } else if (command == kSendData || command == kSendBlock) {
        const std::size_t pointerAt = command == kSendData ? kSendDataAt : kBlockDataAt;
        PutWord(block, pointerAt, callers.offset);
        PutWord(block, pointerAt + 2, callers.selector);
    }
    return al;
}

}  // namespace tavrix
