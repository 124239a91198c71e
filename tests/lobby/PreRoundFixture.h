// The lobby screen with its pre-round screen over the real managers (player data store, wallet,
// configuration from the sample settings files, tutorials, power-ups, jackpot, chest limit, videos),
// recorded analytics events, and taps through the screen's widgets.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/GameRoundServices.h"
#include "build_paths.h"
#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "core/SettingsRecords.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CollectionsRoomScreenBuilder.h"
#include "lobby/GameTutorialsManager.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/PreBingoScreenManager.h"
#include "round/RoundServices.h"
#include "round/RoundState.h"
#include "round/TransitionScreenLayout.h"
#include "store/RewardedAdsManager.h"
#include "store/RewardedVideosManager.h"
#include "tests/round/FakeRoundServices.h"

// Returns the file's text unchanged. A file that can't be opened gives an empty string rather than
// an error, so the caller has to check what it loads from it.
inline std::string SampleSettings(const std::string& id) {
    std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/settings/" + id + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A test calls OpenLobby, then OpenPreRound, and taps from there; lobby and pre are null until
// OpenLobby has run. The managers are components of engine objects, so the pointers here don't own
// them.
class PreRoundFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kLobby = "Game Assets/Scenes/CollectionsRoomScreen";

    void SetUp() override {
        engine::Log::ClearRecent();
        // The services are registered before a manager is created, so that the managers can find
        // them from their first frame on.
        engine::Services::Set<engine::StoredSettings>(&stored);
        engine::Services::Set<RoundServices>(&roundServices);
        RoundState::ResetForNewRun();
        // Inside this class Services means the fake round services; the engine's registry needs
        // its full name.
        roundServices = Services();
        for (const char* id : {"gameplay", "tickets_cards_bet", "chance_bet", "chests"})
            EXPECT_TRUE(records.LoadDownloaded(id, SampleSettings(id))) << id;
        config = Make<GameConfig>("GameConfig");
        // Needs the records loaded just above, as it dereferences their gameplay data.
        config->SetGameConfig(*records.gameplayData);
        store = Make<MasterDataSaver>("MasterDataSaver");
        engine.Step(kFrame);
        store->MarkPlayerDataApplied();
        // Level 20 lies above the last unlock level of 16, so the six bet tiers are open unless a
        // test lowers it.
        store->level = 20;
        store->roundsPlayed = 10;
        roundServices.settingsRecords = [this] { return &records; };
        roundServices.dataLoadCompleted = [] { return true; };
        // The name and its parameters are pushed together, so the same index in both lists belongs
        // to one event; Params relies on it.
        roundServices.logEvent = [this](const std::string& name, const std::vector<RoundEventParameter>& p) {
            events.push_back(name);
            parameters.push_back(p);
        };
        // Marked as done before the tutorials manager exists, so that these tutorials stay out of
        // the way of the taps. A test about one of them deletes its key again.
        for (const char* key : {GameTutorialsManager::KEY_USE_POWERUPS_TUTORIAL_COMPLETED,
                                GameTutorialsManager::KEY_POWERUP_UNLOCK_TUTORIAL_COMPLETED,
                                GameTutorialsManager::KEY_BET_INCREASE_TUTORIAL_COMPLETED,
                                GameTutorialsManager::KEY_BET_AND_4_CARDS_TUTORIAL_COMPLETED})
            stored.SetInt(key, 1);
        wallet = Make<CurrenciesManager>("CurrenciesManager");
        params = Make<GameplayParamsManager>("GameplayParamsManager");
        tutorials = Make<GameTutorialsManager>("GameTutorialsManager");
        jackpot = Make<JackpotDataManager>("JackpotDataManager");
        powerUps = Make<PowerUpsDataManager>("PowerUpsDataManager");
        chests = Make<ChestsCollectedManager>("ChestsCollectedManager");
        chests->maxChestsPerDay = 10;
        adsManager = Make<RewardedAdsManager>("RewardedAdsManager");
        videos = Make<RewardedVideosManager>("RewardedVideosManager");
        // The lobby's map shows the sample collections; its play buttons open the pre-round screen.
        Make<CollectionsDataManager>("CollectionsDataManager");
        Make<CollectionsProgressManager>("CollectionsProgressManager");
        Make<CraftingMaterialsManager>("CraftingMaterialsManager");
        // Lets the managers start before a screen that uses them is built.
        engine.Step(kFrame);
        engine.Step(kFrame);
        engine.screens().Register(kLobby, &BuildCollectionsRoomScreen);
        engine.screens().Register(TransitionScreenLayout::SCREEN_NAME, &TransitionScreenLayout::Build);
        // An empty screen is enough for a round to have somewhere to go.
        engine.screens().Register("bingoScreenScene", [](engine::Screen&) {});
    }
    void TearDown() override {
        // Drops the functions that captured this fixture, and then the registry's pointers to its
        // members, before those members are destroyed.
        roundServices = Services();
        RoundState::ResetForNewRun();
        engine::Services::Clear();
    }

    template <class T>
    T* Make(const char* name) {
        // The object created in the engine keeps the component; don't delete the pointer.
        return engine.CreateObject(name)->AddComponent<T>();
    }

    void Run(float seconds) {
        // Steps whole frames until the time is reached, so 0.5 s is about 30 frames and 0 is none.
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    void OpenLobby() {
        engine.screens().LoadScreen(kLobby);
        Run(0.1f);
        lobby = engine.FindObjectOfType<CollectionsRoomManager>(true);
        pre = lobby ? lobby->preBingoScreenManager : nullptr;
        ASSERT_NE(pre, nullptr);
    }
    // The lobby's play button, then the opening left to settle.
    void OpenPreRound(float settle = 1.0f) {
        Tap(engine.FindAny("PlayButton"));
        Run(settle);
    }
    void Tap(engine::ScreenObject* o) {
        // A failed ASSERT leaves only this helper, and the test goes on. The extra frame lets the
        // screen handle the tap before the caller looks.
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(engine.PostTap(o)) << o->name;
        engine.Step(kFrame);
    }
    engine::ScreenObject* Widget(const std::string& name) const { return pre ? pre->object().FindDeep(name) : nullptr; }
    void TapCards(int cards, float settle = 1.0f) {
        Tap(Widget("Card" + std::to_string(cards))->Find("button"));
        Run(settle);
    }
    std::string TextOf(const std::string& name) const {
        engine::ScreenObject* o = Widget(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing widget and one without a text component give the same marker, which can't be
        // mistaken for an empty text.
        return t ? t->text : "<none>";
    }
    bool Sent(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    const std::vector<RoundEventParameter>* Params(const std::string& event) const {
        // Gives the first event of that name, or null. The pointer leads into parameters, so it
        // may dangle once another event is recorded.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == event) return &parameters[i];
        return nullptr;
    }
    static std::int64_t IntParam(const std::vector<RoundEventParameter>& p, const std::string& name) {
        // The -1 stands for a missing parameter and also for one that isn't a 64-bit integer, so a
        // cost of 0 remains distinct.
        for (const auto& e : p)
            if (e.name == name)
                if (auto* v = std::get_if<std::int64_t>(&e.value)) return *v;
        return -1;
    }

    engine::Engine engine;
    engine::MemoryStoredSettings stored;
    // The real managers answer what a test leaves unset, as in a run.
    using Services = FakeRoundServicesOver<GameRoundServices>;
    Services roundServices;
    SettingsRecords records;
    GameConfig* config = nullptr;
    MasterDataSaver* store = nullptr;
    CurrenciesManager* wallet = nullptr;
    GameplayParamsManager* params = nullptr;
    GameTutorialsManager* tutorials = nullptr;
    JackpotDataManager* jackpot = nullptr;
    PowerUpsDataManager* powerUps = nullptr;
    ChestsCollectedManager* chests = nullptr;
    RewardedVideosManager* videos = nullptr;
    RewardedAdsManager* adsManager = nullptr;
    CollectionsRoomManager* lobby = nullptr;
    PreBingoScreenManager* pre = nullptr;
    std::vector<std::string> events;
    std::vector<std::vector<RoundEventParameter>> parameters;
};
