// The missions screens on a stepped clock: the after-round summary's timings, claims and hand-over, the
// two-tab popup's claims, key flight and reset refresh, and the lobby button.
#include "engagement/CollectedKeyAnimationScript.h"
#include "engagement/DailyMissionsFixture.h"
#include "engagement/DailyMissionsPopup.h"
#include "engagement/DailyMissionsSummaryScreenManager.h"
#include "engagement/MysteryBoxesTabManager.h"

namespace {

// One simulated frame lasts 10 ms, so the 0.03 tolerance on the timing checks below allows about
// three frames.
constexpr float kMissionsFrame = 0.01f;

// Shared ground for the screen tests: a canvas to build on and missions 1, 2 and 3 in the day's
// slots. The stored day began at 09:00 and the manager starts at 12:00, which leaves 21 hours
// until the next reset; the popup's countdown text depends on that.
class MissionScreens : public DailyMissionsFixture {
  protected:
    engine::ScreenObject* canvas = nullptr;

    void SetUp() override {
        DailyMissionsFixture::SetUp();
        canvas = engine.CreateObject("canvas");
        canvas->rect.sizeDelta = {1080, 1920};
        canvas->AddComponent<engine::Canvas>();
        SetSlots(1, 2, 3);
        store->dailyMissionsTime = "2026-12-23 09:00:00";
        StartMissionsAt("2026-12-23 12:00:00");
    }
    // A round that moved the day's counters by these amounts.
    void Round(int rounds, int bingos, int daubs) {
        // Rounds and daubs are counted one per call, hence the loops, while bingos go in as one
        // amount and are skipped at zero. The update comes last because it carries the counters
        // into the missions. Round(0, 0, 0) is therefore a bare update.
        for (int i = 0; i < rounds; ++i) missions->RegisterRoundCompleted();
        if (bingos) missions->RegisterNewBingo(bingos);
        for (int i = 0; i < daubs; ++i) missions->RegisterCellDaub();
        missions->UpdatePostBingoProgress();
    }
    // Steps frames until the condition holds or the time is used up, and returns the seconds that
    // passed. The condition is tested before the first step, so one that already holds costs no
    // frame. Running out of time is not a failure here, so callers check the condition again
    // afterwards. A condition that is always false makes this a plain wait.
    double RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double t0 = engine.unscaledTime();
        while (!done() && engine.unscaledTime() - t0 < seconds) engine.Step(kMissionsFrame);
        return engine.unscaledTime() - t0;
    }
    // A null object counts as not shown, so a check for hidden also passes when the object is
    // missing.
    static bool Shown(const engine::ScreenObject* o) { return o && o->activeInHierarchy(); }
    // A button that is visible but still fading in is not tappable, since both the active state
    // and the interactable flag are required.
    static bool Tappable(engine::Button* b) { return b && b->objectPtr()->activeInHierarchy() && b->IsInteractable(); }
};

// Opens the after-round summary and counts its two ways out: the plain exit and the hand-over
// after the claims. The screen is held weakly, so a test can see it go by the pointer turning
// null.
class Summary : public MissionScreens {
  protected:
    engine::Weak<DailyMissionsSummaryScreenManager> screen;
    int exits = 0;
    int handOvers = 0;

    void Open() {
        auto* made = canvas->Instantiate(DailyMissionsSummaryScreenManager::Template(), "DailyMissionsSummaryPopup")
                         ->GetComponent<DailyMissionsSummaryScreenManager>();
        // Both callbacks are set before the first frame runs, so nothing the screen does in that
        // frame can miss them.
        made->SetOnExitCallback([this] { ++exits; });
        made->SetOnMissionsClaimedCallback([this] { ++handOvers; });
        screen = engine::Weak(made);
        engine.Step(kMissionsFrame);
    }
    // Rows count from 0 while Mission() takes ids from 1, so with these slots row 0 shows mission
    // 1. The screen is dereferenced without a check and must still be alive; the same goes for
    // Continue().
    DailyMissionSummaryPanelScript& Row(int i) { return *screen->missionPanelsList[static_cast<std::size_t>(i)].get(); }
    float FillOf(int i) { return Row(i).progressbarFillColor->fillAmount; }
    bool ClaimOffered(int i) { return Tappable(Row(i).claimButton.get()); }
    engine::Button* Continue() { return screen->continueButton.get(); }
};

