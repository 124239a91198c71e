// HTTP over the libcurl multi interface: every Poll() advances all transfers without blocking and
// delivers the finished ones. No thread of ours; TLS verification on; only http and https.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/http.h"

namespace engine {

struct CurlHttpSettings {
    long connectTimeoutSeconds = 15;               // reaching the host; exceeded: connection error
    long requestTimeoutSeconds = 60;               // the whole request; exceeded: connection error
    std::size_t maxReplyBytes = 16 * 1024 * 1024;  // a larger reply is a data-processing error
    std::string caBundlePath;                      // empty: the system's trust store
    std::string userAgent = "bingo-client";
    // Connections open at once to one host; more requests wait for a free one. Keeps a burst of
    // requests within what a small server backlog accepts.
    long maxConnectionsPerHost = 6;
};

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(CurlHttpSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, Callback done) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return transfers_.size() + failedAtStart_.size(); }
    void Wait(double seconds) override;
    float Progress(HttpRequestId id) const override;

    // The body of a form POST: each name and value URL-encoded, in order, joined by "&".
    static std::string EncodeForm(const FormFields& fields);

  private:
    struct Transfer;

    CurlHttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Requests that could not even start; their failure is delivered at the next Poll.
    std::vector<std::pair<HttpRequestId, std::pair<HttpResult, Callback>>> failedAtStart_;
    bool delivering_ = false;
    std::set<HttpRequestId> cancelledDuringDelivery_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine
