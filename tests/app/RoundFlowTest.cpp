// Whole rounds on the bingo screen, driven headless with a seeded random source, a stepped game clock
// and a manual device clock that moves with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/common/GameRoundServices.h"
#include "app/common/RoundPlayer.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/BingoBallScript.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenBuilder.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/QuitPopupScript.h"
#include "round/RoundFakes.h"
#include "round/RoundFixture.h"
#include "round/SummaryManager.h"

namespace {

// Plays whole bingo rounds against recording fakes and checks when balls come, what is credited
// and how a round ends. A test adjusts `gameplay`, calls Configure, starts the round through
// StartRound or its own RoundPlayer, then steps until a condition holds. Step moves the device
// clock and the game clock together; advancing the device alone between a pause and a resume plays
// the part of time spent away. Results are read from the controller, the static round state and
// the recorded events, calls and saves. The step of a quarter second is exact in binary, so call
// times can be compared for equality.
constexpr float kDt = 0.25f;

class RoundFlowTest : public RoundFixtureOver<GameRoundServices> {
  protected:
    FakeCallListLength callListLength;
    void SetUp() override {
        RoundFixtureOver::SetUp();
        // With the manual clock, device time moves when a test moves it, so the length of a stay
        // away is exactly what the test chose and not how long the test took to run.
        device.UseManualClock(*engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0));
        engine::Services::Set<engine::Device>(&device);
        gameplay.round_over_delay_time = 5;
        gameplay.round_over_countdown_animation_seconds = 3;
        gameplay.offline_or_bg_resume_round_time_limit = 30;
        gameplay.custom_ball_call_speed.regular.without_powerups = {4, 4, 4, 4};
        // These are the numbers behind the XP check further down: 100 for a bingo and 2 for a
        // daub, so one bingo with ten daubs gives 120.
        records.roundXpData = RoundXpData{100, 2, 0};
        // The feature callbacks write into one shared list, so a test can compare the order in
        // which they were called and not just that they were called.
        roundServices.updatePostBingoProgress = [this] { calls.push_back("missions.progress"); };
        roundServices.submitCollectedTournamentPoints = [this](int n) {
            calls.push_back("tournament " + std::to_string(n));
        };
        roundServices.setLastRoundBingosCount = [this](int n) { calls.push_back("rateUs " + std::to_string(n)); };
        BingoScreenBuilder::Register(engine.screens());
        engine.screens().Register(GameController::kLobbyScreen, [](engine::Screen& s) { s.CreateRoot("lobby"); });
        // Loads are counted, not merely noticed, so a test can tell a lobby that was loaded twice
        // from one loaded once.
        lobbyListener = engine.screens().AddLoadedListener([this](const std::string& name) {
            if (name == GameController::kLobbyScreen) ++lobbyLoads;
        });
    }

    // The settings of the round; the call list has `balls` numbers.
    void Configure(int balls, float interval = 4) {
        // All four slots get the same interval, so a test's timing doesn't depend on which of them
        // the round picks. Other changes to `gameplay` must be made before Configure, because it
        // is handed to GameConfig here.
        gameplay.custom_ball_call_speed.regular.without_powerups = {interval, interval, interval, interval};
        auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        config->SetGameConfig(gameplay);
        callListLength.Install(balls);
        Params(1, 1)->CurrentDaubSpeed(DaubSpeed::Regular);  // as stored: starting a round saves nothing
        // Counting starts here, after the stored parameters are written. The event lists are not
        // cleared, so a test that plays a second round and counts events again has to clear them
        // itself.
        saves = 0;
        calls.clear();
    }