TEST_F(Summary, RowsFillOneAfterAnotherAndTheContinueButtonComesInAtOnceWithoutClaims) {
    Round(1, 0, 20);  // rows 0 and 2 move, row 1 does not
    ASSERT_TRUE(missions->HasPendingMissionProgress());
    Open();
    EXPECT_EQ(screen->claimableMissionsCount, 0);
    EXPECT_EQ(Row(0).missionProgress->text, "0/3");
    EXPECT_EQ(Row(1).missionProgress->text, "0/4");
    // The rows' timers run from the screen's start, in the frame it was opened.
    const double opened = engine.unscaledTime() - kMissionsFrame;
    RunUntil([&] { return FillOf(0) > 0; });
    // The first row starts to fill 1.2 s after opening and the third at 1.5 s. The check that row
    // 2 is still empty in between proves that they don't start together.
    EXPECT_NEAR(engine.unscaledTime() - opened, 1.2, 0.03);
    EXPECT_EQ(FillOf(2), 0);
    RunUntil([&] { return FillOf(2) > 0; });
    EXPECT_NEAR(engine.unscaledTime() - opened, 1.5, 0.03);
    // One more second lets both fills finish before the final texts are read.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Row(0).missionProgress->text, "1/3");
    EXPECT_EQ(Row(2).missionProgress->text, "20/40");
    // 20 daubs of a target of 40 fill half the bar.
    EXPECT_NEAR(FillOf(2), 0.5f, 1e-4);
    EXPECT_EQ(FillOf(1), 0);
    EXPECT_FALSE(ClaimOffered(0));

    // The continue button drops in from 240 to 125 and settles at 115.
    ASSERT_TRUE(Tappable(Continue()));
    EXPECT_FLOAT_EQ(Continue()->objectPtr()->rect.anchoredPosition.y, 115);
    engine.PostTap(Continue()->objectPtr());
    // Waits for the closing to finish. From here on the row and button helpers must not be used,
    // because they would dereference a null pointer.
    RunUntil([&] { return !screen; }, 2);
    EXPECT_FALSE(screen);
    // With nothing claimed, leaving goes through the exit callback alone, and no key is handed
    // over.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(handOvers, 0);
    EXPECT_FALSE(Mission(1).completed) << "nothing completes short of its target";
    EXPECT_EQ(Mission(1).previousSteps, 1) << "the progress was seen";
    EXPECT_FALSE(missions->HasPendingMissionProgress());
}

TEST_F(Summary, TheContinueButtonsEntranceRunsOnItsTimes) {
    // One round of three reaches no target, so no claim holds the button back and its entrance
    // begins with the screen.
    Round(1, 0, 0);
    Open();
    engine::ScreenObject* button = Continue()->objectPtr();
    auto* group = button->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(Shown(button));
    EXPECT_FALSE(Continue()->IsInteractable()) << "it reacts once faded in";
    EXPECT_LT(group->alpha, 0.2f);
    EXPECT_GT(button->rect.anchoredPosition.y, 200);
    // Together with the frame that Open() ran, this makes about 0.2 s: the fade is over and the
    // drop is at its lowest point, near 125. The next 0.15 s cover the settling at 115.
    RunUntil([] { return false; }, 0.19);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(Continue()->IsInteractable());
    EXPECT_NEAR(button->rect.anchoredPosition.y, 125, 3);
    RunUntil([] { return false; }, 0.15);
    EXPECT_FLOAT_EQ(button->rect.anchoredPosition.y, 115);
}

