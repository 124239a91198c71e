// Login, restore and the fetch of the player's data: against the local backend for the main paths, and
// with scripted replies for the failure tables.
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <regex>

#include "app/WithGameFeatures.h"
#include "core/GameConfig.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PendingChanges.h"
#include "core/PlayerSaveKeys.h"
#include "core/ServerDataDownloader.h"
#include "core/StartupFixture.h"
#include "core/StartupStepNotice.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tournaments/DailyTournamentsManager.h"

using engine::FakeReply;

namespace {

// Fourteen upper-case hex digits, such as 98500190D23CB0. It is used with regex_match, which must
// cover the whole string, so a longer id fails too.
const std::regex kPlayerId("[0-9A-F]{14}");

// Reply to both the profile fetch and the profile restore. Its stamp of 10:00:00 is the earliest
// of the scripted ones; score, collections and materials carry later seconds, so the last-modified
// value tells a test how far a fetch was taken. An empty id gives a well-formed reply that names
// no player.
std::string Profile(const std::string& id, const std::string& stamp = "2026-12-01 10:00:00") {
    return R"({"status":200,"message":"","info":{"newPlayerProfileID":")" + id +
           R"(","playerProfileID":"","playerName":"Ann#0001","playerAvatarId":3,"devIdentifier":"headless-device",)"
           R"("installDate":"01/12/2026","modified":")" +
           stamp + R"("}})";
}
// Numbers come partly as strings (level, nXps) and partly as JSON numbers (roundsPlayed), so the
// reader has to take both forms. The XP of 120, 4 rounds and 2 cards with a bingo are fixed values
// that tests compare against.
std::string Record(const std::string& id, int level) {
    return R"({"status":200,"info":{"playerID":")" + id + R"(","level":")" + std::to_string(level) +
           R"(","nXps":"120","cardBingoed":"2","daubs":"40","cardsPlayed":"8","roundsPlayed":4,)"
           R"("chestsCollectedCount":1,"checkedMigrationUI":1,"updatedQuorrin":"2026-01-01",)"
           R"("modified":"2026-12-01 10:00:01"}})";
}
// The 11 gems and 33 tickets are fixed. A test that keeps its own 38 tickets can therefore tell
// them from the fetched 33.
std::string Score(const std::string& id, int coins) {
    return R"({"status":200,"info":{"playerID":")" + id + R"(","nGems":"11","nCoins":")" + std::to_string(coins) +
           R"(","nBingoTickets":"33","modified":"2026-12-01 10:00:02"}})";
}
// The one player reply of the five without a modified stamp. Mission 1 is 5, a value a fresh store
// does not hold, so finding it proves that the reply was applied.
std::string Missions(const std::string& id) {
    return R"({"status":200,"info":{"playerID":")" + id +
           R"(","activeDailyMission1":5,"activeDailyMission2":0,"activeDailyMission3":0,)"
           R"("dailyRoundsCompleted":0,"dailyTotalBingos":0,"dailyDaubedCells":0,"dailyUsedPowerUps":0,)"
           R"("dailyCraftedPieces":0,"dailyOpenedChests":0,"dailyCollectedHourlyBonus":0,)"
           R"("dailyRoundsWithPowerUps":0,"dailyRoundsWith4Cards":0,"dailyMissionsKeys":2,)"
           R"("claimed":{"claimedDailyMission1":false,"claimedDailyMission2":false,"claimedDailyMission3":false}}})";
}
// One collection with piece 2 crafted. The tests check that completedCollections goes from 0 to 1
// when this reply is taken.
const char* kCollections =
    R"({"status":200,"info":{"completedCollections":1,"collections_progress":[{"collection_id":"collection_1",)"
    R"("crafted_pieces_index":[{"piece_id":2,"craft_date":"2026-11-30"}]}],"modified":"2026-12-01 10:00:03"}})";
// Every counter of the materials record, `material_common` at 9.
std::string MaterialsReply() {
    // The reader wants the full set of counters, so the fifty unique ones are generated. A table
    // row below takes out number 50 alone and expects the whole reply to be refused.
    std::string info = R"("material_common":9,"material_uncommon":0,"material_rare":0,"material_legendary":0)";
    for (int i = 1; i <= 50; ++i) info += ",\"material_unique_collection_" + std::to_string(i) + "\":0";
    return R"({"status":200,"info":{)" + info + R"(,"modified":"2026-12-01 10:00:04"}})";
}
// Built once at program start. Constants of one source file are initialised in the order they are
// defined, so it stays above the tables that use it.
const std::string kMaterials = MaterialsReply();

// A reply of `request` with one field of its `info` replaced (or, with a null value, removed).
std::string WithField(const std::string& reply, const std::string& pointer, const engine::Json& value) {
    // The result of Parse is used unchecked, so reply has to be valid JSON.
    engine::Json j = *engine::json::Parse(reply);
    // The pointer is relative to info: "/level" becomes "/info/level", and numbers select array
    // elements, as in "/collections_progress/0/crafted_pieces_index/0/piece_id".
    const engine::Json::json_pointer at("/info" + pointer);
    // A null value means removal: the parent object is looked up and the last key erased from it.
    // So this helper can produce an absent field but not one that is present and null.
    if (value.is_null()) j[at.parent_pointer()].erase(at.back());
    else j[at] = value;
    return engine::json::Dump(j);
}

const std::string kId = "AAAAAAAAAAAAA1";

// FetchFailure::request is an index into this list: 0 is the player record, 1 the score, 2 the
// missions, 3 the collections, 4 the materials. Changing the order would make the table's rows
// fail a different request than their names say.
const char* kFetches[] = {"player_request_fetch", "player_score_fetch", "player_dailymissions_mystery_fetch",
                          "player_collections_fetch", "player_materials_fetch"};

// Base of the login tests. A test first picks its backend, scripted replies with UseFake or the
// local server with UseDevServer, then writes any stored settings, and only then calls NewStore,
// because the store reads its local copy in its first frame. After that LoginToServer starts the
// work and StepUntil drives frames until a flag of the store changes. DestroyStore followed by
// NewStore plays an app restart, as the settings and the backend outlive the store.
class LoginTest : public WithGameFeatures<StartupFixture> {
  protected:
    // Borrowed: the engine's object owns the component. It is null before NewStore and after
    // DestroyStore.
    MasterDataSaver* store = nullptr;
    // Raised by the handlers that WatchRecovery adds; a finished restore is expected to raise
    // exactly one of the two counters.
    int recoverSuccess = 0;
    int recoverFail = 0;

    MasterDataSaver* NewStore() {
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        // Set before the first step, so that status lines from the first frame on are recorded.
        store->LoadingStateListener = [this](const std::string& line) { statusLines.push_back(line); };
        engine.Step(0.016f);  // first frame: the local copy
        return store;
    }
    // Stands for the end of the app. The step gives the engine a frame for the destruction before
    // the pointer is dropped and another store can be made.
    void DestroyStore() {
        store->object().Destroy();
        engine.Step(0.016f);
        store = nullptr;
    }
    // Scripts a complete, consistent player: the profile and all five fetches. A later Script for
    // the same request replaces the reply, so a test that wants one to fail must do so after this
    // call; calling this again turns the failing request good once more.
    void ScriptPlayer(const std::string& id, int level, int coins) {
        fake->Script("player_profile_fetch", FakeReply::Text(Profile(id)));
        fake->Script("player_request_fetch", FakeReply::Text(Record(id, level)));
        fake->Script("player_score_fetch", FakeReply::Text(Score(id, coins)));
        fake->Script("player_dailymissions_mystery_fetch", FakeReply::Text(Missions(id)));
        fake->Script("player_collections_fetch", FakeReply::Text(kCollections));
        fake->Script("player_materials_fetch", FakeReply::Text(kMaterials));
    }
    // Has to run before the restore is started, since only events raised after the handlers are
    // added are counted.
    void WatchRecovery() {
        GlobalVars* globals = GlobalVars::Instance();
        globals->onRecoverSuccessEvent.Add([this] { ++recoverSuccess; });
        globals->onRecoverFailEvent.Add([this] { ++recoverFail; });
    }
    // True means the login step is finished, not that the fetch worked: with a local copy
    // loginCompleted becomes true even when userDataFetchFailed is set. Tests that need the
    // fetched data check it themselves.
    bool LoginAndFetch() {
        store->LoginToServer();
        return StepUntil([&] { return store->loginCompleted; });
    }
};

