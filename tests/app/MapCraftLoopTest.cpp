// Crafting on the lobby's map as a player does it, on the headless game against the local backend: a
// new player with the materials of collection 1's first milestone taps CRAFT; the piece, the spent
// materials and the milestone's coins reach the backend with the next sync.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/common/GameApp.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CollectionsTabManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/RecyclableCollectionCraftingPanelScript.h"
#include "collections/RecyclableScrollViewPanel.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "core/MasterDataSaver.h"
#include "devserver/DevServer.h"
#include "lobby/CollectionsRoomManager.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/http.h"
#include "platform/screens.h"
#include "platform/ui.h"
#include "store/StorePopups.h"

namespace fs = std::filesystem;

namespace {

// Plays the start-up of a new player before each test: SetUp runs the local backend and the app
// against it, reaches the lobby, closes the day's offer and sets roundsPlayed to 1. The tests then
// tap, step frames in game time with RunUntil or Wait, and compare Requests counts taken before
// and after a craft to see which updates the backend answered.
class MapCraftLoopTest : public ::testing::Test {
  protected:
    // Guards requests, which the backend's log callback appends to while the test body counts in
    // it.
    std::mutex logMutex;
    std::vector<std::string> requests;
    std::unique_ptr<devserver::DevServer> server;
    // Lent to the app by pointer, so it has to outlive app; TearDown resets the app while the
    // fixture's members still exist.
    engine::MemoryStoredSettings settings;
    fs::path folder;
    std::unique_ptr<GameApp> app;
    std::vector<std::string> screens;
    MasterDataSaver* store = nullptr;

    // A failed ASSERT here ends SetUp and skips the test body, yet gtest still runs TearDown.
    void SetUp() override {
        devserver::DevServerOptions options;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            requests.push_back(line);
        };
        server = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        // The port keeps the folders of servers running at the same time apart. A leftover folder
        // under the same port is removed next, since its data could make the player an old one.
        folder = fs::temp_directory_path() / ("bingo-map-craft-" + std::to_string(server->Port()));
        fs::remove_all(folder);
        RunSettings run;
        run.baseUrl = server->BaseUrl();
        run.dataDir = (folder / "data").string();
        run.cacheDir = (folder / "cache").string();
        GameAppOverrides overrides;
        overrides.storedSettings = &settings;
        app = std::make_unique<GameApp>(run, overrides);
        app->onScreen = [this](const std::string& s) { screens.push_back(s); };
        ASSERT_TRUE(app->Start(error)) << error;
        ASSERT_TRUE(RunUntil([&] { return !screens.empty() && screens.back() == GameApp::kLobbyScreen; }, 60));
        // A new player's first visit of the day offers the day's bundle; the player closes it.
        DailyBundlePopupScript* offer = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (offer = app->engine().FindObjectOfType<DailyBundlePopupScript>()); }, 5));
        RunUntil([&] { return offer->closeButton && offer->closeButton->IsInteractable(); }, 2);
        // Past the first round, whose tutorial would take every tap but PLAY's once the popups are done.
        store = MasterDataSaver::Instance();
        ASSERT_NE(store, nullptr);
        store->roundsPlayed = 1;
        ASSERT_TRUE(app->engine().PostTap(offer->closeButton->objectPtr()));
        Wait(1.0);
    }
    // The app goes first, while the backend still answers; the error_code form of remove_all
    // reports a failure without throwing out of the teardown.
    void TearDown() override {
        app.reset();
        server->Stop();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Advances the game by 1/60 second. With no request pending it runs as fast as it can; with
    // one pending it also takes 1/60 second of real time, because a reply needs real time and the
    // game-time limits of RunUntil would otherwise run out first.
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        app->AcceptTermsPrompt();
        app->Step(1.0f / 60.0f);
        if (app->http().Pending() > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / 60.0));
    }
    // Steps a frame before the first check, so done sees the result of a tap posted just before.
    // The limit is game time: 5 seconds are about 300 frames. False means the limit passed.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds) {
        const double until = app->engine().time() + gameSeconds;
        while (app->engine().time() < until) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    void Wait(double gameSeconds) {
        RunUntil([] { return false; }, gameSeconds);
    }
    // Counts the backend's log lines of name that ended in status 200, so a request still under
    // way or refused adds nothing.
    int Requests(const std::string& name) {
        std::lock_guard<std::mutex> lock(logMutex);
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const std::string& line) {
            return line.find("/Api_2/" + name + " -> 200") != std::string::npos;
        }));
    }
};

