#include "fake_dos_machine.h"

#include <cstring>

namespace tavrix::test {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr RealModeAddress kHandler{0x9000, 0x0040};
constexpr std::uint16_t kSelectorStep = 8;

}  // namespace

FakeDosMachine::FakeDosMachine(std::size_t freeBytes, std::string handlerSignature)
    : memory_(kMegabyte), freeBytes_(freeBytes) {
    std::memcpy(at(kHandler.segment * kParagraph + kHandler.offset + 5), handlerSignature.data(),
                handlerSignature.size());
}

std::uint16_t FakeDosMachine::callerBlock(std::size_t bytes) {
    freeBytes_ += (bytes + kParagraph - 1) / kParagraph * kParagraph;
    return dosAllocate(bytes)->selector;
}

std::optional<RealModeAddress> FakeDosMachine::getRealModeVector(int intNo) {
    return intNo == kDriverInterrupt ? std::optional(kHandler) : std::nullopt;
}

std::optional<std::uint16_t> FakeDosMachine::segmentToSelector(std::uint16_t segment) {
    const std::uint16_t selector = nextSelector_;
    nextSelector_ = static_cast<std::uint16_t>(nextSelector_ + kSelectorStep);
    selectors_[selector] = segment * kParagraph;
    return selector;
}

bool FakeDosMachine::simulateInterrupt(int intNo, RealModeRegisters& registers) {
    if (intNo != kDriverInterrupt || !driver || registers.ss != 0 || registers.sp != 0 ||
        registers.ds != registers.es)
        return false;
    const auto command = static_cast<std::uint8_t>(registers.ax >> 8);
    commands.push_back(command);
    registers.ax =
        static_cast<std::uint16_t>((registers.ax & 0xFF00) | driver(command, registers.es * kParagraph));
    return true;
}

std::optional<DosBlock> FakeDosMachine::dosAllocate(std::size_t bytes) {
    const std::uint32_t paragraphs = static_cast<std::uint32_t>((bytes + kParagraph - 1) / kParagraph);
    if (paragraphs * kParagraph > freeBytes_)
        return std::nullopt;
    freeBytes_ -= paragraphs * kParagraph;
    const auto segment = static_cast<std::uint16_t>(nextParagraph_);
    nextParagraph_ += paragraphs;
    const std::uint16_t selector = *segmentToSelector(segment);
    blocks_[selector] = paragraphs;
    return DosBlock{selector, segment};
}

void FakeDosMachine::dosFree(std::uint16_t selector) {
    const auto block = blocks_.find(selector);
    if (block == blocks_.end())
        return;
    freeBytes_ += block->second * kParagraph;
    blocks_.erase(block);
}

std::optional<std::uint32_t> FakeDosMachine::selectorBase(std::uint16_t selector) {
    const auto found = selectors_.find(selector);
    return found == selectors_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace tavrix::test
