#include "tavcore/parallel.h"

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tavcore/progress.h"
#include "tavcore/user_interface.h"

namespace tavrix::test {
namespace {

TEST(Parallel, CallsEachIndexOnceOnSeveralThreadsAndRethrowsAfterAll) {
    constexpr std::size_t kCount = 2000;
    std::vector<std::atomic<int>> calls(kCount);
    std::vector<std::thread::id> threads(kCount);
    ForEachInParallel(kCount, [&](std::size_t i) {
        ++calls[i];
        threads[i] = std::this_thread::get_id();
        // Long enough that the calling thread cannot do them all before the others start.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        // A part may ask whether to stop from any thread; with no operation running, none is asked.
        EXPECT_FALSE(UserAbortRequested());
    });
    for (const std::atomic<int>& count : calls)
        EXPECT_EQ(count, 1);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(std::set(threads.begin(), threads.end()).size(), 1u);
    }

    std::atomic<std::size_t> done = 0;
    EXPECT_THROW(ForEachInParallel(kCount,
                                   [&](std::size_t i) {
                                       ++done;
                                       if (i % 500 == 7)
                                           throw std::runtime_error("part failed");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(done, kCount);
    ForEachInParallel(0, [](std::size_t) { FAIL() << "nothing to do"; });
}

/// Presses Stop as soon as an operation shows progress.
class StoppingUser : public UserInterface {
public:
    void showMessage(Severity, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::Yes; }
    std::chrono::milliseconds progressDelay() const override { return std::chrono::milliseconds(0); }
    bool showProgress(std::string_view) override { return true; }
};

TEST(Parallel, GoesOnHearingTheUserWhileOtherThreadsFinishTheirParts) {
    StoppingUser user;
    const BusyIndicator busy("Working");
    const std::thread::id caller = std::this_thread::get_id();
    // The calling thread's parts end at once, and it never asks to stop; the others' wait until the stop
    // reaches them, which only the calling thread can hear, or give up.
    std::atomic<int> waited = 0;
    std::atomic<int> stopped = 0;
    ForEachInParallel(64, [&](std::size_t) {
        if (std::this_thread::get_id() == caller) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        ++waited;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!UserAbortRequested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped += UserAbortRequested() ? 1 : 0;
    });
    // On one core the calling thread runs every part, and no other is left to wait.
    if (std::thread::hardware_concurrency() < 2)
        EXPECT_EQ(waited, 0);
    else
        EXPECT_GT(waited, 0);
    EXPECT_EQ(stopped, waited);
}

}  // namespace
}  // namespace tavrix::test
