// The headless runner killed again and again at random moments, always on the same data folder: during
// its start-up, its rounds and its syncs, and during what a player does in the lobby (a craft, a reward
// claim, a real-money purchase, an offer). After a clean run the backend holds exactly the device's
// record, section by section, and nothing was paid twice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "platform/sqlite/SqliteStoredSettings.h"
#include "store/InAppPurchasingManager.h"
#include "support/PlayerSections.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace player_sections;

const fs::path kRunner = fs::path(BINGO_BINARY_DIR) / "app" / "bingo";

// Starts the runner with its output going to `out` (or nowhere); the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string ReadFile(const fs::path& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buffer{};
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) text.append(buffer.data(), n);
        std::fclose(f);
    }
    return text;
}

// The JSON of the last output line of that kind ("player", "tournament").
engine::Json OutputLine(const std::string& out, const std::string& kind) {
    const std::string tag = "\n" + kind + ": ";
    const std::size_t at = ("\n" + out).rfind(tag);
    if (at == std::string::npos) return engine::Json::object();
    const std::size_t from = at + tag.size() - 1;
    return engine::json::Parse(out.substr(from, out.find('\n', from) - from)).value_or(engine::Json::object());
}

engine::Json JsonOf(const engine::StoredSettings& settings, const char* key) {
    return engine::json::Parse(settings.GetString(key)).value_or(engine::Json::object());
}

// One data folder the runner is started on again and again, against its own local backend.
class KillLoop {
  public:
    explicit KillLoop(const std::string& name)
        : folder_(fs::temp_directory_path() / ("bingo-kills-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string error;
        started_ = server_.Start(&error);
        EXPECT_TRUE(started_) << error;
    }
    ~KillLoop() {
        server_.Stop();
        fs::remove_all(folder_);
    }
    bool Started() const { return started_; }
    devserver::DevServer& Server() { return server_; }

    std::vector<std::string> Args(int rounds, const std::string& script = {}) const {
        std::vector<std::string> args = {kRunner.string(),
                                         "--base-url",
                                         server_.BaseUrl(),
                                         "--data-dir",
                                         (folder_ / "data").string(),
                                         "--cache-dir",
                                         (folder_ / "cache").string(),
                                         "--device-id",
                                         "kill-loop-device",
                                         "--rounds",
                                         std::to_string(rounds),
                                         "--cards",
                                         "2",
                                         "--speed",
                                         "fast"};
        if (!script.empty()) {
            args.push_back("--do");
            args.push_back(script);
        }
        return args;
    }

    // A run to its end; its output. `okExits` are the exit codes that count as a run done.
    std::string RunToEnd(const std::vector<std::string>& args, std::set<int> okExits = {0}) {
        const std::string out = (folder_ / "out.txt").string();
        const pid_t pid = Spawn(args, out);
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && okExits.count(WEXITSTATUS(status))) << ReadFile(out);
        return ReadFile(out);
    }

    // Runs that are each killed at a random moment within `window` seconds, until `kills` of them were
    // killed; `beforeEach` runs before every start. The moments shrink to what a run takes when runs end
    // on their own, so the kills keep landing inside runs.
    int Kill(const std::vector<std::string>& args, int kills, double window, unsigned seed,
             const std::function<void()>& beforeEach = {}) {
        std::mt19937 random(seed);
        double longest = window;
        int killed = 0;
        for (int attempt = 0; killed < kills && attempt < 2 * kills; ++attempt) {
            if (beforeEach) beforeEach();
            const double at = std::uniform_real_distribution<double>(0.0, longest)(random);
            const pid_t pid = Spawn(args, {});
            EXPECT_GT(pid, 0);
            if (pid <= 0) break;
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            ::kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status)) ++killed;
            else longest = std::max(0.05, at);
        }
        std::fprintf(stderr, "kill loop: %d kills within runs of %.2f s (at last %.2f s)\n", killed, window, longest);
        return killed;
    }

    engine::Json Call(const std::string& request, const httplib::Params& fields) {
        httplib::Client client("127.0.0.1", server_.Port());
        auto res = client.Post(("/Api_2/" + request).c_str(), fields);
        std::optional<engine::Json> j;
        if (res) j = engine::json::Parse(res->body);
        return j && j->contains("info") ? (*j)["info"] : engine::Json::object();
    }

    // The device's stored settings, read after the runner has ended.
    engine::SqliteStoredSettings DeviceSettings() const {
        return engine::SqliteStoredSettings((folder_ / "data" / "stored_settings.db").string());
    }

  private:
    fs::path folder_;
    devserver::DevServer server_;
    bool started_ = false;
};

