// A scripted HTTP client for tests and offline runs. Replies are keyed by the request name (the URL's
// last path segment, without a query) or by the full URL, which wins. Results arrive from Poll only.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/http.h"

namespace engine {

struct FakeReply {
    HttpResultKind result = HttpResultKind::Success;
    long status = 200;
    std::string text;
    std::string error;
    int delayPolls = 0;  // polls that pass before the reply is delivered (0: the next poll)
    HttpHeaders headers;
    // Progress the request reports while it runs: each poll takes the next value; the reply is delivered
    // at the poll after the last one (and after `delayPolls`).
    std::vector<float> progressSteps;

    static FakeReply Text(std::string text, int delayPolls = 0);
    static FakeReply Null(int delayPolls = 0);  // a successful reply whose text is "null"
    static FakeReply Status(long status, std::string text = {}, int delayPolls = 0);  // >= 400: protocol error
    static FakeReply ConnectionError(std::string error = "Cannot connect to destination host", int delayPolls = 0);
    static FakeReply DataProcessingError(std::string error = "Data processing error", int delayPolls = 0);
};

struct SentRequest {
    HttpRequestId id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string name;  // the URL's last path segment
    FormFields fields;

    // The value of the first field of that name, empty when absent.
    std::string Field(const std::string& key) const;
    bool HasField(const std::string& key) const;
};

class FakeHttpClient : public HttpClient {
  public:
    // The reply for every later request of that name or URL.
    void Script(const std::string& nameOrUrl, FakeReply reply);
    // A reply used once, before the standing one; several queue up in order.
    void ScriptOnce(const std::string& nameOrUrl, FakeReply reply);
    void ClearScripts();
    // What an unscripted request gets (a connection error unless changed).
    void SetDefaultReply(FakeReply reply) { defaultReply_ = std::move(reply); }

    HttpRequestId Send(HttpRequest request, Callback done) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return inFlight_.size(); }
    float Progress(HttpRequestId id) const override;

    // Every request sent, in order.
    const std::vector<SentRequest>& Sent() const { return sent_; }
    std::vector<SentRequest> SentNamed(const std::string& name) const;
    int CountSent(const std::string& name) const;
    void ClearSent() { sent_.clear(); }

    static std::string RequestName(const std::string& url);

  private:
    struct Script_ {
        std::deque<FakeReply> once;
        bool hasStanding = false;
        FakeReply standing;
    };
    struct InFlight {
        HttpRequestId id;
        int pollsLeft;
        std::vector<float> steps;
        std::size_t stepsTaken = 0;
        HttpResult result;
        Callback done;
    };

    FakeReply NextReply(const std::string& url);

    std::map<std::string, Script_> scripts_;
    FakeReply defaultReply_ = FakeReply::ConnectionError("No scripted reply");
    std::vector<InFlight> inFlight_;
    std::set<HttpRequestId> cancelledInPoll_;  // cancelled by a callback while results are delivered
    std::vector<SentRequest> sent_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine
