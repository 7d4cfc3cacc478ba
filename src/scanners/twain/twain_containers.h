// Building and reading the capability containers that an application exchanges with a TWAIN data source.
// Each answers 1 when it did its work and 0 when it did not; `out` must hold the item's size.
#pragma once

#include "scanners/twain/twain_types.h"

/// Copies the item of a one-value container. Nothing is copied for an item type these do not carry.
extern "C" int Extract_OneValue(const tavrix::TW_CAPABILITY* cap, void* out);

/// Gives `cap` a new one-value container holding the item; `Cap` stays as the caller set it.
extern "C" int BuildUp_OneValue(tavrix::TW_CAPABILITY* cap, tavrix::TW_UINT16 itemType,
                                tavrix::TW_UINT32 item);

/// Copies item `n` of an enumeration container; an index beyond its items copies nothing.
extern "C" int Extract_EnumerationValue(const tavrix::TW_CAPABILITY* cap, void* out, short n);
