/*
 * Drives the after-round points panel, and the screen that holds it, through simulated time and
 * checks texts, positions, sounds and the lobby load. The PointsPanel tests hand ready-made
 * numbers to Init and let AnimateEnter reveal the rows. The PostBingoScreen tests feed the screen
 * from a score object plus SummaryManager and RoundState, which are reached without an object and
 * so outlive a single test. Init comes before AnimateEnter in both groups. Time is moved by Run,
 * Step and TimeUntil, so a state in the middle of an animation can be checked at a chosen moment.
 */
#include "platform/screens.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/RoundState.h"
#include "round/SummaryManager.h"
#include "tests/tournaments/AfterRoundFixture.h"
#include "tournaments/PostBingoScreenManager.h"
#include "tournaments/RecyclableDailyRankingPanelScript.h"
#include "tournaments/TournamentPointsPanelScript.h"
#include "tournaments/TournamentRoundScoreManager.h"

namespace {

using Texts = std::vector<std::string>;

class PointsPanel : public AfterRoundWorld {
  protected:
    TournamentPointsPanelScript* panel = nullptr;
    void SetUp() override {
        AfterRoundWorld::SetUp();
        panel = TournamentPointsPanelScript::Build(*canvas);
    }
    // The total, the last row, appears 1.05 seconds after AnimateEnter, so 1.2 seconds leaves the
    // whole panel ready to compare. A slower reveal in the panel needs a longer run here.
    void Reveal() {
        panel->AnimateEnter();
        Run(1.2f);
    }
};

// One panel is initialised three times, so each Init must also undo what the one before it left
// behind. The totals match their parts: 120 + 300 + 45 = 465, and a jackpot score of 795 makes it
// 1,260.
TEST_F(PointsPanel, RowsAndLabelsWithAndWithoutAJackpotScore) {
    panel->Init(120, 2, 300, 45, 45, 0, 0, 465, "jackpot_major");
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_FALSE(panel->hasJackpotScore);
    Reveal();
    EXPECT_EQ(panel->ShownTexts(), (Texts{"Base", "120", "Bingos x2", "300", "Daubs x45", "45", "Total 465"}));
    EXPECT_FALSE(panel->jackpotRow->activeSelf());
    // The row right above the total goes without a background. Here that is the daub row; with a
    // jackpot score it is the jackpot row, checked below.
    EXPECT_FALSE(panel->daubRow->Find("container/background")->activeSelf());
    // The total has to stay the last child of the grid, or a row behind it would be drawn after
    // the sum.
    EXPECT_EQ(panel->totalRow->SiblingIndex(), static_cast<int>(panel->gridParent->childCount()) - 1);

    panel->Init(120, 2, 300, 45, 45, 5, 795, 1260, "jackpot_major");
    Reveal();
    EXPECT_EQ(panel->ShownTexts(),
              (Texts{"Base", "120", "Bingos x2", "300", "Daubs x45", "45", "Rubies x5", "795", "Total 1,260"}));
    engine::ScreenObject* icon = panel->jackpotRow->Find("container/jackpot icon");
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "jackpot_major");
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(panel->jackpotRow->Find("container/background")->activeSelf());

    // No picture for the size: no icon, the row stays.
    panel->Init(120, 2, 300, 45, 45, 5, 795, 1260, "");
    Reveal();
    EXPECT_TRUE(panel->jackpotRow->activeSelf());
    EXPECT_FALSE(panel->jackpotRow->Find("container/jackpot icon")->activeSelf());
}

TEST_F(PointsPanel, NumbersFollowTheDeviceCulture) {
    locale.culture = *engine::Culture::Named("de-DE");
    // 1200 + 12000 + 60 is not 1260, yet 1.260 is expected: the panel prints the total it is given
    // and does not add up its rows.
    panel->Init(1200, 3, 12000, 60, 60, 0, 0, 1260, "");
    Reveal();
    EXPECT_EQ(panel->ShownTexts().back(), "Total 1.260");
    EXPECT_EQ(panel->ShownTexts()[3], "12.000");
}

