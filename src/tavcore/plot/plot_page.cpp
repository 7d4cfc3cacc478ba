// The pen within a page. A line is clipped to the page's window, mapped to the media, corrected for the
// knife, and only then rounded; moves are differences of rounded places, so errors never add up.
#include "tavcore/curve_maths.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/plot.h"
#include "tavcore/plot/drag_knife.h"
#include "tavcore/plot/hpgl.h"

namespace tavrix {
namespace {

/// A line on the window's edge is still inside when rounding has moved either by this many inches.
constexpr double kEdgeSlack = 1e-6;
/// What is left of a line that only touches the window is shorter than this, a tenth of a plotter unit.
constexpr double kShortestClippedLine = 1e-4;

/// The part of `line` within `box`. An end that is inside stays exactly as it is.
std::optional<Line> ClipLine(const Line& line, const Box& box) {
    if (box.contains(line.start) && box.contains(line.end))
        return line;
    double enter = 0;
    double leave = 1;
    const auto staysBetween = [&](double low, double high, double start, double end) {
        if (start == end)
            return low <= start && start <= high;
        const double atLow = (low - start) / (end - start);
        const double atHigh = (high - start) / (end - start);
        enter = std::max(enter, std::min(atLow, atHigh));
        leave = std::min(leave, std::max(atLow, atHigh));
        return enter <= leave;
    };
    if (!staysBetween(box.left, box.right, line.start.x, line.end.x) ||
        !staysBetween(box.bottom, box.top, line.start.y, line.end.y))
        return std::nullopt;
    return Line{line.at(enter), leave < 1 ? line.at(leave) : line.end};
}

class Pen {
public:
    Pen() = default;
    explicit Pen(const PlotPage& page)
        : window_(page.window.grown(kEdgeSlack)), toMedia_(page.toMedia()), at_(page.origin()) {}

    void setKnife(double cornerAngle, double offset) {
        knife_ = DragKnife(cornerAngle, offset);
        toMedia_.shift += {offset, offset};
    }

    void beginPolyline(PolylineBase base) {
        base_ = base;
        firstPair_ = true;
        inStroke_ = travelledHere_ = false;
    }

    void endPolyline() {
        base_.reset();
        inStroke_ = travelledHere_ = false;
    }

    Point at() const { return at_; }

    void moveTo(Point to) {
        at_ = to;
        inStroke_ = false;
    }

    /// The head goes no further than the window's edge, which keeps it on the media.
    void travelTo(Point to) {
        moveTo(to);
        const Point within{std::clamp(to.x, window_.left, window_.right),
                           std::clamp(to.y, window_.bottom, window_.top)};
        travel(PlotterPoint::nearest(knife_.lowerAt(toMedia_(within))));
        travelledHere_ = true;
    }

    void lineTo(Point to) {
        const Line whole{std::exchange(at_, to), to};
        const std::optional<Line> part = ClipLine(whole, window_);
        if (!part || (*part != whole && PointsNear(part->start, part->end, kShortestClippedLine))) {
            inStroke_ = false;
            return;
        }
        const bool isDot = !inStroke_ && whole.start == whole.end;
        if (!inStroke_)
            travel(PlotterPoint::nearest(knife_.lowerAt(toMedia_(part->start))));
        if (isDot) {
            // A dot cuts nothing, which makes it the place to bring a drag knife to rest.
            cut(head_);
            knife_.swivelTo(DragKnife::kRestHeading, axisPath_);
        }
        knife_.cutTo(toMedia_(part->end), axisPath_);
        followAxisPath();
        inStroke_ = part->end == to;
    }

    void lift() {
        inStroke_ = false;
        if (down_)
            travel(head_);
    }

    void goHome() {
        if (down_) {
            knife_.swivelTo(DragKnife::kRestHeading, axisPath_);
            followAxisPath();
        }
        travel({});
    }

    /// Sends what the pen has written.
    bool send() {
        const bool sent = SendPlotterString(text_);
        text_.clear();
        return sent;
    }

private:
    void travel(PlotterPoint to) {
        // A stroke that starts where the pen has just been taken need not be taken there again.
        if (std::exchange(travelledHere_, false) && to == head_)
            return;
        // The instruction opens with the pen-up flag, which leaves only the seven-bit flag to the first pair.
        if (base_ && !std::exchange(firstPair_, false))
            text_ += '<';
        else if (base_ == PolylineBase::SevenBit)
            text_ += '7';
        write("PU", to);
        down_ = false;
    }

    void cut(PlotterPoint to) {
        travelledHere_ = false;
        write("PD", to);
        down_ = true;
    }

    void write(std::string_view mnemonic, PlotterPoint to) {
        const PlotterPoint move = to - std::exchange(head_, to);
        if (base_)
            AppendEncodedPair(text_, move, *base_);
        else
            AppendInstruction(text_, mnemonic, move);
    }

    void followAxisPath() {
        for (const Point place : axisPath_)
            if (const PlotterPoint to = PlotterPoint::nearest(place); to != head_)
                cut(to);
        axisPath_.clear();
    }

    Box window_;
    Affine toMedia_;
    /// On the drawing.
    Point at_;
    /// The last line ended at `at_`, within the window.
    bool inStroke_ = false;
    /// The pen has been lifted and taken to `head_` on its own, by `travelTo`.
    bool travelledHere_ = false;

    DragKnife knife_;
    std::vector<Point> axisPath_;

    /// From the page's place on the media.
    PlotterPoint head_;
    bool down_ = false;
    /// Set within an encoded polyline.
    std::optional<PolylineBase> base_;
    bool firstPair_ = false;
    std::string text_;
} pen;

}  // namespace

Affine PlotPage::toMedia() const {
    const Affine mirrored = Affine::translation(-origin()).then(Affine::scaling(mirror ? -1 : 1, 1));
    return rotate ? mirrored.then(Affine{{0, -1}, {1, 0}}) : mirrored;
}

bool BeginPlotPage(const PlotPage& page) {
    pen = Pen(page);
    return SendPlotterString("PR;\r\n");
}

bool EndPlotPage() {
    pen.goHome();
    return pen.send() && FlushPlotOutput();
}

void SetToolOffsetCompensation(double cornerAngle, double distance) {
    pen.setKnife(cornerAngle, distance);
}

void SetPlotEncodedMode(bool on, bool sevenBit) {
    if (on)
        pen.beginPolyline(sevenBit ? PolylineBase::SevenBit : PolylineBase::EightBit);
    else
        pen.endPolyline();
}

bool PlotMoveTo(Point to) {
    pen.moveTo(to);
    return pen.send();
}

bool PlotTravelTo(Point to) {
    pen.travelTo(to);
    return pen.send();
}

bool PlotLineTo(Point to) {
    pen.lineTo(to);
    return pen.send();
}

bool PlotCurveTo(const Cubic& curve) {
    std::vector<Point> points;
    FlattenCubic(curve, kPlotCurveTolerance, points);
    return std::ranges::all_of(points, PlotLineTo);
}

bool PlotLine(const Line& line) {
    if (pen.at() != line.start)
        pen.moveTo(line.start);
    return PlotLineTo(line.end);
}

bool LiftPlotPen() {
    pen.lift();
    return pen.send();
}

}  // namespace tavrix