// Every section of the player's progress, as the device stored it and as the backend holds it.
engine::Json OffersOf(const engine::Json& sales) {
    const engine::Json welcome = sales.value("welcome_packs", engine::Json::object());
    const engine::Json daily = sales.value("daily_bundles", engine::Json::object());
    return {{"welcomePackBought", !welcome.value("purchase_time", std::string()).empty()},
            {"dailyBundleBought", !daily.value("purchase_time", std::string()).empty()},
            {"dailyBundle", daily.value("active_id", std::string())}};
}

Sections DeviceSections(const engine::StoredSettings& s, const engine::Json& tournamentLine) {
    Sections out;
    auto ints = [&](std::initializer_list<const char*> keys) {
        engine::Json j = engine::Json::object();
        for (const char* key : keys) j[key] = s.GetInt(key, -1);
        return j;
    };
    out["player"] = ints({"level", "nXps", "roundsPlayed", "cardsPlayed", "cardBingoed", "daubs"});
    out["score"] = ints({"nGems", "nCoins", "nBingoTickets"});
    out["missions"] = MissionsOf(JsonOf(s, "dailyMissionsData"));
    out["chests"] = s.GetInt("chestsCollectedCount", -1);
    out["materials"] = MaterialsOf(JsonOf(s, "materialsData"));
    out["collections"] = PiecesOf(JsonOf(s, "collectionsData"));
    // The claims not yet sent are the stored ones (see ExpectNothingPending).
    out["tournaments"] = {{"score", IntOf(tournamentLine, "score")}};
    out["offers"] = OffersOf(JsonOf(s, "specialSalesData"));
    out["videos"] = {{"freeCoins", s.GetInt("usedRewardVideoCountForFreeCoins", 0)},
                     {"playWithPowerups", s.GetInt("usedRewardVideoCountForPlayWithPowerups", 0)}};
    std::vector<std::string> credited;
    if (auto list = engine::json::Parse(s.GetString(InAppPurchasingManager::CREDITED_TRANSACTIONS_KEY)))
        engine::json::ReadValue(*list, credited);
    std::sort(credited.begin(), credited.end());
    out["purchases"] = credited;
    return out;
}

Sections BackendSections(KillLoop& loop, const std::string& id) {
    Sections out;
    const engine::Json record = loop.Call("player_request_fetch", {{"playerID", id}});
    out["player"] = Ints(record, {"level", "nXps", "roundsPlayed", "cardsPlayed", "cardBingoed", "daubs"});
    out["score"] = Ints(loop.Call("player_score_fetch", {{"playerID", id}}), {"nGems", "nCoins", "nBingoTickets"});
    out["missions"] = MissionsOf(loop.Call("player_dailymissions_mystery_fetch", {{"playerID", id}}));
    out["chests"] = IntOf(record, "chestsCollectedCount");
    out["materials"] = MaterialsOf(loop.Call("player_materials_fetch", {{"playerID", id}}));
    out["collections"] = PiecesOf(loop.Call("player_collections_fetch", {{"playerID", id}}));
    const engine::Json tournaments = loop.Server().StoredSection(id, "tournaments").value_or(engine::Json::object());
    int score = 0;
    const engine::Json points = tournaments.value("points", engine::Json::object());
    for (const auto& [name, entry] : points.items()) score += IntOf(entry, "tournament_score");
    out["tournaments"] = {{"score", score}};
    out["offers"] = OffersOf(record.value("sales", engine::Json::object()));
    out["videos"] =
        Ints(record.value("usedRewardVideoCount", engine::Json::object()), {"freeCoins", "playWithPowerups"});
    std::vector<std::string> reported;
    const engine::Json purchases = loop.Server().StoredSection(id, "purchases").value_or(engine::Json::object());
    for (const auto& [transaction, report] : purchases.items()) reported.push_back(transaction);
    std::sort(reported.begin(), reported.end());
    out["purchases"] = reported;
    return out;
}

