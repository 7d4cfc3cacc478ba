#include "boolean/hatch/hatch_params.h"

#include <algorithm>

namespace tavrix {
namespace {

/// A fixed pitch, for scan modes that do not follow the overlap, as a share of the half width.
constexpr double kFixedPitchFactor = 1.8;
/// The inset as a share of the half width: the pen's edge stays a quarter of its width within the outline.
constexpr double kInsetFactor = 0.75;
constexpr double kSmallestLeadArc = 0.01;
constexpr double kLeadArcFactor = 1.5;

}  // namespace

HatchParams BO_InitHatchParams(double angle, double width, double toleranceBound) {
    HatchParams params;
    const double half = width / 2;
    params.scan = {.scanMode = ScanParams::Mode::Overlap,
                   .halfWidth = half,
                   .overlap = half,
                   .fixedPitch = kFixedPitchFactor * half};
    params.angle = angle;
    params.inset = kInsetFactor * half;
    params.tolerance = BO_OffsetTolerance(params.inset, toleranceBound);
    if (params.inset < params.tolerance)
        params.inset = 0;
    params.arcRadius = params.arcRise = std::max(kSmallestLeadArc, kLeadArcFactor * half);
    return params;
}

}  // namespace tavrix
