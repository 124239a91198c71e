/*
 * Runs HTTP requests on one libcurl multi handle. Send builds a Transfer that owns the curl handle
 * and the buffers curl points into, and keeps it in transfers_ under its id. Poll drives the
 * handle, turns finished transfers into results and calls their callbacks. Requests that fail
 * inside Send go through failedAtStart_, so their callbacks also run from Poll. Wait can sleep
 * between polls until the network has something to do. The methods share this state without a
 * lock, so they belong on one thread.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// curl_global_init works for the whole process, so all clients share this flag and only the first
// one constructed makes the call.
std::once_flag g_curlInit;

// curl_easy_escape allocates its result, which has to go back through curl_free, so it is copied
// first. A null result becomes an empty string.
std::string Escape(const std::string& s) {
    char* escaped = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

// Sorts curl's failures into two kinds: a reply that came but could not be used, and everything
// else, timeouts included, as a connection error.
HttpResultKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_WRITE_ERROR:        // our size cap stopped the write
        case CURLE_FILESIZE_EXCEEDED:  // the announced length was over the cap
        case CURLE_BAD_CONTENT_ENCODING: return HttpResultKind::DataProcessingError;
        default: return HttpResultKind::ConnectionError;
    }
}

// "Connection refused" as a phrase inside a sentence: "connection refused".
std::string OsErrorText(long error) {
    std::string text = std::strerror(static_cast<int>(error));
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// The state of one request. Curl holds raw pointers to this object and to its body, headers and
// errorBuffer, so it must stay at one address while the handle is in use.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the POST body; curl reads it in place
    std::string reply;
    HttpHeaders replyHeaders;
    curl_off_t received = 0;
    curl_off_t announced = 0;  // 0 while the reply has not said its length
    std::size_t maxBytes = 0;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Callback done;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Bytes are counted after decoding, so a small compressed reply that expands past the cap
        // stops here too. With a cap of 100 and 90 stored, a block of 10 passes and one of 11
        // fails.
        if (t->reply.size() + n > t->maxBytes) {
            t->overCap = true;
            return 0;  // makes curl stop with CURLE_WRITE_ERROR
        }
        t->reply.append(data, n);
        return n;
    }

    // One header line per call; a new status line (after a redirect or a 100 Continue) starts a new set.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {
            t->replyHeaders.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            // Only the first colon divides the line: "Time: 10:30" gives the value "10:30". Lines
            // without a colon, such as the empty one that ends the headers, are passed over.
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            t->replyHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        // Any count other than the bytes given would make curl abort the transfer.
        return n;
    }

    // Only stores the figures that CurlHttpClient::Progress reads later. A non-zero return would
    // abort the transfer.
    static int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        t->announced = downloadTotal;
        t->received = downloadNow;
        return 0;
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpSettings settings) : settings_(std::move(settings)) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (multi_ && settings_.maxConnectionsPerHost > 0)
        curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, settings_.maxConnectionsPerHost);
}

CurlHttpClient::~CurlHttpClient() {
    // Handles must leave the multi handle before they are cleaned up, and all of them before the
    // multi handle itself goes. Callbacks of unfinished requests are dropped without a call.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string CurlHttpClient::EncodeForm(const FormFields& fields) {
    std::string body;
    // Fields a = "1 2" and b = "&" give a=1%202&b=%26. Escaping keeps an & or = inside a value
    // from reading as a separator.
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

namespace {

// A redirect never leaves https for http, and a form POST follows none: a 307 or 308 would send the
// player's fields again to wherever it points.
void SetRedirectRules(CURL* e, const HttpRequest& request) {
    const bool secure = request.url.rfind("https://", 0) == 0;
    const bool follow = request.method != HttpMethod::Post;
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    // A ninth redirect ends the transfer with an error, so a loop of redirects comes to a stop.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
}

}  // namespace

// Returns an id in every case and reports nothing itself: a failure to start is queued for the
// next Poll, so the caller has the id before done can run.
HttpRequestId CurlHttpClient::Send(HttpRequest request, Callback done) {
    const HttpRequestId id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->done = std::move(done);
    t->maxBytes = settings_.maxReplyBytes;
    t->easy = curl_easy_init();
    // Moves the callback out of the Transfer, which is destroyed when Send returns. It may be used
    // only while t still owns the Transfer, before the move into transfers_.
    auto failLater = [&](const std::string& error) {
        HttpResult r;
        r.result = HttpResultKind::ConnectionError;
        r.error = error;
        failedAtStart_.push_back({id, {std::move(r), std::move(t->done)}});
        return id;
    };
    if (!t->easy || !multi_) return failLater("Cannot start the request");

    CURL* e = t->easy;
    // Curl copies string options such as this one, so request may end with this call. The POST
    // body is the exception and lives in the Transfer.
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    SetRedirectRules(e, request);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caBundlePath.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, settings_.requestTimeoutSeconds);
    // Refuses a reply by its announced length. Transfer::Write covers replies that announce none,
    // or that decode to more than they announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl can decode
    curl_easy_setopt(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // Curl leaves progress calls off by default; without this Transfer::Progress would not run.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.method == HttpMethod::Post) {
        t->body = EncodeForm(request.fields);
        t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else if (request.method == HttpMethod::Head) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return failLater("Cannot start the request");
    // The map takes the pointer and not the object, so the addresses given to curl above stay
    // valid.
    transfers_.emplace(id, std::move(t));
    return id;
}

// Covers three stages: a running transfer is taken out of curl and freed, a failed start is
// removed from its queue, and a result already gathered by Poll is skipped through
// cancelledDuringDelivery_. An unknown id changes nothing that lasts.
void CurlHttpClient::Cancel(HttpRequestId id) {
    if (delivering_) cancelledDuringDelivery_.insert(id);
    auto it = transfers_.find(id);
    if (it != transfers_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
        transfers_.erase(it);
        return;
    }
    std::erase_if(failedAtStart_, [id](const auto& f) { return f.first == id; });
}

float CurlHttpClient::Progress(HttpRequestId id) const {
    auto it = transfers_.find(id);
    // Zero also stands for an unknown or finished id and for a reply of unknown length, which
    // avoids a division by zero. Otherwise 50 of 200 bytes give 0.25.
    if (it == transfers_.end() || it->second->announced <= 0) return 0;
    const double part = static_cast<double>(it->second->received) / static_cast<double>(it->second->announced);
    return static_cast<float>(part < 0 ? 0 : part > 1 ? 1 : part);
}

// Sleeps at most the given time and wakes early on network activity. It returns at once when
// nothing is under way or when a failed start is ready for Poll to deliver.
void CurlHttpClient::Wait(double seconds) {
    if (!multi_ || transfers_.empty() || !failedAtStart_.empty() || seconds <= 0) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    // What came in while the frame worked is taken first: a transfer it finished ends the wait at once.
    int running = 0;
    curl_multi_perform(multi, &running);
    // Fewer running than held means that one has finished. Its message stays inside curl for Poll
    // to read.
    if (running < static_cast<int>(transfers_.size())) return;
    int ready = 0;
    // Rounded to whole milliseconds: 0.0166 seconds becomes 17.
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(seconds * 1000.0 + 0.5), &ready);
}

void CurlHttpClient::Poll() {
    // Finished results are gathered first and delivered after, because a callback may send or cancel.
    std::vector<std::pair<HttpRequestId, std::pair<HttpResult, Callback>>> finished;
    // The swap leaves failedAtStart_ empty, so a Send made by a callback below queues its failure
    // for the next Poll.
    finished.swap(failedAtStart_);

    if (multi_ && !transfers_.empty()) {
        CURLM* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            // Read before the handle is removed, because the removal invalidates msg.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            auto it = raw ? transfers_.find(raw->id) : transfers_.end();
            if (it == transfers_.end()) continue;
            // The Transfer leaves the map before its callback runs, so Pending no longer counts
            // it.
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);

            HttpResult r;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.headers = std::move(t->replyHeaders);
            if (code == CURLE_OK) {
                // To curl a 404 is a completed transfer, so the body is kept and only the status
                // makes it a ProtocolError.
                r.text = std::move(t->reply);
                if (r.status >= 400) {
                    r.result = HttpResultKind::ProtocolError;
                    r.error = "HTTP/1.1 " + std::to_string(r.status);
                } else if (r.status >= 300) {
                    // A redirect the rules above did not follow: there is no reply to read.
                    r.result = HttpResultKind::ProtocolError;
                    r.error = "HTTP/1.1 " + std::to_string(r.status) + " redirect not followed";
                } else {
                    r.result = HttpResultKind::Success;
                }
            } else if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
                // An announced and a streamed overflow end with different curl codes; overCap
                // tells the second from other write errors.
                r.result = HttpResultKind::DataProcessingError;
                r.error = "Reply larger than " + std::to_string(settings_.maxReplyBytes) + " bytes";
            } else {
                r.result = KindOf(code);
                // errorBuffer has curl's detail for this very transfer but may be empty; then the
                // general text of the code serves.
                r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
                // The system's own word ("connection refused") says more to a person than curl's summary.
                long osError = 0;
                curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &osError);
                if (osError != 0 && code == CURLE_COULDNT_CONNECT)
                    r.error = OsErrorText(osError) + " (" + r.error + ")";
            }
            finished.push_back({t->id, {std::move(r), std::move(t->done)}});
        }
    }

    // A callback may cancel a request whose result is waiting further down this list.
    delivering_ = true;
    for (auto& [id, f] : finished) {
        if (cancelledDuringDelivery_.count(id)) continue;
        if (f.second) f.second(f.first);
    }
    delivering_ = false;
    cancelledDuringDelivery_.clear();
}

}  // namespace engine
