#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/curl/CurlHttpClient.h"

using namespace engine;

namespace {

// A loopback server on an ephemeral port, running on its own thread for the test's lifetime.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"status\":500}", "application/json");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300 * 1024, 'b'), "text/plain");
        });
        server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
            // No length announced up front, so only the running count can stop it.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 300 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16 * 1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            contentType_ = req.get_header_value("Content-Type");
            body_ = req.body;
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::string contentType_;
    std::string body_;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A port on which nothing listens: bound once, then closed.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Polls as a frame loop would until the result arrives.
HttpResult Fetch(CurlHttpClient& http, HttpRequest request, int maxSeconds = 10) {
    std::optional<HttpResult> result;
    int calls = 0;
    http.Send(std::move(request), [&](const HttpResult& r) {
        result = r;
        ++calls;
    });
    EXPECT_FALSE(result) << "delivered from inside Send";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 3; ++i) http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.Pending(), 0u);
    return result.value_or(HttpResult{});
}

CurlHttpSettings TestSettings() {
    CurlHttpSettings s;
    s.connectTimeoutSeconds = 2;
    s.requestTimeoutSeconds = 1;
    s.maxReplyBytes = 100 * 1024;
    return s;
}

}  // namespace

class CurlHttpClientTest : public ::testing::Test {
protected:
    LocalServer server_;
    CurlHttpClient http_{TestSettings()};
};

TEST_F(CurlHttpClientTest, ResultKindsByOutcome) {
    HttpResult ok = Fetch(http_, {HttpMethod::Get, server_.Url("/ok"), {}});
    EXPECT_EQ(ok.result, HttpResultKind::Success);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.text, "hello");
    EXPECT_TRUE(ok.error.empty());

    HttpResult missing = Fetch(http_, {HttpMethod::Get, server_.Url("/missing"), {}});
    EXPECT_EQ(missing.result, HttpResultKind::ProtocolError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.text, "not here");  // the body still comes with the error

    HttpResult fail = Fetch(http_, {HttpMethod::Post, server_.Url("/fail"), {{"a", "1"}}});
    EXPECT_EQ(fail.result, HttpResultKind::ProtocolError);
    EXPECT_EQ(fail.status, 500);
    EXPECT_EQ(fail.text, "{\"status\":500}");

    HttpResult refused = Fetch(http_, {HttpMethod::Get, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", {}});
    EXPECT_EQ(refused.result, HttpResultKind::ConnectionError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(CurlHttpClientTest, TimeOutIsAConnectionError) {
    const auto start = std::chrono::steady_clock::now();
    HttpResult slow = Fetch(http_, {HttpMethod::Get, server_.Url("/slow"), {}});
    EXPECT_EQ(slow.result, HttpResultKind::ConnectionError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2300));
}

TEST_F(CurlHttpClientTest, OversizedReplyIsADataProcessingError) {
    for (const char* path : {"/big", "/big-stream"}) {
        HttpResult big = Fetch(http_, {HttpMethod::Get, server_.Url(path), {}});
        EXPECT_EQ(big.result, HttpResultKind::DataProcessingError) << path;
        EXPECT_TRUE(big.text.empty()) << path;
    }
}

TEST_F(CurlHttpClientTest, FormFieldsArriveEncodedAndInOrder) {
    const FormFields fields = {{"playerID", "AB12"},       {"z_first", "a&b=c"}, {"name", "Ann Lee"},
                               {"city", "Z\xc3\xbcrich \xe2\x82\xac"}, {"empty", ""},        {"a&key", "+%"}};
    HttpResult r = Fetch(http_, {HttpMethod::Post, server_.Url("/echo"), fields});
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(server_.contentType_, "application/x-www-form-urlencoded");

    FormFields received;
    std::string body = server_.body_;
    for (std::size_t start = 0; start <= body.size();) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        ASSERT_NE(eq, std::string::npos) << pair;
        received.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                              httplib::detail::decode_url(pair.substr(eq + 1), true));
        start = end + 1;
    }
    EXPECT_EQ(received, fields);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAndCancelDropsTheCallback) {
    HttpResult file = Fetch(http_, {HttpMethod::Get, "file:///etc/passwd", {}});
    EXPECT_EQ(file.result, HttpResultKind::ConnectionError);
    EXPECT_TRUE(file.text.empty());

    bool called = false;
    const HttpRequestId id = http_.Send({HttpMethod::Get, server_.Url("/ok"), {}}, [&](const HttpResult&) { called = true; });
    EXPECT_EQ(http_.Pending(), 1u);
    http_.Cancel(id);
    EXPECT_EQ(http_.Pending(), 0u);
    for (int i = 0; i < 50; ++i) {
        http_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}

TEST(CurlHttpsTest, CertificateIsVerified) {
    // A plain HTTP server spoken to over TLS fails the handshake; nothing is accepted unverified.
    LocalServer server;
    CurlHttpClient http(TestSettings());
    std::string url = server.Url("/ok");
    url.replace(0, 4, "https");
    HttpResult r = Fetch(http, {HttpMethod::Get, url, {}});
    EXPECT_EQ(r.result, HttpResultKind::ConnectionError);
}
