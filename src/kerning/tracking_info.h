// The tracking curve of one font style: up to ten values by point size, with straight lines between them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavrix {

struct tagTrackPair {
    std::int16_t size = 0;
    std::int16_t value = 0;

    friend bool operator==(const tagTrackPair&, const tagTrackPair&) = default;
};

class TrackingInfo {
public:
    static constexpr std::size_t kMaxPoints = 10;

    /// Takes the first `kMaxPoints` points.
    explicit TrackingInfo(std::span<const tagTrackPair> points = {});

    /// A size that is there takes the new value; a full table ignores any other.
    void addTrackPoint(std::int16_t size, std::int16_t value);
    void delTrackPoint(int size);
    /// Adds the point when there is none of `oldSize`.
    void replaceTrackPoint(int oldSize, std::int16_t newSize, std::int16_t value);
    void clearTracking();

    std::optional<tagTrackPair> getTrackPair(std::size_t index) const;
    /// Without `interpolate`, a size that has no point gives 0.
    int getTrackValue(int size, bool interpolate) const;
    /// Level beyond the first and the last point, and cut towards the lower point's value between two.
    int interpretTrackingValue(int size) const;

    /// The index of the nearest point above `size`, and of the nearest below it.
    std::optional<std::size_t> getNextTrackPt(int size) const;
    std::optional<std::size_t> getPrevTrackPt(int size) const;
    /// The index of the first point within `tolerance` of `size`.
    std::optional<std::size_t> trackPtExisted(int size, int tolerance = 0) const;

    /// By ascending size.
    const std::vector<tagTrackPair>& enumTrackPair() const { return points_; }

    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

private:
    void sortTrackingTable();
    /// How many points are smaller than `size`.
    std::size_t countBelow(int size) const;

    std::vector<tagTrackPair> points_;
    bool changed_ = false;
};

}  // namespace tavrix
