#include "tavcore/progress.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tavcore/user_interface.h"

namespace tavrix {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Operation {
    Operation(std::string_view activity, Clock::time_point firstReport)
        : activity(activity), nextReport(firstReport) {}

    std::string activity;
    Clock::time_point nextReport;
    bool shown = false;
    /// Set on the thread that runs the operation, and read on any that does part of its work.
    std::atomic<bool> aborted = false;
    /// The thread that runs the operation, which alone reports its progress.
    const std::thread::id owner = std::this_thread::get_id();
};

constexpr auto kReportInterval = 50ms;

std::optional<Operation> running;

}  // namespace

BusyIndicator::BusyIndicator(std::string_view activity) : outermost_(!running) {
    if (outermost_)
        running.emplace(activity, Clock::now() + UserInterface::current().progressDelay());
}

BusyIndicator::~BusyIndicator() {
    if (!outermost_)
        return;
    if (running->shown)
        UserInterface::current().endProgress();
    running.reset();
}

void BusyIndicator::step() {
    if (!running || std::this_thread::get_id() != running->owner || running->aborted ||
        Clock::now() < running->nextReport)
        return;
    running->shown = true;
    running->nextReport = Clock::time_point::max();  // The report handles events, which may step too.
    running->aborted = UserInterface::current().showProgress(running->activity);
    running->nextReport = Clock::now() + kReportInterval;
}

void BusyIndicator::setActivity(std::string_view activity) {
    if (running && std::this_thread::get_id() == running->owner)
        running->activity = activity;
}

bool UserAbortRequested() {
    BusyIndicator::step();
    return running && running->aborted;
}

}  // namespace tavrix