TEST_F(Summary, EveryMissionAtItsTargetMustBeClaimedAndTheThirdClaimHandsOverTheKey) {
    // Bingos reached and claimed earlier; rounds reached by an earlier round whose summary never
    // completed it; daubs reached in this round.
    Round(0, 4, 0);
    missions->MissionsSummaryActivated();
    missions->MissionClaimed(2, 5, {});
    Round(3, 0, 0);
    // This moves no counter but runs the update again, after which the three rounds count as
    // earlier progress. Row 0 thus opens already full and needs no fill before its claim.
    Round(0, 0, 0);
    ASSERT_FALSE(Mission(1).completed);
    ASSERT_EQ(Mission(1).previousSteps, 3);
    // 45 daubs overshoot the target of 40 on purpose; the row is later expected to stop at
    // "40/40".
    Round(0, 0, 45);
    const int tickets = store->nBingoTickets;
    Open();
    // Rows 0 and 2 are the two claimable ones and row 1 is the one claimed before, which accounts
    // for all three.
    EXPECT_EQ(screen->claimableMissionsCount, 2);
    EXPECT_EQ(screen->claimedMissionsCount, 1);
    EXPECT_TRUE(ClaimOffered(0)) << "a reached mission offers its claim at once, completed or not";
    EXPECT_FALSE(ClaimOffered(1)) << "claimed before";
    EXPECT_FALSE(ClaimOffered(2)) << "still to fill";
    EXPECT_FALSE(Shown(Continue()->objectPtr()));
    const double opened = engine.unscaledTime() - kMissionsFrame;
    RunUntil([&] { return ClaimOffered(2); });
    // Row 2 begins at 1.5 s and offers its claim when its fill ends, not when it starts.
    EXPECT_NEAR(engine.unscaledTime() - opened, 1.5 + DailyMissionSummaryPanelScript::FILL_SECONDS, 0.03);
    EXPECT_EQ(Row(2).missionProgress->text, "40/40");

    // A posted tap is handled by the next step, so the reward is checked after one frame.
    engine.PostTap(Row(0).claimButton->objectPtr());
    engine.Step(kMissionsFrame);
    EXPECT_EQ(store->nBingoTickets, tickets + 5);
    EXPECT_FALSE(Shown(Continue()->objectPtr())) << "one claim still waits";
    engine.PostTap(Row(0).claimButton->objectPtr());  // a second tap on the same row
    engine.PostTap(Row(2).claimButton->objectPtr());
    RunUntil([&] { return Tappable(Continue()); }, 2);
    // The sum is 5 for row 0 and 15 for row 2. If the repeated tap on row 0 paid again, it would
    // be 5 higher.
    EXPECT_EQ(store->nBingoTickets, tickets + 5 + 15);
    EXPECT_EQ(Keys(), 1);
    ASSERT_TRUE(Tappable(Continue()));

    engine.PostTap(Continue()->objectPtr());
    engine.Step(kMissionsFrame);
    // The hand-over happens in the frame of the tap, while the screen is still closing. The last
    // check of the test makes sure that the end of the closing doesn't call it a second time.
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(exits, 0) << "the lobby goes on once the key has flown";
    for (int id : {1, 2, 3}) EXPECT_TRUE(Mission(id).completed) << id;
    RunUntil([&] { return !screen; }, 2);
    EXPECT_FALSE(screen);
    EXPECT_EQ(handOvers, 1);
}

// Opens the two-tab popup and looks at it through its tab managers. Like the summary, it is held
// weakly, and the helpers that reach into it need it alive.
class Popup : public MissionScreens {
  protected:
    engine::Weak<DailyMissionsAndMysteryBoxesPopupManager> popup;

    void Open() {
        auto* made = canvas->Instantiate(DailyMissionsAndMysteryBoxesPopupManager::Template(), "DailyMissionsPopup")
                         ->GetComponent<DailyMissionsAndMysteryBoxesPopupManager>();
        made->Init(nullptr);
        popup = engine::Weak(made);
        // This half second is part of what the countdown text is checked against, so a longer wait
        // here could change the expected seconds.
        RunUntil([] { return false; }, 0.5);
    }
    DailyMissionPopupPanelScript& Row(int i) {
        return *popup->dailyMissionsTabManager->missionPanels[static_cast<std::size_t>(i)].get();
    }
    // Counts flights among the canvas's direct children. They are not children of the popup, which
    // is why they can still be counted once it has gone.
    int KeyFlights() const {
        int n = 0;
        for (const auto& child : canvas->children())
            if (child->GetComponent<CollectedKeyAnimationScript>()) ++n;
        return n;
    }
    // Requires the other tab to be hidden as well, so a state with both contents on view doesn't
    // pass.
    bool BoxesTabShown() { return Shown(popup->tab2Content.get()) && !Shown(popup->tab1Content.get()); }
};

