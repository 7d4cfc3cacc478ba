#include "platform/beep.h"

#include <utility>

#include <QApplication>

namespace tavrix {
namespace {

std::function<void()>& Sound() {
    static std::function<void()> sound;
    return sound;
}

}  // namespace

void SoundBeep() {
    if (Sound())
        Sound()();
    else if (qApp)  // With no application there is no desktop to sound.
        QApplication::beep();
}

std::function<void()> SetBeepSound(std::function<void()> sound) {
    return std::exchange(Sound(), std::move(sound));
}

}  // namespace tavrix
