// What the native reader and writer must agree on about the sections beside the drawing itself.
#pragma once

#include "script/container.h"
#include "tavcore/box.h"
#include "tavcore/maths.h"

namespace tavrix {

constexpr QnlVersion kParametersVersion{4, 0};

/// The major version is also the first word of the block itself.
constexpr QnlVersion kSettingsVersion{4, 0};

/// The two words before the preview's bitmap.
constexpr std::array<SHORT2, 2> kPreviewPrefix{4, 4};

/// The 16-bit item of our extension block on a path's `CMD_COMPOUND_BEGIN` that keeps the path open although
/// its ends meet, where it would else be read as closed.
constexpr SHORT2 kOpenPathItem = 1;

/// A drawing with any other page is neither saved nor opened.
inline bool IsUsablePage(const Box& page) {
    constexpr double kFarthest = 1e9;
    return page.width() > kNearlyZero && page.height() > kNearlyZero &&
           Box::around({}, kFarthest, kFarthest).contains(page);
}

}  // namespace tavrix