// Pins the algorithm, because another result would give the same device another id. The MD5 of
// "abc" begins 90015098 3CD2 4FB0; the GUID layout reverses the bytes inside each of these groups,
// giving 98500190 D23C B04F, and the first 14 digits are the id. The same input must give the same
// id each time.
TEST_F(LoginTest, PlayerIdIsTheDigestInGuidLayout) {
    EXPECT_EQ(MasterDataSaver::GeneratePlayerID("abc"), "98500190D23CB0");
    EXPECT_EQ(MasterDataSaver::GeneratePlayerID("headless-device"),
              MasterDataSaver::GeneratePlayerID("headless-device"));
    EXPECT_TRUE(std::regex_match(MasterDataSaver::GeneratePlayerID(""), kPlayerId));
}

TEST_F(LoginTest, AddressForms) {
    UseFake();
    // Base and name are joined as they are, so a name given with a leading slash yields a doubled
    // one.
    EXPECT_EQ(MasterDataSaver::GenerateApi2URL("/game_data_fetch"), "http://backend.test/Api_2//game_data_fetch");
    NewStore();
    store->baseUrl = "http://old.test/";
    // The fields keep the order of the list, b before a, and a space becomes %20 rather than a
    // plus sign. With no fields at all the address still ends in a question mark, as the next
    // check shows.
    EXPECT_EQ(store->GenerateApiURL("saversavedate", {{"b", "2"}, {"a", "x y"}}),
              "http://old.test/Api_180/saversavedate?b=2&a=x%20y");
    EXPECT_EQ(store->GenerateApiURL("player_profile_fetch", {}), "http://old.test/Api_180/player_profile_fetch?");
    // A backend-given value cannot add or replace a field; the unreserved characters stay.
    EXPECT_EQ(store->GenerateApiURL("player_profile_fetch",
                                    {{"playerID", "AB-1_x.~&installDate=01/01/1970"}, {"installDate", "05/03/2026"}}),
              "http://old.test/Api_180/player_profile_fetch?playerID=AB-1_x.~%26installDate%3D01%2F01%2F1970"
              "&installDate=05%2F03%2F2026");
    // Keys are escaped like values, byte by byte: the two UTF-8 bytes of the accented letter
    // become %C3%A9. A literal plus becomes %2B, since in a query it could be read as a space.
    EXPECT_EQ(store->GenerateApiURL("x", {{"k\xC3\xA9y", "#?+%"}}), "http://old.test/Api_180/x?k%C3%A9y=%23%3F%2B%25");
    // Handling a saversavedate reply stores its stamp as the last-modified value. The second reply
    // has an empty stamp and must leave the stored one alone, or later comparisons of stamps would
    // have nothing to go by.
    store->GetReqeustResponse(R"({"status":200,"modified":"2026-12-02 08:00:00"})", "saversavedate");
    EXPECT_EQ(GlobalVars::Instance()->GetLastModified(), "2026-12-02 08:00:00");
    store->GetReqeustResponse(R"({"status":200,"modified":""})", "saversavedate");
    EXPECT_EQ(GlobalVars::Instance()->GetLastModified(), "2026-12-02 08:00:00");
}

// The whole first run on the local backend: the issued id is kept, reused by the next run, and a
// second login of a logged-in player sends nothing.
TEST_F(LoginTest, FirstRunTakesTheIssuedIdAndTheNextRunReusesIt) {
    UseDevServer();
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    EXPECT_TRUE(store->isPlayerLoggedIn);
    EXPECT_FALSE(store->userDataFetchFailed);
    // Copied by value, because the store it comes from is destroyed before the second run compares
    // against it.
    const std::string id = store->playerID;
    EXPECT_TRUE(std::regex_match(id, kPlayerId)) << id;
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID), id);
    // Two ids live side by side: olDPlayerID is derived from the device identifier, while playerID
    // is the one the backend issued and the settings keep.
    EXPECT_EQ(store->olDPlayerID, MasterDataSaver::GeneratePlayerID("headless-device"));
    EXPECT_FALSE(GlobalVars::Instance()->GetLastModified().empty());
    EXPECT_EQ(Requests("player_profile_fetch"), 1);
    EXPECT_EQ(Requests("player_materials_fetch"), 1);

    store->LoginToServer();
    // Thirty frames leave time for a wrongly started request to show up before the count is read
    // again.
    StepFrames(30);
    EXPECT_EQ(Requests("player_profile_fetch"), 1);

    DestroyStore();
    device.SetUniqueIdentifier("another-device");  // the stored id, not the device, names the player
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    EXPECT_EQ(store->playerID, id);
    EXPECT_TRUE(store->playerDataApplied);
}

TEST_F(LoginTest, FirstRunSendsAnEmptyNewPlayerId) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    ASSERT_EQ(fake->CountSent("player_profile_fetch"), 1);
    const auto sent = fake->SentNamed("player_profile_fetch")[0];
    // Field presence is checked apart from its value: the backend is to receive newPlayerID even
    // when there is none yet, so an absent field would be a failure.
    EXPECT_TRUE(sent.HasField("newPlayerID"));
    EXPECT_EQ(sent.Field("newPlayerID"), "");
    EXPECT_EQ(sent.Field("playerID"), MasterDataSaver::GeneratePlayerID("headless-device"));
    EXPECT_EQ(sent.Field("devIdentifier"), "headless-device");
    EXPECT_EQ(store->playerID, "AAAAAAAAAAAAA1");
    EXPECT_EQ(store->playerUsername, "Ann#0001");
    EXPECT_EQ(store->avatarIndex, 3);
    EXPECT_EQ(store->level, 7);
    EXPECT_EQ(store->nCoins, 500);
    EXPECT_EQ(store->dailyMissionsData.activeDailyMission1, 5);
    EXPECT_EQ(store->collectionsProgressData.info.completedCollections, 1);
    EXPECT_EQ(store->materialsData.info.material_common, 9);
    // The stamp ends at the materials reply's 10:00:04, the latest of the scripted ones, which
    // shows that the fetch moved it on from the profile's 10:00:00.
    EXPECT_EQ(GlobalVars::Instance()->GetLastModified(), "2026-12-01 10:00:04");
    // The login itself asks with the device-derived id, but each of the five fetches must already
    // use the id that the profile reply issued.
    for (const char* name : kFetches) EXPECT_EQ(fake->SentNamed(name).at(0).Field("playerID"), "AAAAAAAAAAAAA1");
    ASSERT_FALSE(statusLines.empty());
    EXPECT_EQ(statusLines[0], "Getting player data");
}

TEST_F(LoginTest, SplashLeavesOnlyOnceTheTournamentsAreReady) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    auto* tournaments = engine.CreateObject("DailyTournamentsManager")->AddComponent<DailyTournamentsManager>();
    tournaments->SetEnabled(false);  // readiness set by hand below
    NewStore();
    int calls = 0;
    // Registered before the login, so a call that came too early would be counted as well.
    store->SetOnStartupLoadCompletedCallback([&] { ++calls; });
    ASSERT_TRUE(LoginAndFetch());
    StepFrames(5);
    // Login and fetch are done, but the tournaments are not ready, so the callback has to hold
    // back. It then comes exactly once within two frames of isReady turning true.
    EXPECT_EQ(calls, 0);
    tournaments->isReady = true;
    StepFrames(2);
    EXPECT_EQ(calls, 1);
}

// One row of the table below: the request at the given index gets this reply while the other four
// and the profile answer normally. The name becomes part of the test's name.
struct FetchFailure {
    const char* name;
    int request;  // index into kFetches
    FakeReply reply;
};

