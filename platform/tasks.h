// Stepwise tasks: C++20 coroutines owned by a behaviour. A task runs until its first wait when it is
// started, and from then on the engine checks its wait once per frame (phase 5 of the frame step) and
// resumes it when the wait is over. Nothing ever blocks. Destroying the task (with its owner) destroys the
// coroutine frame, so a task of a destroyed owner is never resumed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "platform/http.h"

namespace engine {

// What a suspended task waits for; polled once per frame.
class Wait {
  public:
    virtual ~Wait() = default;
    virtual bool Ready() = 0;
};

class Task {
  public:
    // What a suspended task waits for. The frame and time waits are kept in place and checked without a
    // call; anything else is a `Wait`.
    enum class WaitKind : unsigned char { Frame, GameTime, RealTime, Other };
    struct promise_type {
        WaitKind waitKind = WaitKind::Frame;
        double waitUntil = 0;  // GameTime and RealTime: the moment on that clock
        std::unique_ptr<Wait> wait;
        bool begun = false;
        bool done = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() noexcept {}
        // Game code reports expected failures as values; anything thrown is a programming error.
        void unhandled_exception() noexcept { std::terminate(); }
        void Park(std::unique_ptr<Wait> w) {
            waitKind = WaitKind::Other;
            wait = std::move(w);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.promise().done; }

    // Runs the task up to its first wait (called once, by whoever starts it).
    void Begin() {
        if (handle_ && !handle_.promise().done && !handle_.promise().begun) {
            handle_.promise().begun = true;
            handle_.resume();
        }
    }

    // Checks the wait once and resumes the task when it is over; true when the task has finished.
    // `time` and `realtime` are the engine's clocks now.
    bool Poll(double time, double realtime) {
        if (!handle_) return true;
        if (!handle_.promise().begun) {
            Begin();
            return Done();
        }
        auto& p = handle_.promise();
        if (p.done) return true;
        if (!WaitOver(p, time, realtime)) return false;
        // The wait object may own the state being resumed into (a child task): keep it alive until the
        // coroutine has moved past it.
        std::unique_ptr<Wait> finished = std::move(p.wait);
        p.waitKind = WaitKind::Frame;
        handle_.resume();
        return p.done;
    }
    // The same on the current engine's clocks (every time wait is over without an engine).
    bool Poll();

    // The moment a task waiting on a clock wakes, so that its owner need not look into it before then;
    // false when it waits for anything else.
    bool WaitsUntil(double& until, bool& realtime) const {
        if (!handle_ || handle_.promise().done) return false;
        const auto& p = handle_.promise();
        if (p.waitKind != WaitKind::GameTime && p.waitKind != WaitKind::RealTime) return false;
        until = p.waitUntil;
        realtime = p.waitKind == WaitKind::RealTime;
        return true;
    }

    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

  private:
    static bool WaitOver(promise_type& p, double time, double realtime) {
        // A small tolerance so that sums of frame times reach the mark they were meant to reach.
        switch (p.waitKind) {
            case WaitKind::Frame: return true;
            case WaitKind::GameTime: return time + 1e-6 >= p.waitUntil;
            case WaitKind::RealTime: return realtime + 1e-6 >= p.waitUntil;
            case WaitKind::Other: return !p.wait || p.wait->Ready();
        }
        return true;
    }

    Handle handle_{};
};

// Base of every awaitable: suspends the task and parks a Wait in its promise.
template <class W>
struct WaitAwaiter {
    std::unique_ptr<W> wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept { h.promise().Park(std::move(wait)); }
    void await_resume() const noexcept {}
};

// A wait for the next frame or a moment of game or real time, kept in the promise itself.
struct ClockAwaiter {
    Task::WaitKind kind;
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept {
        h.promise().waitKind = kind;
        h.promise().waitUntil = until;
    }
    void await_resume() const noexcept {}
};

class UntilWait : public Wait {
  public:
    explicit UntilWait(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool Ready() override { return predicate_(); }

  private:
    std::function<bool()> predicate_;
};

// The current engine's game time or real time; 0 without an engine.
double TaskClockNow(bool realtime);

// Waits one frame.
inline ClockAwaiter NextFrame() { return {Task::WaitKind::Frame, 0}; }
// Waits game time (follows the global time scale).
inline ClockAwaiter Seconds(float s) { return {Task::WaitKind::GameTime, TaskClockNow(false) + s}; }
// Waits real time (ignores the time scale).
inline ClockAwaiter SecondsRealtime(float s) { return {Task::WaitKind::RealTime, TaskClockNow(true) + s}; }
// Waits until the predicate holds; it is checked once per frame, the first time on the next frame.
inline WaitAwaiter<UntilWait> Until(std::function<bool()> predicate) {
    return {std::make_unique<UntilWait>(std::move(predicate))};
}
// Waits while the predicate holds.
inline WaitAwaiter<UntilWait> While(std::function<bool()> predicate) {
    return {std::make_unique<UntilWait>([p = std::move(predicate)] { return !p(); })};
}

// Awaiting a child task: it starts at once and the parent resumes in the frame the child finishes.
struct ChildTaskAwaiter {
    Task child;
    bool await_ready() {
        child.Begin();
        return child.Done();
    }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
inline ChildTaskAwaiter operator co_await(Task&& child) { return ChildTaskAwaiter{std::move(child)}; }

// Awaiting an HTTP request: the result arrives in the HTTP phase of a later frame.
struct HttpAwaiter {
    HttpRequest request;
    std::shared_ptr<HttpResult> result = std::make_shared<HttpResult>();
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    HttpResult await_resume() { return std::move(*result); }
};
inline HttpAwaiter SendRequest(HttpRequest request) { return HttpAwaiter{std::move(request)}; }
inline HttpAwaiter Get(std::string url) { return HttpAwaiter{HttpRequest{HttpMethod::Get, std::move(url), {}}}; }
inline HttpAwaiter Post(std::string url, FormFields fields) {
    return HttpAwaiter{HttpRequest{HttpMethod::Post, std::move(url), std::move(fields)}};
}

}  // namespace engine