// Both cases pass five gems, so it is the score of 0 that drops the jackpot row. The total still
// waits until 1.05 seconds: the free slot at 0.75 does not pull it forward.
TEST_F(PointsPanel, RowsAreRevealedOnTheirTimesWithASoundEach) {
    struct Case {
        int jackpotScore;
        std::vector<std::pair<engine::ScreenObject * TournamentPointsPanelScript::*, float>> reveals;
    };
    using P = TournamentPointsPanelScript;
    for (const Case& c :
         {Case{795,
               {{&P::baseRow, 0.3f},
                {&P::bingoRow, 0.45f},
                {&P::daubRow, 0.6f},
                {&P::jackpotRow, 0.75f},
                {&P::totalRow, 1.05f}}},
          Case{0, {{&P::baseRow, 0.3f}, {&P::bingoRow, 0.45f}, {&P::daubRow, 0.6f}, {&P::totalRow, 1.05f}}}}) {
        audio.calls.clear();
        panel->Init(120, 2, 300, 45, 45, 5, c.jackpotScore, 1260, "jackpot_major");
        panel->AnimateEnter();
        EXPECT_EQ(panel->object().rect.anchoredPosition.x, 2000);
        const double start = engine.unscaledTime();
        for (const auto& [row, at] : c.reveals) {
            engine::ScreenObject* o = panel->*row;
            // The clock only runs forward, so the rows must be listed in the order of their
            // reveal. Polling every 0.005 seconds finds a row slightly late, which the tolerance
            // of 0.012 absorbs.
            TimeUntil([o] { return o->activeSelf(); }, 3, 0.005f);
            EXPECT_NEAR(engine.unscaledTime() - start, at, 0.012) << o->name;
        }
        // With a jackpot score the right-hand side is false and the check passes whatever the row
        // does; it only bites in the case with 0.
        EXPECT_FALSE(panel->jackpotRow->activeSelf() && c.jackpotScore == 0);
        Run(0.3f);
        EXPECT_FLOAT_EQ(panel->object().rect.anchoredPosition.x, 0);
        int scores = 0;
        // The leading space ties the match to the start of the clip name within the logged call.
        // Each hit adds 1, giving five sounds with a jackpot and four without.
        for (const std::string& call : audio.calls) scores += call.find(" " + panel->scoreSfx) != std::string::npos;
        EXPECT_EQ(scores, static_cast<int>(c.reveals.size()));
        EXPECT_TRUE(Played(panel->panelEnterSfx));
    }
}

TEST_F(PointsPanel, SoundOffPlaysNothing) {
    store->settingsData.sound = false;
    panel->Init(120, 2, 300, 45, 45, 5, 795, 1260, "");
    Reveal();
    panel->AnimateMove();
    Run(1);
    panel->AnimateExit();
    Run(1);
    EXPECT_TRUE(audio.PlayedClips().empty());
    // The end position proves that the animations did run; silence alone would also result from
    // nothing having happened.
    EXPECT_FLOAT_EQ(panel->object().rect.anchoredPosition.x, -3360);
}

class PostBingoScreen : public AfterRoundWorld {
  protected:
    PostBingoScreenManager* screen = nullptr;
    GameplayParamsManager* params = nullptr;
    JackpotDataManager* jackpot = nullptr;
    TournamentRoundScoreManager score;
    int lobbyLoads = 0;