class FetchFailureTest : public LoginTest, public ::testing::WithParamInterface<FetchFailure> {};

// After a login that found the player, any one of the five failing, or answering without the player's
// data, applies nothing and saves nothing over the player's stored data. Without a copy of the player
// on the device the start-up waits at "player data"; its retry fetches again before anything is sent.
TEST_P(FetchFailureTest, HoldsTheStartUpUntilAFetchBringsThePlayersData) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    // Placed after ScriptPlayer, whose good reply it replaces. The profile still succeeds, so the
    // login finds the player and only the fetch goes wrong.
    fake->Script(kFetches[GetParam().request], GetParam().reply);
    settings.SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, "AAAAAAAAAAAAA1");  // a known player, no copy
    NewStore();
    ASSERT_FALSE(store->playerDataApplied);
    // The values before the login are remembered instead of written out, so the check that nothing
    // was applied holds whatever a fresh store starts with.
    const int level = store->level, coins = store->nCoins, mission = store->dailyMissionsData.activeDailyMission1;

    store->LoginToServer();
    ASSERT_TRUE(StepUntil([&] { return !store->startupStepFailed.empty(); }));
    // The step named is the player data, not the login: the profile was found, and only the fetch
    // is to be retried from the player's point of view.
    EXPECT_EQ(store->startupStepFailed, StartupStepNotice::STEP_PLAYER_DATA);
    EXPECT_EQ(statusLines.back(), "Waiting to retry: player data");
    EXPECT_FALSE(store->loginCompleted);
    EXPECT_FALSE(store->isPlayerLoggedIn);
    EXPECT_TRUE(store->userDataFetchFailed);
    // Four of the five replies may have been good, yet none of them shows in the record. The five
    // are taken together or not at all; otherwise a default from the failed part would stand next
    // to real values and be uploaded with them.
    EXPECT_EQ(store->level, level);
    EXPECT_EQ(store->nCoins, coins);
    EXPECT_EQ(store->dailyMissionsData.activeDailyMission1, mission);
    EXPECT_EQ(store->collectionsProgressData.info.completedCollections, 0);
    EXPECT_EQ(store->materialsData.info.material_common, 0);
    EXPECT_TRUE(GlobalVars::Instance()->GetLastModified() == "2026-12-01 10:00:00");  // the profile's only

    // A save asked for at this point must do nothing. The record still holds defaults, so storing
    // it would overwrite the player's level and a sync would send the defaults to the backend.
    store->saveDataToStoredSettings();
    StepFrames(3);
    EXPECT_FALSE(settings.HasKey(PlayerSaveKeys::KEY_LEVEL));
    EXPECT_EQ(store->syncRequestCount, 0);

    // The retry logs in and fetches again; the player's data comes in before anything goes out.
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    // The retry goes back to the login, so the profile is requested a second time along with the
    // five fetches; that is why both counts below are 2.
    store->RetryFailedStep();
    ASSERT_TRUE(StepUntil([&] { return store->loginCompleted; }));
    EXPECT_EQ(fake->CountSent("player_profile_fetch"), 2);
    EXPECT_EQ(fake->CountSent("player_request_fetch"), 2);
    EXPECT_TRUE(store->playerDataApplied);
    EXPECT_EQ(store->level, 7);
    EXPECT_EQ(store->nCoins, 500);
    StepFrames(2);
    // Now that the real data is in place, saving and syncing are open again: level 7 reaches the
    // settings and one sync is requested. Both were held back before the retry.
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_LEVEL), 7);
    EXPECT_EQ(store->syncRequestCount, 1);
}

