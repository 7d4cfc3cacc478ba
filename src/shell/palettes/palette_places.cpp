/*
 * Converts window places between screen and document window, moves windows apart, and keeps places
 * in the profile. Stored and default places refer to the screen, so PlaceInHost comes before
 * showing a window and PlaceOnScreen before saving it. Carried does the arithmetic for both by
 * shifting a rectangle with its nearest edges. LaidApart works on rectangles that already share
 * the coordinates of its area.
 */
#include "shell/palettes/palette_places.h"

#include <algorithm>
#include <optional>

#include <QGuiApplication>
#include <QScreen>

#include "shell/palettes/button_face.h"
#include "tavcore/float_frame.h"

namespace tavrix {
namespace {

constexpr int kFarthest = 32767;

/// What the frame's caption and menu bar take from the top of the screen.
constexpr int kFrameHeader = 34;
/// The height of a row of icons along the bottom of a desktop; the bottom row of windows sits on it.
constexpr int kIconSpacing = 75;
constexpr int kCommandInfoLeft = 250;
constexpr int kCommandInfoHeight = 39;
constexpr int kReadoutWidth = 325;
/// The default places need this much. On a smaller screen they close up like in any small window.
constexpr QSize kLeastScreen(1280, 800);
/// What a window moved aside leaves between itself and the one it would have covered.
constexpr int kApart = 2;

QSize ScreenSize() {
    // Each dimension is raised on its own: a screen of 1920 by 720 counts as 1920 by 800.
    return QGuiApplication::primaryScreen()->size().expandedTo(kLeastScreen);
}

QRect ScreenArea() {
    return QRect(QPoint(), ScreenSize()).adjusted(0, kFrameHeader, 0, 0);
}

// The half in which the centre lies decides which edge a rectangle follows. From a 1280 by 800
// screen to a 1000 by 700 host, a narrow window at x = 1230 moves by -280 to 950, still 50 from
// the right edge. When stretching, the left and right ends are judged separately: 250 to 1279
// becomes 250 to 999. The height never changes.
QRect Carried(QRect rect, const QRect& from, const QRect& to, bool stretches) {
    const QPoint near = to.topLeft() - from.topLeft();
    const QPoint far = to.bottomRight() - from.bottomRight();
    const auto shiftOfX = [&](int x) { return x <= from.center().x() ? near.x() : far.x(); };
    const int left = shiftOfX(stretches ? rect.left() : rect.center().x());
    const int right = stretches ? shiftOfX(rect.right()) : left;
    const int down = rect.center().y() <= from.center().y() ? near.y() : far.y();
    return rect.adjusted(left, down, right, down);
}

bool IsFree(const QRect& rect, const std::vector<QRect>& taken) {
    return std::ranges::none_of(taken, [&](const QRect& other) { return other.intersects(rect); });
}

/// Spots flush against each side of the windows already laid out, kept within `area`.
std::vector<QRect> SpotsBeside(const QRect& rect, const std::vector<QRect>& taken, const QRect& area) {
    std::vector<QRect> spots;
    for (const QRect& other : taken) {
        // QRect's right() and bottom() are the last pixels inside, hence the 1. Beside a window
        // whose right() is 100, the spot starts at 103 and leaves pixels 101 and 102 free.
        spots.push_back(rect.translated(other.right() + 1 + kApart - rect.left(), 0));
        spots.push_back(rect.translated(other.left() - kApart - 1 - rect.right(), 0));
        spots.push_back(rect.translated(0, other.bottom() + 1 + kApart - rect.top()));
        spots.push_back(rect.translated(0, other.top() - kApart - 1 - rect.bottom()));
    }
    // Pushing a spot back into the area can make it overlap a window again, so FreeSpot tests each
    // one afterwards.
    for (QRect& spot : spots)
        spot = KeptWithin(spot, area);
    return spots;
}

// A window that fits keeps its wanted place even if it overlaps another. Any other tries its
// fallback, then the wanted place, then the free spot nearest to that. If nothing is free, it
// takes the wanted place and overlaps.
QRect FreeSpot(const WantedPlace& window, const std::vector<QRect>& taken, const QRect& area) {
    const QRect wanted = KeptWithin(window.wanted, area);
    if (window.fits)
        return wanted;
    for (const QRect& spot : {KeptWithin(window.fallback, area), wanted})
        if (IsFree(spot, taken))
            return spot;
    std::optional<QRect> nearest;
    const auto distance = [&](const QRect& spot) {
        return (spot.topLeft() - wanted.topLeft()).manhattanLength();
    };
    for (const QRect& spot : SpotsBeside(wanted, taken, area))
        if (IsFree(spot, taken) && (!nearest || distance(spot) < distance(*nearest)))
            nearest = spot;
    return nearest.value_or(wanted);
}

}  // namespace

// Windows that fit are placed in a first pass, so the others make way for them whatever their
// order in the list. Results keep the order of the input, and an empty wanted rectangle gives an
// empty result and blocks nobody.
std::vector<QRect> LaidApart(const std::vector<WantedPlace>& windows, const QRect& area) {
    std::vector<QRect> placed(windows.size());
    std::vector<QRect> taken;
    for (const bool fitting : {true, false})
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (windows[i].fits == fitting && !windows[i].wanted.isEmpty()) {
                placed[i] = FreeSpot(windows[i], taken, area);
                taken.push_back(placed[i]);
            }
    return placed;
}

// On a 1280 by 800 screen the bottom row is at y = 725 and the readout at x = 875. A readout wider
// than kReadoutWidth starts further left, so its right end stays 80 from the edge.
DefaultPlaces GetDefaultPlaces(int readoutWidth) {
    const int width = ScreenSize().width();
    const int bottomRow = ScreenSize().height() - kIconSpacing;
    return {.modePalette{19, 58},
            .viewPalette{19, bottomRow},
            .readout{width - 80 - std::max(readoutWidth, kReadoutWidth), 59},
            .colorBar{width - 50, 58},
            .commandInfo{kCommandInfoLeft, bottomRow, width - kCommandInfoLeft, kCommandInfoHeight}};
}

QRect PlaceInHost(QRect rect, QSize host, bool stretches) {
    return Carried(rect, ScreenArea(), {QPoint(), host}, stretches);
}

QRect PlaceOnScreen(QRect rect, QSize host, bool stretches) {
    return Carried(rect, {QPoint(), host}, ScreenArea(), stretches);
}

// A value out of range is replaced by the fallback, not moved to the nearest limit. The key is the
// window's name followed by `key`, such as "DrawXOrg".
int PlacementKeys::read(const char* key, int fallback, int least, int most) const {
    const int value = profile_.integer(kPlacesSection, window_ + key, fallback);
    return value >= least && value <= most ? value : fallback;
}

PlacementKeys& PlacementKeys::write(const char* key, int value) {
    profile_.set(kPlacesSection, window_ + key, value);
    return *this;
}

QPoint PlacementKeys::origin(QPoint fallback) const {
    return {read("XOrg", fallback.x(), -kFarthest, kFarthest),
            read("YOrg", fallback.y(), -kFarthest, kFarthest)};
}

QSize PlacementKeys::size(QSize fallback) const {
    return {read("Width", fallback.width(), 1, kFarthest), read("Height", fallback.height(), 1, kFarthest)};
}

// Rows and columns may each be valid and still hold too few buttons together: 2 by 1 for six
// buttons gives the whole fallback. The direction of the size box is not stored, so a layout that
// was read starts with addsRows true.
PaletteLayout PlacementKeys::layout(PaletteLayout fallback, int buttons) const {
    const PaletteLayout layout{read("Row", fallback.rows, 1, kMaxButtons),
                               read("Column", fallback.columns, 1, kMaxButtons)};
    return layout.rows * layout.columns >= buttons ? layout : fallback;
}

// A window with no stored value counts as visible, and so does one with a value other than 0 or 1.
bool PlacementKeys::visible() const {
    return read("Visible", 1, 0, 1) != 0;
}

int PlacementKeys::status() const {
    return read("Status", 0, 0, kFarthest);
}

PlacementKeys& PlacementKeys::setOrigin(QPoint origin) {
    return write("XOrg", origin.x()).write("YOrg", origin.y());
}

PlacementKeys& PlacementKeys::setSize(QSize size) {
    return write("Width", size.width()).write("Height", size.height());
}

PlacementKeys& PlacementKeys::setLayout(PaletteLayout layout) {
    return write("Row", layout.rows).write("Column", layout.columns);
}

PlacementKeys& PlacementKeys::setVisible(bool visible) {
    return write("Visible", visible ? 1 : 0);
}

PlacementKeys& PlacementKeys::setStatus(int status) {
    return write("Status", status);
}

}  // namespace tavrix