// Nothing is left waiting to be sent.
void ExpectNothingPending(const engine::StoredSettings& s) {
    const engine::Json pending = JsonOf(s, "syncPendingChanges");
    EXPECT_TRUE(pending.value("flags", engine::Json::object()).empty()) << pending.dump();
    const engine::Json queues = pending.value("queues", engine::Json::object());
    for (const auto& [queue, entries] : queues.items()) EXPECT_TRUE(entries.empty()) << queue << ": " << entries.dump();
    EXPECT_TRUE(pending.value("craftedPieces", engine::Json::array()).empty()) << pending.dump();
    EXPECT_TRUE(pending.value("materials", engine::Json::array()).empty()) << pending.dump();
    EXPECT_EQ(s.GetInt("updatePendingTournamentPoints", 0), 0);
}

TEST(KillLoopTest, TwoHundredKillsOnOneFolderEndWithTheBackendHoldingTheDevicesRecord) {
#if defined(__SANITIZE_ADDRESS__)
    // Two hundred sanitized runner starts outlast the test's time limit; the kills test what the runner
    // keeps, which the default build shows, not memory use.
    GTEST_SKIP() << "the kill loop runs in the default build";
#endif
    KillLoop loop("rounds");
    ASSERT_TRUE(loop.Started());
    // One whole run on the warm folder (start-up, a round, its sync) is the window the kills are drawn
    // from; the first run only fills the folder.
    loop.RunToEnd(loop.Args(1));
    const auto started = std::chrono::steady_clock::now();
    loop.RunToEnd(loop.Args(1));
    const double window = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(loop.Kill(loop.Args(1), 200, window, 20261227), 200);

    // The clean run: start-up, and what it finds unsent goes out before it ends.
    const std::string out = loop.RunToEnd(loop.Args(0));
    const engine::Json local = OutputLine(out, "player");
    const std::string id = local.value("playerID", std::string());
    ASSERT_EQ(id.size(), 14u) << local.dump();
    EXPECT_GE(IntOf(local, "roundsPlayed"), 1);
    const engine::SqliteStoredSettings device = loop.DeviceSettings();
    const Sections backend = BackendSections(loop, id);
    for (const auto& [section, value] : DeviceSections(device, OutputLine(out, "tournament")))
        EXPECT_EQ(backend.at(section), value) << section << ": the backend differs from the device";
    ExpectNothingPending(device);
}

// What a player does in the lobby, killed at random moments of it.
struct Activity {
    const char* name;
    // The --do script of each run.
    const char* script;
    // Exit codes of a run to its end: a script whose target is gone (an offer bought already) ends 3.
    std::set<int> okExits;
    // Done once for good (an offer is bought once).
    bool once = false;
};

void PrintTo(const Activity& a, std::ostream* out) { *out << a.name; }
std::string ActivityName(const ::testing::TestParamInfo<Activity>& param) { return param.param.name; }

class KillDuringActivityTest : public ::testing::TestWithParam<Activity> {};