// Three groups of rows. First come failures of the request itself, then answers that carry no
// usable player data (not JSON, null, empty, without id or info), then good replies with a single
// bad field. The numeric limits sit one past the edge: 2147483648 is one more than a signed 32-bit
// integer holds, and 9223372036854775808 one more than a 64-bit one. gtest allows only letters,
// digits and underscores in the names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(
    EachRequest, FetchFailureTest,
    ::testing::Values(
        FetchFailure{"player", 0, FakeReply::ConnectionError()}, FetchFailure{"score", 1, FakeReply::ConnectionError()},
        FetchFailure{"missions", 2, FakeReply::ConnectionError()},
        FetchFailure{"collections", 3, FakeReply::Status(500)},
        FetchFailure{"materials", 4, FakeReply::DataProcessingError()},
        FetchFailure{"playerNotJson", 0, FakeReply::Text("<html>busy</html>")},
        FetchFailure{"playerNull", 0, FakeReply::Null()}, FetchFailure{"scoreNull", 1, FakeReply::Null()},
        FetchFailure{"scoreWithoutId", 1, FakeReply::Text(R"({"status":200,"info":{"nGems":"1"}})")},
        FetchFailure{"missionsEmpty", 2, FakeReply::Text("")}, FetchFailure{"collectionsNull", 3, FakeReply::Null()},
        FetchFailure{"materialsWithoutInfo", 4, FakeReply::Text(R"({"status":404})")},
        // Field by field: a default taken for any of these would be uploaded as the player's.
        FetchFailure{"levelMissing", 0, FakeReply::Text(WithField(Record(kId, 7), "/level", nullptr))},
        FetchFailure{"xpMissing", 0, FakeReply::Text(WithField(Record(kId, 7), "/nXps", nullptr))},
        FetchFailure{"xpNotANumber", 0, FakeReply::Text(WithField(Record(kId, 7), "/nXps", "abc"))},
        FetchFailure{"xpNegative", 0, FakeReply::Text(WithField(Record(kId, 7), "/nXps", -5))},
        FetchFailure{"xpBeyond64Bits", 0, FakeReply::Text(WithField(Record(kId, 7), "/nXps", "9223372036854775808"))},
        FetchFailure{"xpBeyond32Bits", 0, FakeReply::Text(WithField(Record(kId, 7), "/nXps", "2147483648"))},
        FetchFailure{"levelZero", 0, FakeReply::Text(WithField(Record(kId, 7), "/level", "0"))},
        FetchFailure{"roundsPlayedHuge", 0, FakeReply::Text(WithField(Record(kId, 7), "/roundsPlayed", 1e300))},
        FetchFailure{"roundsPlayedFraction", 0, FakeReply::Text(WithField(Record(kId, 7), "/roundsPlayed", 2.5))},
        FetchFailure{"gemsMissing", 1, FakeReply::Text(WithField(Score(kId, 500), "/nGems", nullptr))},
        FetchFailure{"coinsNotANumber", 1, FakeReply::Text(WithField(Score(kId, 500), "/nCoins", "12a"))},
        FetchFailure{"ticketsNegative", 1, FakeReply::Text(WithField(Score(kId, 500), "/nBingoTickets", "-1"))},
        FetchFailure{"missionCounterMissing", 2,
                     FakeReply::Text(WithField(Missions(kId), "/dailyRoundsCompleted", nullptr))},
        FetchFailure{"missionsClaimedMissing", 2, FakeReply::Text(WithField(Missions(kId), "/claimed", nullptr))},
        FetchFailure{"missionKeysNegative", 2, FakeReply::Text(WithField(Missions(kId), "/dailyMissionsKeys", -2))},
        FetchFailure{
            "pieceIdNegative", 3,
            FakeReply::Text(WithField(kCollections, "/collections_progress/0/crafted_pieces_index/0/piece_id", -1))},
        FetchFailure{"collectionsListMissing", 3,
                     FakeReply::Text(WithField(kCollections, "/collections_progress", nullptr))},
        FetchFailure{"uniqueMaterialMissing", 4,
                     FakeReply::Text(WithField(kMaterials, "/material_unique_collection_50", nullptr))},
        FetchFailure{"materialNegative", 4, FakeReply::Text(WithField(kMaterials, "/material_rare", -3))}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With the XP curve known, a level the XP does not reach, or XP beyond every level the game has, is no
// record of a player: taking it would pay level-up tickets for levels never played.
TEST_F(LoginTest, TheFetchedLevelAndXpMustLieOnTheCurve) {
    UseFake();
    auto* downloader = engine.CreateObject("ServerDataDownloader")->AddComponent<ServerDataDownloader>();
    // Switched off so that it only holds the curve set below and does no loading of its own in the
    // test's frames.
    downloader->SetEnabled(false);
    XpLevelVariablesData curve;
    curve.xp_base = 100;
    curve.level_increment = 50;
    curve.exponent = 1.1;
    curve.flattening_level = 8;
    downloader->xpLevelVariablesData = curve;  // req(3) = 250, req(7) = 1458
    settings.SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, kId);
    struct Case {
        int level;
        engine::Json xp;
        bool taken;
    };
    // Level 7 needs 1458 XP, so 120 is far too little. The XP of 2147483647 fits an int but lies
    // beyond the curve's levels. 454 is not enough for level 4. Level 3 needs 250, so 300 is
    // accepted. XP comes as a string in some rows and as a number in another.
    for (const Case& c :
         {Case{7, "120", false}, Case{1, "2147483647", false}, Case{4, 454, false}, Case{3, "300", true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", XP " + c.xp.dump());
        ScriptPlayer(kId, c.level, 500);
        // ScriptPlayer sets the level but always 120 XP, so the record is scripted again with the
        // row's XP.
        fake->Script("player_request_fetch", FakeReply::Text(WithField(Record(kId, c.level), "/nXps", c.xp)));
        NewStore();
        store->LoginToServer();
        // Waits for either end: a record that is taken completes the login, a refused one leaves a
        // failed start-up step. Waiting for only one would run into the limit in the other rows.
        ASSERT_TRUE(StepUntil([&] { return store->loginCompleted || !store->startupStepFailed.empty(); }));
        EXPECT_EQ(store->playerDataApplied, c.taken);
        // A refused record leaves the store at level 1, where it started.
        EXPECT_EQ(store->level, c.taken ? c.level : 1);
        // Each row needs a store that has not been through a login; the stored player id stays in
        // the settings, so each pass starts as a known player.
        DestroyStore();
    }
}

// A copy of the player on the device: a failed fetch lets the game go on with it, and the fetch that
// works later keeps everything this run changed meanwhile (the round's start as much as its winnings).
TEST_F(LoginTest, WarmFolderPlaysOnItsCopyAndALaterFetchKeepsThisRunsChanges) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 3, 500);
    settings.SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, "AAAAAAAAAAAAA1");
    // Together with the stored values this id makes the settings a copy of the player, and
    // playerDataApplied is true right after the first frame. The fetch failure test stores only
    // KEY_NEW_PLAYER_ID and gets false there.
    settings.SetString(PlayerSaveKeys::KEY_USER_PLAYER_ID, "AAAAAAAAAAAAA1");
    settings.SetString(PlayerSaveKeys::KEY_LAST_MODIFIED, "2026-11-01 09:00:00");
    settings.SetInt(PlayerSaveKeys::KEY_LEVEL, 5);
    settings.SetInt(PlayerSaveKeys::KEY_ROUNDS_PLAYED, 10);
    settings.SetInt(PlayerSaveKeys::KEY_NBINGO_TICKETS, 40);
    // Only the first score fetch fails. ScriptOnce leaves the good reply of ScriptPlayer for the
    // second fetch.
    fake->ScriptOnce("player_score_fetch", FakeReply::ConnectionError());
    NewStore();
    ASSERT_TRUE(store->playerDataApplied);
    ASSERT_TRUE(LoginAndFetch());
    EXPECT_TRUE(store->userDataFetchFailed);
    EXPECT_TRUE(store->startupStepFailed.empty());
    // The player goes on with the stored level 5, not the server's 3, although the player request
    // itself succeeded: one failed part holds back the whole fetch.
    EXPECT_EQ(store->level, 5);

    // A round starts and ends while logged out; its sync logs in and fetches again.
    fake->Script("player_request_update", FakeReply::Text(Record("AAAAAAAAAAAAA1", 6)));
    fake->Script("player_score_update", FakeReply::Text(Score("AAAAAAAAAAAAA1", 500)));
    // The start of the round is saved on its own, before its winnings: rounds go from 10 to 11 and
    // tickets from 40 to 38.
    store->roundsPlayed += 1;
    store->nBingoTickets -= 2;
    store->saveDataToStoredSettings();
    StepFrames(2);
    store->nXps += 300;
    store->nCoins = 4000;
    store->saveDataToStoredSettings();
    // The sync after the save finds no login, so it logs in and fetches; the second
    // player_request_fetch marks that. Both conditions are needed because playerDataApplied was
    // already true from the local copy.
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_request_fetch") == 2 && store->playerDataApplied; }));
    EXPECT_FALSE(store->userDataFetchFailed);
    // The fetched record says 4 rounds, 33 tickets, 120 XP, 500 coins and level 3. The store keeps
    // 11, 38, 300, 4000 and 5, the values this run has worked with, so neither the ticket cost nor
    // the winnings are lost.
    EXPECT_EQ(store->roundsPlayed, 11);
    EXPECT_EQ(store->nBingoTickets, 38);
    EXPECT_EQ(store->nXps, 300);
    EXPECT_EQ(store->nCoins, 4000);
    EXPECT_EQ(store->level, 5);

    // The next sync carries this run's record whole.
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_score_update") > 0 && !store->syncRunning; }));
    // The last update sent is the one looked at, since earlier syncs may have gone out with an
    // older state.
    const auto update = fake->SentNamed("player_request_update").back();
    EXPECT_EQ(update.Field("roundsPlayed"), "11");
    EXPECT_EQ(update.Field("nXps"), "300");
    EXPECT_EQ(fake->SentNamed("player_score_update").back().Field("nBingoTickets"), "38");
    EXPECT_EQ(fake->SentNamed("player_score_update").back().Field("nCoins"), "4000");
}

// One way for the first login to fail. errorLines says whether the request error is logged: it is
// for a connection or status error, but not for a request that was answered with null or without a
// player id.
struct LoginFailure {
    const char* name;
    FakeReply reply;
    bool errorLines;
};

class LoginFailureTest : public LoginTest, public ::testing::WithParamInterface<LoginFailure> {};

// On the splash screen a login that gets nowhere says so and offers a retry that logs in again.
TEST_P(LoginFailureTest, ShowsTheNoInternetPopupWhoseRetryLogsInAgain) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    // Only the first login gets the bad reply; the one started by the popup's button finds the
    // normal profile.
    fake->ScriptOnce("player_profile_fetch", GetParam().reply);
    // Needed for the popup. Without this component the failed step is only named in
    // startupStepFailed, as the test after the table shows.
    auto* checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
    NewStore();
    store->LoginToServer();
    ASSERT_TRUE(StepUntil([&] { return !store->startupStepFailed.empty(); }, 200));
    EXPECT_EQ(store->startupStepFailed, StartupStepNotice::STEP_LOGIN);
    EXPECT_FALSE(store->isPlayerLoggedIn);
    EXPECT_FALSE(store->loginCompleted);
    EXPECT_EQ(statusLines.back(), "Waiting to retry: login");
    // Compared with the row's flag instead of just expected, so rows with false also prove that
    // the line is absent.
    EXPECT_EQ(engine::Log::Contains("Error on Login to Server: player_profile_fetch request failed!"),
              GetParam().errorLines);
    EXPECT_TRUE(checker->popupActive);
    engine::ScreenObject* popup = engine.FindAny("NoInternetConnectionPopup");
    ASSERT_NE(popup, nullptr);

    StepFrames(40);  // the popup has come in
    ASSERT_TRUE(engine.PostTap(popup->FindDeep("ContinueButton")));
    ASSERT_TRUE(StepUntil([&] { return store->loginCompleted; }, 300));
    // One request for the failed login and one for the tap. A higher count would mean the store
    // also retried on its own.
    EXPECT_EQ(fake->CountSent("player_profile_fetch"), 2);
    EXPECT_TRUE(store->isPlayerLoggedIn);
    EXPECT_TRUE(store->startupStepFailed.empty());
    EXPECT_EQ(store->playerID, "AAAAAAAAAAAAA1");
}