    void SetUp() override {
        AfterRoundWorld::SetUp();
        params = engine.CreateObject("GameplayParamsManager")->AddComponent<GameplayParamsManager>();
        jackpot = engine.CreateObject("JackpotDataManager")->AddComponent<JackpotDataManager>();
        engine.screens().Register(PostBingoScreenManager::kLobbyScreen,
                                  [](engine::Screen& s) { s.CreateRoot("Lobby"); });
        // Counting finished loads reveals a second load of the lobby, which the name of the active
        // screen alone would not show.
        engine.screens().AddLoadedListener([this](const std::string& name) {
            if (name == PostBingoScreenManager::kLobbyScreen) ++lobbyLoads;
        });
        Step();
        engine::ScreenObject* o = canvas->AddChild("post_bingo_screen");
        o->rect.Stretch();
        // The object is inactive before the component is added, so its first activation is left to
        // the test.
        o->SetActive(false);
        screen = o->AddComponent<PostBingoScreenManager>();
        // The summary is cleared before the counts are filled in, so that nothing from an earlier
        // round reaches the labels.
        RoundState::summary = {};
        SummaryManager::nBingos = 2;
        SummaryManager::nDaubsTotal = 45;
        score.baseScore = 120;
        score.bingosScore = 300;
        score.daubsScore = 45;
        score.roundScore = 465;
    }
    void TearDown() override {
        RoundState::summary = {};
        AfterRoundWorld::TearDown();
    }
    void Open() {
        screen->Init(&score);
        screen->AnimateEnter();
    }
    // Pending means a load was requested and has not finished; shown means the lobby is the active
    // screen. The exit test depends on the time between the two.
    bool LobbyPending() { return engine.screens().HasPendingLoads(); }
    bool LobbyShown() { return engine.screens().ActiveScreenName() == PostBingoScreenManager::kLobbyScreen; }
};

TEST_F(PostBingoScreen, WithoutInitTheFirstActivationHidesTheScreen) {
    screen->object().SetActive(true);
    EXPECT_FALSE(screen->object().activeSelf());
    EXPECT_FALSE(screen->tournamentPointsPanel->object().activeSelf());
    EXPECT_FALSE(screen->dailyRankingPanelScript->object().activeSelf());
}

TEST_F(PostBingoScreen, AJackpotRoundOnFourCardsAtBetFourShowsTheMajorPicture) {
    params->selectedBet(4);
    params->selectedCardsAmount(4);
    SummaryManager::jackpotScore = 795;
    jackpot->roundCollectedGems = 5;
    score.roundScore = 1260;
    Open();
    EXPECT_TRUE(screen->isInitialized);
    auto* background = screen->object().Find("background")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(background->color.a, 0);
    Run(1.3f);
    EXPECT_FLOAT_EQ(background->color.a, 1);
    TournamentPointsPanelScript* panel = screen->tournamentPointsPanel;
    EXPECT_EQ(panel->jackpotRow->Find("container/jackpot icon")->GetComponent<engine::Image>()->sprite,
              screen->majorJackpotSprite);
    EXPECT_EQ(panel->ShownTexts(),
              (Texts{"Base", "120", "Bingos x2", "300", "Daubs x45", "45", "Rubies x5", "795", "Total 1,260"}));

    using Size = JackpotDataManager::JackpotSize;
    EXPECT_EQ(screen->JackpotSprite(Size::Mini), screen->miniJackpotSprite);
    EXPECT_EQ(screen->JackpotSprite(Size::Grand), screen->grandJackpotSprite);
    // No size gives an empty picture name, which the points panel answers by hiding the icon and
    // keeping the row.
    EXPECT_EQ(screen->JackpotSprite(Size::None), "");
}

TEST_F(PostBingoScreen, TheSequencePlaysPanelThenListThenMovesThePanelAside) {
    Open();
    RecyclableDailyRankingPanelScript* list = screen->dailyRankingPanelScript;
    // Without a tournament the list is empty and reports its end at once; the screen still shows its panel.
    EXPECT_TRUE(screen->rankingListFinished);
    Run(0.05f);
    EXPECT_TRUE(screen->tournamentPointsPanel->object().activeSelf());
    EXPECT_FALSE(list->object().activeSelf());
    const double listAt = TimeUntil([list] { return list->object().activeSelf(); }, 5);
    // TimeUntil counts from its own call, so the 0.05 seconds already run are added back to get
    // the time since Open.
    EXPECT_NEAR(listAt + 0.05, 3.0, 0.02);
    Run(0.2f);
    EXPECT_LT(screen->tournamentPointsPanel->object().rect.anchoredPosition.x, 0);
}