TEST_P(KillDuringActivityTest, KillsEndWithTheBackendHoldingEverySectionOfTheDeviceAndNothingPaidTwice) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the kill loop runs in the default build";
#endif
    const Activity& activity = GetParam();
    const std::string name = activity.name;
    KillLoop loop(name);
    ASSERT_TRUE(loop.Started());
    // A player past the first round's guidance.
    const std::string first = loop.RunToEnd(loop.Args(1));
    const engine::Json before = OutputLine(first, "player");
    const std::string id = before.value("playerID", std::string());
    ASSERT_EQ(id.size(), 14u) << before.dump();

    std::function<void()> beforeEach;
    if (name == "craft") {
        // Materials for many milestones.
        httplib::Params materials = {{"playerID", id}};
        for (const char* m : {"material_common", "material_uncommon", "material_rare", "material_legendary"})
            materials.emplace(m, "400");
        for (int c = 1; c <= 6; ++c) materials.emplace("material_unique_collection_" + std::to_string(c), "60");
        loop.Call("player_materials_update", materials);
    } else if (name == "claim") {
        // A finished tournament with a reward to claim at every start.
        beforeEach = [&loop, id] { loop.Server().AddTournamentResult(id); };
    }
    const int gemsBefore = IntOf(loop.Call("player_score_fetch", {{"playerID", id}}), "nGems");

    // The window: a run that does it, or, for what is done once (an offer), a run that starts only and
    // half as long again for the activity, so that the kills find it under way.
    const std::vector<std::string> args = loop.Args(0, activity.script);
    if (beforeEach) beforeEach();
    const auto started = std::chrono::steady_clock::now();
    if (activity.once) loop.RunToEnd(loop.Args(0, "wait 3"));
    else loop.RunToEnd(args, activity.okExits);
    double window = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (activity.once) window *= 1.5;
    EXPECT_GE(loop.Kill(args, 100, window, 20261227, beforeEach), 100);

    // The clean run, and what it found unsent went out before it ended.
    const std::string out = loop.RunToEnd(loop.Args(0, "wait 3"));
    const engine::SqliteStoredSettings device = loop.DeviceSettings();
    const Sections local = DeviceSections(device, OutputLine(out, "tournament"));
    const Sections backend = BackendSections(loop, id);
    for (const auto& [section, value] : local)
        EXPECT_EQ(backend.at(section), value) << section << ": the backend differs from the device";
    ExpectNothingPending(device);

    // Paid once: the gems are those of the purchases reported, each once, and an offer bought once.
    int reportedGems = 0;
    int welcomePacks = 0;
    const engine::Json purchases = loop.Server().StoredSection(id, "purchases").value_or(engine::Json::object());
    for (const auto& [transaction, report] : purchases.items()) {
        reportedGems += IntOf(report, "gems");
        welcomePacks += report.value("iapPack", std::string()).find("welcome") != std::string::npos;
    }
    if (name == "purchase" || name == "offer") {
        EXPECT_EQ(IntOf(local.at("score"), "nGems"), gemsBefore + reportedGems);
    }
    EXPECT_LE(welcomePacks, 1);
    if (welcomePacks > 0) {
        EXPECT_TRUE(local.at("offers").value("welcomePackBought", false));
    }
    if (name == "claim") {
        const engine::Json tournaments =
            loop.Server().StoredSection(id, "tournaments").value_or(engine::Json::object());
        std::set<std::string> claimed;
        for (const engine::Json& claim : tournaments.value("claims", engine::Json::array()))
            EXPECT_TRUE(claimed.insert(claim.dump()).second) << "claimed twice: " << claim.dump();
    }
    // Something of the activity was done at all.
    if (name == "craft") {
        EXPECT_FALSE(local.at("collections").empty());
    }
    if (name == "purchase" || name == "offer") {
        EXPECT_FALSE(local.at("purchases").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, KillDuringActivityTest,
                         ::testing::Values(Activity{"craft", "wait 1; tap CRAFT; wait 3", {0, 3}},
                                           Activity{"claim", "until Claim 20; tap Claim; wait 3", {0, 3}},
                                           Activity{
                                               "purchase",
                                               "wait 1; tap Store; wait 1; tap Gems; wait 1; "
                                               "tap @StoreCanvas/StoreScreen/Panel/GemsPage/Card 1/buy button; wait 3",
                                               {0, 3}},
                                           Activity{"offer",
                                                    "wait 1; tap Welcome Pack; wait 1; tap Buy; wait 2; tap Continue; "
                                                    "tap Daily Bundle; wait 1; tap Buy; wait 3",
                                                    {0, 3},
                                                    true}),
                         ActivityName);

}  // namespace