TEST_F(MapCraftLoopTest, TappingCraftSendsThePieceTheMaterialsAndKeepsTheCoins) {
    CollectionsRoomManager* lobby = app->engine().FindObjectOfType<CollectionsRoomManager>();
    ASSERT_NE(lobby, nullptr);
    ScrollableCollectionsPanelScript* map = lobby->collectionsMap;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->FocusedCollectionId(), "collection_1");
    CollectionCirclePanelScript* panel = map->GetActivePanel("collection_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->playButton->object().activeInHierarchy());
    CollectionNodeScript* node = panel->nodesPanelScript->GetMilestoneNode(1);
    EXPECT_EQ(node->currentState, CollectionNodeScript::STATE_UNLOCKED) << "a new player holds no materials";

    // Materials as a round's chests would bring them; the lobby refreshes its nodes after the rewards.
    CollectedMaterialsData& held = store->materialsData.info;
    held.material_common = held.material_uncommon = held.material_rare = held.material_legendary = 40;
    held.material_unique_collection_1 = 40;
    // Writing the amounts does not touch the nodes; this call turns the node from UNLOCKED to
    // CRAFTABLE.
    map->UpdateCraftingMaterials();
    ASSERT_EQ(node->currentState, CollectionNodeScript::STATE_CRAFTABLE);
    Wait(1.0);
    // The baselines are taken after the second of waiting, so that earlier updates are not counted
    // as the craft's.
    const int coins = store->nCoins;
    const int collectionsUpdates = Requests("player_collections_update");
    const int materialsUpdates = Requests("player_materials_update");
    ASSERT_TRUE(app->engine().PostTap(node->craftButton));
    Frame();
    ASSERT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].collection_id, "collection_1");
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].piece_index, 7);
    EXPECT_FALSE(store->updatePendingMaterialsList.empty());
    EXPECT_EQ(store->nCoins, coins + 750) << "collection 1's first milestone pays 750 coins";
    EXPECT_EQ(node->currentState, CollectionNodeScript::STATE_CRAFTED);
    // Both conditions are needed: the counts show that the backend answered with 200, the empty
    // lists that nothing of the craft is still queued in the store.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Requests("player_collections_update") > collectionsUpdates &&
                   Requests("player_materials_update") > materialsUpdates &&
                   store->updatePendingCraftedPiecesList.empty() && store->updatePendingMaterialsList.empty();
        },
        30));
    Wait(3.0);
    EXPECT_EQ(store->nCoins, coins + 750);
    EXPECT_TRUE(map->canvasGroup->interactable);
}

TEST_F(MapCraftLoopTest, ACraftInTheCraftingPopupIsSentWithinTwoSeconds) {
    ASSERT_TRUE(app->engine().PostTap(app->engine().FindAny("CollectionsButton")));
    Wait(1.0);
    auto* popup = app->engine().FindObjectOfType<CollectionsAndMaterialsPopupManager>();
    ASSERT_NE(popup, nullptr);
    RecyclableCollectionCraftingPanelScript* row = nullptr;
    for (auto* r : popup->collectionsTabManager->recyclableView->visiblePanels)
        if (r->GetPanelCollectionId() == "collection_1") row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->collectionProgressText->text, "Collected pieces 0/9");
    EXPECT_FALSE(row->craftButton->interactable) << "a new player holds no materials";
    CollectedMaterialsData& held = store->materialsData.info;
    held.material_common = held.material_uncommon = held.material_rare = held.material_legendary = 40;
    held.material_unique_collection_1 = 40;
    // The button was off above; this call makes the rows read the amounts just written.
    CraftingMaterialsManager::Instance()->UpdateAvailableMaterialsInPanels();
    ASSERT_TRUE(row->craftButton->interactable);
    const int collectionsUpdates = Requests("player_collections_update");
    const int materialsUpdates = Requests("player_materials_update");
    ASSERT_TRUE(app->engine().PostTap(&row->craftButton->object()));
    Frame();
    ASSERT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].collection_id, "collection_1");
    // The row crafts its pieces in order: 1 now, and 2 is next once this one is done. The map's
    // milestone in the test above queued piece 7 instead.
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].piece_index, 1);
    // Two game seconds are about 120 frames. The counts rise only with a 200 reply, so both
    // updates must be sent and answered within them.
    EXPECT_TRUE(RunUntil(
        [&] {
            return Requests("player_collections_update") > collectionsUpdates &&
                   Requests("player_materials_update") > materialsUpdates &&
                   store->updatePendingCraftedPiecesList.empty();
        },
        2.0));
    Wait(1.5);
    EXPECT_EQ(row->GetNextPieceIndex(), 2);
    EXPECT_EQ(store->dailyMissionsData.dailyCraftedPieces, 1);
}

}  // namespace
