// A function that runs on a stack of its own, on the caller's thread, and can be left and re-entered.
// The program never returns from its tool loop, so this is what lets a test read straight down the page.
#pragma once

#include <cstddef>
#include <functional>

#include <ucontext.h>

namespace tavrix::test {

class Fiber {
public:
    explicit Fiber(std::function<void()> body);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    /// Runs the body until it suspends itself or ends.
    void resume();

    /// Called by the body: goes back to the caller of `resume`.
    void suspend();

    bool running() const { return running_; }
    bool finished() const { return finished_; }

private:
    struct Stack {
        const void* bottom = nullptr;
        std::size_t size = 0;
    };

    static void enter();

    std::function<void()> body_;
    void* stack_ = nullptr;
    ucontext_t own_{};
    ucontext_t caller_{};
    Stack callerStack_;
    bool running_ = false;
    bool finished_ = false;
};

}  // namespace tavrix::test
