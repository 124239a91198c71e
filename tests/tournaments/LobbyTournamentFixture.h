// A small world for the lobby's tournament screens: a stepped clock on a manual device clock, the player's
// record, the avatar catalogue and a tournament manager whose state a test sets directly (it never starts
// its backend chain).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessLocale.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tests/tournaments/AfterRoundFixture.h"
#include "tournaments/DailyTournamentsManager.h"

// Base fixture for the tournament screens. The raw pointers refer to components and objects
// created on the engine and are not owned here. Members are destroyed in reverse order, so the
// engine goes last, after the services it used; TearDown has emptied the registry by then.
class LobbyTournamentWorld : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::HeadlessDevice device;
    engine::HeadlessLocale locale;
    NumberedAvatars avatars;
    GlobalVars* globals = nullptr;
    MasterDataSaver* store = nullptr;
    DailyTournamentsManager* tournaments = nullptr;
    engine::ScreenObject* canvas = nullptr;

    void SetUp() override {
        // Services are registered before any component is created, so a component can look them up
        // from the start.
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Locale>(&locale);
        engine::Services::Set<AvatarCatalogue>(&avatars);
        device.UseManualClock(*engine::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        globals = engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        tournaments = engine.CreateObject("DailyTournamentsManager")->AddComponent<DailyTournamentsManager>();
        tournaments->SetEnabled(false);  // its state is the test's
        canvas = engine.CreateObject("canvas");
        canvas->rect.Stretch();
        // The first frame runs before the player's record is written, so nothing the components do
        // on starting can overwrite the values below.
        Step(0.016f);
        store->MarkPlayerDataApplied();
        store->playerID = "P1";
        store->playerUsername = "Ann#1234";
        store->avatarIndex = 2;
    }
    // The registry holds pointers to members of this fixture, so it is emptied before they are
    // destroyed.
    void TearDown() override { engine::Services::Clear(); }

    // The clock moves before the engine, so code running in the frame already sees the new time.
    void Step(float dt = 0.05f) {
        device.Advance(dt);
        engine.Step(dt);
    }
    // Steps until `seconds` have passed. The small margin absorbs the rounding of the summed
    // floats: 1.1 at 0.05 makes 22 steps, not a 23rd. `dt` must be above zero or the loop does not
    // end.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Step(dt);
    }

    // Ten tiers named "Tier 1" (the highest) to "Tier 10".
    static std::vector<TierData> TenTiers() {
        std::vector<TierData> tiers;
        for (int id = 1; id <= 10; ++id) {
            TierData t;
            t.tier_id = id;
            t.name = "Tier " + std::to_string(id);
            // Rewards fall as the id rises: tier 1 gives 10 tickets and 1000 coins, tier 10 gives
            // 1 and 100.
            t.reward_tickets = 11 - id;
            t.reward_coins = (11 - id) * 100;
            tiers.push_back(t);
        }
        return tiers;
    }

    // A running tournament in `tier` with `status`, closing in `secondsLeft`, its board holding `rows`.
    std::shared_ptr<CurrentTierLeaderboardData> SetTournament(int status, int tier, double secondsLeft,
                                                              std::vector<LeaderboardRow> rows = {}) {
        tournaments->tournamentsAvailable = true;
        tournaments->tournamentActive = true;
        tournaments->tournamentLeaderboardData.info.tournament_status = status;
        tournaments->tournamentLeaderboardData.info.tier_id = tier;
        tournaments->tournamentTiersData.info.list = TenTiers();
        tournaments->tournamentCloseTime = device.UtcNow().AddSeconds(secondsLeft);
        auto board = std::make_shared<CurrentTierLeaderboardData>();
        board->tier_id = tier;
        // The size is read before the rows are moved out on the next line.
        board->tier_size = static_cast<int>(rows.size());
        board->leaderboardPlayers = std::move(rows);
        // The manager and the caller share this board and its rows, so a test can change a row
        // later and the manager sees it.
        tournaments->currentTierLeaderboardData = board;
        tournaments->currentPlayerLeaderboardData = board->CurrentPlayerRow();
        // Falls back on the rows' own flags when the board names no current player. With no
        // flagged row the pointer stays null.
        if (!tournaments->currentPlayerLeaderboardData)
            for (const LeaderboardRow& r : board->leaderboardPlayers)
                if (r->currentPlayer) tournaments->currentPlayerLeaderboardData = r;
        return board;
    }

    // `count` rows with the player's own row at `ownPlace` (from 1; 0 for none).
    static std::vector<LeaderboardRow> Board(int count, int ownPlace) {
        std::vector<LeaderboardRow> rows;
        for (int i = 0; i < count; ++i) {
            auto r = std::make_shared<LeaderboardPlayerData>();
            r->playerID = "R" + std::to_string(i + 1);
            r->playerName = "Player" + std::to_string(i + 1) + "#00" + std::to_string(i + 1);
            // Scores fall by 10 a place and end at 10: with 20 rows, place 1 has 200 and place 12
            // has 90.
            r->score = 10 * (count - i);
            r->ranking = i + 1;
            r->joinedToRanking = true;
            r->playerRange = 3;
            r->reward_tickets = 5;
            r->reward_coins = 50;
            rows.push_back(r);
        }
        if (ownPlace > 0) {
            // `ownPlace` must not exceed `count`. The row keeps its generated name, so a screen
            // that shows "Ann" has taken it from the store.
            LeaderboardRow& own = rows[static_cast<std::size_t>(ownPlace - 1)];
            own->currentPlayer = true;
            own->playerID = "P1";
        }
        return rows;
    }
};
