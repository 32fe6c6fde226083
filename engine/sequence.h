// Timed sequences: C++20 coroutines that wait in scaled time between their steps.
//
//     engine::Sequence dicestop() {
//         co_await engine::wait(1.3);
//         ...
//     }
//     start_sequence(dicestop());   // from a behaviour
//
// A sequence runs at once up to its first wait, then resumes in the first frame whose scaled
// time has reached the end of the wait, after that frame's per-frame hooks. It belongs to the
// behaviour that started it and is dropped with its object or its scene.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        double resume_at = 0;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        // Frames come from a small per-thread cache, so that a sequence started every turn
        // does not allocate once the first few have ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable: resume once `seconds` of scaled time have passed (measured from the frame in which
// the wait began).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) {
    return Wait{seconds};
}

// How many ended sequences' frames this thread keeps for reuse.
std::size_t cached_sequence_frames();

} // namespace engine
