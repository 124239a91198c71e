// Nothing a player did is lost or paid twice when one sync request fails: a run crafts, plays a round,
// claims a tournament reward, buys the welcome pack and watches a free video while the local backend
// fails one request (dropped always, or answered 500 or "null" once); two clean starts follow. Then the
// backend holds what the device holds in every section, the wallet and the transactions are those of
// the faulted run, and nothing the player took is offered again.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/common/UiSnapshot.h"
#include "core/MasterDataSaver.h"
#include "devserver/DevServer.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/GameTutorialsManager.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/json.h"
#include "store/InAppPurchasingManager.h"
#include "support/BackendCalls.h"
#include "support/PlayerSections.h"
#include "tournaments/DailyTournamentsManager.h"

namespace fs = std::filesystem;

namespace {

using namespace player_sections;

struct MatrixCase {
    std::string request;  // the failing request (or settings file, or "tier_file")
    std::string fault;    // the rule's KIND[:COUNT]
    // The device holds the player's copy from a clean start before the fault; else it is a reinstall.
    bool warm = false;
    // A request of the sync after the player's actions: each of them must get through the fault. A
    // fault of the start-up may keep a feature away for the run, so that nothing of it is done.
    bool afterActions = true;
};

void PrintTo(const MatrixCase& c, std::ostream* out) {
    *out << c.request << "=" << c.fault << (c.warm ? ", warm" : ", fresh");
}

std::string MatrixCaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
    std::string name = info.param.request + "_" + info.param.fault + (info.param.warm ? "_warm" : "_fresh");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

engine::Json OffersOf(const UserRequest::SalesData& sales) {
    return {{"welcomePackBought", !sales.welcome_packs.purchase_time.empty()},
            {"dailyBundleBought", !sales.daily_bundles.purchase_time.empty()},
            {"dailyBundle", sales.daily_bundles.active_id}};
}

class NothingLostTest : public ::testing::TestWithParam<MatrixCase> {
  protected:
    static constexpr const char* kDevice = "nothing-lost-device";
    static constexpr long kClientTimeoutSeconds = 5;

    std::unique_ptr<devserver::DevServer> server;
    fs::path folder;
    std::string playerId;
    // The popups each run showed, in order.
    std::vector<std::string> shown;

    void SetUp() override {
        server = std::make_unique<devserver::DevServer>();
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        folder = fs::temp_directory_path() /
                 ("bingo-nothing-lost-" + std::to_string(::getpid()) + "-" + MatrixCaseName({GetParam(), 0}));
        fs::remove_all(folder);
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(folder);
    }

    engine::Json Call(const std::string& request, const httplib::Params& fields) {
        return backend_calls::Info(server->Port(), request, fields);
    }

    // A player of some standing, with the materials of the first collection's next milestone and no
    // more (a milestone left to craft would hold the lobby's play buttons back), and a finished
    // tournament whose reward waits to be claimed.
    void SeedPlayer() {
        playerId = backend_calls::SeedPlayer(server->Port(), kDevice, "10", "3500");
        ASSERT_EQ(playerId.size(), 14u);
        Call("player_materials_update", {{"playerID", playerId},
                                         {"material_common", "7"},
                                         {"material_uncommon", "5"},
                                         {"material_rare", "3"},
                                         {"material_legendary", "2"},
                                         {"material_unique_collection_1", "2"}});
        ASSERT_TRUE(server->AddTournamentResult(playerId));
    }

    // One start of the game on the device's folder, driven as the headless runner drives it.
    class Run {
      public:
        Run(NothingLostTest& test, const std::string& label, double lobbySeconds = 120) : test_(test), label_(label) {
            settings_.maxGameSeconds = lobbySeconds;
            settings_.baseUrl = test.server->BaseUrl();
            settings_.dataDir = (test.folder / "data").string();
            settings_.cacheDir = (test.folder / "cache").string();
            settings_.deviceId = kDevice;
            settings_.cards = 2;
            settings_.bet = 1;
            settings_.speed = "fast";
            settings_.seed = 11;
            engine::CurlHttpSettings http;
            http.requestTimeoutSeconds = kClientTimeoutSeconds;
            http.connectTimeoutSeconds = kClientTimeoutSeconds;
            http_ = std::make_unique<engine::CurlHttpClient>(http);
            GameAppOverrides overrides;
            overrides.http = http_.get();
            app_ = std::make_unique<GameApp>(settings_, overrides);
            std::string error;
            started_ = app_->Start(error);
            EXPECT_TRUE(started_) << error;
            // The player saw the crafting tutorials on this device; they would hold the map's buttons.
            for (const char* key : {GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED,
                                    GameTutorialsManager::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED})
                app_->storedSettings().SetInt(key, 1);
            driver_ = std::make_unique<FrameDriver>(*app_, FrameDriverOptions{});
            session_ = std::make_unique<RunnerSession>(*driver_, settings_, "bingo");
        }
        ~Run() {
            if (started_) session_->Finish();
        }

