/*
 * Runs the curl-backed HTTP client against real loopback servers and checks how each outcome is
 * reported: error statuses, refused connections, timeouts, oversized replies, redirects and
 * certificate checks. A request goes in through Send, and its callback is expected only later,
 * while the test keeps polling; the servers answer from threads of their own. Most tests go
 * through Fetch, which does the polling and checks that the callback came exactly once. The
 * servers also record what reached them, and a test reads those records only after the reply to
 * its request is in. The HTTPS cases first write a throwaway certificate, because server and
 * client both take it as a file path.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/curl/CurlHttpClient.h"

using namespace engine;

namespace {

// A loopback server on an ephemeral port, running on its own thread for the test's lifetime.
class LocalServer {
  public:
    // Routes and the task queue factory are set before the listening thread starts, because
    // httplib calls the factory once as it begins to listen.
    LocalServer() {
        server_.Get("/ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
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
                // The offset counts the bytes written so far. After 18 chunks it is 288 KB, still
                // below 300 KB, so a 19th is sent and the stream ends at 304 KB.
                if (offset >= 300 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16 * 1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 302); });
        server_.Post("/moved", [this](const httplib::Request&, httplib::Response& res) {
            // A 307 asks for the same method and body to be sent again, so a client that followed
            // it would post the form to /echo and leave it in body_.
            ++movedPosts_;
            res.set_redirect("/echo", 307);
        });
        server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Art-Name", "card");
            res.set_content(Picture(), "image/png");
        });
        server_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // A known length sent in pieces, so the progress can be seen between 0 and 1.
            res.set_content_provider(10 * 1024, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Ten pieces at 30 ms each take about 300 ms, slow enough
                                         // to sample in between and still inside the one-second
                                         // request limit of TestSettings. The fill letter runs
                                         // from 'a' at offset 0 to 'j' at offset 9216.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                         const std::string chunk(1024, static_cast<char>('a' + offset / 1024));
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            contentType_ = req.get_header_value("Content-Type");
            body_ = req.body;
            res.set_content("ok", "text/plain");
        });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // The incremented value includes this request, so each handler knows how many were
            // running at the moment it came in.
            const int now = ++open_;
            // Raises the maximum without a lock. A failed exchange reloads seen: with now 4 and
            // seen 3, if another thread stores 5 first, seen becomes 5, the test 4 > 5 fails and
            // the larger value stays.
            for (int seen = mostOpen_.load(); now > seen && !mostOpen_.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Counted out before the reply leaves. Otherwise the client could start its next
            // request on receiving this reply and be counted as seven at once while holding to
            // six.
            --open_;
            res.set_content("held", "text/plain");
        });
        // Enough workers that only the client can keep requests from running side by side.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // Binding happens on the constructing thread, so port_ is set before the listener exists
        // and Url can be used as soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // stop makes listen_after_bind return, so it has to come before join, which would
        // otherwise wait forever. Without the join, destroying the running thread object would
        // terminate the program.
        server_.stop();
        thread_.join();
    }
    // Bytes a text would not survive: NULs and high bytes.
    static std::string Picture() {
        // The length is given because the literal holds NULs and a plain conversion would stop at
        // the first one. 18 bytes and 500 more make 518.
        return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\0", 18) + std::string(500, '\0');
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // contentType_ and body_ are filled by the /echo handler alone, so a body_ that is still empty
    // also serves as a sign that no form was sent there.
    std::string contentType_;
    std::string body_;
    // Atomic because several worker threads run the /hold handler at the same time.
    std::atomic<int> open_{0};
    std::atomic<int> mostOpen_{0};
    int movedPosts_ = 0;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A port on which nothing listens: bound once, then closed.
int ClosedPort() {
    // Binding to port 0 lets the kernel pick a free port, and getsockname then reads the choice
    // back. The socket never listens, so connecting to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // An in-out argument: it must hold the size of the buffer before getsockname is called.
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
        // Copied out, because the result is used after the callback has returned.
        result = r;
        ++calls;
    });
    EXPECT_FALSE(result) << "delivered from inside Send";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Polls on after delivery, so that a callback fired twice would show up in the count.
    for (int i = 0; i < 3; ++i) http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.Pending(), 0u);
    // When the deadline passes without a reply, a default result is returned, so the caller's own
    // checks still run instead of reading an empty optional.
    return result.value_or(HttpResult{});
}

// Limits small enough for the tests to hit quickly. One second cuts off /slow, which answers after
// 2.5 s, but leaves room for /trickle; 100 KB is a third of what /big sends.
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
    // Members are built in this order and destroyed in reverse, so the server is listening before
    // the client exists and outlives it. Each test gets a fresh pair.
    LocalServer server_;
    CurlHttpClient http_{TestSettings()};
};

TEST_F(CurlHttpClientTest, ResultKindsByOutcome) {
    HttpResult ok = Fetch(http_, {HttpMethod::Get, server_.Url("/ok"), {}});
    EXPECT_EQ(ok.result, HttpResultKind::Success);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.text, "hello");
    EXPECT_TRUE(ok.error.empty());

    // The exchange itself worked here, so a 404 or 500 counts as a protocol error and keeps its
    // status and body. A connection error, further down, has no reply behind it: its status is 0
    // and only the error text explains it.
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

TEST_F(CurlHttpClientTest, AtMostSixRequestsToOneHostRunAtOnce) {
    // A cold start sends a burst like this one; the rest queue in the client, not in the server's backlog.
    CurlHttpClient http;
    // At six at a time, 19 requests need four rounds (6 + 6 + 6 + 1) of 100 ms each.
    int done = 0, ok = 0;
    for (int i = 0; i < 19; ++i) {
        HttpRequest request;
        request.url = server_.Url("/hold");
        http.Send(std::move(request), [&](const HttpResult& r) {
            ++done;
            if (r.result == HttpResultKind::Success) ++ok;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits on done rather than ok, so a failed request still ends the loop and then shows up as a
    // wrong ok count.
    while (done < 19 && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ok, 19);
    // The lower bound matters too: a client that sent its requests one after another would pass
    // the upper bound alone.
    EXPECT_GE(server_.mostOpen_.load(), 2);
    EXPECT_LE(server_.mostOpen_.load(), 6);
}

TEST_F(CurlHttpClientTest, TimeOutIsAConnectionError) {
    const auto start = std::chrono::steady_clock::now();
    HttpResult slow = Fetch(http_, {HttpMethod::Get, server_.Url("/slow"), {}});
    EXPECT_EQ(slow.result, HttpResultKind::ConnectionError);
    // The limit is one second and the reply would come at 2.5 s. The bound of 2.3 s leaves room
    // for a busy machine but still fails a client that waits for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2300));
}

// A frame that only waits for the network ends once its reply is in, not after its whole wait; with
// nothing running it does not wait at all.
TEST_F(CurlHttpClientTest, WaitEndsWhenTheReplyIsInAndAtOnceWithNothingRunning) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    // The time bounds, 5 s here and 20 s below, are lower than the 30 passed to Wait, so sitting
    // through one full wait is enough to fail the test.
    http_.Wait(30);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));

    std::optional<HttpResult> result;
    http_.Send({HttpMethod::Get, server_.Url("/ok"), {}}, [&](const HttpResult& r) { result = r; });
    start = Clock::now();
    for (int frame = 0; frame < 1000 && !result; ++frame) {
        http_.Poll();
        // The result is looked at again after Poll, because a reply delivered by that Poll must
        // not be followed by another wait.
        if (!result) http_.Wait(30);
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
    // Stops the test here if nothing came, since the next line reads through the optional.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "hello");
}

TEST_F(CurlHttpClientTest, OversizedReplyIsADataProcessingError) {
    // The first path announces its length in a header and the second does not, so the limit has to
    // work both on the announced size and on the bytes counted. No partial body may be handed over
    // in either case.
    for (const char* path : {"/big", "/big-stream"}) {
        HttpResult big = Fetch(http_, {HttpMethod::Get, server_.Url(path), {}});
        EXPECT_EQ(big.result, HttpResultKind::DataProcessingError) << path;
        EXPECT_TRUE(big.text.empty()) << path;
    }
}

TEST_F(CurlHttpClientTest, FormFieldsArriveEncodedAndInOrder) {
    // Covers what form encoding has to escape: separators inside a value and inside a key, a
    // space, multi-byte UTF-8, a literal plus and percent sign, and an empty value, which must
    // still arrive as a field.
    const FormFields fields = {{"playerID", "AB12"}, {"z_first", "a&b=c"},
                               {"name", "Ann Lee"},  {"city", "Z\xc3\xbcrich \xe2\x82\xac"},
                               {"empty", ""},        {"a&key", "+%"}};
    HttpResult r = Fetch(http_, {HttpMethod::Post, server_.Url("/echo"), fields});
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(server_.contentType_, "application/x-www-form-urlencoded");

    FormFields received;
    std::string body = server_.body_;
    // The test is <= so that an empty piece is examined as well: an empty body or a trailing '&'
    // yields a pair without '=' and fails the assertion. After the last real pair, start is size +
    // 1 and the loop ends.
    for (std::size_t start = 0; start <= body.size();) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        // Splitting at the first '=' works only if the client escapes any other, as in a%26b%3Dc
        // for the second field.
        const std::size_t eq = pair.find('=');
        ASSERT_NE(eq, std::string::npos) << pair;
        // The true argument turns '+' into a space, so a space may arrive as '+' or as %20, while
        // a literal plus has to arrive as %2B.
        received.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                              httplib::detail::decode_url(pair.substr(eq + 1), true));
        start = end + 1;
    }
    EXPECT_EQ(received, fields);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAndCancelDropsTheCallback) {
    // libcurl can read file URLs itself, so the client has to rule the scheme out. The empty text
    // shows that nothing of the file came through.
    HttpResult file = Fetch(http_, {HttpMethod::Get, "file:///etc/passwd", {}});
    EXPECT_EQ(file.result, HttpResultKind::ConnectionError);
    EXPECT_TRUE(file.text.empty());

    bool called = false;
    const HttpRequestId id =
        http_.Send({HttpMethod::Get, server_.Url("/ok"), {}}, [&](const HttpResult&) { called = true; });
    // A request counts as pending from Send on, before the first Poll.
    EXPECT_EQ(http_.Pending(), 1u);
    http_.Cancel(id);
    EXPECT_EQ(http_.Pending(), 0u);
    // About 100 ms of polling gives a request that was still running ample time to deliver its
    // loopback reply.
    for (int i = 0; i < 50; ++i) {
        http_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}

namespace {

// A self-signed certificate for `altName` (e.g. "IP:127.0.0.1"), written as PEM files.
void WriteSelfSignedCertificate(const std::string& altName, const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field is zero-based: 2 means X.509 version 3, the version that can carry the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now, so a client checking right away finds it
    // already in force.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This name still belongs to the certificate and must not be freed. Setting the same name as
    // issuer below is what makes the certificate self-issued.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("bingo test"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The alternative name is what the client matches against the host in the URL. CA:TRUE lets
    // the certificate act as its own authority when it is given as the CA bundle.
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, altName.c_str()}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last, because the signature covers the fields set above and a later change would make
    // it invalid.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // No cipher is passed, so the key is written unencrypted and the server can load it without a
    // password.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    // The certificate took its own reference to the key, so both are released separately.
    EVP_PKEY_free(key);
}

// The HTTPS counterpart of LocalServer, with the same start and stop order. The certificate files
// must exist before it is constructed, because SSLServer loads them in its constructor.
class TlsServer {
  public:
    TlsServer(const std::string& cert, const std::string& key, std::string redirectTo = {})
        : server_(cert.c_str(), key.c_str()) {
        server_.Get("/ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
        // The target is captured by value, since the constructor's parameter is gone by the time a
        // request arrives.
        server_.Get("/away", [redirectTo](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(redirectTo, 302);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path = "/ok") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

// Verification stays on: an untrusted certificate, or one for another host, is refused.
TEST(CurlHttpsTest, CertificateAndHostAreVerified) {
    const std::string dir = ::testing::TempDir();
    // The process id keeps test processes that share a temporary directory from overwriting each
    // other's files.
    const std::string pid = std::to_string(::getpid());
    const std::string goodCert = dir + "/bingo-good-" + pid + ".pem", goodKey = dir + "/bingo-good-" + pid + ".key";
    const std::string otherCert = dir + "/bingo-other-" + pid + ".pem", otherKey = dir + "/bingo-other-" + pid + ".key";
    WriteSelfSignedCertificate("IP:127.0.0.1", goodCert, goodKey);
    WriteSelfSignedCertificate("DNS:elsewhere.example", otherCert, otherKey);

    {
        TlsServer server(goodCert, goodKey);
        // The certificate names the right address but comes from no known authority. The second
        // client talks to the same server and differs only in its CA bundle, so trust alone
        // decides between refusal and success.
        CurlHttpClient untrusting(TestSettings());
        EXPECT_EQ(Fetch(untrusting, {HttpMethod::Get, server.Url(), {}}).result, HttpResultKind::ConnectionError);

        CurlHttpSettings trusting = TestSettings();
        trusting.caBundlePath = goodCert;
        CurlHttpClient http(trusting);
        HttpResult r = Fetch(http, {HttpMethod::Get, server.Url(), {}});
        EXPECT_EQ(r.result, HttpResultKind::Success) << r.error;
        EXPECT_EQ(r.text, "secure");
    }
    {
        TlsServer server(otherCert, otherKey);
        CurlHttpSettings trusting = TestSettings();
        trusting.caBundlePath = otherCert;  // trusted, but issued for another name
        CurlHttpClient http(trusting);
        EXPECT_EQ(Fetch(http, {HttpMethod::Get, server.Url(), {}}).result, HttpResultKind::ConnectionError);
    }
    for (const auto& f : {goodCert, goodKey, otherCert, otherKey}) std::remove(f.c_str());
}

// Redirects: a GET follows them, but never from https down to http; a form POST follows none, so a 307
// cannot send the player's fields on to another address.
TEST(CurlRedirectTest, GetsFollowWithinHttpsAndPostsFollowNone) {
    LocalServer plain;
    CurlHttpClient http(TestSettings());
    HttpResult followed = Fetch(http, {HttpMethod::Get, plain.Url("/moved"), {}});
    EXPECT_EQ(followed.result, HttpResultKind::Success);
    EXPECT_EQ(followed.text, "hello");

    HttpResult posted = Fetch(http, {HttpMethod::Post, plain.Url("/moved"), {{"playerID", "AAAAAAAAAAAAA1"}}});
    // A redirect that is not followed ends up as a protocol error carrying its own status, 307.
    // The count of 1 below also rules out a second try at the same address.
    EXPECT_EQ(posted.result, HttpResultKind::ProtocolError);
    EXPECT_EQ(posted.status, 307);
    EXPECT_EQ(plain.movedPosts_, 1);
    EXPECT_TRUE(plain.body_.empty()) << "the fields were sent on";

    const std::string dir = ::testing::TempDir();
    const std::string pid = std::to_string(::getpid());
    const std::string cert = dir + "/bingo-redirect-" + pid + ".pem", key = dir + "/bingo-redirect-" + pid + ".key";
    WriteSelfSignedCertificate("IP:127.0.0.1", cert, key);
    {
        CurlHttpSettings trusting = TestSettings();
        trusting.caBundlePath = cert;
        CurlHttpClient secure(trusting);
        TlsServer down(cert, key, plain.Url("/ok"));
        // The certificate is trusted, so the first hop goes through and it is the step down to
        // plain http that must fail. Only success is ruled out; the kind of error is left open.
        EXPECT_NE(Fetch(secure, {HttpMethod::Get, down.Url("/away"), {}}).result, HttpResultKind::Success);
        // A relative target keeps the scheme, host and port, so this redirect stays on https and
        // must be followed.
        TlsServer within(cert, key, "/ok");
        HttpResult r = Fetch(secure, {HttpMethod::Get, within.Url("/away"), {}});
        EXPECT_EQ(r.result, HttpResultKind::Success) << r.error;
        EXPECT_EQ(r.text, "secure");
    }
    for (const auto& f : {cert, key}) std::remove(f.c_str());
}

TEST_F(CurlHttpClientTest, HeadGivesTheHeadersAndNoBodyAndBodiesStayBytes) {
    HttpResult get = Fetch(http_, {HttpMethod::Get, server_.Url("/picture"), {}});
    ASSERT_TRUE(get.Succeeded()) << get.error;
    // Comparing all 518 bytes catches a body cut off at its first NUL.
    EXPECT_EQ(get.text, LocalServer::Picture());
    EXPECT_EQ(get.Header("x-art-name"), "card");  // names compared ignoring case
    EXPECT_EQ(get.Header("CONTENT-TYPE"), "image/png");
    EXPECT_FALSE(get.Header("X-Missing"));

    HttpResult head = Fetch(http_, {HttpMethod::Head, server_.Url("/picture"), {}});
    ASSERT_TRUE(head.Succeeded()) << head.error;
    EXPECT_TRUE(head.text.empty());
    // httplib answers HEAD through the Get route, so the header gives the length the body would
    // have had, 518, although none is sent.
    EXPECT_EQ(head.Header("Content-Length"), std::to_string(LocalServer::Picture().size()));

    HttpResult missing = Fetch(http_, {HttpMethod::Head, server_.Url("/missing"), {}});
    EXPECT_EQ(missing.result, HttpResultKind::ProtocolError);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(CurlHttpClientTest, ProgressRisesWithTheBodyAndIsZeroWithoutALength) {
    std::vector<float> seen;
    bool done = false;
    const HttpRequestId id = http_.Send({HttpMethod::Get, server_.Url("/trickle"), {}}, [&](const HttpResult& r) {
        EXPECT_TRUE(r.Succeeded()) << r.error;
        EXPECT_EQ(r.text.size(), 10u * 1024);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        http_.Poll();
        // Skipped once the callback has run: Progress is then back to 0, and that sample would
        // break the rising order checked below.
        if (!done) seen.push_back(http_.Progress(id));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(http_.Progress(id), 0.0f);  // delivered: no longer running
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Ten pieces move the value in steps of about 0.1, and sampling every 5 ms sees several of
    // them between the two bounds.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.05f && p < 0.95f; }));

    // Chunked without a length: nothing to measure against.
    bool streamDone = false;
    float streamMax = 0;
    CurlHttpSettings big = TestSettings();
    // Room for the whole 304 KB stream, which the usual 100 KB limit would cut off.
    big.maxReplyBytes = 1024 * 1024;
    CurlHttpClient roomy(big);
    const HttpRequestId streamId =
        roomy.Send({HttpMethod::Get, server_.Url("/big-stream"), {}}, [&](const HttpResult&) { streamDone = true; });
    while (!streamDone && std::chrono::steady_clock::now() < deadline) {
        roomy.Poll();
        streamMax = std::max(streamMax, roomy.Progress(streamId));
    }
    EXPECT_TRUE(streamDone);
    EXPECT_EQ(streamMax, 0.0f);
}
