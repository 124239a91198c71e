/*
 * Answers HTTP requests from replies held in memory. Send picks the reply, records the request and
 * queues the result; Poll moves progress and delays forward and runs the callbacks of results that
 * are due. Cancel drops a queued request and also notes its id, because Poll may already have
 * taken that request out of the queue.
 */
#include "platform/headless/FakeHttpClient.h"

#include <algorithm>

namespace engine {

FakeReply FakeReply::Text(std::string text, int delayPolls) {
    FakeReply r;
    r.text = std::move(text);
    r.delayPolls = delayPolls;
    return r;
}

FakeReply FakeReply::Null(int delayPolls) { return Text("null", delayPolls); }

FakeReply FakeReply::Status(long status, std::string text, int delayPolls) {
    FakeReply r = Text(std::move(text), delayPolls);
    r.status = status;
    // Status 404 gives a protocol error with the text "HTTP/1.1 404"; 302 stays a success.
    if (status >= 400) {
        r.result = HttpResultKind::ProtocolError;
        r.error = "HTTP/1.1 " + std::to_string(status);
    }
    return r;
}

FakeReply FakeReply::ConnectionError(std::string error, int delayPolls) {
    FakeReply r;
    r.result = HttpResultKind::ConnectionError;
    r.status = 0;
    r.error = std::move(error);
    r.delayPolls = delayPolls;
    return r;
}

FakeReply FakeReply::DataProcessingError(std::string error, int delayPolls) {
    FakeReply r;
    r.result = HttpResultKind::DataProcessingError;
    r.error = std::move(error);
    r.delayPolls = delayPolls;
    return r;
}

std::string SentRequest::Field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

bool SentRequest::HasField(const std::string& key) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
}

// Query, fragment and trailing slashes go first, so "api/login/?v=1" gives "login". A text without
// a slash is returned whole.
std::string FakeHttpClient::RequestName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces the standing reply but leaves queued one-time replies, which are still used first.
void FakeHttpClient::Script(const std::string& nameOrUrl, FakeReply reply) {
    auto& s = scripts_[nameOrUrl];
    s.hasStanding = true;
    s.standing = std::move(reply);
}

void FakeHttpClient::ScriptOnce(const std::string& nameOrUrl, FakeReply reply) {
    scripts_[nameOrUrl].once.push_back(std::move(reply));
}

void FakeHttpClient::ClearScripts() { scripts_.clear(); }

// Tries the full URL, then the request name. One-time replies are used up before the standing one.
// An entry whose queue has run out and that has no standing reply is passed over, so a URL
// scripted once falls back to the script of its name.
FakeReply FakeHttpClient::NextReply(const std::string& url) {
    for (const std::string& key : {url, RequestName(url)}) {
        auto it = scripts_.find(key);
        if (it == scripts_.end()) continue;
        Script_& s = it->second;
        if (!s.once.empty()) {
            FakeReply r = std::move(s.once.front());
            s.once.pop_front();
            return r;
        }
        if (s.hasStanding) return s.standing;
    }
    FakeReply r = defaultReply_;
    // Adds the URL to the error so that the caller can tell which request had no script.
    if (r.result == HttpResultKind::ConnectionError) r.error += ": " + url;
    return r;
}

HttpRequestId FakeHttpClient::Send(HttpRequest request, Callback done) {
    const HttpRequestId id = nextId_++;
    // The reply is fixed now: scripts changed after this call do not affect a request already
    // sent.
    const FakeReply reply = NextReply(request.url);
    sent_.push_back({id, request.method, request.url, RequestName(request.url), request.fields});
    HttpResult result;
    result.result = reply.result;
    result.status = reply.status;
    result.text = reply.text;
    result.error = reply.error;
    result.headers = reply.headers;
    // A HEAD response has no body; status and headers stay as scripted.
    if (request.method == HttpMethod::Head) result.text.clear();
    inFlight_.push_back(
        {id, std::max(0, reply.delayPolls), reply.progressSteps, 0, std::move(result), std::move(done)});
    return id;
}

void FakeHttpClient::Cancel(HttpRequestId id) {
    // During delivery the request is no longer in inFlight_, so the erase below cannot find it;
    // the noted id is what stops its callback.
    cancelledInPoll_.insert(id);
    inFlight_.erase(std::remove_if(inFlight_.begin(), inFlight_.end(), [id](const InFlight& f) { return f.id == id; }),
                    inFlight_.end());
}

float FakeHttpClient::Progress(HttpRequestId id) const {
    // The value taken by the latest poll: with steps 0.3 and 0.8 it reads 0 before the first poll,
    // then 0.3, then 0.8. An unknown or delivered id gives 0.
    for (const InFlight& f : inFlight_)
        if (f.id == id) return f.stepsTaken == 0 ? 0.0f : f.steps[f.stepsTaken - 1];
    return 0;
}

void FakeHttpClient::Poll() {
    // Take the due ones out first: a callback may send or cancel requests.
    cancelledInPoll_.clear();
    std::vector<InFlight> due;
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        // Steps run out before the delay starts counting. Two steps and a delay of 1 use up three
        // polls, and the fourth delivers.
        if (it->stepsTaken < it->steps.size()) {
            ++it->stepsTaken;
            ++it;
        } else if (it->pollsLeft == 0) {
            due.push_back(std::move(*it));
            it = inFlight_.erase(it);
        } else {
            --it->pollsLeft;
            ++it;
        }
    }
    // A request sent by a callback goes into inFlight_ and is first looked at by the next Poll.
    for (InFlight& f : due)
        if (f.done && cancelledInPoll_.count(f.id) == 0) f.done(f.result);
}

std::vector<SentRequest> FakeHttpClient::SentNamed(const std::string& name) const {
    std::vector<SentRequest> out;
    for (const SentRequest& r : sent_)
        if (r.name == name) out.push_back(r);
    return out;
}

int FakeHttpClient::CountSent(const std::string& name) const {
    return static_cast<int>(
        std::count_if(sent_.begin(), sent_.end(), [&](const SentRequest& r) { return r.name == name; }));
}

}  // namespace engine
