// The desktop's alert sound, for a failure that is not worth a message of its own.
// A program without a display, or a test, may put its own sound in its place.
#pragma once

#include <functional>

namespace tavrix {

void SoundBeep();

/// Makes `sound` what `SoundBeep` does, and returns what it did before. An empty one restores the desktop's.
std::function<void()> SetBeepSound(std::function<void()> sound);

}  // namespace tavrix
