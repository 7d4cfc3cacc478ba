/*
 * Joins the selected open paths whose ends lie within the tolerance of each other. The ends are
 * entered in a grid, and each path still loose then becomes a leader that absorbs others, first
 * from its end and then from its start. An absorbed path is deleted, and `take` marks it so that
 * neither the search nor the main loop uses it again. All of it is one edit, which fails as a
 * whole when the user aborts or a leader can't be written.
 */
#include <algorithm>
#include <functional>
#include <map>

#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/params.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

struct ConnectParams {
    static constexpr CommandId kCommand = CommandId::ConnectPaths;
    double tolerance = 0.01;

    void describe(ParamFields& fields) { fields.f64(4, tolerance); }
};

/// The open paths that are not yet part of another, found by their ends through a grid.
class LoosePaths {
public:
    // A tolerance of 0, which the dialog allows, is raised to `kNearlyZero`, since `cellOf`
    // divides by it.
    LoosePaths(std::vector<EntityHandle> paths, double tolerance)
        : paths_(std::move(paths)), tolerance_(std::max(tolerance, kNearlyZero)) {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            ends_[cellOf(outline(i).start())].push_back({i, false});
            ends_[cellOf(outline(i).end())].push_back({i, true});
        }
    }

    std::size_t size() const { return paths_.size(); }
    const Outline& outline(std::size_t index) const { return OwnOutlines(*ObjPtr(paths_[index])).front(); }

    /// `None` when it was taken before.
    EntityHandle take(std::size_t index) { return std::exchange(paths_[index], EntityHandle::None); }

    /// Appends to `chain` the paths that go on from its end, and deletes them. False when there are none.
    bool extend(Outline& chain) {
        bool extended = false;
        while (const std::optional<End> next = firstEndNear(chain.end())) {
            // Copied before the path is deleted. A piece that touches the chain with its last
            // point is turned round, so that it goes on from there.
            const Outline piece = next->isLast ? outline(next->path).reversed() : outline(next->path);
            for (const Segment& segment : piece.segments())
                chain.append(segment);
            DeleteObj(take(next->path));
            extended = true;
        }
        return extended;
    }

private:
    struct End {
        std::size_t path;
        bool isLast;

        auto operator<=>(const End&) const = default;
    };
    using Cell = std::pair<long long, long long>;

    Cell cellOf(Point point) const {
        return {std::llround(point.x / tolerance_), std::llround(point.y / tolerance_)};
    }

    // Picks the lowest path index among the ends within reach, not the nearest end, and a path's
    // start before its end. Ends of taken paths stay in the grid and are skipped by their invalid
    // handle.
    std::optional<End> firstEndNear(Point point) const {
        std::optional<End> first;
        const auto [column, row] = cellOf(point);
        for (const long long x : {column - 1, column, column + 1}) {
            // Cells sort by column, then row, so one range covers three rows. With a tolerance of
            // 0.01, a point at x 1.234 falls in column 123 and is compared with columns 122 to
            // 124.
            for (auto cell = ends_.lower_bound({x, row - 1}); cell != ends_.upper_bound({x, row + 1});
                 ++cell) {
                for (const End end : cell->second) {
                    if (!Valid(paths_[end.path]) || (first && *first < end))
                        continue;
                    if (PointsNear(point, end.isLast ? outline(end.path).end() : outline(end.path).start(),
                                   tolerance_))
                        first = end;
                }
            }
        }
        return first;
    }

    std::vector<EntityHandle> paths_;
    double tolerance_;
    std::map<Cell, std::vector<End>> ends_;
};

bool IsOpenPath(EntityHandle object) {
    return KindOf(object) == EntityKind::Line || (IsPathObj(object) && !ObjAs<Outline>(object)->closed());
}

/// The leading path grows at both ends, and so keeps its colour, place and direction.
bool ConnectOpenPath(EntityHandle leader, LoosePaths& loose, double tolerance) {
    Outline chain = OwnOutlines(*ObjPtr(leader)).front();
    bool changed = loose.extend(chain);
    // Growing at the start means extending the reversed chain; turning it back afterwards restores
    // the direction.
    if (Outline backwards = chain.reversed(); loose.extend(backwards)) {
        chain = backwards.reversed();
        changed = true;
    }
    // A single segment is left open, however short. Otherwise ends at (0, 0) and (0.005, 0) with a
    // tolerance of 0.01 close the path, even when nothing was joined to it.
    if (chain.segmentCount() >= 2 &&
        PointsNear(chain.start(), chain.end(), std::max(tolerance, kNearlyZero))) {
        chain.lineTo(chain.start()).close();
        changed = true;
    }
    return !changed || SetObjData(leader, std::move(chain));
}

}  // namespace

bool OPT_ConnectPaths() {
    return EditParams<ConnectParams>([](ConnectParams& params) {
        TQXGenericDialog dialog("Connect Paths");
        dialog.length("tolerance", "Join ends within:", params.tolerance).atLeast(0);
        return dialog.run();
    });
}

int HF_ConnectPaths(ToolEventRecord& event) {
    if (SelectionCount() == 0)
        return event.nothingDone();
    const double tolerance = LoadParams<ConnectParams>().tolerance;
    std::vector<EntityHandle> paths = SelectedObjects();
    std::erase_if(paths, std::not_fn(IsOpenPath));

    const bool joined = ReportedEdit([&] {
        LoosePaths loose(std::move(paths), tolerance);
        for (std::size_t i = 0; i < loose.size(); ++i) {
            // Taking the leader first keeps it from finding its own ends. A path absorbed earlier
            // gives `None` and is passed over.
            const EntityHandle leader = loose.take(i);
            if (Valid(leader) && (UserAbortRequested() || !ConnectOpenPath(leader, loose, tolerance)))
                return false;
        }
        return true;
    });
    if (!joined)
        return event.nothingDone();
    ClearSelection();
    return event.done();
}

}  // namespace tavrix
