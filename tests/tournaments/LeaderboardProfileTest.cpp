/*
 * Checks the profile popup that opens from a leaderboard row, with a scripted HTTP client in place
 * of the backend. Where a test needs replies, it scripts them, opens the popup through the fixture
 * and then steps the engine until they have been delivered. The row fills its texts at once, while
 * the profile and gallery replies fill theirs later and in no fixed order. When the row carries
 * the player's own id, the values come from the local record and nothing is sent. Replies have to
 * be scripted before the popup is opened.
 */
#include <gtest/gtest.h>

#include "core/widgets/SmallPopup.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/services.h"
#include "tests/tournaments/LobbyTournamentFixture.h"
#include "tournaments/LeaderboardPlayerProfilePopupScript.h"

namespace {

using engine::FakeReply;
using M = DailyTournamentsManager;
using Popup = LeaderboardPlayerProfilePopupScript;

const char* kProfile = R"({"status":200,"info":{"playerID":"AB12","level":"12","cardsPlayed":"340","cardBingoed":"77",)"
                       R"("dailyTournament":{"highestScore":5200,"highestTierId":3,"highestRank":2,"playedCount":9}}})";
// Six trophies: two have ranking 1, five have 1 or 2 per cent and one has 40, which gives the
// counts 2, 5 and 1 checked below.
const char* kGallery =
    R"({"status":200,"info":{"trophygallery":[{"ranking":1,"ranking_percent":1},{"ranking":1,"ranking_percent":1},)"
    R"({"ranking":8,"ranking_percent":2},{"ranking":9,"ranking_percent":2},{"ranking":12,"ranking_percent":2},)"
    R"({"ranking":14,"ranking_percent":40}]}})";

class ProfileWorld : public LobbyTournamentWorld {
  protected:
    engine::FakeHttpClient http;

    void SetUp() override {
        // The base SetUp creates GlobalVars and steps the engine, so the static configuration is
        // filled in first.
        GlobalVars::configured.devBaseURL = "http://backend.test/";
        LobbyTournamentWorld::SetUp();
        engine::Services::Set<engine::HttpClient>(&http);
        globals->currentEnvironmentBaseURL = "http://backend.test/";
        SetTournament(M::STATUS_LIVE, 5, 1000);
    }
    void TearDown() override {
        LobbyTournamentWorld::TearDown();
        // This is static and outlives the fixture, so it is reset to keep the test address out of
        // later tests.
        GlobalVars::configured = {};
    }

