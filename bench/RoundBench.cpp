// Whole headless rounds: 4 cards with power-ups, every called number tapped through the touch path, game
// time stepped as fast as the CPU allows (frames of 1/60 s back to back); and the cost of one frame
// step while a round is being played.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/common/GameRoundServices.h"
#include "app/common/RoundPlayer.h"
#include "build_paths.h"
#include "core/GameConfig.h"
#include "core/PlayerDataFields.h"
#include "core/SettingsRecords.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/BingoScreenBuilder.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundServices.h"
#include "round/RoundState.h"
#include "round/SummaryManager.h"
#include "tests/round/FakeRoundServices.h"
#include "tests/round/RoundFakes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of the game's round on the headless platform, with the round's neighbours standing still.
struct RoundRig {
    RoundRig() {
        engine::Random::InitState(11);
        device.UseManualClock(*engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0));
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::StoredSettings>(&stored);
        engine::Services::Set<RoundServices>(&roundServices);
        RoundState::ResetForNewRun();
        roundServices.playerRecord = [this] { return &player; };
        roundServices.saveDataToStoredSettings = [] {};
        roundServices.settingsRecords = [this] { return &records; };
        roundServices.dataLoadCompleted = [] { return true; };
        roundServices.logEvent = [](const std::string&, const std::vector<RoundEventParameter>&) {};
        records.roundXpData = RoundXpData{100, 2, 0};

        std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/settings/gameplay.json");
        std::stringstream text;
        text << in.rdbuf();
        engine::json::FromText(text.str(), gameplay);
        callListLength.Install(gameplay.total_ball_calls);

        engine.CreateObject("GameConfig")->AddComponent<GameConfig>()->SetGameConfig(gameplay);
        auto* params = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        // The catalogue and the equipped stack from the sample gameplay record.
        engine.CreateObject("PowerUpsDataManager")->AddComponent<PowerUpsDataManager>();
        params->CurrentDaubSpeed(DaubSpeed::Regular);
        BingoScreenBuilder::Register(engine.screens());
        engine.screens().Register(GameController::kLobbyScreen, [](engine::Screen& s) { s.CreateRoot("lobby"); });
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        roundPlayer.emplace(engine, [this](float dt) { Step(dt); });
    }
    ~RoundRig() {
        RoundState::ResetForNewRun();
        engine::Services::Clear();
    }
    void Step(float dt) {
        device.Advance(dt);
        engine.Step(dt);
    }

    engine::Engine engine;
    engine::HeadlessDevice device;
    engine::MemoryStoredSettings stored;
    FakeRoundServicesOver<GameRoundServices> roundServices;
    FakeCallListLength callListLength;
    PlayerDataFields player;
    SettingsRecords records;
    GameplayData gameplay;
    std::optional<RoundPlayer> roundPlayer;
    const RoundChoices choices{4, 3, DaubSpeed::Regular, true};
};

void BM_HeadlessRound4CardsWithPowerUps(benchmark::State& state) {
    RoundRig rig;
    double gameSeconds = 0;
    int daubs = 0;
    const auto searchesBefore = rig.engine.treeSearches();
    const auto framesBefore = rig.engine.frameCount();
    for (auto _ : state) {
        RoundOutcome outcome = rig.roundPlayer->PlayRound(rig.choices, kFrame, 900);
        if (!outcome.reachedLobby) state.SkipWithError("the round did not return to the lobby");
        gameSeconds += outcome.gameSeconds;
        daubs += outcome.taps;
    }
    // A frame that searched the object tree would give a search a frame or more; the odd search as a
    // screen starts stays far below this.
    const double frames = static_cast<double>(rig.engine.frameCount() - framesBefore);
    const double searches = static_cast<double>(rig.engine.treeSearches() - searchesBefore);
    state.counters["tree_searches_per_frame"] = frames > 0 ? searches / frames : 0;
    if (frames > 0 && searches / frames > 0.01) state.SkipWithError("the round's frames search the object tree");
    state.SetItemsProcessed(state.iterations());  // items/s: rounds per second of CPU
    state.counters["game_s_per_round"] = gameSeconds / static_cast<double>(state.iterations());
    state.SetLabel("last round's power-ups: " + SummaryManager::powerUpsUsedString);
    state.counters["taps_per_round"] = static_cast<double>(daubs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessRound4CardsWithPowerUps)->Unit(benchmark::kMillisecond);

void BM_FrameStepDuringRound(benchmark::State& state) {
    RoundRig rig;
    auto startRound = [&] {
        rig.roundPlayer->StartRound(rig.choices);
        // Into the round: set-up done and the first balls on the strip.
        for (int i = 0; i < 60 * 12; ++i) rig.Step(kFrame);
    };
    startRound();
    for (auto _ : state) {
        rig.roundPlayer->TapCalledNumbers();
        rig.Step(kFrame);
        GameController* controller = GameController::instance.get();
        if (!controller || controller->roundOverStarted) {
            state.PauseTiming();
            for (int i = 0; i < 60 * 15 && GameController::instance.get(); ++i) rig.Step(kFrame);
            startRound();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepDuringRound)->Unit(benchmark::kMicrosecond);

}  // namespace