    // The device goes first, so code that reads the device clock during the frame already sees the
    // time this frame ends at. Stepping the engine by 0 handles posted events without moving
    // either clock.
    void Step(float dt = kDt) {
        device.Advance(dt);
        engine.Step(dt);
    }
    // Starts a round (1 card unless told) and steps until the ball caller has taken its first frame:
    // returns the game time from which the caller counts.
    double StartRound(RoundChoices choices = {}) {
        // The player gets this fixture's Step, so any stepping it does keeps the two clocks
        // together. The checks here are EXPECT because ASSERT needs a void function; that is why
        // the caller is fetched behind a null test.
        player_.emplace(engine, [this](float dt) { Step(dt); });
        EXPECT_TRUE(player_->StartRound(choices));
        engine.Step(0);  // the screen loads in this frame; the caller's first frame is the next one
        controller = GameController::instance.get();
        EXPECT_NE(controller, nullptr);
        caller = controller ? controller->ballMovementManager : nullptr;
        return engine.time();
    }
    // Steps until the predicate holds or `limit` seconds have passed; the game time when it held.
    template <class Pred>
    double StepUntil(Pred pred, double limit = 400, bool tap = false) {
        // The condition is tested before the first step, so nothing moves if it already holds.
        // Running into the limit is not reported: the time is returned either way, and a test that
        // depends on the condition checks it again afterwards.
        const double start = engine.time();
        while (!pred() && engine.time() - start < limit) {
            if (tap && player_) player_->TapCalledNumbers();
            Step();
        }
        return engine.time();
    }
    bool OnLobby() { return engine.screens().ActiveScreenName() == GameController::kLobbyScreen; }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    std::string QuitOrResume() const {
        // The two lists run in parallel, so an event's index also finds its parameters. The first
        // match wins, which is why a test with two rounds clears both lists in between; an empty
        // string means the event was not sent.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == "quit_round_early") return std::get<std::string>(eventParameters[i][1].value);
        return {};
    }

    engine::HeadlessDevice device;
    GameplayData gameplay;
    std::optional<RoundPlayer> player_;
    // Both pointers are borrowed from the bingo screen and set again by each StartRound. Don't
    // read them once the lobby is up: GameController::instance is null by then.
    GameController* controller = nullptr;
    BallMovementManager* caller = nullptr;
    int lobbyLoads = 0;
    int lobbyListener = 0;
};

// With 30 balls 4 s apart the calls come at 1, 5, 9 and so on up to 117 s, the round-over starts
// at 121 s, and the result is submitted about 5 s later, the delay set in SetUp.
TEST_F(RoundFlowTest, RoundLastsFirstBallPlusOneIntervalPerBallAndEndsOneIntervalAfterTheLast) {
    Configure(30, 4);
    const double t0 = StartRound();
    std::vector<double> callTimes;
    double roundOverAt = 0, submittedAt = 0;
    int lastIndex = 0;
    while (!OnLobby() && engine.time() - t0 < 200) {
        Step();
        // A step is far shorter than the interval, so at most one ball falls into a step and every
        // call gets its own entry.
        if (BallMovementManager::ballCalledIndex != lastIndex) {
            lastIndex = BallMovementManager::ballCalledIndex;
            callTimes.push_back(engine.time() - t0);
        }
        // The instance is fetched anew on each pass because the loop runs on until the lobby has
        // replaced the screen, and the controller goes away with it.
        if (GameController* c = GameController::instance.get()) {
            if (c->roundOverStarted && roundOverAt == 0) {
                roundOverAt = engine.time() - t0;
                EXPECT_EQ(c->bingoLeftText->text, "0");  // the room has no bingos left at the round-over
            }
            if (c->isShowedRoundOver && submittedAt == 0) submittedAt = engine.time() - t0;
        }
    }
    ASSERT_EQ(callTimes.size(), 30u);
    EXPECT_DOUBLE_EQ(callTimes[0], 1.0);
    EXPECT_DOUBLE_EQ(callTimes[1], 5.0);
    EXPECT_DOUBLE_EQ(callTimes[29], 1.0 + 29 * 4);
    EXPECT_DOUBLE_EQ(roundOverAt, 1.0 + 30 * 4);
    EXPECT_NEAR(submittedAt, roundOverAt + 5, kDt + 1e-9);
    EXPECT_TRUE(OnLobby());
    EXPECT_EQ(Count("finish_round"), 1);
    // Nothing tapped: every called number of the card is a missed daub.
    EXPECT_EQ(Count("daubs_missed"), 1);
}

