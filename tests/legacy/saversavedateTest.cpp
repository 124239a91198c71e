/*
 * Follows a player's install date between the local settings, the player's record and the older
 * backend calls. Each test prepares the settings, the record and the scripted replies first,
 * because the work starts as the lobby opens. A fresh player sends the stored date as an update,
 * another player fetches the profile, and the reply decides which date the record keeps. The
 * outcome is read from the sent addresses, the record and the settings.
 */
#include "legacy/LegacyFixture.h"
#include "legacy/playfirsttime.h"
#include "legacy/saversavedate.h"

namespace {

using engine::FakeReply;

class InstallDateTest : public LegacyFixture {
  protected:
    // Null until the lobby has opened, and replaced by each later load, so it belongs to the
    // latest lobby.
    playfirsttime* panel = nullptr;

    void SetUp() override {
        LegacyFixture::SetUp();
        store->playerID = "PLAYER1";
        // This date differs from the one the tests put into the settings and from those in the
        // replies, so the final value tells where it came from.
        store->installDate = "07/07/2025";
        engine.screens().Register("Lobby", [this](engine::Screen& screen) {
            panel = screen.CreateRoot("playfirsttime")->AddComponent<playfirsttime>();
            panel->classicBingoButton = screen.CreateRoot("classicBingoButton");
            panel->gameStartPanel = screen.CreateRoot("gameStartPanel");
            screen.CreateRoot("saversavedate")->AddComponent<saversavedate>();
        });
    }
    void OpenLobby() {
        engine.screens().LoadScreen("Lobby");
        StepSeconds(0.2);
    }
    // One coin above the 2100 that still counts as fresh.
    void MakeVeteran() { store->nCoins = 2101; }
    std::vector<engine::SentRequest> Older() const {
        std::vector<engine::SentRequest> out;
        // Other requests may go through the same fake network, so just those with the older path
        // are kept.
        for (const auto& r : http.Sent())
            if (r.url.find("/Api_180/") != std::string::npos) out.push_back(r);
        return out;
    }
    std::string LastModified() { return GlobalVars::Instance()->GetLastModified(); }
};

TEST_F(InstallDateTest, FreshPlayerThresholds) {
    MasterDataSaver& r = *store;
    auto fresh = [&] { return saversavedate::IsFreshPlayer(r, 0); };
    auto reset = [&] {
        // These are the highest values that still pass as fresh. The limits are inclusive: 35 keys
        // pass and 36 do not.
        r.level = 1;
        r.nGems = 50;
        r.nCoins = 2100;
        r.nBingoTickets = 140;
        r.nKeys = 35;
        r.nPowerUps = 35;
    };
    reset();
    EXPECT_TRUE(fresh());
    // A second argument of 1 rules out a fresh player even with all amounts at their limits.
    EXPECT_FALSE(saversavedate::IsFreshPlayer(r, 1));
    for (int* field : {&r.nGems, &r.nCoins, &r.nBingoTickets, &r.nKeys, &r.nPowerUps, &r.level}) {
        // Resetting before each field means that a single amount is over its limit, so no other
        // field can hide a missing check.
        reset();
        ++*field;
        EXPECT_FALSE(fresh());
    }
}

TEST_F(InstallDateTest, AFreshPlayerSendsTheStoredDateEscaped) {
    settings.SetString("InstallDate", "05/03/2026");
    http.Script("player_profile_update", FakeReply::Text(R"({"status":200,"modified":"2026-03-05 10:00:00"})"));
    OpenLobby();
    const auto sent = Older();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, engine::HttpMethod::Get);
    // The slashes of the date must be escaped in the query: 05/03/2026 becomes 05%2F03%2F2026. The
    // date comes from the settings and not from the record.
    EXPECT_EQ(sent[0].url,
              "http://backend.test/Api_180/"
              "player_profile_update?playerProfileID=PLAYER1&installDate=05%2F03%2F2026");
    // After an update the reply's stamp is taken over, unlike after a fetch.
    EXPECT_EQ(LastModified(), "2026-03-05 10:00:00");
    EXPECT_TRUE(engine::Log::Contains("Successfully updated --installDate--"));
}

TEST_F(InstallDateTest, AFreshPlayerWithoutAStoredDateSendsNothing) {
    OpenLobby();
    // The record does hold a date, but it is not sent in place of the missing stored one.
    EXPECT_TRUE(Older().empty());
    EXPECT_TRUE(engine::Log::Contains("the update is not sent"));
    EXPECT_EQ(store->installDate, "07/07/2025");
}

