/*
 * Turns engine statuses into messages for the user and runs an indexed operation over a count, in
 * order for small counts and in parallel for larger ones. Each call writes its status to its own
 * slot, so the failure that comes back is the one with the lowest index, whichever call ended
 * first.
 */
#include "geometry/status.h"

#include <algorithm>
#include <vector>

#include "tavcore/messages.h"
#include "tavcore/parallel.h"

namespace tavrix {
namespace {

EditError ErrorOf(GeoStatus status) {
    switch (status) {
    case HF_DONE: return EditError::Degenerate;
    case HF_NOTHING:
    case GEO_EMPTY: return EditError::NothingToWorkOn;
    case GEO_BADARG: return EditError::BadArgument;
    case GEO_NOMEM: return EditError::OutOfMemory;
    case GEO_NOREGION: return EditError::NoClosedRegion;
    case GEO_BADKIND: return EditError::BadElementKind;
    case GEO_TOOCOMPLEX: return EditError::TooComplex;
    case GEO_NOTCLOSED: return EditError::OutlineNotClosed;
    case GEO_INCONSISTENT: return EditError::CrossingsInconsistent;
    case GEO_UNVERIFIED: return EditError::ResultUnsound;
    case GEO_NOTHINGLEFT: return EditError::NothingLeft;
    case GEO_SLIVERS: return EditError::OnlySlivers;
    case GEO_PIECEINHOLE: return EditError::PieceInHole;
    case GEO_UNRESOLVED: return EditError::CrossingsUnresolved;
    default: return EditError::General;
    }
}

}  // namespace

GeoStatus ForEachAtOnce(std::size_t count, const std::function<GeoStatus(std::size_t)>& operation) {
    // Fewer take less time one after the other than starting the threads.
    constexpr std::size_t kWorthSpreading = 16;
    std::vector<GeoStatus> statuses(count, GEO_OK);
    // A failure does not stop the loop below: later indices still run, and the statuses are
    // searched afterwards. A count of 0 leaves no statuses and gives GEO_OK.
    const auto one = [&](std::size_t i) { statuses[i] = operation(i); };
    if (count < kWorthSpreading)
        for (std::size_t i = 0; i < count; ++i)
            one(i);
    else
        ForEachInParallel(count, one);
    const auto failed = std::ranges::find_if(statuses, Failed);
    return failed == statuses.end() ? GEO_OK : *failed;
}

void BZ_ReportStatus(GeoStatus status) {
    // Results such as GEO_UNREFINED (11) are positive, so the sign test keeps them silent.
    if (static_cast<int>(status) <= 0 && status != GEO_ABORT)
        ShowEditErrorById(ErrorOf(status));
}

}  // namespace tavrix
