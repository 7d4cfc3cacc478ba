// Places the pages of one job on the media, one after another along it and their copies across it.
// The spooler and direct plotting share this, so a job lands in the same place either way.
#pragma once

#include "editing/plot/panel_pages.h"

namespace tavrix {

/// No job starts closer to the media's edges than this.
inline constexpr double kLeastMediaOffset = 0.01;

class PagePlacer {
public:
    PagePlacer(const Box& media, bool rotated) : media_(media), rotated_(rotated) {}

    /// False until the device has taken the start of the job.
    bool started() const { return started_; }

    /// Brings out the last page before the next is placed.
    bool advance();
    bool placePage(const PageLayout& page);
    bool hasRoomForCopy(const PageLayout& page) const;
    bool placeCopy(const PageLayout& page);

    /// Feeds the media past the job, or parks the head at the media's origin, and ends the job.
    bool finish(bool feed);

private:
    /// The page as it lies on the media, without and with the spacing that follows it.
    Point extent(const PageLayout& page) const;
    Point step(const PageLayout& page) const;

    Box media_;
    bool rotated_;
    bool started_ = false;
    PlotPlacement placement_;
    double lastAdvance_ = 0;
};

}  // namespace tavrix