TEST_F(InstallDateTest, AResetToANewPlayerTakesTheStoredDateAndSendsNothing) {
    settings.SetString("InstallDate", "05/03/2026");
    settings.SetInt("ISNEWPLAYER", 11);
    MakeVeteran();
    OpenLobby();
    EXPECT_TRUE(Older().empty());
    // The stored date replaces the record's locally, and neither an update nor a fetch goes out.
    EXPECT_EQ(store->installDate, "05/03/2026");
}

TEST_F(InstallDateTest, AStoredFirstRunFlagTurnsTheUpdateIntoAFetch) {
    settings.SetString("InstallDate", "05/03/2026");
    settings.SetInt("IsFirstTime", 1);
    OpenLobby();
    ASSERT_EQ(Older().size(), 1u);
    // The player is as fresh as in the update test, so the stored flag alone changes which call is
    // made.
    EXPECT_EQ(Older()[0].name, "player_profile_fetch");
    EXPECT_EQ(panel->IsFirstTime, 1);
}

TEST_F(InstallDateTest, TheFetchRepliesDecideTheInstallDate) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* installDate;
        const char* lastModified;
    };
    // The object is left open on purpose: each case adds its own installDate and the closing
    // brace.
    const std::string flat =
        R"({"playerProfileID":"PLAYER1","devIdentifier":"headless","modified":"2026-03-05 11:00:00",)";
    // The sync's stamp is never the older fetch's to change.
    const char* kSyncStamp = "2026-03-01 08:00:00";
    // Just a reply with this player's id may change the date. With an empty date the one in the
    // settings wins, 05/03/2026. A foreign profile, a missing id, an unreadable reply and a failed
    // connection leave the record's 07/07/2025 alone.
    const Case cases[] = {
        {"found", FakeReply::Text(flat + R"("installDate":"01/02/2026"})"), "01/02/2026", kSyncStamp},
        {"empty date keeps the stored one", FakeReply::Text(flat + R"("installDate":""})"), "05/03/2026", kSyncStamp},
        {"another player's profile",
         FakeReply::Text(
             R"({"playerProfileID":"DEV1","devIdentifier":"headless","installDate":"01/01/2000","modified":"x"})"),
         "07/07/2025", kSyncStamp},
        {"no profile id",
         FakeReply::Text(R"({"devIdentifier":"x","installDate":"01/01/2000","modified":"2026-03-05 12:00:00"})"),
         "07/07/2025", kSyncStamp},
        {"null", FakeReply::Null(), "07/07/2025", kSyncStamp},
        {"not json", FakeReply::Text("<html>busy</html>"), "07/07/2025", kSyncStamp},
        {"connection error", FakeReply::ConnectionError(), "07/07/2025", kSyncStamp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the settings, the record and the list of sent requests
        // are put back before each lobby load.
        settings.SetString("InstallDate", "05/03/2026");
        settings.SetString("lastModified", kSyncStamp);
        store->installDate = "07/07/2025";
        MakeVeteran();
        http.ClearSent();
        http.Script("player_profile_fetch", c.reply);
        OpenLobby();
        ASSERT_EQ(Older().size(), 1u);
        // The fetch carries the record's date, while the settings hold a different one.
        EXPECT_EQ(Older()[0].url,
                  "http://backend.test/Api_180/player_profile_fetch?playerID=PLAYER1&installDate=07%2F07%2F2025");
        EXPECT_EQ(store->installDate, c.installDate);
        EXPECT_EQ(settings.GetString("lastModified", ""), c.lastModified);
    }
}

TEST_F(InstallDateTest, TheFirstRunPanelStoresTodayAsTheInstallDate) {
    // One minute before midnight the day must still be the 5th, and it is written day first:
    // 05/03/2026.
    SetNow(2026, 3, 5, 23, 59);
    OpenLobby();
    panel->installfirsttime();
    EXPECT_EQ(settings.GetString("InstallDate", ""), "05/03/2026");
    EXPECT_FALSE(panel->classicBingoButton->activeSelf());
    EXPECT_TRUE(panel->gameStartPanel->activeSelf());
    // The existing player's choice undoes the swap: the bingo button returns and the start panel
    // goes.
    panel->existingplayer();
    EXPECT_TRUE(panel->classicBingoButton->activeSelf());
    EXPECT_FALSE(panel->gameStartPanel->activeSelf());
    EXPECT_EQ(playfirsttime::instance2.get(), panel);
}

}  // namespace
