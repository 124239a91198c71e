// HTTP seam: a request is sent and its result arrives once, on the main thread, inside the frame step
// (the engine polls the client in its HTTP phase). Implementations: platform/curl (libcurl multi) and
// the scripted fake in platform/headless.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// HEAD asks for the reply headers only (a file's size before downloading it).
enum class HttpMethod { Get, Post, Head };

// The engine's result classes for a finished request.
enum class HttpResultKind {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4
};

using FormFields = std::vector<std::pair<std::string, std::string>>;
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// ASCII case-insensitive comparison, as header names are compared.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// A key or value for a URL's query: every byte but the unreserved characters (A-Z a-z 0-9 - . _ ~) as
// %XX, so no value can add, end or replace a field.
std::string EscapeQueryComponent(std::string_view text);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    FormFields fields;  // POST only; sent in this order, URL-encoded
};

struct HttpResult {
    HttpResultKind result = HttpResultKind::InProgress;
    long status = 0;      // HTTP status, 0 when no answer came
    std::string text;     // the reply body, byte for byte (pictures as well as texts); empty for HEAD
    std::string error;    // what went wrong, empty on success
    HttpHeaders headers;  // the final reply's headers, in the order received

    // The value of the first header of that name (compared ignoring case); none when absent.
    std::optional<std::string> Header(std::string_view name) const;

    bool Succeeded() const { return result == HttpResultKind::Success; }
    bool Failed() const { return result != HttpResultKind::Success && result != HttpResultKind::InProgress; }
};

using HttpRequestId = std::uint64_t;

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResult&)>;
    virtual ~HttpClient() = default;

    // Starts the request; `done` is called exactly once, from Poll(), never from inside Send.
    virtual HttpRequestId Send(HttpRequest request, Callback done) = 0;
    // Drops a request: its callback is never called.
    virtual void Cancel(HttpRequestId id) = 0;
    // One non-blocking step: advances transfers and delivers finished results.
    virtual void Poll() = 0;
    // Requests started and not yet delivered or cancelled.
    virtual std::size_t Pending() const = 0;
    // Waits at most `seconds` for a running transfer to move (a socket ready, a reply in) without
    // delivering anything, so a frame that only waits for the network ends once it has news. Returns
    // at once when there is nothing to wait for or a result is already waiting for Poll().
    virtual void Wait(double /*seconds*/) {}
    // How far a running request's body has come: bytes received over the announced length, 0 to 1;
    // 0 while the length is unknown and for a request that is not running.
    virtual float Progress(HttpRequestId id) const = 0;
};

}  // namespace engine
