// The player's progress survives a backend that fails one request at a time: for every request of the
// start-up and of the sync after a round, every kind of fault, once and always, on a fresh and on a warm
// data folder. A seeded player plays a round through the fault; a clean run follows; then the backend
// holds exactly what the device holds, and that is everything the faulted run kept (nothing of the
// round half-applied, nothing lost).
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "build_paths.h"
#include "core/MasterDataSaver.h"
#include "devserver/DevServer.h"
#include "devserver/TournamentDesk.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "round/SummaryManager.h"
#include "support/BackendCalls.h"
#include "support/PlayerSections.h"

namespace fs = std::filesystem;

namespace {

// The parts of the record a round changes, as the device and the backend hold them.
struct Progress {
    int level = 0, nXps = 0, roundsPlayed = 0, cardsPlayed = 0, cardBingoed = 0, daubs = 0;
    int nGems = 0, nCoins = 0, nBingoTickets = 0;

    bool operator==(const Progress&) const = default;
    std::string Text() const {
        return "level " + std::to_string(level) + ", xp " + std::to_string(nXps) + ", rounds " +
               std::to_string(roundsPlayed) + ", cards " + std::to_string(cardsPlayed) + ", bingos " +
               std::to_string(cardBingoed) + ", daubs " + std::to_string(daubs) + ", gems " + std::to_string(nGems) +
               ", coins " + std::to_string(nCoins) + ", tickets " + std::to_string(nBingoTickets);
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& p) { return out << p.Text(); }

Progress OfStore(const MasterDataSaver& s) {
    return {s.level, s.nXps, s.roundsPlayed, s.cardsPlayed, s.cardBingoed, s.daubs, s.nGems, s.nCoins, s.nBingoTickets};
}

using player_sections::IntOf;

enum class Folder { Fresh, Warm };

struct FaultCase {
    std::string request;  // the failing request (or settings file)
    std::string kind;     // 500, drop, dropreply, null, notjson, stall
    bool always;
    Folder folder;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.request << "=" << c.kind << (c.always ? " always" : " once")
         << (c.folder == Folder::Warm ? ", warm" : ", fresh");
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    std::string name = info.param.request + "_" + info.param.kind + (info.param.always ? "_always" : "_once") +
                       (info.param.folder == Folder::Warm ? "_warm" : "_fresh");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class FaultSuiteTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    // A stalled request answers late, but within the client's patience: one the client gave up on would
    // still be applied by the backend later, after newer ones, which no client can order.
    static constexpr int kStallMs = 1500;
    static constexpr long kClientTimeoutSeconds = 5;

    static constexpr const char* kDevice = "fault-suite-device";

    std::unique_ptr<devserver::DevServer> server;
    fs::path root;    // the test's own: the backend's settings and the device's folder
    fs::path folder;  // the device's data and cache
    std::string playerId;
    // The tournament points of the rounds the device credited, over every run.
    int creditedTournamentPoints = 0;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("bingo-faults-" + std::to_string(::getpid()) + "-" + CaseName({GetParam(), 0}));
        fs::remove_all(root);
        folder = root / "device";
        // The sample settings, with a level curve no XP of these rounds reaches: the level stays as
        // stored, so every run's record can be compared field by field.
        fs::create_directories(root / "settings");
        fs::copy(fs::path(BINGO_SOURCE_DIR) / "data" / "settings", root / "settings", fs::copy_options::recursive);
        std::ofstream(root / "settings" / "xp_variables.json")
            << R"({"xp_base":1000000000,"level_increment":0,"exponent":1.0,"flattening_level":40,"reward_base":10,"reward_level_increment":2})";
        devserver::DevServerOptions options;
        options.settingsDir = (root / "settings").string();
        server = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(root);
    }

    engine::Json Call(const std::string& request, const httplib::Params& fields) {
        return backend_calls::Info(server->Port(), request, fields);
    }

