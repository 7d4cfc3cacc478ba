#include "offset/arcs/cubic_fit.h"

#include "geometry/convert/arcs_to_curves.h"
#include "geometry/measure.h"
#include "geometry/nearest.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

constexpr std::size_t kLongestRun = 16;
constexpr double kWidestRunTurn = DegToRad(99);

/// The cosine of the sharpest kink that a run passes over.
constexpr double kSmoothJoint = 0.99;

/// End directions whose cross product is no larger than this are parallel.
constexpr double kParallelEnds = 1e-7;

double SweepOf(const Element& element) {
    return element.arc() ? element.arc()->sweep : 0;
}

bool ElementTangentsContinue(const Element& before, const Element& after) {
    return Dot(ElementTangent(before, 1), ElementTangent(after, 0)) >= kSmoothJoint;
}

/// The first elements, for as long as they join smoothly and bend one way.
std::span<const Element> GroupResultRun(std::span<const Element> chain) {
    double turn = SweepOf(chain.front());
    std::size_t count = 1;
    for (; count < std::min(chain.size(), kLongestRun); ++count) {
        const double sweep = SweepOf(chain[count]);
        if (!ElementTangentsContinue(chain[count - 1], chain[count]) || sweep * turn < 0 ||
            std::abs(turn + sweep) > kWidestRunTurn)
            break;
        turn += sweep;
    }
    return chain.first(count);
}

/// The share of the run's length at which each element starts, and 1 for its end.
std::vector<double> LengthShares(std::span<const Element> run) {
    std::vector<double> shares{0};
    for (const Element& element : run)
        shares.push_back(shares.back() + BZ_ElementLength(element));
    const double total = shares.back();
    for (double& share : shares)
        share /= total;
    return shares;
}

/// Nothing where the cubic's control legs would not both point along the run and be shorter than it: ends
/// that are all but parallel make the legs huge, and the cubic would run out past an end and back, a whisker
/// that the checks at the elements' middles and ends do not see.
std::optional<Cubic> CubicThroughMiddle(std::span<const Element> run, std::span<const double> shares,
                                        double length) {
    const Point start = run.front().start();
    const Point end = run.back().end();
    const Point leaving = ElementTangent(run.front(), 0);
    const Point arriving = ElementTangent(run.back(), 1);
    const double cross = Cross(leaving, arriving);
    if (std::abs(cross) <= kParallelEnds)
        return LineAsCubic({start, end});

    std::size_t index = 0;
    while (shares[index + 1] < 0.5)
        ++index;
    const Point middle = run[index].at((0.5 - shares[index]) / (shares[index + 1] - shares[index]));
    const Point bulge = (middle - Midpoint(start, end)) * (8 / (3 * cross));
    const double legOut = Cross(bulge, arriving);
    const double legIn = Cross(bulge, leaving);
    if (!(legOut > 0 && legOut < length && legIn > 0 && legIn < length))
        return std::nullopt;
    return Cubic{start, start + leaving * legOut, end - arriving * legIn, end};
}

/// The fitted cubic is measured against the whole run at this many points between its ends, besides the
/// checks at the elements' middles and ends. Those checks alone let a cubic whose end direction comes
/// from a short piece a few degrees off a much longer arc swing far out between the arc's middle and end.
constexpr int kRunSamples = 8;

/// Whether the cubic stays within `tolerance`, in inches, of the run at each sample. The cubic follows the
/// run in order, so the search for a near element starts at the last one found.
bool StaysNearRun(const Cubic& curve, std::span<const Element> run, double tolerance) {
    std::size_t hint = 0;
    const auto nearRun = [&](Point point) {
        for (std::size_t step = 0; step < run.size(); ++step) {
            const std::size_t index = (hint + step) % run.size();
            if (BZ_NearestOnElement(point, run[index]).distance <= tolerance) {
                hint = index;
                return true;
            }
        }
        return false;
    };
    for (int sample = 1; sample <= kRunSamples; ++sample)
        if (!nearRun(curve.at(sample / (kRunSamples + 1.0))))
            return false;
    return true;
}

}  // namespace

std::optional<Cubic> ZOQ_ArcToBezierAndMerge(std::span<const Element> run, double tolerance) {
    const std::vector<double> shares = LengthShares(run);
    double length = 0;
    for (const Element& element : run)
        length += BZ_ElementLength(element);
    const std::optional<Cubic> curve = CubicThroughMiddle(run, shares, length);
    if (!curve)
        return std::nullopt;
    const auto passes = [&](double t, Point point) {
        const Point miss = curve->at(t) - point;
        return std::abs(miss.x) <= tolerance && std::abs(miss.y) <= tolerance;
    };
    for (std::size_t i = 0; i < run.size(); ++i)
        if (!passes((shares[i] + shares[i + 1]) / 2, run[i].at(0.5)) || !passes(shares[i + 1], run[i].end()))
            return std::nullopt;
    if (!StaysNearRun(*curve, run, tolerance))
        return std::nullopt;
    return *curve;
}

PathRecord ZOQ_ChainToCubics(std::span<const Element> chain, double tolerance) {
    PathRecord path;
    // Appends the longest start of `run` that halving finds one cubic for, and answers its size.
    const auto appendPiece = [&](std::span<const Element> run) -> std::size_t {
        for (; run.size() > 1; run = run.first(run.size() / 2)) {
            if (const std::optional<Cubic> curve = ZOQ_ArcToBezierAndMerge(run, tolerance)) {
                path.append(*curve);
                return run.size();
            }
        }
        if (const Line* line = run.front().line())
            path.append(LineAsCubic(*line));
        else
            path.append(BZ_ElementToCubics(run.front()));
        return 1;
    };
    while (!chain.empty()) {
        std::span<const Element> run = GroupResultRun(chain);
        chain = chain.subspan(run.size());
        while (!run.empty())
            run = run.subspan(appendPiece(run));
    }
    return path;
}

}  // namespace tavrix
