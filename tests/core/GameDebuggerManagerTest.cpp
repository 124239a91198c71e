/*
 * Checks the gate that decides whether the current player gets the log viewer. The gate reads the
 * allowed players from the gameplay record and the name from the saved player data, then switches
 * the viewer object and the global DEBUG flag together and logs the outcome. The fixture builds
 * these components in one engine, so a test loads a record, sets a name, calls
 * CheckDebuggerForCurrentUser and looks at all three results. The last test follows an open gate
 * on to the log screen and back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameConfig.h"
#include "core/GameDebuggerManager.h"
#include "core/GlobalVars.h"
#include "core/LogDebuggerScreenScript.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessLogViewer.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"

using namespace engine;

namespace {

class GameDebuggerManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before the GameConfig component is created, as that fetches from the remote
        // config straight away.
        Services::Set<RemoteConfig>(&remote);
        GlobalVars::configured = GlobalVarsConfig{};
        globals = engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        viewerObject = engine.CreateObject("Reporter");
        viewer = viewerObject->AddComponent<HeadlessLogViewer>();
        gate = engine.CreateObject("GameDebuggerManager")->AddComponent<GameDebuggerManager>();
        // The gate holds the viewer object by a weak reference and does nothing when it is empty,
        // so it has to be set before a check.
        gate->logViewerObject = Weak<ScreenObject>(viewerObject);
        // Drops the lines logged during setup, so that a search of the log finds only what the
        // test caused.
        Log::ClearRecent();
    }
    void TearDown() override { Services::Clear(); }

    // Loads a record through the same JSON reading as real data. A failed ASSERT returns from this
    // helper only, so the test would go on with the config it had before.
    void LoadGameplay(const std::string& json) {
        GameplayData g;
        ASSERT_TRUE(json::FromText(json, g));
        config->SetGameConfig(g);
    }

    Engine engine;
    HeadlessRemoteConfig remote;
    GlobalVars* globals = nullptr;
    GameConfig* config = nullptr;
    MasterDataSaver* store = nullptr;
    ScreenObject* viewerObject = nullptr;
    HeadlessLogViewer* viewer = nullptr;
    GameDebuggerManager* gate = nullptr;
};

// A name has to match an entry exactly, including case, and an empty name does not match even a
// blank entry. The allow_all_players flag counts only while the list has at least one entry, so an
// absent or empty list keeps the gate shut for everyone.
TEST_F(GameDebuggerManagerTest, GateOpensOnlyForTheListedPlayersOrForAllWithANonEmptyList) {
    struct Row {
        const char* what;
        std::optional<std::string> gameplay;  // nullopt: no gameplay record loaded
        std::string username;
        bool open;
    };
    // The row without a gameplay record has to come first: the config keeps the last record
    // loaded, so further down it would test the record of the row before it.
    const Row rows[] = {
        {"no gameplay record", std::nullopt, "tester", false},
        {"list absent", R"({})", "tester", false},
        {"list absent, all players", R"({"debugger_allowed_players": {"allow_all_players": 1}})", "tester", false},
        {"empty list", R"({"debugger_allowed_players": {"allow_all_players": 0, "players_usernames": []}})", "tester",
         false},
        {"empty list, all players",
         R"({"debugger_allowed_players": {"allow_all_players": 1, "players_usernames": []}})", "tester", false},
        {"all players", R"({"debugger_allowed_players": {"allow_all_players": 1, "players_usernames": ["qa"]}})",
         "anyone", true},
        {"listed name", R"({"debugger_allowed_players": {"players_usernames": ["qa", "tester"]}})", "tester", true},
        {"unlisted name", R"({"debugger_allowed_players": {"players_usernames": ["qa", "tester"]}})", "player7", false},
        {"name differs in case", R"({"debugger_allowed_players": {"players_usernames": ["Tester"]}})", "tester", false},
        {"unnamed player, blank entry", R"({"debugger_allowed_players": {"players_usernames": [""]}})", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.gameplay) LoadGameplay(*r.gameplay);
        store->playerUsername = r.username;
        // The opposite state first, so each row shows the gate switching.
        viewerObject->SetActive(!r.open);
        globals->DEBUG = !r.open;
        // Without this, a message left by an earlier row could satisfy the check below.
        Log::ClearRecent();

        gate->CheckDebuggerForCurrentUser();

        EXPECT_EQ(viewerObject->activeSelf(), r.open);
        EXPECT_EQ(globals->DEBUG, r.open);
        EXPECT_TRUE(
            Log::Contains(r.open ? "GameDebuggerManager: Debugger enabled" : "GameDebuggerManager: Debugger disabled"));
    }
}

TEST_F(GameDebuggerManagerTest, WithoutTheViewerObjectNothingChanges) {
    // This record would open the gate for everyone, so only the empty viewer reference can explain
    // DEBUG staying false.
    LoadGameplay(R"({"debugger_allowed_players": {"allow_all_players": 1, "players_usernames": ["qa"]}})");
    gate->logViewerObject = {};
    globals->DEBUG = false;
    gate->CheckDebuggerForCurrentUser();
    EXPECT_FALSE(globals->DEBUG);
    // Neither the enabled nor the disabled message may appear, as the gate made no decision.
    EXPECT_FALSE(Log::Contains("GameDebuggerManager:"));
}

TEST_F(GameDebuggerManagerTest, AnOpenGateLetsTheViewerShowTheGameLogScreen) {
    LoadGameplay(R"({"debugger_allowed_players": {"players_usernames": ["tester"]}})");
    store->playerUsername = "tester";
    viewerObject->SetActive(false);
    EXPECT_FALSE(viewer->Open());  // off until the gate opens

    gate->CheckDebuggerForCurrentUser();
    // Logged last before the viewer opens, so it has to be the final entry on the screen.
    Log::Warning("after the gate");
    ASSERT_TRUE(viewer->Open());
    auto* screen = engine.FindObjectOfType<LogDebuggerScreenScript>();
    // An ASSERT, because the pointer is used in the lines that follow.
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->init);
    EXPECT_EQ(screen->logsData.back().condition, "after the gate");

    // Switching the viewer off closes its screen and stops the collecting.
    gate->logViewerObject->SetActive(false);
    // The closing is checked after a frame, since the screen need not be gone the moment its
    // viewer is switched off.
    engine.Step(0.016f);
    EXPECT_FALSE(viewer->IsOpen());
    EXPECT_EQ(engine.FindObjectOfType<LogDebuggerScreenScript>(), nullptr);
    // Counted after the switch-off, so an unchanged size shows that the next log line was not
    // collected.
    std::size_t collected = viewer->Entries().size();
    Log::Info("while off");
    EXPECT_EQ(viewer->Entries().size(), collected);
}

}  // namespace
