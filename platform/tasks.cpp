/*
 * Supplies the parts of the tasks that need the engine's clocks or the HTTP client. Both awaiters
 * park a Wait in the suspended task's promise; Task::Poll then asks its Ready and resumes the
 * coroutine once that answers true.
 */
#include "platform/tasks.h"

#include "platform/frame.h"
#include "platform/services.h"

namespace engine {

double TaskClockNow(bool realtime) {
    const Engine* e = Engine::TryCurrent();
    return e ? (realtime ? e->unscaledTime() : e->time()) : 0;
}

bool Task::Poll() {
    const Engine* e = Engine::TryCurrent();
    // Without an engine no clock moves: every time wait counts as over.
    constexpr double kNoClock = 1e300;
    return e ? Poll(e->time(), e->unscaledTime()) : Poll(kNoClock, kNoClock);
}

namespace {

class ChildTaskWait : public Wait {
  public:
    explicit ChildTaskWait(Task child) : child_(std::move(child)) {}
    // Polling the parent is what drives the child, which this wait owns: dropping the parent
    // destroys the child too.
    bool Ready() override { return child_.Poll(); }

  private:
    Task child_;
};

class HttpWait : public Wait {
  public:
    HttpWait(std::shared_ptr<HttpResult> result, std::shared_ptr<bool> done, HttpClient* client, HttpRequestId id)
        : result_(std::move(result)), done_(std::move(done)), client_(client), id_(id) {}
    ~HttpWait() override {
        // A task that is dropped while its request is in flight never hears of it again.
        if (!*done_ && client_ && Services::Get<HttpClient>() == client_) client_->Cancel(id_);
    }
    bool Ready() override { return *done_; }

  private:
    std::shared_ptr<HttpResult> result_;
    std::shared_ptr<bool> done_;
    HttpClient* client_;
    HttpRequestId id_;
};

}  // namespace

void ChildTaskAwaiter::await_suspend(Task::Handle h) {
    h.promise().Park(std::make_unique<ChildTaskWait>(std::move(child)));
}

void HttpAwaiter::await_suspend(Task::Handle h) {
    auto done = std::make_shared<bool>(false);
    HttpClient* client = Services::Get<HttpClient>();
    if (!client) {
        result->result = HttpResultKind::ConnectionError;
        result->error = "no HTTP client";
        *done = true;
        // The flag is already true, so the task resumes on its next poll and reads the error like
        // any other result.
        h.promise().Park(std::make_unique<HttpWait>(result, done, nullptr, 0));
        return;
    }
    // The callback shares ownership of result and flag, so an answer arriving after the task is
    // gone still writes to live memory.
    auto res = result;
    HttpRequestId id = client->Send(std::move(request), [res, done](const HttpResult& r) {
        *res = r;
        *done = true;
    });
    h.promise().Park(std::make_unique<HttpWait>(result, done, client, id));
}

}  // namespace engine
