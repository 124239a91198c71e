// The script's `rounds` from whatever the lobby shows a player: a new player's, a milestone to craft with
// its tutorial still due, the milestone popup open, a craft just made, the craft that completes the first
// collection. Each gets into its rounds as a player would, through the lobby's own taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/RoundPlayer.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/common/UiSnapshot.h"
#include "collections/CollectionsProgressManager.h"
#include "core/MasterDataSaver.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/GameTutorialsManager.h"
#include "platform/frame.h"
#include "tests/support/BackendCalls.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr const char* kDevice = "rounds-from-lobby";
// In a case's `before`, the body of the map's node that shows CRAFT.
constexpr const char* kCraftableNode = "{craftable node}";

struct StartCase {
    std::string name;
    // The pieces the player has crafted before the run: collection id and piece.
    std::vector<std::pair<std::string, int>> crafted;
    // The materials held, as "player_materials_update" takes them; none for a new player.
    httplib::Params materials;
    // The tutorials seen on this device (their stored keys).
    std::vector<std::string> tutorialsSeen;
    // What the player does in the lobby, once its opening popups are answered, before the rounds (a
    // --do list).
    std::string before;
    // The popup on top once `before` is done; empty for none looked for.
    std::string popupBefore;
    // Collection 1 is complete after the rounds.
    bool firstCollectionCompleted = false;
    // The tutorial (its stored key) the player went through on the way; empty for none.
    std::string tutorialFollowed;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// A collection's materials: `each` of every general kind and `unique` of its own.
httplib::Params Materials(const std::string& each, const std::string& unique,
                          const std::string& collection = "collection_1") {
    return {{"material_common", each},
            {"material_uncommon", each},
            {"material_rare", each},
            {"material_legendary", each},
            {"material_unique_" + collection, unique}};
}

const std::vector<std::string> kCraftTutorialsSeen = {
    GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED,
    GameTutorialsManager::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED};

class RoundsFromLobbyTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RoundsFromLobbyTest, RoundsArePlayedFromTheLobbyAsThePlayerFindsIt) {
    const StartCase& c = GetParam();
    GameHarness game{"bingo-rounds-from-lobby"};
    std::string error;
    ASSERT_TRUE(game.StartBackend(error)) << error;
    const int port = game.server().Port();
    if (!c.materials.empty()) {
        const std::string id = backend_calls::SeedPlayer(port, kDevice, "3", "300");
        ASSERT_FALSE(id.empty());
        httplib::Params fields = c.materials;
        fields.emplace("playerID", id);
        backend_calls::Info(port, "player_materials_update", fields);
        for (const auto& [collection, piece] : c.crafted)
            backend_calls::Info(
                port, "player_collections_update",
                {{"playerID", id}, {"collection_id", collection}, {"crafted_pieces_index", std::to_string(piece)}});
    }
    game.runSettings.deviceId = kDevice;
    game.runSettings.cards = 2;
    game.runSettings.bet = 1;
    game.runSettings.seed = 7;
    GameApp& app = game.MakeApp();
    ASSERT_TRUE(app.Start(error)) << error;
    for (const std::string& key : c.tutorialsSeen) app.storedSettings().SetInt(key, 1);
    FrameDriver driver(app, FrameDriverOptions{});
    RunnerSession session(driver, game.runSettings, "bingo");
    ASSERT_TRUE(session.ReachLobby());

    auto run = [&](const std::string& actions) {
        const ParsedScript script = ParseScript(actions, {}, ';');
        EXPECT_TRUE(script.ok()) << script.error;
        ScriptRunner runner(session, nullptr);
        return runner.Run(script.actions);
    };
    if (!c.before.empty()) {
        // The lobby's opening popups, answered as the runner answers them, then the player's own taps.
        for (int i = 0; i < 600; ++i) {
            CollectionsRoomManager* lobby = engine::Announced<CollectionsRoomManager>::Current();
            ASSERT_NE(lobby, nullptr);
            if (lobby->popupSequenceFinished) break;
            if (engine::ScreenObject* button = RoundPlayer::DismissButton(*lobby)) app.engine().PostTap(button);
            run("wait 0.5");
        }
        std::string before = c.before;
        if (const std::size_t at = before.find(kCraftableNode); at != std::string::npos) {
            std::string body;
            for (const UiItem& b : TakeUiSnapshot(app.engine(), &app.popups()).buttons)
                if (b.label == "CRAFT" && b.interactable) body = b.path.substr(0, b.path.rfind("/CraftPanel/"));
            ASSERT_FALSE(body.empty()) << "the map shows no milestone to craft";
            before.replace(at, std::string(kCraftableNode).size(), body);
        }
        ASSERT_EQ(run("wait 2; " + before), 0);
        if (!c.popupBefore.empty()) {
            const UiSnapshot ui = TakeUiSnapshot(app.engine(), &app.popups());
            ASSERT_FALSE(ui.popups.empty());
            EXPECT_EQ(ui.popups.front(), c.popupBefore);
        }
    }
    const MasterDataSaver* record = MasterDataSaver::Instance();
    ASSERT_NE(record, nullptr);
    const int roundsBefore = record->roundsPlayed;
    const int code = run("rounds 3");
    EXPECT_EQ(code, 0);
    // What was on screen, for the failure.
    if (code != 0) run("dump");
    EXPECT_EQ(record->roundsPlayed, roundsBefore + 3);
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->IsCollectionCompleted("collection_1"), c.firstCollectionCompleted);
    if (!c.tutorialFollowed.empty()) {
        EXPECT_TRUE(app.storedSettings().HasKey(c.tutorialFollowed)) << c.tutorialFollowed << " is still due";
    }
    session.Finish();
}

std::string CaseName(const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Lobby, RoundsFromLobbyTest,
    ::testing::Values(StartCase{"NewPlayer", {}, {}, {}, "", "", false, ""},
                      StartCase{"MilestoneToCraftWithItsTutorialDue",
                                {},
                                Materials("7", "2"),
                                {},
                                "",
                                "",
                                false,
                                GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED},
                      StartCase{"MilestonePopupOpen",
                                {},
                                Materials("7", "2"),
                                kCraftTutorialsSeen,
                                "tap @{craftable node}/Hit",
                                "MilestoneAndInventoryPopup",
                                false,
                                ""},
                      StartCase{
                          "AfterACraft", {}, Materials("7", "2"), kCraftTutorialsSeen, "tap CRAFT", "", false, ""},
                      StartCase{"AfterTheCraftThatCompletesTheFirstCollection",
                                {{"collection_1", 1}, {"collection_1", 2}},
                                Materials("12", "4"),
                                kCraftTutorialsSeen,
                                "tap CRAFT",
                                "",
                                true,
                                ""},
                      // The second collection's craft that leaves its next milestone short of materials: the tutorial
                      // of the collection's own material follows, through the milestone's popup.
                      StartCase{"AfterACraftThatBringsTheUniqueMaterialTutorial",
                                {{"collection_1", 1}, {"collection_1", 2}, {"collection_1", 3}, {"collection_2", 1}},
                                {{"material_common", "5"},
                                 {"material_uncommon", "3"},
                                 {"material_rare", "2"},
                                 {"material_legendary", "1"},
                                 {"material_unique_collection_2", "1"}},
                                {GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED},
                                "tap CRAFT",
                                "",
                                true,
                                GameTutorialsManager::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED}),
    CaseName);

}  // namespace
