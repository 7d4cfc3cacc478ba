#include "geometry/status.h"

#include "tavcore/messages.h"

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
    default: return EditError::General;
    }
}

}  // namespace

void BZ_ReportStatus(GeoStatus status) {
    if (static_cast<int>(status) <= 0 && status != GEO_ABORT)
        ShowEditErrorById(ErrorOf(status));
}

}  // namespace tavrix
