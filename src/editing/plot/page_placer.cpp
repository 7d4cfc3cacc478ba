/*
 * Turns page sizes into movements along the media for pages and across it for copies, with
 * `advance` and `finish` doing nothing until a first `placePage` has succeeded.
 */
#include "editing/plot/page_placer.h"

#include <utility>

namespace tavrix {

bool PagePlacer::advance() {
    return !started_ || AdvancePlotMedia(placement_, std::exchange(lastAdvance_, 0));
}

bool PagePlacer::placePage(const PageLayout& page) {
    // Each page leaves its own step for the next call to use. With steps of 10 and 12, the second
    // `placePage` advances by 10; if `advance` came between, it has used the 10 and left 0.
    const double distance = std::exchange(lastAdvance_, step(page).x);
    if (started_)
        return AdvancePlotMedia(placement_, distance);
    placement_.origin = media_.bottomLeft() + Point{std::max(page.offset.x, kLeastMediaOffset),
                                                    std::max(page.offset.y, kLeastMediaOffset)};
    return started_ = PlaceFirstPlotPage(placement_);
}

bool PagePlacer::hasRoomForCopy(const PageLayout& page) const {
    return placement_.origin.y + placement_.across + step(page).y + extent(page).y <= media_.top;
}

bool PagePlacer::placeCopy(const PageLayout& page) {
    return PlacePlotCopy(placement_, step(page).y);
}

bool PagePlacer::finish(bool feed) {
    if (!started_)
        return true;
    return (feed ? advance() : MovePlotHeadTo(media_.bottomLeft())) && FinishPlotJob(feed);
}

Point PagePlacer::extent(const PageLayout& page) const {
    return rotated_ ? Point{page.height, page.width} : Point{page.width, page.height};
}

Point PagePlacer::step(const PageLayout& page) const {
    return extent(page) +
           (rotated_ ? Point{page.spacing, page.spacingAfter} : Point{page.spacingAfter, page.spacing});
}

}  // namespace tavrix