TEST_F(Popup, RowsShowTheirProgressAndTheThirdClaimFliesTheKeyToTheBoxesTab) {
    Round(3, 4, 10);
    missions->MissionsSummaryActivated();
    Open();
    EXPECT_EQ(Row(0).missionName->text, "Play rounds");
    EXPECT_EQ(Row(0).missionProgress->text, "3/3");
    EXPECT_EQ(Row(1).rewardAmountLabel->text, "x10");
    EXPECT_EQ(Row(2).missionProgress->text, "10/40");
    // 10 daubs of 40 are a quarter of the bar.
    EXPECT_NEAR(Row(2).progressbarFillColor->fillAmount, 0.25f, 1e-4);
    EXPECT_TRUE(Tappable(Row(0).claimButton.get()));
    EXPECT_FALSE(Shown(Row(2).claimButton->objectPtr()));
    // From 12:00 to the reset at 09:00 is 21 hours; with the half second spent in Open() taken
    // off, the whole seconds left read 20h 59m 59s.
    EXPECT_EQ(popup->missionsResetText->text, "Daily Missions reset in: 20h 59m 59s");
    // Searching with rfind from position 0 finds the text at the very start or not at all, so this
    // tests the prefix and leaves the remaining time open.
    EXPECT_EQ(popup->mysteryBoxOpeningText->text.rfind("Mystery Box opening in: ", 0), 0u);

    engine.PostTap(Row(0).claimButton->objectPtr());
    engine.PostTap(Row(1).claimButton->objectPtr());
    RunUntil([] { return false; }, 0.6);
    EXPECT_TRUE(Shown(Row(0).rewardClaimedLabel->objectPtr()));
    EXPECT_FALSE(Shown(Row(0).claimButton->objectPtr()));
    // Two claims of three earn no key, so nothing may fly yet.
    EXPECT_EQ(KeyFlights(), 0);

    // The last mission reached with the popup open: the dot's count, the claim, one key flight.
    for (int i = 0; i < 30; ++i) missions->RegisterCellDaub();
    missions->UpdatePostBingoProgress();
    missions->MissionsSummaryActivated();
    // The rows were filled when 10 daubs were in. The 30 added since make 40, and the missions are
    // handed in again so that the third row offers its claim.
    popup->dailyMissionsTabManager->RefreshMissionsData(missions->GetActiveMissions());
    engine.PostTap(Row(2).claimButton->objectPtr());
    engine.Step(kMissionsFrame);
    // The key is counted with the claim itself, while its flight has just begun; the flight is for
    // show.
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(KeyFlights(), 1);
    EXPECT_FALSE(BoxesTabShown()) << "the tab switches when the key lands";
    RunUntil([&] { return BoxesTabShown(); }, 3);
    EXPECT_TRUE(BoxesTabShown());
    EXPECT_TRUE(popup->mysteryBoxesTabToggle->isOn());
    EXPECT_FALSE(popup->dailyMissionsTabToggle->isOn());
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(KeyFlights(), 0);
    EXPECT_EQ(popup->mysteryBoxesTabManager->collectedKeysText->text, "1");
}

TEST_F(Popup, AClaimWhoseKeyIsStillFlyingWhenThePopupClosesLandsWithoutIt) {
    Round(3, 4, 40);
    missions->MissionsSummaryActivated();
    Open();
    // All three taps are posted before a frame runs, so the claims are handled in a single step
    // and must still start one flight, not several.
    for (int i = 0; i < 3; ++i) engine.PostTap(Row(i).claimButton->objectPtr());
    engine.Step(kMissionsFrame);
    ASSERT_EQ(KeyFlights(), 1);
    popup->Close();
    RunUntil([&] { return !popup; }, 2);
    ASSERT_FALSE(popup);
    // The flight goes on without the popup whose tab it would have switched. Three seconds are
    // enough for it to land and remove itself, and the key stays counted.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(KeyFlights(), 0);
    EXPECT_EQ(Keys(), 1);
}

TEST_F(Popup, TheDayIsDoneOnlyOnceAllThreeAreClaimedNotWhenARestartCompletedThem) {
    SetCatalogue({{1, "Play rounds", "daily_mission_1", 3, 0, 0, 5, 0, 0},
                  {2, "Get bingos", "daily_mission_2", 0, 4, 0, 0, 10, 0},
                  {3, "Daub cells", "daily_mission_3", 0, 0, 40, 0, 0, 15}});
    // These amounts meet the catalogue's three targets exactly: 3 rounds, 4 bingos and 40 daubs.
    Round(3, 4, 40);
    missions->MissionsSummaryActivated();
    // One claim is made before the restart. The restart at 13:00 is ahead of the 09:00 reset, so
    // the same day's missions carry on.
    missions->MissionClaimed(1, 5, {});
    // The next start marks the two reached missions completed; their Claim stays lit.
    StartMissionsAt("2026-12-23 13:00:00");
    // This is the state under test, completed but unclaimed. Without it the checks below would
    // prove nothing about the difference between the two.
    ASSERT_TRUE(Mission(2).completed && Mission(3).completed && !Mission(2).claimed);
    Open();
    EXPECT_TRUE(Shown(Row(1).claimButton->objectPtr()));
    EXPECT_FALSE(Shown(popup->dailyMissionsTabManager->completedMissionsText.get()));
    EXPECT_TRUE(Shown(popup->dailyMissionsTabManager->activeMissionsText.get()));
    engine.PostTap(Row(1).claimButton->objectPtr());
    engine.Step(kMissionsFrame);
    // Two of three are claimed now, and although all three are completed the day still counts as
    // active.
    EXPECT_FALSE(Shown(popup->dailyMissionsTabManager->completedMissionsText.get()));
    engine.PostTap(Row(2).claimButton->objectPtr());
    engine.Step(kMissionsFrame);
    EXPECT_TRUE(Shown(popup->dailyMissionsTabManager->completedMissionsText.get()));
    EXPECT_FALSE(Shown(popup->dailyMissionsTabManager->activeMissionsText.get()));
}