        bool ReachLobby() { return started_ && session_->ReachLobby(); }

        // Runs a --do list; the script runner's exit code.
        int Do(const std::string& actions) {
            const ParsedScript script = ParseScript(actions, {}, ';');
            EXPECT_TRUE(script.ok()) << script.error;
            ScriptRunner runner(*session_, nullptr);
            return runner.Run(script.actions);
        }

        // Runs a --do list once the popups that came meanwhile are answered, again when one came
        // over its target.
        int Act(const std::string& actions) {
            int code = 0;
            for (int i = 0; i < 3; ++i) {
                AnswerPopups();
                if ((code = Do(actions)) != 3) break;
            }
            return code;
        }

        UiSnapshot Ui() { return TakeUiSnapshot(app_->engine(), &app_->popups()); }

        static bool Visible(const UiSnapshot& ui, const std::string& label) {
            return std::any_of(ui.buttons.begin(), ui.buttons.end(), [&](const UiItem& b) {
                return b.interactable && NormalisedLabel(b.label) == NormalisedLabel(label);
            });
        }

        // Answers the lobby's popups as a player who takes nothing offered (unless `take` names the
        // button to take, "Claim" say) until none is left.
        void AnswerPopups(const std::vector<std::string>& take = {}) {
            // Nothing here takes what a popup offers (its claim, collect or buy).
            static const std::vector<std::string> kDismiss = {"OK",     "CONTINUE", "Close", "Not Now", "LATER",
                                                              "Got it", "Next",     "X",     "No"};
            for (int i = 0; i < 120; ++i) {
                const UiSnapshot ui = Ui();
                if (ui.popups.empty()) {
                    // The lobby's own popups come one after another once its opening sequence runs.
                    const CollectionsRoomManager* lobby = engine::Announced<CollectionsRoomManager>::Current();
                    if (!lobby || lobby->popupSequenceFinished) return;
                    Do("wait 0.5");
                    continue;
                }
                const std::string top = ui.popups.front();
                if (test_.shown.empty() || test_.shown.back() != label_ + ":" + top)
                    test_.shown.push_back(label_ + ":" + top);
                std::string tap;
                auto pick = [&](const std::vector<std::string>& labels) {
                    for (const std::string& label : labels)
                        for (const UiItem& b : ui.buttons)
                            if (b.interactable && b.path.find("/" + top + "/") != std::string::npos &&
                                NormalisedLabel(b.label) == NormalisedLabel(label))
                                return b.path;
                    return std::string();
                };
                tap = pick(take);
                if (tap.empty()) tap = pick(takeAlways);
                if (tap.empty()) tap = pick(kDismiss);
                if (tap.empty()) Do("wait 1");
                else Do("tap @" + tap);
            }
        }

        // Steps until what the run saved is taken, or `seconds` of game time.
        void Settle(double seconds) {
            for (int i = 0; i < seconds * 60; ++i) {
                const MasterDataSaver* s = MasterDataSaver::Instance();
                if (s && s->IsSettled() && app_->http().Pending() == 0) return;
                driver_->Frame();
            }
        }

        // A round without power-ups (the seeded player has none equipped), through its rewards screen.
        bool PlayRound() {
            session_->PrepareRounds();
            RoundPlayer player(app_->engine(), [this](float dt) { driver_->Frame(dt); });
            const RoundOutcome outcome = player.PlayRound(RoundChoices{2, 1, DaubSpeed::Fast, false});
            if (!outcome.credited || !outcome.reachedLobby) return false;
            // The rewards screen comes over the lobby a moment after it loads.
            Do("wait 2");
            return player.PassRewardsScreen();
        }

