#include "tavcore/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// How often the calling thread steps the running operation while the others finish.
constexpr std::chrono::milliseconds kStepInterval{20};

}  // namespace

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0)
        return;
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex guard;
    std::condition_variable finished;
    std::size_t running = threads;
    const auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::scoped_lock lock(guard);
                if (!failure)
                    failure = std::current_exception();
            }
        }
        const std::scoped_lock lock(guard);
        --running;
        finished.notify_all();
    };
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < threads; ++helper)
        helpers.emplace_back(run);
    run();
    // Only this thread shows progress and hears the user ask to stop, so while the others finish their
    // parts, which may be long, it goes on doing so for them.
    for (std::unique_lock lock(guard); running > 0;) {
        finished.wait_for(lock, kStepInterval);
        lock.unlock();
        BusyIndicator::step();
        lock.lock();
    }
    helpers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace tavrix