INSTANTIATE_TEST_SUITE_P(Replies, LoginFailureTest,
                         ::testing::Values(LoginFailure{"connectionError", FakeReply::ConnectionError(), true},
                                           LoginFailure{"protocolError", FakeReply::Status(503), true},
                                           LoginFailure{"nullReply", FakeReply::Null(), false},
                                           LoginFailure{"noPlayerId", FakeReply::Text(Profile("")), false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Without the watchdog the failed step stays named and can be run again by hand.
TEST_F(LoginTest, FailedLoginWithoutThePopupWaitsForRetryFailedStep) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    fake->ScriptOnce("player_profile_fetch", FakeReply::ConnectionError());
    NewStore();
    store->LoginToServer();
    ASSERT_TRUE(StepUntil([&] { return !store->startupStepFailed.empty(); }, 200));
    // Runs the step named in startupStepFailed again, which here is the login; the fetches follow
    // from it and loginCompleted turns true.
    store->RetryFailedStep();
    ASSERT_TRUE(StepUntil([&] { return store->loginCompleted; }, 300));
    EXPECT_EQ(fake->CountSent("player_profile_fetch"), 2);
}

// One restore: the reply to the restore request, an optional fetch that fails after it, and
// whether the new player is to be in place at the end.
struct RestoreCase {
    const char* name;
    const char* failingRequest;  // nullptr: the restored player's data arrives
    FakeReply restoreReply;
    bool succeeds;
};

class RestoreTest : public LoginTest, public ::testing::WithParamInterface<RestoreCase> {};

// A restore counts only once the restored player's data is in place; otherwise the previous player,
// record, pending changes and stored id stay.
TEST_P(RestoreTest, SucceedsOnlyWithTheRestoredPlayersData) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    NewStore();
    WatchRecovery();
    ASSERT_TRUE(LoginAndFetch());
    // Changes queued for the first player. They must vanish if the restore succeeds, as they would
    // otherwise be sent for the second player, and must still be there if it fails.
    store->updatePendingCraftedPiecesList.push_back({"collection_1", 3});
    store->updatePendingTournamentPoints = 40;

    // From here on the fetches answer for the second player with level 20. In the failing rows
    // some of that data can arrive, and none of it may stay.
    ScriptPlayer("BBBBBBBBBBBBB2", 20, 9000);
    fake->Script("player_profile_restore", GetParam().restoreReply);
    // After ScriptPlayer, so that the failure replaces the good reply.
    if (GetParam().failingRequest) fake->Script(GetParam().failingRequest, FakeReply::ConnectionError());
    engine.screens().LoadScreen(kLobby);
    store->RestoreUserInfo("BBBBBBBBBBBBB2");
    ASSERT_NE(GlobalVars::Instance(), nullptr);
    // Set as soon as the restore begins, before any frame has run.
    EXPECT_TRUE(GlobalVars::Instance()->BWhileRecovery);
    // The sum ends the wait on whichever event comes; the branches below then check which one it
    // was.
    ASSERT_TRUE(StepUntil([&] { return recoverSuccess + recoverFail > 0; }, 300));

    EXPECT_EQ(fake->SentNamed("player_profile_restore").at(0).Field("newPlayerID"), "BBBBBBBBBBBBB2");
    // The pause of the countdowns ends with the restore, whoever listens; the reply stays out of the log.
    EXPECT_FALSE(GlobalVars::Instance()->BWhileRecovery);
    for (const auto& line : engine::Log::Recent())
        EXPECT_EQ(line.message.find("\"newPlayerProfileID\""), std::string::npos) << line.message;
    if (GetParam().succeeds) {
        EXPECT_EQ(recoverSuccess, 1);
        EXPECT_EQ(store->playerID, "BBBBBBBBBBBBB2");
        EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID), "BBBBBBBBBBBBB2");
        EXPECT_EQ(store->level, 20);
        EXPECT_TRUE(store->updatePendingCraftedPiecesList.empty());
        EXPECT_EQ(store->updatePendingTournamentPoints, 0);
    } else {
        // A failed restore must leave no trace: the id in memory and in the settings, the record,
        // the login state, the queued changes and even the stamp of 10:00:04 are those from
        // before. A half-changed state could send one player's values under the other's id.
        EXPECT_EQ(recoverFail, 1);
        EXPECT_EQ(recoverSuccess, 0);
        EXPECT_EQ(store->playerID, "AAAAAAAAAAAAA1");
        EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID), "AAAAAAAAAAAAA1");
        EXPECT_EQ(store->level, 7);
        EXPECT_EQ(store->nCoins, 500);
        EXPECT_EQ(store->playerUsername, "Ann#0001");
        EXPECT_TRUE(store->isPlayerLoggedIn);
        EXPECT_TRUE(store->playerDataApplied);
        EXPECT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
        EXPECT_EQ(store->updatePendingTournamentPoints, 40);
        EXPECT_EQ(GlobalVars::Instance()->GetLastModified(), "2026-12-01 10:00:04");
    }
}

// The row fetchFails is the one where the restore request itself succeeds: the id is found, but
// its score does not arrive, and that still counts as a failure. notFound is an answered request
// whose info is empty, so the HTTP result alone cannot decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTest,
    ::testing::Values(RestoreCase{"dataArrives", nullptr, FakeReply::Text(Profile("BBBBBBBBBBBBB2")), true},
                      RestoreCase{"fetchFails", "player_score_fetch", FakeReply::Text(Profile("BBBBBBBBBBBBB2")),
                                  false},
                      RestoreCase{"notFound", nullptr,
                                  FakeReply::Text(R"({"status":404,"message":"player not found","info":{}})"), false},
                      RestoreCase{"connectionError", nullptr, FakeReply::ConnectionError(), false},
                      RestoreCase{"nullReply", nullptr, FakeReply::Null(), false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Restoring the id already in use still replaces the record: nothing queued on the replaced one is sent.
TEST_F(LoginTest, RestoreOfTheSameIdEmptiesThePendingPiecesAndMaterials) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    NewStore();
    WatchRecovery();
    ASSERT_TRUE(LoginAndFetch());
    store->updatePendingCraftedPiecesList.push_back({"collection_1", 3});
    store->updatePendingMaterialsList.push_back({"material_rare", 4});
    // The reply names the id already in use, so a comparison of old and new id would see no
    // change; the queues have to be emptied because of the restore itself.
    fake->Script("player_profile_restore", FakeReply::Text(Profile("AAAAAAAAAAAAA1")));
    store->RestoreUserInfo("AAAAAAAAAAAAA1");
    ASSERT_TRUE(StepUntil([&] { return recoverSuccess + recoverFail > 0; }, 300));
    EXPECT_EQ(recoverSuccess, 1);
    EXPECT_TRUE(store->updatePendingCraftedPiecesList.empty());
    EXPECT_TRUE(store->updatePendingMaterialsList.empty());
}

// A fetch in the same run keeps the totals still queued over the fetched ones: they are the newer.
TEST_F(LoginTest, FetchedMaterialsKeepTheQueuedTotals) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    // The update keeps failing, so the queued total is still unsent when the second fetch arrives.
    fake->Script("player_materials_update", FakeReply::ConnectionError());
    store->materialsData.info.material_rare = 4;
    store->updatePendingMaterialsList.push_back({"material_rare", 4});
    // Fetches again without a new login, while the store already has the player's data.
    store->GetUserDataFromServer();
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_materials_fetch") == 2 && !store->syncRunning; }, 300));
    // The server's record has 0 of this material. The queued total of 4 stays in its place, and
    // the entry remains queued because its update failed, so it can still be sent.
    EXPECT_EQ(store->materialsData.info.material_rare, 4);
    EXPECT_EQ(store->materialsData.info.material_common, 9) << "the rest is the server's";
    ASSERT_EQ(store->updatePendingMaterialsList.size(), 1u);
}

