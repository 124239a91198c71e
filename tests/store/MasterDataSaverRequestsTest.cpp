/*
 * Drives the store's one-off requests (name change, avatar change, migration report and fetch,
 * another player's profile) against scripted backend replies. Each test builds a new SyncWorld,
 * scripts a reply under the request's name, calls the store and then advances frames, since the
 * calls finish over later frames. The checks compare what was sent with what the store kept. The
 * stored lastModified stamp links the steps: a request carries the stamp held when it is sent, and
 * an accepted reply replaces it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/TrophyGalleryData.h"
#include "store/SyncWorld.h"

using engine::FakeReply;

namespace {

// The status is the only part that varies. Refusals carry the same newer stamp, 11:00:00, so
// storing the stamp of a refused change would show up in the test.
std::string NameReply(int status) {
    return R"({"status":)" + std::to_string(status) +
           R"(,"message":"","info":{"playerName":"x","modified":"2026-12-26 11:00:00"}})";
}

std::string Stored(const SyncWorld& w) { return w.settings.GetString("lastModified"); }

// Whatever happens to the request, the caller must hear back once. Only status 200 may change the
// name and the stamp.
TEST(MasterDataSaverRequests, NameUpdateAnswersEveryOutcomeWithACode) {
    struct Case {
        const char* name;
        FakeReply reply;
        int code;
        bool renamed;
    };
    // Answers that can't be used, from a null reply to a lost connection, share the code of status
    // 400, so the caller has one error path for all of them.
    const std::vector<Case> cases = {
        {"200 renames", FakeReply::Text(NameReply(200)), MasterDataSaver::USERNAME_UPDATED, true},
        {"110 invalid words", FakeReply::Text(NameReply(110)), MasterDataSaver::USERNAME_INVALID_WORDS, false},
        {"111 already used", FakeReply::Text(NameReply(111)), MasterDataSaver::USERNAME_ALREADY_USED, false},
        {"112 invalid length", FakeReply::Text(NameReply(112)), MasterDataSaver::USERNAME_INVALID_LENGTH, false},
        {"400", FakeReply::Text(NameReply(400)), MasterDataSaver::USERNAME_ERROR, false},
        {"another status", FakeReply::Text(NameReply(503)), MasterDataSaver::USERNAME_ERROR, false},
        {"null reply", FakeReply::Null(), MasterDataSaver::USERNAME_ERROR, false},
        {"empty reply", FakeReply::Text(""), MasterDataSaver::USERNAME_ERROR, false},
        {"not JSON", FakeReply::Text("<html>"), MasterDataSaver::USERNAME_ERROR, false},
        {"failed request", FakeReply::ConnectionError(), MasterDataSaver::USERNAME_ERROR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncWorld w;
        w.store->playerUsername = "Old#77";
        w.http.Script("player_name_update", c.reply);
        // A list instead of a single int, so that a second callback fails the comparison just as a
        // missing one does.
        std::vector<int> codes;
        std::string nameAtCallback, stampAtCallback;
        w.store->UpdatePlayerUsername("Ann#1234", [&](int code) {
            // Name and stamp are read inside the callback because both must already be in place
            // when the caller is told. Reading them after the frames would also pass if the store
            // updated them too late.
            codes.push_back(code);
            nameAtCallback = w.store->playerUsername;
            stampAtCallback = Stored(w);
        });
        for (int i = 0; i < 5; ++i) w.Step();
        ASSERT_EQ(codes, std::vector<int>{c.code});
        const auto sent = w.Last("player_name_update");
        EXPECT_EQ(sent.Field("playerID"), "P1");
        EXPECT_EQ(sent.Field("playerName"), "Ann#1234");
        // The request carries the stamp held before the change, 09:00:00. A refused change must
        // leave that value stored, as the check on stampAtCallback shows.
        EXPECT_EQ(sent.Field("lastModified"), "2026-12-26 09:00:00");
        EXPECT_EQ(nameAtCallback, c.renamed ? "Ann#1234" : "Old#77");
        EXPECT_EQ(stampAtCallback, c.renamed ? "2026-12-26 11:00:00" : "2026-12-26 09:00:00");
    }
}

// An avatar change made during a sync is held back until the sync ends, then goes out with the
// stamp that the sync brought.
TEST(MasterDataSaverRequests, AvatarChangeWaitsForTheRunningSync) {
    SyncWorld w;
    // The 3 delays the score reply, which leaves frames in which the sync is still running when
    // the avatar changes.
    w.http.Script("player_score_update", FakeReply::Text(SyncWorld::PlayerReply(), 3));
    w.http.Script("player_avatar_update",
                  FakeReply::Text(R"({"status":200,"info":{"playetAvatarId":4,"modified":"2026-12-26 12:00:00"}})"));
    w.store->SaveUserDataToServer();
    w.StepUntilInFlight("player_score_update");
    w.store->UpdatePlayerAvatarIndex(4);
    // The local index changes at once, before any request goes out, so the player does not wait
    // for the backend.
    EXPECT_EQ(w.store->avatarIndex, 4);
    // The limit of 100 frames keeps a sync that never ends from hanging the test.
    for (int i = 0; i < 100 && w.store->syncRunning; ++i) {
        EXPECT_EQ(w.Sent("player_avatar_update"), 0);
        w.Step();
    }
    if (w.Sent("player_avatar_update") == 0) w.Step();  // the first frame after the sync
    ASSERT_EQ(w.Sent("player_avatar_update"), 1);
    EXPECT_EQ(w.Last("player_avatar_update").Field("playerAvatarId"), "4");
    // The stamp comes from the sync's replies. Had the change gone out during the sync, it could
    // have carried the older one.
    EXPECT_EQ(w.Last("player_avatar_update").Field("lastModified"), SyncWorld::kModified);
    w.Step();
    EXPECT_EQ(Stored(w), "2026-12-26 12:00:00");
}

// A lost avatar change stays pending and is retried by a later successful sync, not by a failed
// one. The sent count goes 1, 1, 2, 2 over the four stages.
TEST(MasterDataSaverRequests, AFailedAvatarChangeGoesAgainAfterTheNextSyncThatWentThrough) {
    SyncWorld w;
    w.http.Script("player_avatar_update", FakeReply::ConnectionError());
    w.store->UpdatePlayerAvatarIndex(5);
    w.RunIdle();
    ASSERT_EQ(w.Sent("player_avatar_update"), 1);
    EXPECT_TRUE(w.store->IsAvatarUpdatePending());
    // A sync that fails sends nothing more.
    w.http.Script("player_request_update", FakeReply::ConnectionError());
    w.store->SaveUserDataToServer();
    w.RunIdle();
    EXPECT_EQ(w.Sent("player_avatar_update"), 1);
    // One that goes through sends the same change, which the backend takes this time.
    w.ScriptAccepted();
    // Scripted before the sync starts, because the resend follows that sync without a further call
    // from the test.
    w.http.Script("player_avatar_update",
                  FakeReply::Text(R"({"status":200,"info":{"playetAvatarId":5,"modified":"2026-12-26 12:00:00"}})"));
    w.store->SaveUserDataToServer();
    w.RunIdle();
    // The resend comes after the sync instead of being part of it, so this second call gives it
    // and its reply time to finish.
    w.RunIdle();
    ASSERT_EQ(w.Sent("player_avatar_update"), 2);
    EXPECT_EQ(w.Last("player_avatar_update").Field("playerAvatarId"), "5");
    EXPECT_FALSE(w.store->IsAvatarUpdatePending());
    // Once acknowledged, the change must not be sent again: another sync leaves the count at 2.
    w.store->SaveUserDataToServer();
    w.RunIdle();
    EXPECT_EQ(w.Sent("player_avatar_update"), 2);
}

// The report ends on every outcome, but only 200 and 460 count as submitted and lead to a new
// fetch of the player's data.
TEST(MasterDataSaverRequests, MigrationReport) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool submitted;
        bool event;
        bool fetchedAgain;
        std::string stamp;
        bool loggedIn;
    };
    // In this reply the stamp sits beside info, not inside it. Each status row ends with the same
    // text, so 460 and 500 also offer 13:00:00, yet only 200 may store it.
    const std::string top = R"(,"message":"","info":{},"modified":"2026-12-26 13:00:00"})";
    // The report goes once the save's sync has been taken, with that sync's stamp.
    const std::string kBefore = SyncWorld::kModified;
    // Status 460 means the backend already has the report, so it is finished like 200 but logs no
    // event and keeps the old stamp. Only a failed connection logs the player out.
    const std::vector<Case> cases = {
        {"200", FakeReply::Text(R"({"status":200)" + top), true, true, true, "2026-12-26 13:00:00", true},
        {"460 already submitted", FakeReply::Text(R"({"status":460)" + top), true, false, true, kBefore, true},
        {"another status", FakeReply::Text(R"({"status":500)" + top), false, false, false, kBefore, true},
        {"null", FakeReply::Null(), false, false, false, kBefore, true},
        {"failed request", FakeReply::ConnectionError(), false, false, false, kBefore, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncWorld w;
        // Raised beforehand so that the later check can prove that the new fetch lowers it again.
        w.store->loginCompleted = true;
        w.http.Script("player_migration_update", c.reply);
        w.store->SubmitMigrationCompletedToServer();
        // Set during the call itself, before any frame runs, so the save's sync can already carry
        // it.
        EXPECT_EQ(w.store->checkedMigrationUI, 1);
        EXPECT_FALSE(w.store->migrationSubmitEnded);
        for (int i = 0; i < 40 && !w.store->migrationSubmitEnded; ++i) w.Step();
        ASSERT_TRUE(w.store->migrationSubmitEnded);
        EXPECT_EQ(w.store->migrationSubmitted, c.submitted);
        // The 200 row runs first and logs this event, so the false rows depend on each new world
        // starting with an empty log.
        EXPECT_EQ(engine::Log::Contains("Event: m4_migration_submitted"), c.event);
        EXPECT_EQ(w.Sent("player_request_fetch") > 0, c.fetchedAgain);
        if (c.fetchedAgain) {
            EXPECT_FALSE(w.store->loginCompleted);
        }
        EXPECT_EQ(Stored(w), c.stamp);
        EXPECT_EQ(w.Last("player_migration_update").Field("lastModified"), kBefore);
        if (!c.loggedIn) {
            EXPECT_FALSE(w.store->isPlayerLoggedIn);
        } else {
            // The save's sync carries the seen migration screen.
            w.RunIdle();
            EXPECT_EQ(w.Last("player_request_update").Field("checkedMigrationUI"), "1");
        }
    }
}

// The end flag must rise after a failure too, or a wait on it would never finish. A null reply
// only leaves the data unloaded, while a failed connection also logs the player out.
TEST(MasterDataSaverRequests, MigrationFetchEndsOnEveryOutcome) {
    const std::string data =
        R"({"status":200,"message":"","info":{"resources":[{"table":"t","pellumar":{"nGems":9}}],"bonus":{"nCoins":300}}})";
    struct Case {
        const char* name;
        FakeReply reply;
        bool loaded;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"200", FakeReply::Text(data), true, true},
        {"null", FakeReply::Null(), false, true},
        {"failed request", FakeReply::ConnectionError(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncWorld w;
        std::vector<std::string> states;
        // Attached before the task starts, so the loading message can't be missed. Exactly one
        // message is expected on every outcome.
        w.store->LoadingStateListener = [&](const std::string& s) { states.push_back(s); };
        w.http.Script("player_migration_fetch", c.reply);
        w.store->StartTask(w.store->GetUserMigrationDataFromServerIEnum());
        EXPECT_FALSE(w.store->migrationDataFetchEnded);
        for (int i = 0; i < 5; ++i) w.Step();
        EXPECT_TRUE(w.store->migrationDataFetchEnded);
        EXPECT_EQ(states, std::vector<std::string>{"Loading player migration data"});
        EXPECT_EQ(w.store->playerMigrationDataLoaded, c.loaded);
        EXPECT_EQ(w.store->isPlayerLoggedIn, c.loggedIn);
        if (c.loaded) {
            ASSERT_EQ(w.store->playerMigrationData.info.resources.size(), 1u);
            EXPECT_EQ(w.store->playerMigrationData.info.resources[0].pellumar.nGems, 9);
            EXPECT_EQ(w.store->playerMigrationData.info.bonus.nCoins, 300);
            EXPECT_TRUE(engine::Log::Contains("Event: m2_migration_data_obtained"));
        }
    }
}

// One call asks for both a profile and a trophy gallery, and each has its own callback. The two
// blocks check how they differ offline and what arrives online.
TEST(MasterDataSaverRequests, AnotherPlayersProfileAndTrophies) {
    {
        SCOPED_TRACE("offline");
        SyncWorld w;
        w.http.Script("player_request_fetch", FakeReply::ConnectionError());
        w.http.Script("tournament_trophygallery_fetch", FakeReply::ConnectionError());
        int profileCalls = 0, trophyCalls = 0;
        // Starts false, so it can become true only through a callback that was given a null
        // profile.
        bool profileEmpty = false;
        w.store->GetLeaderboardPlayerDataFromServer(
            "OTHER",
            [&](const UserRequest::UserRequestData* info) {
                ++profileCalls;
                profileEmpty = info == nullptr;
            },
            [&](const TrophyGalleryData*) { ++trophyCalls; });
        for (int i = 0; i < 5; ++i) w.Step();
        EXPECT_EQ(profileCalls, 1);
        EXPECT_TRUE(profileEmpty);
        // Offline the two callbacks differ: the profile's is called with null, while the gallery's
        // is not called at all.
        EXPECT_EQ(trophyCalls, 0);
    }
    {
        SCOPED_TRACE("online");
        SyncWorld w;
        w.tournaments->currentTournamentId = "T3";
        w.http.Script("player_request_fetch",
                      FakeReply::Text(R"({"status":200,"info":{"playerID":"OTHER","level":"12"}})"));
        w.http.Script(
            "tournament_trophygallery_fetch",
            FakeReply::Text(R"({"status":200,"info":{"trophygallery":[{"tournamentName":"a","tournamentCount":1},)"
                            R"({"tournamentName":"b","tournamentCount":5}]}})"));
        std::optional<UserRequest::UserRequestData> profile;
        std::optional<TrophyGalleryData> gallery;
        w.store->GetLeaderboardPlayerDataFromServer(
            "OTHER",
            [&](const UserRequest::UserRequestData* info) {
                // Copied inside the callback, so the checks after the frames do not depend on how
                // long the pointed-to data lives.
                if (info) profile = *info;
            },
            [&](const TrophyGalleryData* data) {
                if (data) gallery = *data;
            });
        for (int i = 0; i < 5; ++i) w.Step();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->level, "12");
        ASSERT_TRUE(gallery);
        ASSERT_EQ(gallery->info.trophygallery.size(), 2u);
        // The reply lists "a" with count 1 before "b" with count 5, yet "b" comes out first: the
        // gallery is reordered before it is handed over.
        EXPECT_EQ(gallery->info.trophygallery[0].tournamentName, "b");
        const auto sent = w.Last("tournament_trophygallery_fetch");
        EXPECT_EQ(sent.Field("playerID"), "OTHER");
        EXPECT_EQ(sent.Field("tournament_id"), "T3");
        // Reading another player's profile must not send the stamp, which belongs to this player's
        // own data.
        EXPECT_FALSE(w.Last("player_request_fetch").HasField("lastModified"));
    }
}

}  // namespace
