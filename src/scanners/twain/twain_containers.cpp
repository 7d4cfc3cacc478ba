#include "scanners/twain/twain_containers.h"

#include <cstring>

#include "scanners/twain/twain_memory.h"

using namespace tavrix;

namespace {

/// A container kept locked for as long as it is read.
class LockedContainer {
public:
    explicit LockedContainer(TW_HANDLE handle) : handle_(handle), bytes_(TwainLock(handle)) {}
    ~LockedContainer() {
        if (!bytes_.empty())
            TwainUnlock(handle_);
    }
    LockedContainer(const LockedContainer&) = delete;
    LockedContainer& operator=(const LockedContainer&) = delete;

    std::span<std::uint8_t> bytes() const { return bytes_; }

private:
    TW_HANDLE handle_;
    std::span<std::uint8_t> bytes_;
};

template <typename Record>
bool ReadRecord(std::span<const std::uint8_t> bytes, Record& record) {
    if (bytes.size() < sizeof record)
        return false;
    std::memcpy(&record, bytes.data(), sizeof record);
    return true;
}

}  // namespace

extern "C" int Extract_OneValue(const TW_CAPABILITY* cap, void* out) {
    if (!cap || !out)
        return 0;
    const LockedContainer container(cap->hContainer);
    TW_ONEVALUE value;
    if (!ReadRecord(container.bytes(), value))
        return 0;
    const std::size_t size = TwainItemSize(value.ItemType);
    if (size == 0)
        return 0;
    // The item's low bytes come first, so a narrower item is the start of the field.
    std::memcpy(out, container.bytes().data() + offsetof(TW_ONEVALUE, Item), size);
    return 1;
}

extern "C" int BuildUp_OneValue(TW_CAPABILITY* cap, TW_UINT16 itemType, TW_UINT32 item) {
    if (!cap)
        return 0;
    cap->hContainer = TwainAlloc(sizeof(TW_ONEVALUE));
    if (cap->hContainer == 0)
        return 0;
    cap->ConType = TWON_ONEVALUE;
    const LockedContainer container(cap->hContainer);
    if (container.bytes().size() < sizeof(TW_ONEVALUE))
        return 0;
    const TW_ONEVALUE value{itemType, item};
    std::memcpy(container.bytes().data(), &value, sizeof value);
    return 1;
}

extern "C" int Extract_EnumerationValue(const TW_CAPABILITY* cap, void* out, short n) {
    if (!cap || !out || n < 0)
        return 0;
    const LockedContainer container(cap->hContainer);
    TW_ENUMERATION_HEADER header;
    if (!ReadRecord(container.bytes(), header))
        return 0;
    const std::size_t size = TwainItemSize(header.ItemType);
    const std::size_t index = static_cast<std::size_t>(n);
    const std::size_t at = sizeof header + index * size;
    if (size == 0 || index >= header.NumItems || at + size > container.bytes().size())
        return 0;
    std::memcpy(out, container.bytes().data() + at, size);
    return 1;
}