    // A player of the backend with some progress, known to this device.
    void SeedPlayer() {
        // Level 1: the curve below places no level above it, so a fetched record with more would be refused.
        playerId = backend_calls::SeedPlayer(server->Port(), kDevice, "1", "4000");
        ASSERT_EQ(playerId.size(), 14u);
    }

    // One run of the game on the device's folder: the start-up, a round when asked and the lobby is
    // reached, and then the wait until what was saved is sent. Returns the device's record at the end
    // when the run held the player's data.
    std::optional<Progress> Run(bool playRound, double lobbySeconds) {
        RunSettings run;
        run.baseUrl = server->BaseUrl();
        run.dataDir = (folder / "data").string();
        run.cacheDir = (folder / "cache").string();
        run.deviceId = kDevice;
        engine::CurlHttpSettings httpSettings;
        httpSettings.requestTimeoutSeconds = kClientTimeoutSeconds;
        httpSettings.connectTimeoutSeconds = kClientTimeoutSeconds;
        engine::CurlHttpClient http(httpSettings);
        GameAppOverrides overrides;
        overrides.http = &http;
        std::optional<Progress> end;
        {
            GameApp app(run, overrides);
            bool inLobby = false;
            app.onScreen = [&](const std::string& s) { inLobby = inLobby || s == GameApp::kLobbyScreen; };
            std::string error;
            EXPECT_TRUE(app.Start(error)) << error;
            // Game time runs ahead of the backend (a millisecond per frame while it answers): the
            // start-up's timed steps pass quickly, and a stall still outlasts the client's patience.
            auto frame = [&] {
                app.AcceptTermsPrompt();
                app.TapRetryPopup(1.0);
                app.Step(1.0f / 60.0f);
                if (app.http().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            auto runFor = [&](double seconds, const std::function<bool()>& done) {
                const double until = app.engine().time() + seconds;
                while (app.engine().time() < until && !done()) frame();
                return done();
            };
            runFor(lobbySeconds, [&] { return inLobby; });
            if (inLobby && playRound) {
                engine::Random::InitState(7);
                for (int i = 0; i < 5; ++i) frame();
                RoundPlayer player(app.engine(), [&frame](float) { frame(); });
                if (player.PlayRound(RoundChoices{2, 1, DaubSpeed::Fast, false}, 1.0f / 30.0f, 900).credited)
                    creditedTournamentPoints += SummaryManager::nTournamentPoints;
            }
            runFor(6, [] {
                const MasterDataSaver* s = MasterDataSaver::Instance();
                return !s || s->IsSettled();
            });
            // Nothing of this run may still reach the backend while the next one runs.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2 * kClientTimeoutSeconds);
            while (app.http().Pending() > 0 && std::chrono::steady_clock::now() < deadline) frame();
            if (const MasterDataSaver* s = MasterDataSaver::Instance(); s && s->playerDataApplied) {
                end = OfStore(*s);
                EXPECT_EQ(s->playerID, playerId);
            }
            app.storedSettings().Save();
        }
        return end;
    }

    // The backend's record of the player.
    Progress Backend() {
        const engine::Json record = Call("player_request_fetch", {{"playerID", playerId}});
        const engine::Json score = Call("player_score_fetch", {{"playerID", playerId}});
        return {IntOf(record, "level"),       IntOf(record, "nXps"),        IntOf(record, "roundsPlayed"),
                IntOf(record, "cardsPlayed"), IntOf(record, "cardBingoed"), IntOf(record, "daubs"),
                IntOf(score, "nGems"),        IntOf(score, "nCoins"),       IntOf(score, "nBingoTickets")};
    }

    // The player's points in the backend's tournament, as its tier file shows them (0 before any).
    int BackendTournamentPoints() {
        const engine::Json board =
            Call("tournament_leaderboard_fetch",
                 {{"playerID", playerId}, {"tournament_id", devserver::TournamentDesk::kTournamentId}});
        const std::string s3 = board.value("s3", "");
        if (s3.empty()) return 0;
        httplib::Client client("127.0.0.1", server->Port());
        auto file = client.Get(s3.substr(server->BaseUrl().size() - 1).c_str());
        const auto tier = file ? engine::json::Parse(file->body) : std::nullopt;
        if (!tier) return -1;
        for (const char* list : {"activeUsers", "inactiveUsers"})
            for (const engine::Json& row : tier->value(list, engine::Json::array()))
                if (row.value("playerID", "") == playerId) return row.value("score", -1);
        return 0;
    }

    std::string Rule() const {
        const FaultCase& c = GetParam();
        const std::string kind = c.kind == "stall" ? "delay" + std::to_string(kStallMs) : c.kind;
        return c.request + "=" + kind + (c.always ? ":always" : ":1");
    }
};

TEST_P(FaultSuiteTest, ACleanRunAfterTheFaultLeavesTheBackendHoldingEverythingTheDeviceKept) {
    SeedPlayer();
    const Progress seeded = Backend();
    // A warm folder holds the player's copy from a clean start-up; a fresh one is a reinstall.
    if (GetParam().folder == Folder::Warm) {
        const std::optional<Progress> warm = Run(false, 30);
        ASSERT_TRUE(warm);
        ASSERT_EQ(*warm, seeded);
    }

    std::string error;
    ASSERT_TRUE(server->SetFailure(Rule(), &error)) << error;
    const std::optional<Progress> faulted = Run(true, GetParam().always ? 10 : 30);
    server->ClearFailures();

    const std::optional<Progress> recovered = Run(false, 30);
    ASSERT_TRUE(recovered) << "the clean run did not get the player's data";
    // What the faulted run kept is what counts: a round it played and saved is not lost, and a run that
    // never held the player's data changed nothing.
    EXPECT_EQ(*recovered, faulted.value_or(seeded));
    EXPECT_EQ(Backend(), *recovered);
    // Never below the seeded player: a fault neither takes progress away nor puts defaults in its place.
    EXPECT_GE(recovered->roundsPlayed, seeded.roundsPlayed);
    EXPECT_GE(recovered->nXps, seeded.nXps);
    EXPECT_EQ(recovered->level, seeded.level);
    EXPECT_GE(recovered->nGems, seeded.nGems);
    // The round's tournament points reached the backend once: not lost, not added twice.
    EXPECT_EQ(BackendTournamentPoints(), creditedTournamentPoints);
}

std::vector<FaultCase> AllCases() {
    const char* requests[] = {"getServerTime",
                              "game_data_fetch",
                              "gameplay.json",
                              "player_profile_fetch",
                              "player_request_fetch",
                              "player_score_fetch",
                              "player_dailymissions_mystery_fetch",
                              "player_collections_fetch",
                              "player_materials_fetch",
                              "player_request_update",
                              "player_score_update",
                              "player_dailymissions_mystery_update",
                              "tournaments_list_fetch",
                              "tournament_tiers_fetch",
                              "tournament_leaderboard_fetch",
                              "tournament_trophygallery_fetch",
                              "tournament_result_fetch",
                              "player_tournament_update",
                              "player_materials_update"};
    const char* kinds[] = {"500", "drop", "dropreply", "null", "notjson", "stall"};
    std::vector<FaultCase> cases;
    int r = 0;
    for (const char* request : requests) {
        int k = 0;
        for (const char* kind : kinds) {
            for (int variant = 0; variant < 4; ++variant) {
#if defined(__SANITIZE_ADDRESS__)
                // Sanitized builds run every request with every fault once, the four variants taking
                // turns; the default build runs the whole table.
                if (variant != (r + k) % 4) continue;
#endif
                cases.push_back({request, kind, (variant & 1) != 0, (variant & 2) != 0 ? Folder::Warm : Folder::Fresh});
            }
            ++k;
        }
        ++r;
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, FaultSuiteTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
