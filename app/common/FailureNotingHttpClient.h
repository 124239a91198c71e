// An HTTP client in front of the real one that keeps the last failed request, so a runner that gives up
// can say what went wrong ("cannot reach ...: connection refused") instead of only that it timed out.
#pragma once

#include <string>

#include "platform/http.h"

struct HttpFailure {
    std::string url;
    engine::HttpResultKind kind = engine::HttpResultKind::InProgress;
    long status = 0;
    std::string error;
};

class FailureNotingHttpClient : public engine::HttpClient {
  public:
    explicit FailureNotingHttpClient(engine::HttpClient& inner) : inner_(inner) {}

    engine::HttpRequestId Send(engine::HttpRequest request, Callback done) override {
        std::string url = request.url;
        return inner_.Send(std::move(request), [this, url, done = std::move(done)](const engine::HttpResult& r) {
            if (r.Failed()) last_ = {url, r.result, r.status, r.error};
            else if (r.Succeeded()) last_ = {};
            if (done) done(r);
        });
    }
    void Cancel(engine::HttpRequestId id) override { inner_.Cancel(id); }
    void Poll() override { inner_.Poll(); }
    std::size_t Pending() const override { return inner_.Pending(); }
    void Wait(double seconds) override { inner_.Wait(seconds); }
    float Progress(engine::HttpRequestId id) const override { return inner_.Progress(id); }

    // The last request's failure while no request has succeeded since; empty url when none.
    const HttpFailure& LastFailure() const { return last_; }

  private:
    engine::HttpClient& inner_;
    HttpFailure last_;
};
