#include "tavcore/parallel.h"

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tavcore/progress.h"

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

}  // namespace
}  // namespace tavrix::test
