/*
 * Runs a command's work within one edit bracket, then turns its status into what the user is told
 * and what the event records. Work that fails leaves the bracket uncommitted, and only after that
 * is the selection cleared and the failure reported. Deleting the selection is a step for such
 * work to call, not a command of its own.
 */
#include "boolean/commands/region_command.h"

#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/store.h"

namespace tavrix {
namespace {

GeoStatus RunAsOneEdit(std::string_view activity, const std::function<GeoStatus()>& work) {
    const BusyIndicator busy(activity);
    EditBracket edit;
    const GeoStatus status = work();
    if (!Failed(status))
        edit.commit();
    return status;
}

// `GEO_SLIVERS` under `Silent` still shows its reason, and under `NoticeOnly` both reason and
// notice. `GEO_STOREFAIL` under `NoticeOnly` shows the reason alone.
void ReportFailure(GeoStatus status, FailureReport report) {
    // A result that failed its check is always explained: a command that did nothing at all would else leave
    // the user guessing.
    const bool reasonNeeded = status == GEO_UNVERIFIED || status == GEO_NOTHINGLEFT ||
                              status == GEO_SLIVERS || status == GEO_PIECEINHOLE ||
                              status == GEO_UNRESOLVED ||
                              (status == GEO_STOREFAIL && report != FailureReport::Silent);
    if (report == FailureReport::ReasonAndNotice || report == FailureReport::ReasonOnly || reasonNeeded)
        BZ_ReportStatus(status);
    if ((report == FailureReport::ReasonAndNotice || report == FailureReport::NoticeOnly) &&
        status != GEO_STOREFAIL)
        ShowCommandFailed();
}

}  // namespace

GeoStatus RunRegionCommand(ToolEventRecord& event, std::string_view activity,
                           const std::function<GeoStatus()>& work, FailureReport report) {
    const GeoStatus status = RunAsOneEdit(activity, work);
    if (Failed(status)) {
        ClearSelection();
        ReportFailure(status, report);
    }
    event.doneIf(!Failed(status));
    return status;
}

GeoStatus BO_DeleteSelection() {
    // Stops at the first object that the store refuses, with those before it already deleted, so
    // the caller must pass the failure on for its bracket to take them back.
    const bool deleted = std::ranges::all_of(SelectionEntries(), DeleteObj);
    ClearSelection();
    return deleted ? GEO_OK : GEO_STOREFAIL;
}

}  // namespace tavrix