        GameApp& app() { return *app_; }
        // What every answer to a popup takes when it is offered.
        std::vector<std::string> takeAlways;

      private:
        NothingLostTest& test_;
        std::string label_;
        RunSettings settings_;
        std::unique_ptr<engine::CurlHttpClient> http_;
        std::unique_ptr<GameApp> app_;
        std::unique_ptr<FrameDriver> driver_;
        std::unique_ptr<RunnerSession> session_;
        bool started_ = false;
    };

    Sections Device(GameApp& app) {
        const MasterDataSaver* s = MasterDataSaver::Instance();
        Sections out;
        if (!s || !s->playerDataApplied) return out;
        out["player"] = {{"level", s->level},
                         {"nXps", s->nXps},
                         {"roundsPlayed", s->roundsPlayed},
                         {"cardsPlayed", s->cardsPlayed},
                         {"cardBingoed", s->cardBingoed},
                         {"daubs", s->daubs}};
        out["score"] = {{"nGems", s->nGems}, {"nCoins", s->nCoins}, {"nBingoTickets", s->nBingoTickets}};
        out["missions"] = MissionsOf(engine::Json(s->dailyMissionsData));
        out["chests"] = s->chestsCollectedCount;
        out["materials"] = MaterialsOf(engine::Json(s->materialsData.info));
        out["collections"] = PiecesOf(engine::Json(s->collectionsProgressData.info));
        const DailyTournamentsManager* t = DailyTournamentsManager::Instance();
        // A tournament a fault kept away for the run has nothing to compare.
        if (t && t->isReady && t->tournamentResultsData)
            out["tournaments"] = {{"score", t->GetCurrentPlayerScore()},
                                  {"unclaimed", t->HasPendingTournamentResults()}};
        else out["tournaments"] = {{"loaded", false}};
        out["offers"] = OffersOf(s->salesData);
        out["videos"] = {{"freeCoins", s->rewardedVideosCountData.freeCoins},
                         {"playWithPowerups", s->rewardedVideosCountData.playWithPowerups},
                         {"freeTickets", s->rewardedVideosCountData.freeTickets}};
        std::vector<std::string> credited;
        if (auto list =
                engine::json::Parse(app.storedSettings().GetString(InAppPurchasingManager::CREDITED_TRANSACTIONS_KEY)))
            engine::json::ReadValue(*list, credited);
        std::sort(credited.begin(), credited.end());
        out["purchases"] = credited;
        return out;
    }

    Sections Backend() {
        Sections out;
        const engine::Json record = Call("player_request_fetch", {{"playerID", playerId}});
        out["player"] = Ints(record, {"level", "nXps", "roundsPlayed", "cardsPlayed", "cardBingoed", "daubs"});
        out["score"] = Ints(Call("player_score_fetch", {{"playerID", playerId}}), {"nGems", "nCoins", "nBingoTickets"});
        out["missions"] = MissionsOf(Call("player_dailymissions_mystery_fetch", {{"playerID", playerId}}));
        out["chests"] = IntOf(record, "chestsCollectedCount");
        out["materials"] = MaterialsOf(Call("player_materials_fetch", {{"playerID", playerId}}));
        out["collections"] = PiecesOf(Call("player_collections_fetch", {{"playerID", playerId}}));
        const engine::Json tournaments =
            server->StoredSection(playerId, "tournaments").value_or(engine::Json::object());
        int score = 0;
        const engine::Json points = tournaments.value("points", engine::Json::object());
        for (const auto& [id, entry] : points.items()) score += IntOf(entry, "tournament_score");
        bool unclaimed = false;
        for (const engine::Json& result : tournaments.value("results", engine::Json::array()))
            unclaimed = unclaimed || IntOf(result, "bClaim") == 0;
        out["tournaments"] = {{"score", score}, {"unclaimed", unclaimed}};
        UserRequest::SalesData sales;
        engine::json::ReadValue(record.value("sales", engine::Json::object()), sales);
        out["offers"] = OffersOf(sales);
        const engine::Json videos = record.value("usedRewardVideoCount", engine::Json::object());
        out["videos"] = Ints(videos, {"freeCoins", "playWithPowerups", "freeTickets"});
        std::vector<std::string> reported;
        const engine::Json purchases = server->StoredSection(playerId, "purchases").value_or(engine::Json::object());
        for (const auto& [id, report] : purchases.items()) reported.push_back(id);
        std::sort(reported.begin(), reported.end());
        out["purchases"] = reported;
        return out;
    }