TEST_F(Popup, ANewDayWhileOpenRefillsTheRowsAndRestartsTheCountdown) {
    SetCatalogue({{1, "Play rounds", "daily_mission_1", 3, 0, 0, 5, 0, 0},
                  {2, "Get bingos", "daily_mission_2", 0, 4, 0, 0, 10, 0},
                  {3, "Daub cells", "daily_mission_3", 0, 0, 40, 0, 0, 15}});
    Round(3, 4, 40);
    missions->MissionsSummaryActivated();
    for (int id : {1, 2, 3}) missions->MissionClaimed(id, 5, {});
    Open();
    EXPECT_TRUE(Shown(popup->dailyMissionsTabManager->completedMissionsText.get()));
    // The day ends a second from now while the popup is open.
    clock->serverTime = missions->GetNextResetTime() - engine::TimeSpan::FromSeconds(1);
    // The resume is reported after the server clock has been moved, so the manager sees the new
    // time when it comes back.
    missions->OnApplicationPause(false);
    // The popup's log line marks the start of the refresh. If its wording changes, this wait just
    // runs out after 3 s.
    RunUntil([&] { return LogLinesContaining("start refreshing active missions in popup") > 0; }, 3);
    EXPECT_TRUE(popup->countdownRunning);
    // The reset time is asked for again here, after the change of day, so the popup must have
    // taken over the new value and not kept the old one.
    EXPECT_EQ(popup->dailyMissionsResetTime, missions->GetNextResetTime()) << "the new day's end";
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(Row(0).missionProgress->text, "0/3");
    EXPECT_FALSE(Shown(Row(0).claimButton->objectPtr()));
    EXPECT_FALSE(Shown(Row(0).rewardClaimedLabel->objectPtr()));
    EXPECT_FALSE(Shown(popup->dailyMissionsTabManager->completedMissionsText.get()));
    EXPECT_TRUE(Shown(popup->dailyMissionsTabManager->activeMissionsText.get()));
    // The grid has to be fully visible again after the refresh, not left faded.
    EXPECT_FLOAT_EQ(popup->dailyMissionsTabManager->gridCanvasGroup->alpha, 1);
    // The seconds are left out because a few have passed since the new day began; the hours and
    // minutes show a whole day restarted.
    EXPECT_EQ(popup->missionsResetText->text.rfind("Daily Missions reset in: 23h 59m", 0), 0u);
}

TEST_F(MissionScreens, TheLobbyButtonCountsWhatIsDoneAndDotsAWaitingClaim) {
    engine::ScreenObject* o = canvas->AddChild("DailyMissionsButton");
    auto* button = o->AddComponent<DailyMissionsButtonScript>();
    // The label and the dot are attached by hand before the first step, so they are in place when
    // the button first writes its state.
    button->buttonText = engine::Weak(engine::MakeText(o, "BottomText", {0, 0}, {100, 40}, "", 30));
    button->notificationIcon = engine::Weak(canvas->AddChild("dot"));
    engine.Step(kMissionsFrame);
    EXPECT_EQ(button->buttonText->text, "0/3");
    EXPECT_FALSE(button->notificationIcon->activeSelf());
    Round(3, 0, 0);
    missions->MissionsSummaryActivated();
    button->UpdateState();
    EXPECT_EQ(button->buttonText->text, "1/3");
    EXPECT_TRUE(button->notificationIcon->activeSelf());
    // Lifting the button above other content hides the dot although a claim is waiting, and a
    // refresh in that state must not bring it back.
    button->SetOverrideSorting(true, 10);
    EXPECT_FALSE(button->notificationIcon->activeSelf());
    button->UpdateState();
    EXPECT_FALSE(button->notificationIcon->activeSelf()) << "hidden while lifted";
    button->SetOverrideSorting(false, 1);
    missions->MissionClaimed(1, 5, {});  // the manager's listener refreshes the button
    // The count is of completed missions, so a claim leaves it at 1/3; the dot goes because no
    // claim is waiting any more.
    EXPECT_EQ(button->buttonText->text, "1/3");
    EXPECT_FALSE(button->notificationIcon->activeSelf());
    o->Destroy();
    engine.Step(kMissionsFrame);
    // The destroyed button must have taken its listener off the manager, or the next mission
    // change would call into an object that no longer exists.
    EXPECT_FALSE(missions->updateListenerAction);
}

}  // namespace