// Each participant's change that its own request did not get through (the player and score updates
// went through, so the record's mark is clear; no participant takes a raised flag here) is stored with
// the record: the next start keeps the device's values for that part over the fetched ones and sends
// them.
struct PendingCase {
    const char* name;
    const char* failing;  // the request that fails in the first run, when it goes
    // Makes the change in the first run, after the login, as the game would: the value in the
    // record plus its queue entry or raised flag.
    std::function<void(MasterDataSaver&)> change;
    // Checks the second run once login, fetch and sync have come to rest; the client holds only
    // that run's requests.
    std::function<void(MasterDataSaver&, engine::FakeHttpClient&)> afterRestart;
};

class PendingChangesTest : public LoginTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingChangesTest, SurviveTheAppAndWinOverTheFetchedCopy) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    // Player and score updates are accepted, so the mark for unacknowledged changes of the record
    // is clear at the end of the first run. What survives the restart then has to come from the
    // stored pending changes alone.
    fake->Script("player_request_update", FakeReply::Text(Record("AAAAAAAAAAAAA1", 7)));
    fake->Script("player_score_update", FakeReply::Text(Score("AAAAAAAAAAAAA1", 500)));
    fake->Script(GetParam().failing, FakeReply::ConnectionError());
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    GetParam().change(*store);
    store->saveDataToStoredSettings();
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_score_update") > 0 && !store->syncRunning; }));
    // Confirms that premise. If the mark were still set, the next start would keep the device's
    // whole record, and the test could pass without the pending changes doing anything.
    ASSERT_FALSE(store->HasUnacknowledgedChanges("AAAAAAAAAAAAA1"));

    // The app ends; the backend still has its copy without the change.
    DestroyStore();
    // The backend answers as before the change, so any value of the change seen later comes from
    // the device.
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    // The request that failed before now succeeds. Its reply has just a new stamp, which is enough
    // for the queued entries to count as sent.
    fake->Script(GetParam().failing, FakeReply::Text(R"({"status":200,"info":{"modified":"2026-12-01 10:00:09"}})"));
    // Forgets the first run's requests; the counts of 1 in the checks therefore belong to the
    // second run.
    fake->ClearSent();
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    // Waits for the sync and for replies still under way, since the checks read both the requests
    // and the queues emptied by their replies.
    ASSERT_TRUE(StepUntil([&] { return !store->syncRunning && fake->Pending() == 0; }, 300));
    GetParam().afterRestart(*store, *fake);
}

// Two rows use a queue that is sent and emptied after the restart. The other two use raised flags,
// whose values must win over the fetched ones even though no component in this test sends them.
INSTANTIATE_TEST_SUITE_P(
    Participants, PendingChangesTest,
    ::testing::Values(PendingCase{"materials", "player_materials_update",
                                  [](MasterDataSaver& s) {
                                      s.materialsData.info.material_rare = 4;
                                      // The queue holds the new total, not the difference: the
                                      // same 4 is later expected in the request field.
                                      s.updatePendingMaterialsList.push_back({"material_rare", 4});
                                  },
                                  [](MasterDataSaver& s, engine::FakeHttpClient& http) {
                                      EXPECT_EQ(s.materialsData.info.material_rare, 4);
                                      ASSERT_EQ(http.CountSent("player_materials_update"), 1);
                                      EXPECT_EQ(http.SentNamed("player_materials_update")[0].Field("material_rare"),
                                                "4");
                                      EXPECT_TRUE(s.updatePendingMaterialsList.empty()) << "taken by the reply";
                                      EXPECT_FALSE(s.HasPendingChanges());
                                  }},
                      PendingCase{"craftedPiece", "player_collections_update",
                                  [](MasterDataSaver& s) {
                                      s.updatePendingCraftedPiecesList.push_back({"collection_2", 5});
                                  },
                                  [](MasterDataSaver& s, engine::FakeHttpClient& http) {
                                      ASSERT_EQ(http.CountSent("player_collections_update"), 1);
                                      const auto sent = http.SentNamed("player_collections_update")[0];
                                      EXPECT_EQ(sent.Field("collection_id"), "collection_2");
                                      EXPECT_EQ(sent.Field("crafted_pieces_index"), "5");
                                      EXPECT_TRUE(s.updatePendingCraftedPiecesList.empty());
                                  }},
                      PendingCase{"missionsFlag", "player_dailymissions_mystery_update",
                                  [](MasterDataSaver& s) {
                                      s.dailyMissionsData.dailyRoundsCompleted = 3;
                                      s.pendingChanges.Raise(PendingFlagNames::MISSIONS_PROGRESS);
                                  },
                                  [](MasterDataSaver& s, engine::FakeHttpClient&) {
                                      EXPECT_EQ(s.dailyMissionsData.dailyRoundsCompleted, 3);
                                      // Nothing here takes the flag, so it must still be raised;
                                      // lowering it without a send would lose the three rounds at
                                      // the next fetch.
                                      EXPECT_TRUE(s.pendingChanges.IsRaised(PendingFlagNames::MISSIONS_PROGRESS));
                                  }},
                      PendingCase{"salesFlag", "player_collections_update",
                                  [](MasterDataSaver& s) {
                                      s.salesData.welcome_packs.purchase_time = "2026-12-01 10:30:00";
                                      s.pendingChanges.Raise(PendingFlagNames::SALES_WP_PURCHASED);
                                  },
                                  [](MasterDataSaver& s, engine::FakeHttpClient&) {
                                      EXPECT_EQ(s.salesData.welcome_packs.purchase_time, "2026-12-01 10:30:00");
                                  }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Pending changes stored for another player stay out of this player's record and requests.
TEST_F(LoginTest, AnotherPlayersStoredPendingChangesAreLeftOut) {
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    settings.SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, "AAAAAAAAAAAAA1");
    // The stored changes name another player in their player field. Both kinds are present, a flag
    // and 40 of a material, so neither may slip through.
    settings.SetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES,
                       R"({"player":"BBBBBBBBBBBBB2","flags":{"SpecialSalesManager.dataSubmitPending":4},)"
                       R"("materials":[{"material_id":"material_rare","material_amount":40}]})");
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    ASSERT_TRUE(StepUntil([&] { return !store->syncRunning && fake->Pending() == 0; }, 300));
    EXPECT_FALSE(store->HasPendingChanges());
    // Sending the entry would set this player's total to 40 that belong to someone else.
    EXPECT_EQ(fake->CountSent("player_materials_update"), 0);
}

// A login that hands out another id than the stored one leaves nothing of the previous player pending.
TEST_F(LoginTest, AnotherIdFromTheLoginDropsThePreviousPlayersPendingChanges) {
    UseFake();
    // The login answers with an id different from the stored one, as the next line sets up.
    ScriptPlayer("BBBBBBBBBBBBB2", 7, 500);
    settings.SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, "AAAAAAAAAAAAA1");
    NewStore();
    store->updatePendingMaterialsList.push_back({"material_common", 4});
    store->openedSurveysSubmitPending = true;
    // Three changes recorded for the old player, with his id as owner, so before the login they
    // count as unacknowledged.
    store->localChangeCount = 3;
    store->unacknowledgedOwner = "AAAAAAAAAAAAA1";
    ASSERT_TRUE(LoginAndFetch());
    EXPECT_EQ(store->playerID, "BBBBBBBBBBBBB2");
    EXPECT_TRUE(store->updatePendingMaterialsList.empty());
    EXPECT_FALSE(store->openedSurveysSubmitPending);
    EXPECT_FALSE(store->HasUnacknowledgedChanges("AAAAAAAAAAAAA1"));
    // Acknowledged equals the change count of 3, which is how the store marks that nothing is left
    // to send. The count itself is not set back.
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_SCORE_UPDATE_ACKNOWLEDGED), 3);
}

// One sync in the first run: the replies to its two updates, and whether the next start should
// still treat the device's values as unsent.
struct AcknowledgeCase {
    const char* name;
    FakeReply playerUpdate;
    FakeReply scoreUpdate;
    bool localWins;  // the next start keeps the device's values and sends them
};

