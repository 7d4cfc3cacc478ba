#include "drive/fiber.h"

#include <new>

#include <sys/mman.h>

// AddressSanitizer has to be told when the stack changes. Without it these are null.
extern "C" {
[[gnu::weak]] void __sanitizer_start_switch_fiber(void** fakeStack, const void* bottom, std::size_t size);
[[gnu::weak]] void __sanitizer_finish_switch_fiber(void* fakeStack, const void** bottom, std::size_t* size);
}

namespace tavrix::test {
namespace {

/// As much as the program has when it runs by itself, so that it is no more forgiving here.
constexpr std::size_t kStackSize = 8 << 20;
constexpr std::size_t kGuardSize = 64 << 10;

Fiber* starting = nullptr;

void StartSwitch(void** fakeStack, const void* bottom, std::size_t size) {
    if (__sanitizer_start_switch_fiber)
        __sanitizer_start_switch_fiber(fakeStack, bottom, size);
}

void FinishSwitch(void* fakeStack, const void** bottom, std::size_t* size) {
    if (__sanitizer_finish_switch_fiber)
        __sanitizer_finish_switch_fiber(fakeStack, bottom, size);
}

/// Unlike `swapcontext`, this is not intercepted by the sanitizer, which would warn of it.
[[gnu::noinline]] void Switch(ucontext_t& from, const ucontext_t& to) {
    volatile bool back = false;
    getcontext(&from);
    if (!back) {
        back = true;
        setcontext(&to);
    }
}

}  // namespace

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)) {
    void* stack =
        mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        throw std::bad_alloc();
    mprotect(stack, kGuardSize, PROT_NONE);
    stack_ = stack;
    getcontext(&own_);
    own_.uc_stack = {.ss_sp = stack, .ss_flags = 0, .ss_size = kStackSize};
    makecontext(&own_, enter, 0);
}

Fiber::~Fiber() {
    munmap(stack_, kStackSize);
}

void Fiber::resume() {
    if (finished_)
        return;
    starting = this;
    running_ = true;
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, stack_, kStackSize);
    Switch(caller_, own_);
    FinishSwitch(fakeStack, nullptr, nullptr);
    running_ = false;
}

void Fiber::suspend() {
    void* fakeStack = nullptr;
    StartSwitch(finished_ ? nullptr : &fakeStack, callerStack_.bottom, callerStack_.size);
    Switch(own_, caller_);
    FinishSwitch(fakeStack, &callerStack_.bottom, &callerStack_.size);
}

void Fiber::enter() {
    Fiber& self = *starting;
    FinishSwitch(nullptr, &self.callerStack_.bottom, &self.callerStack_.size);
    self.body_();
    self.finished_ = true;
    self.suspend();
}

}  // namespace tavrix::test
