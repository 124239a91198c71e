/*
 * Plays scripted replies through FakeHttpClient and checks which result reaches a caller, and on
 * which poll. Every test scripts replies under a request name or a full URL, sends requests whose
 * callback appends to a Collected list, then calls Poll to move time on. Results arrive only while
 * Poll runs, so the number and place of the Poll calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/headless/FakeHttpClient.h"

using namespace engine;

namespace {

struct Collected {
    std::vector<HttpResult> results;
    // The callback keeps a raw pointer to this object, so a Collected must stay alive and unmoved
    // until the last Poll that can deliver to it.
    HttpClient::Callback Sink() {
        return [this](const HttpResult& r) { results.push_back(r); };
    }
};

}  // namespace

TEST(FakeHttpClientTest, RepliesByNameOrUrlAfterTheirDelay) {
    FakeHttpClient http;
    // A delay of 2 lets two polls pass without a result: this reply comes on the third, after the
    // undelayed one that was sent later.
    http.Script("player_profile_fetch", FakeReply::Text("{\"status\":200}", 2));
    http.Script("https://b.example/Api_2/getServerTime", FakeReply::Null());
    http.Script("getServerTime", FakeReply::ConnectionError());
    Collected c;
    http.Send({HttpMethod::Post, "https://b.example/Api_2/player_profile_fetch", {{"playerID", "A"}, {"x", "1"}}},
              c.Sink());
    http.Send({HttpMethod::Get, "https://b.example/Api_2/getServerTime", {}}, c.Sink());
    EXPECT_TRUE(c.results.empty());  // never from inside Send
    EXPECT_EQ(http.Pending(), 2u);

    http.Poll();
    ASSERT_EQ(c.results.size(), 1u);
    EXPECT_TRUE(c.results[0].Succeeded());
    EXPECT_EQ(c.results[0].text, "null");  // the full URL wins over the name
    http.Poll();
    EXPECT_EQ(c.results.size(), 1u);
    http.Poll();
    ASSERT_EQ(c.results.size(), 2u);
    EXPECT_EQ(c.results[1].text, "{\"status\":200}");
    EXPECT_EQ(http.Pending(), 0u);

    // Sent keeps requests in sending order and still holds them after delivery, when Pending is
    // already 0.
    ASSERT_EQ(http.Sent().size(), 2u);
    EXPECT_EQ(http.Sent()[0].name, "player_profile_fetch");
    EXPECT_EQ(http.Sent()[0].method, HttpMethod::Post);
    EXPECT_EQ(http.Sent()[0].fields, (FormFields{{"playerID", "A"}, {"x", "1"}}));
    EXPECT_EQ(http.Sent()[0].Field("playerID"), "A");
    EXPECT_EQ(http.CountSent("getServerTime"), 1);
}

TEST(FakeHttpClientTest, ResultKindsOneShotRepliesAndUnscripted) {
    FakeHttpClient http;
    http.Script("player_score_update", FakeReply::Status(500, "oops"));
    // A one-shot reply is used before the standing one, even though it was scripted later: the
    // first send gets "first", the second falls back to the 500.
    http.ScriptOnce("player_score_update", FakeReply::Text("first"));
    Collected c;
    for (int i = 0; i < 2; ++i) http.Send({HttpMethod::Post, "https://b/Api_2/player_score_update", {}}, c.Sink());
    http.Send({HttpMethod::Get, "https://b/Api_180/install?player=1", {}}, c.Sink());
    http.Poll();
    ASSERT_EQ(c.results.size(), 3u);
    EXPECT_EQ(c.results[0].text, "first");
    EXPECT_EQ(c.results[1].result, HttpResultKind::ProtocolError);
    EXPECT_EQ(c.results[1].status, 500);
    EXPECT_EQ(c.results[1].text, "oops");
    EXPECT_EQ(c.results[2].result, HttpResultKind::ConnectionError);
    EXPECT_EQ(http.Sent()[2].name, "install");  // the query is not part of the name
    EXPECT_EQ(FakeHttpClient::RequestName("https://b/Api_2//game_data_fetch"), "game_data_fetch");
}

TEST(FakeHttpClientTest, CancelledRequestsAreNeverDelivered) {
    FakeHttpClient http;
    http.Script("a", FakeReply::Text("A"));
    http.Script("b", FakeReply::Text("B"));
    Collected c;
    // Captured by reference because the id exists only after the later Send; the callback runs in
    // Poll, when it is already set.
    HttpRequestId second = 0;
    http.Send({HttpMethod::Get, "https://h/a", {}}, [&](const HttpResult& r) {
        c.results.push_back(r);
        http.Cancel(second);  // a callback cancels a request whose result is due in the same poll
        http.Send({HttpMethod::Get, "https://h/a", {}}, c.Sink());
    });
    second = http.Send({HttpMethod::Get, "https://h/b", {}}, c.Sink());
    const HttpRequestId third = http.Send({HttpMethod::Get, "https://h/b", {}}, c.Sink());
    http.Cancel(third);
    http.Poll();
    ASSERT_EQ(c.results.size(), 1u);
    EXPECT_EQ(http.Pending(), 1u);  // the request sent from the callback
    // The nested request waits for this second poll although its reply has no delay, so a callback
    // that sends cannot keep one Poll going forever.
    http.Poll();
    EXPECT_EQ(c.results.size(), 2u);
}

TEST(FakeHttpClientTest, HeadersAndProgressStepsAsScripted) {
    FakeHttpClient http;
    FakeReply reply = FakeReply::Text("body bytes");
    reply.headers = {{"Content-Length", "10"}};
    reply.progressSteps = {0.25f, 0.5f};
    http.Script("card.png", reply);
    Collected c;
    const HttpRequestId id = http.Send({HttpMethod::Get, "https://cdn.example/card.png", {}}, c.Sink());
    EXPECT_EQ(http.Progress(id), 0.0f);
    http.Poll();
    // Each progress step takes one poll, so two steps push the result to the third.
    EXPECT_EQ(http.Progress(id), 0.25f);
    http.Poll();
    EXPECT_EQ(http.Progress(id), 0.5f);
    EXPECT_TRUE(c.results.empty());
    http.Poll();
    ASSERT_EQ(c.results.size(), 1u);
    EXPECT_EQ(c.results[0].Header("content-length"), "10");
    EXPECT_EQ(c.results[0].text, "body bytes");
    // Once delivered, the id reports 0 again, not its last step.
    EXPECT_EQ(http.Progress(id), 0.0f);

    http.Send({HttpMethod::Head, "https://cdn.example/card.png", {}}, c.Sink());
    http.Poll();
    http.Poll();
    http.Poll();
    ASSERT_EQ(c.results.size(), 2u);
    EXPECT_TRUE(c.results[1].text.empty());  // a HEAD has no body
    EXPECT_EQ(c.results[1].Header("Content-Length"), "10");
    EXPECT_EQ(http.Sent().back().method, HttpMethod::Head);
}
