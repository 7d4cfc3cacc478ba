// The frame that the region commands share: a command is one undo step, shows progress, can be stopped,
// and leaves the drawing as it was unless it succeeds.
#pragma once

#include <functional>
#include <string_view>

#include "geometry/status.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// What the user is told of a failure. A refusal by the store is told by its reason alone, and a result
/// that failed its own check by its reason at least.
enum class FailureReport { ReasonAndNotice, ReasonOnly, NoticeOnly, Silent };

/// Runs `work`, which builds and writes its results, deletes its sources and sets the selection that it
/// leaves. A failure takes all that back, clears the selection and is reported. `event` gets the outcome.
GeoStatus RunRegionCommand(ToolEventRecord& event, std::string_view activity,
                           const std::function<GeoStatus()>& work,
                           FailureReport report = FailureReport::ReasonAndNotice);

/// Deletes the selected objects and groups, which leaves the selection empty.
[[nodiscard]] GeoStatus BO_DeleteSelection();

}  // namespace tavrix