TEST_F(RoundFlowTest, StripKeepsTheNewestBallsAndLettersFollowTheNumber) {
    Configure(12, 2);
    StartRound();
    StepUntil([&] { return BallMovementManager::ballCalledIndex == 7; });
    // Three quarters of a second is less than the 2 s interval, so the animations finish without
    // an eighth ball joining in.
    Step(0.75f);  // the entering and leaving animations end
    // Seven balls were called and the first has left, so balls 2 to 7 remain: five on the strip
    // and the newest at the spawn point. Index 0 is the oldest and takes position 4; index 4 takes
    // position 0.
    ASSERT_EQ(caller->movingBallsList.size(), 6u);
    // The oldest sits at the far end, the one called before the newest next to the spawn point.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(caller->movingBallsList[i]->object().rect.anchoredPosition.x,
                        caller->ballsPositionsList[4 - i]);
    EXPECT_FLOAT_EQ(caller->movingBallsList[5]->object().rect.anchoredPosition.x, caller->spownPosition.x);
    EXPECT_EQ(caller->movingBallsList[0]->CURRENT_STATE, BingoBallScript::STATE_IN_PANEL);

    // The numbers tested are the edges of the ranges of fifteen, where an off-by-one would show:
    // 15 is still B and 16 is already I.
    const std::map<int, std::string> letters{{1, "B"},  {15, "B"}, {16, "I"}, {40, "N"}, {45, "N"},
                                             {46, "G"}, {60, "G"}, {61, "O"}, {75, "O"}};
    for (auto [n, l] : letters) EXPECT_EQ(BallMovementManager::LetterFor(n), l) << n;
}

TEST_F(RoundFlowTest, PlayerTappingEveryCalledNumberIsCreditedInTheFixedOrder) {
    Configure(40, 1);
    RoundPlayer roundPlayer(engine, [this](float dt) { Step(dt); });
    RoundOutcome outcome = roundPlayer.PlayRound({2, 1, DaubSpeed::Regular, false}, kDt, 200);
    ASSERT_TRUE(outcome.reachedLobby);
    EXPECT_TRUE(outcome.credited);
    EXPECT_GT(SummaryManager::nDaubsTotal, 0);
    // One tap makes one daub here, as no power-ups are in play, so the player's taps, the
    // summary's total and the credited daubs must all be the same number.
    EXPECT_EQ(outcome.taps, SummaryManager::nDaubsTotal);
    EXPECT_EQ(player.daubs, SummaryManager::nDaubsTotal);
    EXPECT_EQ(player.nXps, SummaryManager::nXps);
    EXPECT_EQ(player.nXps, 100 * SummaryManager::nBingos + 2 * SummaryManager::nDaubsTotal);
    EXPECT_EQ(player.cardBingoed, SummaryManager::nBingos);
    EXPECT_EQ(Count("daubs_missed"), 0);
    // Credited before the features hear of it; the save that starts the sync comes last.
    const auto progress = std::find(calls.begin(), calls.end(), "missions.progress");
    ASSERT_NE(progress, calls.end());
    EXPECT_EQ(std::vector<std::string>(progress, progress + 4),
              (std::vector<std::string>{"missions.progress", "tournament 0",
                                        "rateUs " + std::to_string(SummaryManager::nBingos), "save"}));
    EXPECT_EQ(saves, 1);
    EXPECT_NE(RoundPlayer::TotalsJson().find("\"nDaubsTotal\":" + std::to_string(SummaryManager::nDaubsTotal)),
              std::string::npos);
}

TEST_F(RoundFlowTest, CreditedRoundReachesThePlayerStoreItsSaveAndItsSync) {
    roundServices.playerRecord = nullptr;
    roundServices.saveDataToStoredSettings = nullptr;
    auto* store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
    engine.Step(kDt);
    store->MarkPlayerDataApplied();
    // The values are read after the store has started and its data is marked as applied, so the
    // differences checked below come from the round and not from start-up.
    const int xpBefore = store->nXps, syncsBefore = store->syncRequestCount, roundsBefore = store->roundsPlayed;
    Configure(30, 1);
    RoundPlayer roundPlayer(engine, [this](float dt) { Step(dt); });
    ASSERT_TRUE(roundPlayer.PlayRound({1, 1, DaubSpeed::Regular, false}, kDt, 200).reachedLobby);
    EXPECT_GT(SummaryManager::nXps, 0);
    EXPECT_EQ(store->nXps, xpBefore + SummaryManager::nXps);
    EXPECT_EQ(store->roundsPlayed, roundsBefore + 1);
    EXPECT_GT(store->syncRequestCount, syncsBefore);
}

TEST_F(RoundFlowTest, FourCardsOnAPhoneAreAllDaubedThroughTheSwap) {
    Configure(50, 1);
    RoundPlayer roundPlayer(engine, [this](float dt) { Step(dt); });
    RoundOutcome outcome = roundPlayer.PlayRound({4, 1, DaubSpeed::Regular, false}, kDt, 200);
    ASSERT_TRUE(outcome.reachedLobby);
    // On a phone the third card starts out hidden, so daubs on card 3 or 4 together with no missed
    // daubs show that the player swapped cards and got back in time for every number.
    EXPECT_GT(SummaryManager::nDaubsCard3 + SummaryManager::nDaubsCard4, 0);
    EXPECT_EQ(Count("daubs_missed"), 0);
}

