// Progress and stopping of long operations. Short ones show nothing, and a step costs next to nothing.
#pragma once

#include <string_view>

namespace tavrix {

/// An operation runs for as long as this lives. One that is made inside another leaves it all to the outer
/// one.
class BusyIndicator {
public:
    explicit BusyIndicator(std::string_view activity = {});
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    /// Keeps the indicator alive, in an operation that cannot be stopped half way.
    static void step();
    /// Says what the running operation is doing now.
    static void setActivity(std::string_view activity);

private:
    bool outermost_;
};

/// A step, and whether the user has asked to stop the running operation. False when none runs.
bool UserAbortRequested();

}  // namespace tavrix
