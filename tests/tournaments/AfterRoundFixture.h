// A small world for the after-round tournament screen: a stepped clock, recorded sounds and vibrations,
// the player's record (name, avatar, switches) and the gameplay values the screen reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessLocale.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/LeaderboardPlayerData.h"

// Builds the surroundings of the after-round screen for each test and helps measure what the
// screen does in them. SetUp registers headless services, creates the components, gives the
// configuration its values, runs one frame and then writes the player's record; TearDown clears
// the services, which hold addresses of the fixture's members. A test makes leaderboard rows with
// the static helpers, moves the clock with Step, Run or TimeUntil, and checks the calls that the
// audio and the vibrator recorded. Avatar sprites are named from their index, so index 2 gives
// avatar_2.
class NumberedAvatars : public AvatarCatalogue {
  public:
    std::string ProfileSprite(int avatarIndex) const override { return "avatar_" + std::to_string(avatarIndex); }
};

class AfterRoundWorld : public ::testing::Test {
  protected:
    // The two lengths differ so that a recorded vibration shows which of the two haptic settings
    // caused it.
    static constexpr int kFinishMs = 60;
    static constexpr int kMovingMs = 10;

    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::HeadlessAudio audio;
    // Without amplitude control every vibration is a plain one of the configured length.
    engine::HeadlessVibrator vibrator{engine::HeadlessVibratorSettings{"android", 30, true, true, false, 0}};
    engine::HeadlessLocale locale;
    NumberedAvatars avatars;
    MasterDataSaver* store = nullptr;
    GameConfig* config = nullptr;
    engine::ScreenObject* canvas = nullptr;

    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::Audio>(&audio);
        engine::Services::Set<engine::Vibrator>(&vibrator);
        engine::Services::Set<engine::Locale>(&locale);
        engine::Services::Set<AvatarCatalogue>(&avatars);
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        GameplayData gameplay;
        gameplay.skip_button_speedx = 2;
        gameplay.post_bingo_ranking_animation_max_time = 3;
        gameplay.haptic_feedback.rank_moving.android_legacy_ms = kMovingMs;
        gameplay.haptic_feedback.rank_move_finish.android_legacy_ms = kFinishMs;
        config->SetGameConfig(gameplay);
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        engine.CreateObject("GameSettingsManager")->AddComponent<GameSettingsManager>();
        engine.CreateObject("HapticFeedbackManager")->AddComponent<HapticFeedbackManager>();
        canvas = engine.CreateObject("canvas");
        canvas->rect.Stretch();
        Step(0.016f);
        store->MarkPlayerDataApplied();
        store->playerID = "P1";
        store->playerUsername = "Ann#1234";
        store->avatarIndex = 2;
        store->settingsData.sound = true;
        store->settingsData.vibaration = true;
    }
    void TearDown() override {
        engine.sequencer().timeScale = 1;
        engine::Services::Clear();
    }

    void Step(float dt = 0.01f) { engine.Step(dt); }
    void Run(float seconds, float dt = 0.01f) {
        // The slack absorbs float rounding in the summed steps: Run(0.03) makes three steps of
        // 0.01, even if the sum ends slightly below 0.03.
        for (float t = 0; t < seconds - 1e-4f; t += dt) Step(dt);
    }
    // Steps until `done` holds; the game time it took, or -1 after `limit` seconds.
    template <class Done>
    double TimeUntil(Done done, float limit = 30, float dt = 0.005f) {
        // Unscaled time, so a screen that changes the time scale does not alter the measure. The
        // result is 0 when `done` already holds, since it is asked before the first step.
        const double start = engine.unscaledTime();
        while (!done()) {
            if (engine.unscaledTime() - start > limit) return -1;
            Step(dt);
        }
        return engine.unscaledTime() - start;
    }

    // Rows of other players with scores falling by 10 from `top`, places from 1.
    static std::vector<LeaderboardRow> Others(int count, int top = 1000) {
        // Others(3) gives scores 1000, 990 and 980 at places 1, 2 and 3.
        std::vector<LeaderboardRow> rows;
        for (int i = 0; i < count; ++i) {
            auto r = std::make_shared<LeaderboardPlayerData>();
            r->playerID = "R" + std::to_string(i + 1);
            r->playerName = "Player" + std::to_string(i + 1) + "#00" + std::to_string(i + 1);
            r->score = top - 10 * i;
            r->ranking = i + 1;
            r->joinedToRanking = true;
            r->playerRange = 3;
            r->reward_tickets = 5;
            r->reward_coins = 50;
            rows.push_back(r);
        }
        return rows;
    }
    static LeaderboardRow Own(int score, int ranking, int tickets = 0, int coins = 0) {
        // `playerID` is not set here; `currentPlayer` marks the row as the player's, and its name
        // equals the one SetUp gives the store.
        auto r = std::make_shared<LeaderboardPlayerData>();
        r->currentPlayer = true;
        r->joinedToRanking = true;
        r->playerName = "Ann#1234";
        r->score = score;
        r->ranking = ranking;
        r->reward_tickets = tickets;
        r->reward_coins = coins;
        return r;
    }
    // The other rows with the player's previous row at its place, renumbered.
    static std::vector<LeaderboardRow> WithOwnAt(std::vector<LeaderboardRow> rows, const LeaderboardRow& own) {
        // Places count from 1, so `ranking` must lie between 1 and the row count plus 1. An own
        // row at place 2 among three others goes in at index 1, and the former second and third
        // become 3 and 4. The vector is a copy but the rows are pointers, so the caller's rows are
        // renumbered too.
        rows.insert(rows.begin() + (own->ranking - 1), own);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->ranking = static_cast<int>(i) + 1;
        return rows;
    }

    // Searches for a space and the digits as text, so a length beginning with the same digits
    // counts too: 10 also finds 100.
    int Vibrations(int ms) const {
        int n = 0;
        for (const std::string& c : vibrator.calls)
            if (c.find(" " + std::to_string(ms)) != std::string::npos) ++n;
        return n;
    }
    // The clip is matched from its beginning only, so a longer name starting with it counts as
    // played.
    bool Played(const std::string& clip) const {
        for (const std::string& c : audio.calls)
            if (c.rfind("play ", 0) == 0 && c.find(" " + clip) != std::string::npos) return true;
        return false;
    }
};
