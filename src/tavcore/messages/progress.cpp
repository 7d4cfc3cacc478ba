#include "tavcore/progress.h"

#include <chrono>
#include <optional>
#include <string>

#include "tavcore/user_interface.h"

namespace tavrix {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Operation {
    std::string activity;
    Clock::time_point nextReport;
    bool shown = false;
    bool aborted = false;
};

constexpr auto kReportInterval = 50ms;

std::optional<Operation> running;

}  // namespace

BusyIndicator::BusyIndicator(std::string_view activity) : outermost_(!running) {
    if (outermost_)
        running = Operation{std::string(activity), Clock::now() + UserInterface::current().progressDelay()};
}

BusyIndicator::~BusyIndicator() {
    if (!outermost_)
        return;
    if (running->shown)
        UserInterface::current().endProgress();
    running.reset();
}

void BusyIndicator::step() {
    if (!running || running->aborted || Clock::now() < running->nextReport)
        return;
    running->shown = true;
    running->nextReport = Clock::time_point::max();  // The report handles events, which may step too.
    running->aborted = UserInterface::current().showProgress(running->activity);
    running->nextReport = Clock::now() + kReportInterval;
}

void BusyIndicator::setActivity(std::string_view activity) {
    if (running)
        running->activity = activity;
}

bool UserAbortRequested() {
    BusyIndicator::step();
    return running && running->aborted;
}

}  // namespace tavrix
