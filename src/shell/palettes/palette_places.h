// Where the floating windows are. A place is a point of the screen, as if the program's frame filled it.
// In a document window of any other size, each window keeps its distance from the edges nearest to it.
#pragma once

#include <string>
#include <string_view>

#include <QRect>

#include "platform/profile.h"
#include "shell/palettes/palette_layout.h"

namespace tavrix {

/// The profile's section for the places of the frame and of everything that floats in it.
inline constexpr std::string_view kPlacesSection = "TAVRIX";

struct DefaultPlaces {
    QPoint modePalette;
    QPoint viewPalette;
    QPoint readout;
    QPoint colorBar;
    QRect commandInfo;
};

DefaultPlaces GetDefaultPlaces(int readoutWidth);

/// From the screen to a document window of size `host`, and back. With `stretches`, each end of `rect` goes
/// with its own edge.
QRect PlaceInHost(QRect rect, QSize host, bool stretches = false);
QRect PlaceOnScreen(QRect rect, QSize host, bool stretches = false);

/// One window's keys in the profile. What is missing or makes no sense there gives the fallback.
class PlacementKeys {
public:
    PlacementKeys(Profile& profile, std::string window) : profile_(profile), window_(std::move(window)) {}

    QPoint origin(QPoint fallback) const;
    QSize size(QSize fallback) const;
    PaletteLayout layout(PaletteLayout fallback, int buttons) const;
    bool visible() const;
    int status() const;

    PlacementKeys& setOrigin(QPoint origin);
    PlacementKeys& setSize(QSize size);
    PlacementKeys& setLayout(PaletteLayout layout);
    PlacementKeys& setVisible(bool visible);
    PlacementKeys& setStatus(int status);

private:
    int read(const char* key, int fallback, int least, int most) const;
    PlacementKeys& write(const char* key, int value);

    Profile& profile_;
    std::string window_;
};

}  // namespace tavrix