TEST_F(RoundFlowTest, TabletShapeShowsEveryCardAndTheNumbersPanel) {
    // The shape is set before the round starts, since the layout is checked as soon as the
    // screen's set-up is complete.
    device.SetScreen(1536, 2048, 264);  // 4:3, whichever way up
    Configure(40, 1);
    RoundPlayer roundPlayer(engine, [this](float dt) { Step(dt); });
    ASSERT_TRUE(roundPlayer.StartRound({4, 1, DaubSpeed::Regular, false}));
    engine.Step(0);
    // This round is started by a local RoundPlayer and not by the fixture's StartRound, so the
    // `controller` field is not set yet and the instance is read directly.
    GameController* c = GameController::instance.get();
    StepUntil([&] { return c->setUpCompleted; });
    EXPECT_TRUE(c->tabletLayoutActive);
    EXPECT_TRUE(c->calledNumbersPanel->activeSelf());
    EXPECT_FALSE(c->calledNumbersButton->object().activeSelf());
    for (BingoCardScript* card : c->cardsPanelManager->cardsList) EXPECT_TRUE(card->object().activeInHierarchy());

    device.SetScreen(1080, 2400, 420);  // a phone held upright is a phone
    // Static round state outlives the first round, so it is reset before a second one starts in
    // the same test. StartRound then points `controller` at the new screen.
    RoundState::ResetForNewRun();
    Configure(40, 1);
    StartRound({4, 1, DaubSpeed::Regular, false});
    StepUntil([&] { return controller->setUpCompleted; });
    EXPECT_FALSE(controller->tabletLayoutActive);
    EXPECT_FALSE(controller->cardsPanelManager->cardsList[2]->object().activeInHierarchy());
}

TEST_F(RoundFlowTest, ShortBackgroundStayCatchesTheBallsUp) {
    Configure(30, 4);
    const double t0 = StartRound();
    StepUntil([&] { return engine.time() - t0 >= 12; });  // balls at 1, 5, 9; the next is due at 13
    ASSERT_EQ(BallMovementManager::ballCalledIndex, 3);
    // The zero step delivers the pause, then 10 s pass on the device alone. On return the round
    // stands at 22 s: the balls due at 13, 17 and 21 s are made up, and the next one, due at 25 s,
    // is 3 s away.
    engine.PostPause(true);
    engine.Step(0);
    device.Advance(10);
    engine.PostPause(false);
    engine.Step(0);
    EXPECT_EQ(BallMovementManager::ballCalledIndex, 6);  // due at 13, 17 and 21
    EXPECT_NEAR(caller->ballCallTimerCountdown, 3, 1e-4);
    EXPECT_FALSE(controller->postBingoSequenceLocked);
    ASSERT_EQ(caller->movingBallsList.size(), 6u);
    // Balls that were caught up must stand where normally called ones would, the ball before the
    // newest at position 0 and the oldest at position 4.
    EXPECT_FLOAT_EQ(caller->movingBallsList[4]->object().rect.anchoredPosition.x, caller->ballsPositionsList[0]);
    EXPECT_FLOAT_EQ(caller->movingBallsList[0]->object().rect.anchoredPosition.x, caller->ballsPositionsList[4]);

    // While the calls are held (the chests falling) a stay brings no balls.
    BallMovementManager::SetLocked(true);
    engine.PostPause(true);
    engine.Step(0);
    // With an interval of 4 s and 3 s left on the countdown, 30 s would bring seven more balls if
    // the calls were not locked.
    device.Advance(30);
    engine.PostPause(false);
    engine.Step(0);
    EXPECT_EQ(BallMovementManager::ballCalledIndex, 6);
}

