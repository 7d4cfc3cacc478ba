// A path that an importer is drawing: it grows as a value and goes into the drawing when it is finished,
// so that a path of nothing but its start never reaches the store. Positions are page inches.
#pragma once

#include <optional>

#include "tavcore/outline.h"
#include "tavcore/store.h"

namespace tavrix {

/// Ends that differ by more than this in x or y are joined by a line when a path is closed.
inline constexpr double kImportClosingGap = 1e-8;

class ImportedPath {
public:
    /// Forgets any path in progress; the caller finishes it first.
    void start(EntityHandle owner, Point at);
    bool open() const { return outline_.has_value(); }
    /// The start of an open path that has nothing but its start.
    std::optional<Point> bareStart() const {
        return outline_ && outline_->segmentCount() == 0 ? std::optional(outline_->start()) : std::nullopt;
    }

    /// Without an open path only the current point moves.
    void lineTo(Point end);
    void curveTo(Point control1, Point control2, Point end);
    /// Adds a line back to the subpath's start, when the pen is not already there.
    void closeToStart();

    void setFilled(bool filled) { pattern_ = filled ? Pattern::Filled : Pattern::Hollow; }
    EntityHandle owner() const { return owner_; }
    void setOwner(EntityHandle owner) { owner_ = owner; }

    Point current() const { return current_; }
    Point subpathStart() const { return start_; }
    void setSubpathStart(Point start) { start_ = start; }

    /// The finished path. `None` when there was nothing to finish or only a start; nothing when the store
    /// refused it. No path is open afterwards.
    std::optional<EntityHandle> finish();
    void discard() { outline_.reset(); }

private:
    std::optional<Outline> outline_;
    EntityHandle owner_ = EntityHandle::None;
    Pattern pattern_ = Pattern::Hollow;
    Point start_{};
    Point current_{};
};

/// Makes an empty compound in `owner`; `None` when the store refuses it.
EntityHandle OpenImportedCompound(EntityHandle owner);

/// Settles which members are holes, or removes the compound when nothing went into it. False when the
/// store refuses.
bool CloseImportedCompound(EntityHandle compound);

}  // namespace tavrix