    Popup* Open(const LeaderboardPlayerData& row) {
        engine::ScreenObject* o = canvas->Instantiate(SmallPopup::Template<Popup>("Player"), "profile");
        auto* popup = o->GetComponent<Popup>();
        popup->Init(row);
        return popup;
    }
    // Builds another player's row. The play time is a UTC text counted back from the manual clock,
    // so at 10:00:00 an argument of 30 gives 09:30:00, and the age shown does not depend on the
    // real date.
    LeaderboardPlayerData Other(bool online, int minutesAgo) const {
        LeaderboardPlayerData row;
        row.playerID = "AB12";
        row.playerName = "Ava#1000";
        row.playerAvatarId = 4;
        row.online = online;
        row.play_time =
            engine::formats::FormatDateTime(device.UtcNow().AddSeconds(-60.0 * minutesAgo), "yyyy-MM-dd HH:mm:ss");
        return row;
    }
    // Twenty steps are more than the longest scripted delay, 6, so pending replies have arrived
    // when this returns.
    void Settle() {
        for (int i = 0; i < 20; ++i) Step(0.02f);
    }
};

TEST_F(ProfileWorld, RowFirstThenEachReplyFillsItsOwnTextsInEitherOrder) {
    for (bool profileFirst : {true, false}) {
        // The number is the reply's delay: after the three steps below, the reply with 1 is in and
        // the one with 6 is still pending. Swapping them covers both arrival orders.
        http.Script("player_request_fetch", FakeReply::Text(kProfile, profileFirst ? 1 : 6));
        http.Script("tournament_trophygallery_fetch", FakeReply::Text(kGallery, profileFirst ? 6 : 1));
        Popup* popup = Open(Other(false, 30));
        EXPECT_EQ(popup->popupTitle->text, "Ava's Profile");
        EXPECT_EQ(popup->playerUsernameText->text, "Ava#1000");
        EXPECT_EQ(popup->avatarImage->sprite, "avatar_4");
        EXPECT_EQ(popup->lastOnlineText->text, "Last seen: 30 mins ago");
        EXPECT_TRUE(popup->offlinePanel->activeSelf());
        EXPECT_EQ(popup->levelText->text, "");
        EXPECT_EQ(popup->firstPlaceCountText->text, "");

        Step(0.02f);
        Step(0.02f);
        Step(0.02f);
        EXPECT_EQ(popup->levelText->text.empty(), !profileFirst);
        EXPECT_EQ(popup->firstPlaceCountText->text.empty(), profileFirst);
        Settle();
        EXPECT_EQ(popup->levelText->text, "Lvl. 12");
        EXPECT_EQ(popup->cardsPlayedStatsText->text, "340");
        EXPECT_EQ(popup->totalBingosStatsText->text, "77");
        EXPECT_EQ(popup->highestTournamentScoreText->text, "5200");
        EXPECT_EQ(popup->highestTierText->text, "Tier 3, 2nd");
        EXPECT_EQ(popup->dailyTournamentsPlayedText->text, "9");
        // kProfile carries no collections count, so this text stays empty rather than showing 0.
        EXPECT_EQ(popup->completedCollectionsStatsText->text, "");
        EXPECT_EQ(popup->firstPlaceCountText->text, "2");
        // Standings are percentages: 1 and 2 per cent are both unique trophies.
        EXPECT_EQ(popup->uniqueTrophyCountText->text, "5");
        EXPECT_EQ(popup->goldTrophyCountText->text, "0");
        EXPECT_EQ(popup->bronzeTrophyCountText->text, "1");
        popup->object().Destroy();
        Step();
    }
}

TEST_F(ProfileWorld, AnOnlinePlayersLineAndRepliesWithoutDataOrAfterTheClose) {
    http.Script("player_request_fetch", FakeReply::Null(1));
    http.Script("tournament_trophygallery_fetch", FakeReply::Text("not json", 1));
    Popup* popup = Open(Other(true, 30));
    EXPECT_EQ(popup->lastOnlineText->text, "Last time:30 mins ago");
    EXPECT_TRUE(popup->onlinePanel->activeSelf());
    Settle();
    EXPECT_EQ(popup->levelText->text, "");
    EXPECT_EQ(popup->highestTierText->text, "");
    EXPECT_EQ(popup->woodTrophyCountText->text, "");
    popup->object().Destroy();

    // A reply without an id leaves the texts; replies after the popup is gone change nothing.
    http.Script("player_request_fetch", FakeReply::Text(R"({"status":200,"info":{"level":"3"}})", 1));
    LeaderboardPlayerData nameless = Other(false, 3000);
    nameless.playerName.clear();  // a player who has not chosen a name
    popup = Open(nameless);
    EXPECT_EQ(popup->popupTitle->text, "Player's Profile");
    EXPECT_EQ(popup->playerUsernameText->text, "Player");
    Settle();
    EXPECT_EQ(popup->levelText->text, "");
    popup->object().Destroy();
    http.Script("player_request_fetch", FakeReply::Text(kProfile, 4));
    http.Script("tournament_trophygallery_fetch", FakeReply::Text(kGallery, 4));
    // The popup is destroyed before a single step has run, so the two replies with delay 4 arrive
    // during Settle and find no popup.
    Open(Other(false, 5))->object().Destroy();
    Settle();
    EXPECT_EQ(canvas->Find("profile"), nullptr);
}

TEST_F(ProfileWorld, HighestTierTextsAndTheOwnRowFromTheDevice) {
    EXPECT_EQ(Popup::HighestTierText(0, 2), "None");
    EXPECT_EQ(Popup::HighestTierText(3, 0), "Tier 3");
    EXPECT_EQ(Popup::HighestTierText(3, 11), "Tier 3, 11th");
    EXPECT_EQ(Popup::HighestTierText(3, 21), "Tier 3, 21th");
    EXPECT_EQ(Popup::HighestTierText(77, 1), ", 1st");

    store->level = 7;
    store->cardsPlayed = 55;
    store->dailyTournamentStatsData.highestTierId = 4;
    store->dailyTournamentStatsData.highestRank = 1;
    // The row says Ava, offline and 50 hours old, but its id is set to store->playerID, so the
    // popup shows the stored name and stats, and shows the player as online.
    LeaderboardPlayerData own = Other(false, 3000);
    own.playerID = "P1";
    Popup* popup = Open(own);
    EXPECT_EQ(popup->popupTitle->text, "Ann's Profile");
    EXPECT_EQ(popup->playerUsernameText->text, "Ann#1234");
    EXPECT_EQ(popup->levelText->text, "Lvl. 7");
    EXPECT_EQ(popup->cardsPlayedStatsText->text, "55");
    EXPECT_EQ(popup->highestTierText->text, "Tier 4, 1st");
    // Zero instead of an empty text: the own counts are filled at once, without waiting for a
    // gallery reply.
    EXPECT_EQ(popup->firstPlaceCountText->text, "0");
    EXPECT_TRUE(popup->onlinePanel->activeSelf());
    // Settling first means that a request sent on a later frame would be caught too.
    Settle();
    EXPECT_TRUE(http.Sent().empty());
}

}  // namespace
