// The capability containers of the TWAIN standard as they lie in memory between an application and a data
// source: little-endian fields packed to 2 bytes. A container is a block of the TWAIN handle allocator.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrix {

using TW_UINT8 = std::uint8_t;
using TW_INT16 = std::int16_t;
using TW_UINT16 = std::uint16_t;
using TW_UINT32 = std::uint32_t;
/// A block of the TWAIN handle allocator; 0 is none.
using TW_HANDLE = std::uint32_t;

enum TwainContainerType : TW_UINT16 { TWON_ENUMERATION = 4, TWON_ONEVALUE = 5 };

enum TwainItemType : TW_UINT16 {
    TWTY_INT8 = 0,
    TWTY_INT16 = 1,
    TWTY_INT32 = 2,
    TWTY_UINT8 = 3,
    TWTY_UINT16 = 4,
    TWTY_UINT32 = 5,
    TWTY_BOOL = 6,
    TWTY_FIX32 = 7,
    TWTY_STR32 = 9,
};

#pragma pack(push, 2)

struct TW_CAPABILITY {
    TW_UINT16 Cap;
    TW_UINT16 ConType;
    TW_HANDLE hContainer;
};

struct TW_ONEVALUE {
    TW_UINT16 ItemType;
    TW_UINT32 Item;
};

/// Followed in its block by the items, each of the size its type gives.
struct TW_ENUMERATION_HEADER {
    TW_UINT16 ItemType;
    TW_UINT32 NumItems;
    TW_UINT32 CurrentIndex;
    TW_UINT32 DefaultIndex;
};

#pragma pack(pop)

static_assert(sizeof(TW_CAPABILITY) == 8);
static_assert(sizeof(TW_ONEVALUE) == 6 && offsetof(TW_ONEVALUE, Item) == 2);
static_assert(sizeof(TW_ENUMERATION_HEADER) == 14);

/// The size of one item of this type, or 0 for a type the containers here do not carry.
constexpr std::size_t TwainItemSize(TW_UINT16 itemType) {
    switch (itemType) {
    case TWTY_INT8:
    case TWTY_UINT8: return 1;
    case TWTY_INT16:
    case TWTY_UINT16:
    case TWTY_BOOL: return 2;
    case TWTY_INT32:
    case TWTY_UINT32:
    case TWTY_FIX32: return 4;
    default: return 0;
    }
}

}  // namespace tavrix