    // The backend's tournament claims, in order.
    int BackendClaims() {
        const engine::Json tournaments =
            server->StoredSection(playerId, "tournaments").value_or(engine::Json::object());
        return static_cast<int>(tournaments.value("claims", engine::Json::array()).size());
    }
};

TEST_P(NothingLostTest, TwoCleanStartsAfterTheFaultLeaveTheBackendHoldingEverySectionOnce) {
    const MatrixCase& c = GetParam();
    SeedPlayer();
    if (c.warm) {
        Run run(*this, "warm");
        ASSERT_TRUE(run.ReachLobby());
        run.AnswerPopups();
        run.Settle(30);
    }
    std::string error;
    ASSERT_TRUE(server->SetFailure(c.request + "=" + c.fault, &error)) << error;

    Sections afterFault;
    {
        // A start-up that fails always may never reach the lobby: the run then ends as a player gives up.
        const bool always = c.fault.find("always") != std::string::npos;
        Run run(*this, "faulted", always && !c.afterActions ? 40 : 120);
        if (run.ReachLobby()) {
            // A tournament that loads late brings its results popup in the middle of what follows: the
            // player claims it whenever it comes.
            run.takeAlways = {"Claim"};
            run.AnswerPopups();
            EXPECT_TRUE(run.PlayRound());
            run.AnswerPopups();
            // The collection's milestone (a finished one moves the map on, off the play button).
            EXPECT_EQ(run.Act("tap CRAFT"), 0) << "the map offers no milestone to craft";
            run.AnswerPopups();
            if (Run::Visible(run.Ui(), "Welcome Pack")) {
                run.Act("tap Welcome Pack; wait 1");
                run.AnswerPopups({"Buy"});
                run.AnswerPopups();
            }
            // The lobby's free-coins video opens the store at its card.
            if (Run::Visible(run.Ui(), "Video")) {
                run.Act("tap Video; wait 1; tap Watch for Coins; wait 3");
                run.AnswerPopups({"Claim", "Collect"});
                run.Do("tap @StoreCanvas/StoreScreen/Panel/BackButton; wait 1");
                run.AnswerPopups();
            }
        }
        run.Settle(20);
        afterFault = Device(run.app());
    }
    server->ClearFailures();

    Sections afterClean;
    for (const char* label : {"clean 1", "clean 2"}) {
        Run run(*this, label);
        ASSERT_TRUE(run.ReachLobby());
        run.AnswerPopups();
        run.Settle(30);
        if (!afterFault.empty() && afterFault["offers"].value("welcomePackBought", false)) {
            EXPECT_FALSE(Run::Visible(run.Ui(), "Welcome Pack"))
                << label << ": the welcome pack bought is offered again";
        }
        afterClean = Device(run.app());
    }
    ASSERT_FALSE(afterClean.empty()) << "the clean runs did not get the player's data";

    // The faulted run did each thing (one whose fault keeps a feature away may not).
    if (c.afterActions) {
        ASSERT_FALSE(afterFault.empty()) << "the faulted run did not hold the player's data";
        EXPECT_TRUE(afterFault["offers"].value("welcomePackBought", false));
        EXPECT_EQ(afterFault["purchases"].size(), 1u);
        EXPECT_FALSE(afterFault["collections"].empty());
        EXPECT_GE(IntOf(afterFault["player"], "roundsPlayed"), 31);
        EXPECT_GE(IntOf(afterFault["videos"], "freeCoins"), 1);
        EXPECT_FALSE(afterFault["tournaments"].value("unclaimed", true));
        EXPECT_GT(afterClean["tournaments"].value("score", 0), 0) << "the round's points are lost";
    }

    // Nothing lost and nothing paid twice: the clean starts changed nothing the faulted run kept, and
    // the backend holds what the device holds.
    for (const auto& [section, value] : afterFault) {
        if (value == engine::Json{{"loaded", false}}) continue;
        if (section == "tournaments") {
            // The round's points wait for a tournament the fault kept the player out of; the backend's
            // total is compared below.
            EXPECT_EQ(afterClean[section]["unclaimed"], value["unclaimed"])
                << "the claim changed after the faulted run";
            continue;
        }
        EXPECT_EQ(afterClean[section], value) << section << " changed after the faulted run";
    }
    const Sections backend = Backend();
    for (const auto& [section, value] : afterClean)
        EXPECT_EQ(backend.at(section), value) << section << ": the backend differs from the device";
    const bool claimed = !afterClean["tournaments"].value("unclaimed", true);
    EXPECT_EQ(BackendClaims(), claimed ? 1 : 0) << "the reward is claimed once";
    const bool claimedInFault = !afterFault.empty() && afterFault["tournaments"].contains("unclaimed") &&
                                !afterFault["tournaments"].value("unclaimed", true);
    for (const std::string& popup : shown)
        EXPECT_TRUE(!claimedInFault || popup.rfind("clean", 0) != 0 ||
                    popup.find("TournamentResultsPopup") == std::string::npos)
            << popup << ": the claimed reward is offered again";
    if (HasFailure())
        for (const std::string& popup : shown) std::fprintf(stderr, "popup %s\n", popup.c_str());
}

// The issue's matrix: each request of the sync after the player's actions, dropped always, or answered
// 500 or "null" once.
std::vector<MatrixCase> MatrixCases() {
    std::vector<MatrixCase> cases;
    for (const char* request :
         {"player_collections_update", "player_materials_update", "player_dailymissions_mystery_update",
          "player_tournament_update", "player_request_update", "savePurchaseInfo"})
        for (const char* fault : {"drop:always", "500:1", "null:1"}) cases.push_back({request, fault});
    return cases;
}

// Every request of such a run, every fault kind, once and always, on a fresh and on a warm folder.
std::vector<MatrixCase> EveryRequestCases() {
    const char* startup[] = {"getServerTime",
                             "game_data_fetch",
                             "gameplay.json",
                             "player_profile_fetch",
                             "player_request_fetch",
                             "player_score_fetch",
                             "player_dailymissions_mystery_fetch",
                             "player_collections_fetch",
                             "player_materials_fetch",
                             "tournaments_list_fetch",
                             "tournament_tiers_fetch",
                             "player_tournament_join",
                             "tournament_leaderboard_fetch",
                             "tier_file",
                             "tournament_trophygallery_fetch",
                             "tournament_result_fetch"};
    const char* sync[] = {"player_request_update",
                          "player_score_update",
                          "player_collections_update",
                          "player_materials_update",
                          "player_dailymissions_mystery_update",
                          "player_tournament_update",
                          "player_tournament_claim_update",
                          "savePurchaseInfo"};
    const char* kinds[] = {"500", "drop", "dropreply", "null", "notjson", "delay1500"};
    std::vector<MatrixCase> cases;
    int r = 0;
    auto add = [&](const char* request, bool afterActions) {
        int k = 0;
        for (const char* kind : kinds) {
            for (int variant = 0; variant < 4; ++variant) {
#if defined(__SANITIZE_ADDRESS__)
                // Sanitized builds run every request with every fault once, the four variants taking turns.
                if (variant != (r + k) % 4) continue;
#endif
                const bool always = (variant & 1) != 0;
                // A start-up request failing every time, or a slow one, may keep its feature away for the
                // run; a sync request failing once must not keep anything away.
                const bool holds = afterActions && !always && std::string(kind) != "delay1500";
                cases.push_back({request, std::string(kind) + (always ? ":always" : ":1"), (variant & 2) != 0, holds});
            }
            ++k;
        }
        ++r;
    };
    for (const char* request : startup) add(request, false);
    for (const char* request : sync) add(request, true);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OneFailingRequest, NothingLostTest, ::testing::ValuesIn(MatrixCases()), MatrixCaseName);
INSTANTIATE_TEST_SUITE_P(EveryRequest, NothingLostTest, ::testing::ValuesIn(EveryRequestCases()), MatrixCaseName);

}  // namespace
