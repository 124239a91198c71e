// The round's tournament points as the game works them out from the settings it has.
#include <gtest/gtest.h>

#include "app/common/GameRoundServices.h"
#include "core/RegularPointsData.h"
#include "core/ServerDataDownloader.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"

namespace {

// Scores the same round twice, without regular points and then with an entry for its bet, to show
// that the jackpot score does not depend on that file.
TEST(TournamentRoundScore, WithoutTheRegularPointsFileARoundStillEarnsItsJackpotScore) {
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    engine::Services::Set<engine::StoredSettings>(&settings);
    auto* downloader = engine.CreateObject("ServerDataDownloader")->AddComponent<ServerDataDownloader>();
    GameRoundServices services;
    const TournamentRoundTotals round{3, 4, 60, 2, 75};
    EXPECT_EQ(services.CalculateTournamentRoundScore(round), 75);
    RegularPointsData points;
    BetPoints bet3;
    bet3.bet_event = 3;
    bet3.base = 10;
    bet3.daubbing = 2;
    bet3.bingo = 50;
    points.regular_points = {bet3};
    downloader->regularPoints = points;
    // The entry for bet 3 applies: base 10 x 4, daubing 2 x 60, bingo 50 x 2, plus the jackpot's
    // 75, gives 335.
    EXPECT_EQ(services.CalculateTournamentRoundScore(round), 40 + 120 + 100 + 75);
    engine::Services::Clear();
}

}  // namespace
