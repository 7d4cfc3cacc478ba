/*
 * Moves the selection, or a copy of it, by an offset, to a position or to a distance from the
 * edges of the page. `MoveOffset` reduces all three to one offset, so the edit itself needs no
 * knowledge of the modes. The edges chosen for both axes share one number, which the dialog offers
 * as a single list and `PlaceByEdges` reads two bits at a time.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "tavcore/dialogs.h"
#include "tavcore/document.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

/// The two edges of the page along one axis; both together mean its middle.
enum Edges : int { kNoEdge, kLowEdge, kHighEdge, kBothEdges };
// Left and top together are 1 << 2 | 2, which is 6; 6 >> 2 yields the 1 again and 6 & 3 the 2.
constexpr int kHorizontalEdgesShift = 2;

struct MoveParams {
    static constexpr CommandId kCommand = CommandId::Move;
    enum class Mode { Absolute, Relative, PageEdges };

    bool copy = false;
    double x = 0;
    double y = 0;
    Mode mode = Mode::Relative;
    Anchor anchor = Anchor::BottomLeft;
    /// The `Edges` of the vertical axis, and above them those of the horizontal one.
    int edges = kBothEdges << kHorizontalEdgesShift | kBothEdges;

    void describe(ParamFields& fields) {
        fields.i16(4, copy);
        fields.f64(6, x);
        fields.f64(14, y);
        fields.i16(22, mode);
        fields.i16(24, anchor);
        fields.i16(26, edges);
    }
};

std::vector<FieldOption> EdgeOptions() {
    constexpr std::array kHorizontal{"", "X from the left", "X from the right", "Centred across"};
    constexpr std::array kVertical{"", "Y from the bottom", "Y from the top", "Centred up and down"};
    std::vector<FieldOption> options;
    for (int across = kNoEdge; across <= kBothEdges; ++across) {
        // Starts at the low edge when there is none across, which leaves out the pair without any
        // edge and gives 15 options, not 16.
        for (int up = across == kNoEdge ? kLowEdge : kNoEdge; up <= kBothEdges; ++up) {
            const char* separator = across != kNoEdge && up != kNoEdge ? "; " : "";
            options.emplace_back(std::string(kHorizontal[across]) + separator + kVertical[up],
                                 across << kHorizontalEdgesShift | up);
        }
    }
    return options;
}

// On a page from 0 to 10 with a distance of 1, the low edge gives 1 and the high edge 9, while
// both give 5 and ignore the distance. The mask drops the bits of the other axis, so the vertical
// edges can be passed unshifted.
double PlaceByEdges(int edges, double low, double high, double distance, double present) {
    switch (edges & kBothEdges) {
    case kLowEdge: return low + distance;
    case kHighEdge: return high - distance;
    case kBothEdges: return (low + high) / 2;
    default: return present;
    }
}

Point MoveOffset(const MoveParams& params) {
    const Point typed{params.x, params.y};
    if (params.mode == MoveParams::Mode::Relative)
        return typed;
    const Point anchor = AnchorPoint(GetSelectionBox(), params.anchor);
    if (params.mode == MoveParams::Mode::Absolute)
        return typed - anchor;
    const Box page = PageBox();
    // With the anchor at x 3 and a target at x 1 the offset is -2. An axis without an edge gets
    // the anchor itself as its target, and so does not move.
    return Point{
               PlaceByEdges(params.edges >> kHorizontalEdgesShift, page.left, page.right, typed.x, anchor.x),
               PlaceByEdges(params.edges, page.bottom, page.top, typed.y, anchor.y)} -
           anchor;
}

}  // namespace

bool OPT_Move() {
    return EditParams<MoveParams>([](MoveParams& params) {
        using enum MoveParams::Mode;
        TQXGenericDialog dialog("Move");
        // Each label carries its mode, since the dialog lists them in another order than the enum.
        dialog.choice(
            "mode", params.mode,
            {{"By an offset", Relative}, {"To a position", Absolute}, {"By the page's edges", PageEdges}});
        dialog.length("x", "X:", params.x);
        dialog.length("y", "Y:", params.y);
        dialog.list("edges", "Edges:", params.edges, EdgeOptions()).enabledBy("mode", PageEdges);
        dialog.anchor("anchor", "Hold by:", params.anchor).enabledIf([&] {
            return dialog.value("mode") != FieldValue(Relative).number;
        });
        dialog.checkBox("copy", "Move a copy", params.copy);
        return dialog.run();
    });
}

int HF_Move(ToolEventRecord& event) {
    if (SelectionCount() == 0)
        return event.done();
    const auto params = LoadParams<MoveParams>();
    const Point offset = MoveOffset(params);
    return event.doneIf(
        ReportedEdit([&] { return params.copy ? CopySelectionBy(offset) : MoveSelectionBy(offset); }));
}

}  // namespace tavrix