TEST_F(RoundFlowTest, CatchUpInTheFirstSecondAndPastTheEndStartsTheRoundOverOnce) {
    Configure(3, 4);
    const double t0 = StartRound();
    StepUntil([&] { return engine.time() - t0 >= 0.5; });
    ASSERT_TRUE(caller->ballsPositionsList.empty());  // the strip is laid out after 1 s
    engine.PostPause(true);
    engine.Step(0);
    // The balls are due at 1, 5 and 9 s and the round-over at 13 s, so a return at 20.5 s has to
    // make up the entire round in one go.
    device.Advance(20);
    engine.PostPause(false);
    engine.Step(0);
    EXPECT_EQ(BallMovementManager::ballCalledIndex, 3);
    EXPECT_TRUE(controller->roundOverStarted);
    EXPECT_FALSE(caller->isBallCalling);
    // The strip's delayed set-up comes after the list ran out: calling stays off.
    StepUntil([&] { return engine.time() - t0 >= 1.5; });
    EXPECT_FALSE(caller->isBallCalling);
    // The count starts at 3, reaches 0 with the last ball and -1 with the call that finds the list
    // empty. A second such call would make it -2.
    EXPECT_EQ(controller->ballLeft, -1);  // the exhausting call was counted once
    StepUntil([&] { return OnLobby(); }, 30);
    EXPECT_TRUE(OnLobby());
    EXPECT_EQ(Count("finish_round"), 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(RoundFlowTest, RoundThatEndsWhileAwayIsAbandonedPastTheLimitAndCreditedWithinIt) {
    // The abandoned case runs first on purpose: its call list is kept, and the second pass plays
    // that same list to the end, after which it is gone.
    for (const bool pastLimit : {true, false}) {
        SCOPED_TRACE(pastLimit);
        Configure(3, 4);
        events.clear();
        saves = 0;
        lobbyLoads = 0;
        const double t0 = StartRound();
        StepUntil([&] { return engine.time() - t0 >= 2; });
        engine.PostFocus(false);  // frames go on while the app is out of focus
        // Focus is lost at 2 s and the last ball comes at 9 s, so the round runs out while the app
        // is away. The sequence then stops and waits, and nothing is submitted until focus
        // returns.
        StepUntil([&] { return controller->postBingoSequenceStopped; }, 60);
        ASSERT_TRUE(controller->postBingoSequenceStopped);
        EXPECT_EQ(Count("finish_round"), 0);
        // The 40 s alone exceed the 30 s resume limit set in SetUp; the 5 s keep the whole stay
        // within it.
        device.Advance(pastLimit ? 40 : 5);
        engine.PostFocus(true);
        StepUntil([&] { return OnLobby(); }, 5);
        EXPECT_TRUE(OnLobby());
        EXPECT_EQ(lobbyLoads, 1);
        EXPECT_EQ(Count("finish_round"), pastLimit ? 0 : 1);
        EXPECT_EQ(saves, pastLimit ? 0 : 1);
        // An abandoned round's call list is played again by the next round.
        EXPECT_EQ(CallListGenerator::IsCallListMade(), pastLimit);
    }
}

TEST_F(RoundFlowTest, ClockSetBackDuringAStaySendsThePlayerToTheLobbyUncredited) {
    Configure(30, 4);
    StartRound();
    StepUntil([&] { return BallMovementManager::ballCalledIndex == 2; });
    engine.PostPause(true);
    engine.Step(0);
    // Set back by an hour, the clock makes the stay look negative, so its length can't be used to
    // catch up. The round is given up instead, without a finish event.
    device.SetWallClock(device.LocalNow().AddSeconds(-3600));
    engine.PostPause(false);
    StepUntil([&] { return OnLobby(); }, 2);
    EXPECT_TRUE(OnLobby());
    EXPECT_EQ(Count("finish_round"), 0);
}

TEST_F(RoundFlowTest, LostConnectionDimsAndHoldsTheRoundOverUntilItReturns) {
    Configure(3, 2);
    const double t0 = StartRound();
    StepUntil([&] { return engine.time() - t0 >= 1.5; });
    // Lost and back within the round: dimmed and cleared, voices back, nothing skipped.
    controller->OnInternetConnectionChanged(false);
    EXPECT_TRUE(controller->mutedVoices);
    Step(1.0f);
    controller->OnInternetConnectionChanged(true);
    EXPECT_FALSE(controller->mutedVoices);
    EXPECT_FALSE(controller->postBingoSequenceLocked);
    // This brings the round to 3 s, which gives the dark layer time to go and lets the second ball
    // fall. The earlier second spent offline counts as normal round time.
    Step(0.5f);
    EXPECT_FALSE(controller->darkBackgroundLayerCanvas->activeSelf());
    EXPECT_EQ(BallMovementManager::ballCalledIndex, 2);  // at 1 and 3 s

    controller->OnInternetConnectionChanged(false);
    EXPECT_TRUE(controller->mutedVoices);
    EXPECT_TRUE(controller->darkBackgroundLayerCanvas->activeSelf());
    StepUntil([&] { return controller->postBingoSequenceStopped; }, 60);
    ASSERT_TRUE(controller->postBingoSequenceStopped);
    EXPECT_EQ(BallMovementManager::ballCalledIndex, 3);  // the balls went on behind the layer
    EXPECT_EQ(Count("finish_round"), 0);
    controller->OnInternetConnectionChanged(true);
    // Checked without a step in between: the held round-over goes on inside the connection
    // callback itself, not in a later frame.
    EXPECT_EQ(Count("finish_round"), 1);
    StepUntil([&] { return OnLobby(); }, 5);
    EXPECT_TRUE(OnLobby());
}

TEST_F(RoundFlowTest, QuitLeavesTheRoundUncreditedAndIsLockedOnceTheRoundOverStarts) {
    Configure(30, 1);
    StartRound();
    StepUntil([&] { return controller->setUpCompleted; });
    engine.PostBackKey();
    Step();
    ASSERT_TRUE(controller->quitPopupActive);
    engine.PostBackKey();  // within the first second the popup stays
    Step();
    EXPECT_TRUE(controller->quitPopupActive);
    // Gets past the first second, in which the popup does not close, before the quit button is
    // tapped.
    Step(1.0f);
    engine.PostTap(&controller->quitPopupInstance->quitButton->object());
    StepUntil([&] { return OnLobby(); }, 3);
    EXPECT_TRUE(OnLobby());
    EXPECT_EQ(QuitOrResume(), "Quit");
    EXPECT_EQ(Count("finish_round"), 0);
    // Quitting still saves once although nothing is credited, and the call list stays made, unlike
    // after a finished round.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(CallListGenerator::IsCallListMade());

    // A popup still open when the round-over starts is closed, and its quit button no longer quits.
    events.clear();
    eventParameters.clear();
    saves = 0;
    RoundState::ResetForNewRun();  // a fresh list, of the new length
    Configure(2, 1);
    StartRound();
    StepUntil([&] { return controller->setUpCompleted; });
    engine.PostBackKey();
    Step();
    ASSERT_TRUE(controller->quitPopupActive);
    StepUntil([&] { return controller->roundOverStarted; }, 10);
    EXPECT_FALSE(controller->quitPopupActive);
    // A late quit is tried both ways, through the button's handler and through the back key.
    // Neither may report a quit, and the round has to finish and use up its call list.
    controller->OnQuitGameButtonClicked();
    engine.PostBackKey();
    StepUntil([&] { return OnLobby(); }, 20);
    EXPECT_EQ(QuitOrResume(), "");
    EXPECT_EQ(Count("finish_round"), 1);
    EXPECT_FALSE(CallListGenerator::IsCallListMade());
}

// The bingo screen's buttons click with their clips: the back button and the quit popup's with the main
// one, the called-numbers button with the secondary one.
TEST_F(RoundFlowTest, TheScreensButtonsClickWithTheirClips) {
    engine::HeadlessAudio audio;
    engine::Services::Set<engine::Audio>(&audio);
    FakeSoundSwitch sound;
    sound.Install(true);
    Configure(30, 1);
    StartRound({4, 1, DaubSpeed::Regular, false});  // four cards on a phone: the numbers have their button
    StepUntil([&] { return controller->setUpCompleted; });
    // Counts over everything played so far in the test, so the main clip is expected twice at the
    // end: once for the back button and once for the popup's stay button.
    auto clicks = [&](const char* clip) {
        const auto played = audio.PlayedClips();
        return std::count(played.begin(), played.end(), clip);
    };
    ASSERT_NE(controller->calledNumbersButton, nullptr);
    engine.PostTap(&controller->calledNumbersButton->object());
    Step();
    EXPECT_EQ(clicks("button_click_secondary"), 1);
    engine.PostTap(engine.Find("BingoScreen/back_button"));
    Step();
    ASSERT_TRUE(controller->quitPopupActive);
    Step(1.0f);
    engine.PostTap(&controller->quitPopupInstance->stayButton->object());
    Step();
    EXPECT_FALSE(controller->quitPopupActive);
    EXPECT_EQ(clicks("button_click_main"), 2);
    sound.Uninstall();
}

TEST_F(RoundFlowTest, AutoDaubKeepsEachNumbersOwnDelayLongerThanTheIntervalAndAfterACatchUp) {
    gameplay.autodaub_data = AutoDaubData{1, 6.0};
    Configure(20, 4);
    const double t0 = StartRound();
    StepUntil([&] { return controller->setUpCompleted; });
    BingoCardScript* card = controller->cardsPanelManager->cardsList[0];
    // A number that isn't on the card counts as daubed, so the checks below can go through the
    // call list without first asking which numbers the card holds.
    auto daubed = [&](int number) {
        for (const auto& column : card->cardCells)
            for (BingoCardCellScript* cell : column)
                if (cell && cell->cellNumber == number) return cell->daubedCell;
        return true;  // not on the card
    };
    const std::vector<int>& list = CallListGenerator::GetCallList();
    // Ball 1 comes at 1 s and is daubed 6 s later (its countdown runs in the calling frame too),
    // after ball 2 has been called at 5 s.
    StepUntil([&] { return engine.time() - t0 >= 6.5; });
    // Ball 1 is called in the frame that ends at 1 s, and that frame already takes 0.25 s off its
    // delay. The 6 s are therefore used up at 6.75 s and not at 7 s; just before, balls 1 and 2
    // are both waiting.
    EXPECT_EQ(caller->PendingAutoDaubs(), 2u);
    StepUntil([&] { return engine.time() - t0 >= 6.75; });
    EXPECT_EQ(caller->PendingAutoDaubs(), 1u);
    EXPECT_TRUE(daubed(list[0]));
    // A catch-up: the numbers called while away are daubed after their own delays too.
    engine.PostPause(true);
    engine.Step(0);
    device.Advance(20);
    engine.PostPause(false);
    engine.Step(0);
    StepUntil([&] { return engine.time() - t0 >= 40; });
    // The two newest balls are left out: with a delay of 6 s and a ball every 4 s, at most two can
    // still be waiting for their daub.
    for (int i = 0; i < BallMovementManager::ballCalledIndex - 2; ++i) EXPECT_TRUE(daubed(list[i])) << i;
}

TEST_F(RoundFlowTest, NumberCalledNoticeCarriesTheCalledNumberEvenWithAShortInterval) {
    Configure(6, 0.3f);
    StartRound();
    StepUntil([&] { return controller->setUpCompleted; });
    std::vector<int> notices;
    // The callback has to be in place before the first notice, as the comparison at the end
    // expects the complete list, in order and without gaps or repeats.
    caller->numberCalledCallback = [&](int n) { notices.push_back(n); };
    StepUntil([&] { return controller->roundOverStarted; }, 10);
    // Leaves time after the round-over starts for a notice that arrives later than its call.
    Step(1.0f);
    const std::vector<int>& list = CallListGenerator::GetCallList();
    EXPECT_EQ(notices, std::vector<int>(list.begin(), list.end()));
}

// Takes the place of the round's power-ups manager and reports the trigger as active at all times,
// so the test needs no power-up to fire.
class ZeroNumberTrigger : public GameplayPowerUpsManager {
  public:
    bool HasZeroNumberTriggerPowerupActive() const override { return true; }
};

TEST_F(RoundFlowTest, NumbersEndingInZeroShowABalloonForFiveSecondsWhileTheTriggerIsActive) {
    Configure(75, 2);
    StartRound();
    StepUntil([&] { return controller->setUpCompleted; });
    caller->gameplayPowerUpsManager = controller->object().AddComponent<ZeroNumberTrigger>();
    // The list holds 75 balls and the limit of 200 s covers all of them at 2 s each, so the wait
    // doesn't hang on where in the list a number ending in zero comes.
    StepUntil([&] { return BallMovementManager::ballCalledIndex > 0 && caller->nextNumber % 10 == 0; }, 200);
    const int n = caller->nextNumber;
    ASSERT_EQ(n % 10, 0);
    // Held weakly because the ball may leave the strip during the wait. Two or so more balls come
    // in that time, few enough for this one to stay, and the pointer is checked before it is used
    // again.
    engine::Weak<engine::ScreenObject> ball(&caller->movingBallsList.back()->object());
    EXPECT_NE(ball->Find("number_balloon"), nullptr);
    for (BingoBallScript* other : caller->movingBallsList) {
        if (other->numberText->text.back() != '0') {
            EXPECT_EQ(other->object().Find("number_balloon"), nullptr);
        }
    }
    const double calledAt = engine.time();
    // Five seconds plus one step, so the frame in which the balloon is removed has surely run.
    StepUntil([&] { return engine.time() - calledAt >= 5.25; });
    ASSERT_NE(ball.get(), nullptr);  // still on the strip
    EXPECT_EQ(ball->Find("number_balloon"), nullptr);
}

TEST_F(RoundFlowTest, RoomTickerCountsDownInBurstsAndSurvivesNoBingosLeft) {
    Configure(30, 4);
    StartRound();
    engine.Step(kDt);
    // Bursts at 15, 10 and 5 balls left: one eighth, three eighths, three eighths of the start.
    const std::vector<std::pair<int, std::vector<std::size_t>>> table{{40, {5, 15, 15}}, {25, {3, 9, 9}}};
    for (const auto& [start, bursts] : table) {
        // From 40 bingos an eighth is 5, giving bursts of 5, 15 and 15. From 25 it is 3.125, and
        // the bursts are cut down to 3 and 9 (from 9.375). BallCalled is called by hand before the
        // first real ball is due at 1 s.
        controller->oneOfEightOfBingoLeft = start * 0.125f;
        std::vector<std::size_t> sizes;
        for (int ballsLeft : {15, 10, 5}) {
            controller->timeDurationList.clear();
            controller->BallCalled(ballsLeft);
            sizes.push_back(controller->timeDurationList.size());
        }
        EXPECT_EQ(sizes, bursts) << start;
    }
    controller->timeDurationList.clear();
    controller->oneOfEightOfBingoLeft = 5;
    controller->BallCalled(15);
    float sum = 0;
    for (float w : controller->timeDurationList) sum += w;
    EXPECT_NEAR(sum, 20, 1e-3);  // five waits over five intervals of 4 s
    // Nothing left to count: no waits, no division by zero.
    controller->timeDurationList.clear();
    // The flag is set by hand along with the cleared list, so the check shows that BallCalled left
    // both untouched for a count of 0 and for one below it.
    controller->isTimeDurationListEmpty = true;
    for (int left : {0, -1}) {
        controller->bingoLeft = left;
        controller->BallCalled(2);
        EXPECT_TRUE(controller->timeDurationList.empty());
        EXPECT_TRUE(controller->isTimeDurationListEmpty);
    }
    EXPECT_GE(controller->players, 40);
    EXPECT_LE(controller->players, 70);
    // The product is cut down, not rounded: 41 players give 110.7 and the text shows 110.
    EXPECT_EQ(controller->cardText->text, std::to_string(static_cast<int>(controller->players * 2.7)));
}

TEST_F(RoundFlowTest, CountdownOfZeroSecondsStillEndsTheRoundAndCountsMissedDaubs) {
    // Set before Configure so that this round gets it. The end of the round must not depend on a
    // countdown step ever running, and the missed daubs must still be reported once.
    gameplay.round_over_countdown_animation_seconds = 0;
    gameplay.round_over_delay_time = 2;
    Configure(5, 1);
    StartRound();
    StepUntil([&] { return OnLobby(); }, 30);
    EXPECT_TRUE(OnLobby());
    EXPECT_EQ(Count("finish_round"), 1);
    EXPECT_EQ(Count("daubs_missed"), 1);
}

TEST_F(RoundFlowTest, ChecksStopOnceTheLobbyIsLoadingAndTheScreenLeavesNothingRunning) {
    // Taken before the round, so that anything the bingo screen leaves running in the sequencer
    // shows up as a difference at the end.
    const std::size_t before = engine.sequencer().Count();
    Configure(2, 1);
    StartRound();
    StepUntil([&] { return controller->lobbyLoading; }, 30);
    ASSERT_TRUE(controller->lobbyLoading);
    engine.PostPause(true);
    engine.Step(0);
    // In mid-round a clock set back sends the player to the lobby. Here the lobby is already
    // loading, so the same stay must not load it a second time or finish the round again.
    device.SetWallClock(device.LocalNow().AddSeconds(-3600));
    engine.PostPause(false);
    engine::Log::ClearRecent();
    StepUntil([&] { return OnLobby(); }, 5);
    Step();
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(Count("finish_round"), 1);
    EXPECT_EQ(engine.sequencer().Count(), before);
    EXPECT_EQ(GameController::instance.get(), nullptr);
}

}  // namespace