class UnacknowledgedChangesTest : public LoginTest, public ::testing::WithParamInterface<AcknowledgeCase> {};

// The local copy's stamp is the last server stamp, so after a sync that did not go through whole it
// never looks newer: the mark of changes not yet acknowledged decides, and the next start sends them.
TEST_P(UnacknowledgedChangesTest, TheNextStartKeepsAndSendsWhatTheBackendDidNotAcknowledge) {
    using K = PlayerSaveKeys;
    UseFake();
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    // Scripted after the login, so the failure hits only the sync of the change below and not the
    // start-up.
    fake->Script("player_request_update", GetParam().playerUpdate);
    fake->Script("player_score_update", GetParam().scoreUpdate);
    store->level = 8;
    store->nCoins = 900;
    store->saveDataToStoredSettings();
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_request_update") > 0 && !store->syncRunning; }));
    // Every saved change raises a counter, and each of the two updates has its own acknowledged
    // number. The record is fully sent only when both numbers equal the counter; if the score
    // update failed, its number stays behind.
    const int changes = settings.GetInt(K::KEY_LOCAL_CHANGE_COUNT);
    EXPECT_GT(changes, 0);
    const bool acknowledged = settings.GetInt(K::KEY_PLAYER_UPDATE_ACKNOWLEDGED) == changes &&
                              settings.GetInt(K::KEY_SCORE_UPDATE_ACKNOWLEDGED) == changes;
    EXPECT_EQ(acknowledged, !GetParam().localWins);

    // The app ends; the next start finds the server as it was before the sync.
    DestroyStore();
    // The server has the old values, level 7 and 500 coins, in each row. That way the outcome
    // shows the rule itself: in the accepted row even the older server values win, because nothing
    // is marked as unsent.
    ScriptPlayer("AAAAAAAAAAAAA1", 7, 500);
    fake->Script("player_request_update", FakeReply::Text(Record("AAAAAAAAAAAAA1", 8)));
    fake->Script("player_score_update", FakeReply::Text(Score("AAAAAAAAAAAAA1", 900)));
    fake->ClearSent();
    NewStore();
    ASSERT_TRUE(LoginAndFetch());
    // Level and coins are kept together. When only the score update failed, the level of 8 stays
    // too, although its own update was accepted.
    EXPECT_EQ(store->level, GetParam().localWins ? 8 : 7);
    EXPECT_EQ(store->nCoins, GetParam().localWins ? 900 : 500);
    // With nothing unsent there is no later update to look for.
    if (!GetParam().localWins) return;
    ASSERT_TRUE(StepUntil([&] { return fake->CountSent("player_score_update") > 0 && !store->syncRunning; }));
    EXPECT_EQ(fake->SentNamed("player_request_update").back().Field("level"), "8");
    EXPECT_EQ(fake->SentNamed("player_score_update").back().Field("nCoins"), "900");
    EXPECT_FALSE(store->HasUnacknowledgedChanges("AAAAAAAAAAAAA1"));
    // The accepted resend brings the acknowledged number level with the counter, so a third start
    // would take the server's record again.
    EXPECT_EQ(settings.GetInt(K::KEY_SCORE_UPDATE_ACKNOWLEDGED), settings.GetInt(K::KEY_LOCAL_CHANGE_COUNT));
}