TEST_F(PostBingoScreen, AfterASkipAtSpeedTwoTheExitRunsOnHalvedTimes) {
    screen->BuildContent();
    // Nothing but the exit: the screen's own sequence is not started here.
    screen->object().SetActive(true);
    screen->isInitialized = true;
    screen->OnSkipButtonClicked();
    EXPECT_FLOAT_EQ(engine.sequencer().timeScale, 2);
    EXPECT_FALSE(screen->skipButton->activeSelf());
    RecyclableDailyRankingPanelScript* list = screen->dailyRankingPanelScript;
    list->object().SetActive(true);
    const float restX = list->object().rect.anchoredPosition.x;
    screen->OnSequenceFinished();
    const double start = engine.unscaledTime();
    EXPECT_GE(TimeUntil([&] { return LobbyPending(); }, 5, 0.005f), 0);
    EXPECT_NEAR(engine.unscaledTime() - start, 0.25, 0.011);
    TimeUntil([&] { return list->object().rect.anchoredPosition.x != restX; }, 5, 0.005f);
    EXPECT_NEAR(engine.unscaledTime() - start, 1.0, 0.011);
    EXPECT_FALSE(LobbyShown());
    TimeUntil([&] { return LobbyShown(); }, 5, 0.005f);
    EXPECT_NEAR(engine.unscaledTime() - start, 1.175, 0.02);
    EXPECT_EQ(lobbyLoads, 1);
}

// The exit is asked for while the opening sequence is still running, with a skip on either side of
// it. Whichever path gets there first, the lobby may be loaded only once.
TEST_F(PostBingoScreen, TheLobbyIsLoadedOnceWhenASkipMeetsTheExit) {
    Open();
    Run(0.6f);
    screen->OnSkipButtonClicked();
    screen->OnSequenceFinished();
    screen->OnSkipButtonClicked();
    Run(3);
    EXPECT_TRUE(LobbyShown());
    EXPECT_EQ(lobbyLoads, 1);
}

TEST_F(PostBingoScreen, AZeroSkipFactorLeavesTheSpeedAsItWas) {
    GameplayData gameplay;
    // A factor of zero must not reach the sequencer, where a time scale of 0 would hold every
    // sequence still.
    gameplay.skip_button_speedx = 0;
    config->SetGameConfig(gameplay);
    screen->OnSkipButtonClicked();
    EXPECT_FLOAT_EQ(engine.sequencer().timeScale, 1);
}

TEST_F(PostBingoScreen, EverySequenceEndsWithTheScreen) {
    Open();
    // Before the exit's lobby load (the list, without a tournament, ended at once).
    Run(0.3f);
    screen->object().Destroy();
    // Six seconds is well past the list's start at 3.0 seconds, so a sequence that outlived the
    // screen would have had time to ask for the lobby.
    Run(6);
    EXPECT_FALSE(LobbyPending());
    EXPECT_EQ(lobbyLoads, 0);
    EXPECT_EQ(engine.sequencer().Count(), 0u);
}

TEST_F(PostBingoScreen, AnimateExitFadesThenHidesAndDestroysOnRequest) {
    Open();
    Run(0.1f);
    screen->AnimateExit(true);
    // The two checks bracket the fade: the screen is still active after 0.1 seconds and gone from
    // the canvas after 0.25.
    Run(0.1f);
    EXPECT_TRUE(screen->object().activeSelf());
    Run(0.15f);
    EXPECT_FALSE(canvas->Find("post_bingo_screen"));
}

}  // namespace