// A reply counts as an acknowledgement only if it is usable: null and a 200 reply without the
// player's id leave the change unsent, just as a connection error or status 500 does.
INSTANTIATE_TEST_SUITE_P(Syncs, UnacknowledgedChangesTest,
                         ::testing::Values(AcknowledgeCase{"bothAccepted", FakeReply::Text(Record("AAAAAAAAAAAAA1", 8)),
                                                           FakeReply::Text(Score("AAAAAAAAAAAAA1", 900)), false},
                                           AcknowledgeCase{"scoreFailed", FakeReply::Text(Record("AAAAAAAAAAAAA1", 8)),
                                                           FakeReply::ConnectionError(), true},
                                           AcknowledgeCase{"scoreNull", FakeReply::Text(Record("AAAAAAAAAAAAA1", 8)),
                                                           FakeReply::Null(), true},
                                           AcknowledgeCase{"playerFailed", FakeReply::Status(500),
                                                           FakeReply::Text(Score("AAAAAAAAAAAAA1", 900)), true},
                                           AcknowledgeCase{"playerWithoutId",
                                                           FakeReply::Text(R"({"status":200,"info":{}})"),
                                                           FakeReply::Text(Score("AAAAAAAAAAAAA1", 900)), true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// One comparison of a local copy with the server's stamp. copyApplied says whether the copy's
// values go into the record, copyKept whether the copy still exists afterwards; a copy can be kept
// without being applied.
struct LocalRuleCase {
    const char* name;
    const char* copyId;
    const char* copyStamp;
    const char* serverStamp;
    bool copyApplied;
    bool copyKept;
};

class LocalOrServerTest : public LoginTest, public ::testing::WithParamInterface<LocalRuleCase> {};

TEST_P(LocalOrServerTest, LocalCopyWinsOnlyWhenItsStampIsLater) {
    UseFake();
    NewStore();
    const LocalRuleCase& c = GetParam();
    // No login takes place. The player, the record and the copy are set by hand, so only the rule
    // in ValidateLocalSavedData is tested.
    store->playerID = "AAAAAAAAAAAAA1";
    store->nCoins = 100;
    LocalPlayerDataContainer copy;
    copy.playerID = c.copyId;
    copy.modified = c.copyStamp;
    // 777 against the record's 100 makes it visible whether the copy was applied.
    copy.nCoins = 777;
    copy.level = 9;
    store->localDataContainer = copy;
    // The stamp of the server's data is read from the settings, so the row's value is put there
    // directly.
    settings.SetString("lastModified", c.serverStamp);

    store->ValidateLocalSavedData();
    EXPECT_EQ(store->nCoins, c.copyApplied ? 777 : 100);
    // The copy is thrown away only when it belongs to another player, and the log line about the
    // deletion appears in that case alone. An older or unreadable copy of the same player stays.
    EXPECT_EQ(store->localDataContainer.has_value(), c.copyKept);
    EXPECT_EQ(engine::Log::Contains("====== Saved player data deleted"), !c.copyKept);
}

// The copy needs a strictly later stamp; an equal one loses. The row laterOtherForm has the month
// first: 12/2/2026 is 2 December, one day after the server's stamp, so stamps are compared as
// times and not as text. If either stamp cannot be read, the server's values stay. The last row
// has the latest stamp of all and still loses, because its id is another player's.
INSTANTIATE_TEST_SUITE_P(
    Stamps, LocalOrServerTest,
    ::testing::Values(
        LocalRuleCase{"later", "AAAAAAAAAAAAA1", "2026-12-01 10:00:05", "2026-12-01 10:00:04", true, true},
        LocalRuleCase{"equal", "AAAAAAAAAAAAA1", "2026-12-01 10:00:04", "2026-12-01 10:00:04", false, true},
        LocalRuleCase{"earlier", "AAAAAAAAAAAAA1", "2026-11-30 23:59:59", "2026-12-01 10:00:04", false, true},
        LocalRuleCase{"laterOtherForm", "AAAAAAAAAAAAA1", "12/2/2026 1:00:00 AM", "2026-12-01 10:00:04", true, true},
        LocalRuleCase{"unreadableCopyStamp", "AAAAAAAAAAAAA1", "", "2026-12-01 10:00:04", false, true},
        LocalRuleCase{"unreadableServerStamp", "AAAAAAAAAAAAA1", "2026-12-01 10:00:05", "soon", false, true},
        LocalRuleCase{"otherPlayer", "CCCCCCCCCCCCC3", "2027-01-01 00:00:00", "2026-12-01 10:00:04", false, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The whole start-up on the local backend: settings, hand-over to the configuration store, login, fetch.
TEST_F(LoginTest, SettingsHandOverStartsTheLogin) {
    engine::HeadlessAnalytics analytics;
    // Registered before any component exists, so that the first event is not missed.
    engine::Services::Set<engine::Analytics>(&analytics);
    environment = BingoGameEnv::live;
    UseDevServer();
    // Nothing here calls LoginToServer: the configuration has to load, reach the store and start
    // the login by itself.
    engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
    NewStore();
    auto* downloader = engine.CreateObject("ServerDataDownloader")->AddComponent<ServerDataDownloader>();
    // Both are waited for, since the configuration and the player's data finish separately.
    ASSERT_TRUE(StepUntil([&] { return downloader->dataLoadCompleted && store->loginCompleted; }));
    EXPECT_EQ(store->baseUrl, server->BaseUrl());
    EXPECT_TRUE(store->isPlayerLoggedIn);
    EXPECT_TRUE(std::regex_match(store->playerID, kPlayerId));
    // Checks the size first, because the next lines index the first three entries. Their order is
    // the order of the start-up: load, hand over, log in.
    ASSERT_GE(statusLines.size(), 3u);
    EXPECT_EQ(statusLines[0], "Loading config values");
    EXPECT_EQ(statusLines[1], "Updating config values");
    EXPECT_EQ(statusLines[2], "Getting player data");
    // The whole list is compared, so an event sent twice or out of order fails as well.
    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"sf2_s3_config_obtained", "sf3_player_data_obtained"}));
    EXPECT_EQ(analytics.userId, store->playerID);
}

}  // namespace

// A player of the earlier edition confirms the migration: the wallet then holds what the migration table
// showed (the sample's 120 gems, 5000 + 1000 coins, 80 + 20 tickets on top of the new player's), once,
// whether the report is sent again, its reply is lost to a kill, or the app starts again.
class MigrationCreditTest : public LoginTest {
  protected:
    struct Wallet {
        int gems, coins, tickets;
        // Lets EXPECT_EQ compare gems, coins and tickets in one step.
        bool operator==(const Wallet&) const = default;
    };
    Wallet Held() const { return {store->nGems, store->nCoins, store->nBingoTickets}; }
    // Asks the server directly over its own connection, past the store, so a wallet that is right
    // only on the device is noticed. A failed request or a reply without info gives -1 three
    // times, which equals no real wallet. The amounts are read as strings and then converted.
    Wallet Backend() {
        httplib::Client client("127.0.0.1", server->Port());
        auto res = client.Post("/Api_2/player_score_fetch", httplib::Params{{"playerID", store->playerID}});
        const auto j = res ? engine::json::Parse(res->body) : std::nullopt;
        if (!j || !j->contains("info")) return {-1, -1, -1};
        const engine::Json& info = (*j)["info"];
        auto n = [&](const char* k) { return std::stoi(info.value(k, std::string("-1"))); };
        return {n("nGems"), n("nCoins"), n("nBingoTickets")};
    }
    // Waits until the login is done, no sync runs and the store reports itself settled; reading
    // the wallet earlier could catch it between a credit and its upload.
    bool Settled() {
        return StepUntil([&] { return store->loginCompleted && !store->syncRunning && store->IsSettled(); });
    }
    // Ends the store and starts another on the same settings and server. An ASSERT that fails in
    // here leaves only this helper, not the calling test.
    void Restart() {
        DestroyStore();
        NewStore();
        ASSERT_TRUE(LoginAndFetch());
        ASSERT_TRUE(Settled());
    }
    // The first start of the player: the migration screen is due and its data loaded.
    Wallet FirstStart() {
        // Set before the server is started, which is when a player with a migration due is needed.
        // The checks below are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        migratingPlayers = true;
        UseDevServer();
        NewStore();
        EXPECT_TRUE(LoginAndFetch());
        EXPECT_TRUE(store->HasPendingMigration);
        EXPECT_TRUE(StepUntil([&] { return store->playerMigrationDataLoaded; }));
        EXPECT_TRUE(Settled());
        return Held();
    }
    // The expected wallet after one credit: 120 gems, 5000 + 1000 = 6000 coins and 80 + 20 = 100
    // tickets more. A second credit would show as twice these amounts.
    static Wallet Credited(Wallet w) { return {w.gems + 120, w.coins + 6000, w.tickets + 100}; }
};

TEST_F(MigrationCreditTest, TheConfirmedMigrationIsCreditedOnce) {
    const Wallet before = FirstStart();
    store->SubmitMigrationCompletedToServer();
    // loginCompleted is part of the condition because the wallet is compared only once the
    // player's data is in place again after the report.
    ASSERT_TRUE(StepUntil([&] { return store->migrationSubmitted && store->loginCompleted; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Held(), Credited(before));
    EXPECT_EQ(Requests("player_migration_update"), 1);

    // START again: the backend answers that it has the migration, nothing more is credited.
    store->SubmitMigrationCompletedToServer();
    // Waits on migrationSubmitEnded this time, which is about the report being over, whatever its
    // result.
    ASSERT_TRUE(StepUntil([&] { return store->migrationSubmitEnded && store->loginCompleted; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Held(), Credited(before));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Restart();
        EXPECT_FALSE(store->HasPendingMigration);
        EXPECT_EQ(Held(), Credited(before));
        // The device and the backend are compared separately in each run, so a credit that is
        // repeated or lost on one side only is found.
        EXPECT_EQ(Backend(), Credited(before));
    }
    // Both requests come from the two explicit calls above; the two restarts sent no further
    // report.
    EXPECT_EQ(Requests("player_migration_update"), 2);
}

TEST_F(MigrationCreditTest, AReportWhoseReplyAKillLostIsSentAgainAndCreditedOnce) {
    const Wallet before = FirstStart();
    // The backend takes the report after a while; the app is gone before the reply.
    server->SetFailure(devserver::FailureRule{"player_migration_update", devserver::FailureKind::Delay, 1, 400});
    store->SubmitMigrationCompletedToServer();
    // Waits until the store's own record is saved and acknowledged. The report's reply is then the
    // only thing the kill can take away.
    ASSERT_TRUE(StepUntil([&] {
        return !store->saveToStoredSettingsQueued && !store->syncRunning &&
               !store->HasUnacknowledgedChanges(store->playerID);
    }));
    StepFrames(5);
    DestroyStore();
    // Real time, not game frames: the server needs it to finish the delayed report while no app is
    // running. The sleep lasts longer than the delay set above.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    NewStore();
    // The report was never confirmed to the device, so the raised flag was read back from the
    // stored pending changes and makes the new start send it again.
    EXPECT_TRUE(store->pendingChanges.IsRaised(PendingFlagNames::MIGRATION_REPORT));
    ASSERT_TRUE(LoginAndFetch());
    ASSERT_TRUE(StepUntil([&] { return store->migrationSubmitEnded; }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(store->pendingChanges.IsRaised(PendingFlagNames::MIGRATION_REPORT));
    // The server took the first report and gets a second one, yet the wallet holds a single
    // credit.
    EXPECT_EQ(Held(), Credited(before));
    Restart();
    EXPECT_EQ(Held(), Credited(before));
    EXPECT_EQ(Backend(), Credited(before));
}

TEST_F(MigrationCreditTest, AReportAKillStoppedBeforeItWentIsSentAtTheNextStart) {
    const Wallet before = FirstStart();
    server->SetFailure(devserver::FailureRule{"player_migration_update", devserver::FailureKind::Http500, 1, 0});
    store->SubmitMigrationCompletedToServer();
    // Ended is not the same as submitted: after the status 500 the attempt is over, but the next
    // check shows that the report does not count as delivered.
    ASSERT_TRUE(StepUntil([&] { return store->migrationSubmitEnded; }));
    EXPECT_FALSE(store->migrationSubmitted);
    Restart();
    // The test makes no second call to SubmitMigrationCompletedToServer; the restarted store sends
    // the stored report by itself, and this time the server accepts it.
    ASSERT_TRUE(StepUntil([&] { return store->migrationSubmitEnded && store->loginCompleted; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Held(), Credited(before));
    EXPECT_EQ(Backend(), Credited(before));
}
