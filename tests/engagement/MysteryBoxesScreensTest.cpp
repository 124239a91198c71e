// The opening screen on a stepped clock (what each tap spends and pays, the claim and the exit), the
// tab of the missions popup, and the two key flights' callbacks and removal.
#include "engagement/CollectedKeyAnimationScript.h"
#include "engagement/CollectedKeyPostBingoAnimationScript.h"
#include "engagement/MysteryBoxesFixture.h"
#include "engagement/MysteryBoxesOpeningScreenManager.h"
#include "engagement/MysteryBoxesPanelScript.h"
#include "engagement/MysteryBoxesTabManager.h"
#include "platform/sequencer.h"

namespace {

// The timing checks below allow 0.06 seconds, just over one such frame, so a longer frame would
// need wider tolerances.
constexpr float kBoxesFrame = 0.05f;

// Drives the popup as the lobby does. Open prepares a finished week and creates the screen, Tap
// queues a touch that the next step delivers, and RunUntil measures how long a result takes. Tests
// that call OnBoxClicked directly skip the touch path to reach the screen's own checks.
class OpeningScreen : public MysteryBoxesFixture {
  protected:
    engine::ScreenObject* canvas = nullptr;
    // Weak because the popup removes itself after the claim; the handle then tests false instead
    // of dangling.
    engine::Weak<MysteryBoxesOpeningScreenManager> screen;
    int exits = 0;

    void SetUp() override {
        MysteryBoxesFixture::SetUp();
        canvas = engine.CreateObject("canvas");
        canvas->rect.sizeDelta = {1080, 1920};
        canvas->AddComponent<engine::Canvas>();
    }
    // The week over with `keys` in hand, and the screen the lobby makes for it.
    void Open(int keys) {
        // This week ended on the 21st at 10:00, three days before the server time used here. With
        // keys it is still waiting to be opened; with none the manager has already moved on, so
        // the same set-up serves both cases.
        store->mysteryBoxesTime = "2026-12-14 10:00:00";
        Keys() = keys;
        StartAt("2026-12-24 12:00:00");
        ASSERT_EQ(boxes->CanOpenMysteryBoxes(), keys > 0);
        auto* made = canvas->Instantiate(MysteryBoxesOpeningScreenManager::Template(), "MysteryBoxesOpeningPopup")
                         ->GetComponent<MysteryBoxesOpeningScreenManager>();
        made->Init(boxes->GetCollectedKeys());
        made->SetOnExitCallback([this] { ++exits; });
        screen = engine::Weak(made);
        Run(1, kBoxesFrame);  // the entrance
    }
    MysteryBoxesPanelScript& Box(int i) { return *screen->mysteryBoxes[static_cast<std::size_t>(i)].get(); }
    bool ClaimShown() { return screen && screen->claimButton->activeInHierarchy(); }
    // Taps box i through the touch path.
    void Tap(int i) { ASSERT_TRUE(engine.PostTap(Box(i).button->objectPtr())); }
    // Frames until `done`, at most `seconds`; the game seconds it took.
    double RunUntil(const std::function<bool()>& done, double seconds = 10) {
        // On a timeout the elapsed time is returned all the same, about 10 seconds, which then
        // fails the caller's time check.
        const double t0 = engine.unscaledTime();
        while (!done() && engine.unscaledTime() - t0 < seconds) engine.Step(kBoxesFrame);
        return engine.unscaledTime() - t0;
    }
};

TEST_F(OpeningScreen, ThreeKeysOpenThreeBoxesThenTheClaimFliesTheRewardsAndCloses) {
    Open(3);
    const std::vector<MysteryBoxReward> rewards = screen->rewardsList;
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_EQ(rewards[6].ItemAmount, 15);  // box 7 holds the last row
    EXPECT_EQ(screen->keysRemainingText->text, "3");
    EXPECT_FALSE(ClaimShown());
    const int coins = store->nCoins, gems = store->nGems, tickets = store->nBingoTickets;
    int paidCoins = 0, paidGems = 0, paidTickets = 0;
    // The last box is tapped first so that tap order and box order differ. The claim check further
    // down relies on this: the first flight must be box 0, not box 6.
    for (int i : {6, 0, 2}) {
        Tap(i);
        engine.Step(kBoxesFrame);
        const MysteryBoxReward& r = rewards[static_cast<std::size_t>(i)];
        (r.itemId == "coins" ? paidCoins : r.itemId == "gems" ? paidGems : paidTickets) += r.ItemAmount;
        // Paid for with the key as the box opens, before any claim.
        EXPECT_EQ(store->nCoins, coins + paidCoins);
        EXPECT_EQ(store->nGems, gems + paidGems);
        EXPECT_EQ(store->nBingoTickets, tickets + paidTickets);
        EXPECT_TRUE(screen->clickLocked);
        // The last opening is not waited out, because the wait below is timed from the frame that
        // took its tap.
        if (i != 2) RunUntil([&] { return !screen->clickLocked; });
    }
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(screen->keysCollected, 0);
    // The report follows 1.3 seconds after the last key is spent, and the claim button one second
    // after that. Between them the manager has already started the new week, so closing the app at
    // this point leaves nothing to open twice.
    const double ended = RunUntil([&] { return !EventsNamed("weekly_chest_open").empty(); });
    EXPECT_NEAR(ended, 1.3, 0.06);
    EXPECT_EQ(screen->keysRemainingText->color, screen->noKeysRemainingColor);
    EXPECT_FALSE(boxes->CanOpenMysteryBoxes());  // a new week from the latest anchor
    EXPECT_EQ(Text(boxes->startTime), "2026-12-21 10:00:00");
    EXPECT_NEAR(RunUntil([&] { return ClaimShown(); }), 1.0, 0.06);
    EXPECT_FALSE(screen->keysRemainingPanel->activeInHierarchy());
    EXPECT_FALSE(Box(1).button->IsInteractable());  // the closed ones wait for next week

    // Starts the record afresh, so the three flights counted below are those of the claim.
    display->flights.clear();
    ASSERT_TRUE(engine.PostTap(screen->claimButton.get()));
    engine.Step(kBoxesFrame);  // the frame that takes the tap
    ASSERT_TRUE(screen->claimedText->activeInHierarchy());
    const double claimedAt = engine.unscaledTime();
    EXPECT_NEAR(RunUntil([&] { return exits > 0; }), 0.9, 0.06);
    ASSERT_EQ(display->flights.size(), 3u);
    // Flights leave 0.1 seconds apart, at 0, 0.1 and 0.2. With three rewards the exit comes at 0.9
    // seconds, against 0.6 in the test without keys.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(display->flights[k].at - claimedAt, 0.1 * k, 0.06) << k;
    EXPECT_EQ(display->flights[0].amount, rewards[0].ItemAmount);  // in box order
    EXPECT_EQ(display->flights[2].amount, rewards[6].ItemAmount);
    EXPECT_EQ(store->nCoins, coins + paidCoins);  // the claim credits nothing more
    EXPECT_EQ(store->nGems, gems + paidGems);
    EXPECT_EQ(exits, 1);
    Run(1, kBoxesFrame);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(engine.sequencer().IsRunning(MysteryBoxesOpeningScreenManager::IDLE_SEQUENCE_ID));
}

TEST_F(OpeningScreen, TapsWhileLockedOnAnOpenBoxOrWithoutKeysAreIgnored) {
    Open(2);
    Tap(3);
    engine.Step(kBoxesFrame);
    // The touch itself is accepted, as Tap asserts; it is the screen's lock that ignores it.
    // Without the lock two openings would overlap and both keys would go.
    Tap(4);  // while the first opening runs
    engine.Step(kBoxesFrame);
    EXPECT_TRUE(Box(3).isOpen);
    EXPECT_FALSE(Box(4).isOpen);
    EXPECT_EQ(Keys(), 1);
    RunUntil([&] { return !screen->clickLocked; });
    screen->OnBoxClicked(3);  // open already
    EXPECT_EQ(Keys(), 1);
    // A refused tap must not leave the lock on, or no further box could be opened.
    EXPECT_FALSE(screen->clickLocked);
    screen->OnBoxClicked(4);
    EXPECT_EQ(Keys(), 0);
    RunUntil([&] { return !screen->clickLocked; });
    screen->OnBoxClicked(5);  // no key left
    EXPECT_FALSE(Box(5).isOpen);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(boxes->openedRewards.size(), 0u);  // the opening has ended
    EXPECT_EQ(EventsNamed("weekly_chest_open").size(), 1u);
}

TEST_F(OpeningScreen, WithoutKeysTheClaimShowsAtOnceAndJustCloses) {
    // With no key to spend there is no opening to wait for, so the claim is the only way out. It
    // flies nothing and reports nothing.
    Open(0);
    EXPECT_TRUE(ClaimShown());
    ASSERT_TRUE(engine.PostTap(screen->claimButton.get()));
    EXPECT_NEAR(RunUntil([&] { return exits > 0; }), 0.6, 0.06);
    EXPECT_TRUE(display->flights.empty());
    EXPECT_TRUE(EventsNamed("weekly_chest_open").empty());
}

TEST_F(OpeningScreen, ATableShorterThanTheBoxesSpendsOnlyTheKeysItCanFill) {
    // Three rows for seven boxes: boxes 3 to 6 have no reward and must not take a key. Of five
    // keys three are spent, and the opening ends there, although keys remain, because no box is
    // left to fill.
    SetRows({{1, 100}, {2, 5}, {3, 2}});
    Open(5);
    for (int i = 3; i < MysteryBoxesOpeningScreenManager::BOX_COUNT; ++i) {
        EXPECT_FALSE(Box(i).button->IsInteractable()) << i;
        screen->OnBoxClicked(i);
        EXPECT_FALSE(Box(i).isOpen) << i;
    }
    for (int i = 0; i < 3; ++i) {
        screen->OnBoxClicked(i);
        RunUntil([&] { return !screen->clickLocked; });
    }
    EXPECT_EQ(Keys(), 2);  // kept for the next opening
    RunUntil([&] { return ClaimShown(); });
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(EventsNamed("weekly_chest_open").size(), 1u);
    // The two keys left over keep the finished week open, so a later visit can spend them.
    EXPECT_TRUE(boxes->CanOpenMysteryBoxes());
}

TEST_F(OpeningScreen, AnAppClosedBeforeTheClaimHasLostNothing) {
    Open(2);
    const int coins = store->nCoins, gems = store->nGems, tickets = store->nBingoTickets;
    screen->OnBoxClicked(0);
    RunUntil([&] { return !screen->clickLocked; });
    screen->OnBoxClicked(6);
    RunUntil([&] { return ClaimShown(); });
    // Summed over the three currencies because the shuffle decides which of them box 0 pays.
    const int paid = store->nCoins - coins + store->nGems - gems + store->nBingoTickets - tickets;
    EXPECT_EQ(paid, screen->rewardsList[0].ItemAmount + screen->rewardsList[6].ItemAmount);
    engine.Step(kBoxesFrame);  // the frame's save
    // Read after the step that saves, this is the total the reload must bring back.
    const int held = store->nCoins + store->nGems + store->nBingoTickets;

    // The app ends here; the next start reads what was saved.
    settings.values = settings.Saved();
    screen->object().Destroy();
    store->nCoins = store->nGems = store->nBingoTickets = 0;
    // Wrong on purpose: the load must replace it with the saved 0. If it did not, the next start
    // would cut it to 7 and the boxes would open a second time.
    Keys() = 9;
    store->mysteryBoxesTime.clear();
    store->loadDataFromStoredSettings();
    EXPECT_EQ(store->nCoins + store->nGems + store->nBingoTickets, held);
    StartAt("2026-12-24 12:05:00");
    EXPECT_EQ(Keys(), 0);
    // The restart neither repeats nor loses the payment: the wallet holds the starting amounts
    // plus the two rewards, without any claim.
    EXPECT_EQ(store->nCoins + store->nGems + store->nBingoTickets, coins + gems + tickets + paid);
    EXPECT_EQ(Text(boxes->startTime), "2026-12-21 10:00:00");
    EXPECT_FALSE(boxes->CanOpenMysteryBoxes());
}

TEST_F(OpeningScreen, TheIdleLoopWobblesOnlyClosedBoxesAndDiesWithThePopup) {
    Open(1);
    EXPECT_TRUE(engine.sequencer().IsRunning(MysteryBoxesOpeningScreenManager::IDLE_SEQUENCE_ID));
    EXPECT_EQ(screen->idleBoxesIndex.size(), 7u);
    screen->OnBoxClicked(2);
    // An opened box leaves the idle list at once, so the loop cannot pick it. The 12 seconds that
    // follow give the loop time to go wrong before box 2 is checked.
    EXPECT_EQ(screen->idleBoxesIndex, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    Run(12, kBoxesFrame);
    EXPECT_FALSE(engine.sequencer().IsRunning(Box(2).IdleSequenceId()));
    // The loop works on the popup's boxes, so it has to end with the popup and not run on against
    // removed objects.
    screen->object().Destroy();
    engine.Step(kBoxesFrame);
    EXPECT_FALSE(engine.sequencer().IsRunning(MysteryBoxesOpeningScreenManager::IDLE_SEQUENCE_ID));
}

TEST_F(OpeningScreen, TheTabShowsTheKeysAndEndsItsAnimationOnTheNewCount) {
    auto* tabObject = engine.CreateObject("tab");
    auto* tab = tabObject->AddComponent<MysteryBoxesTabManager>();
    auto* count = engine::MakeText(tabObject, "count", {0, 0}, {100, 100}, "");
    auto* key = engine::MakeImage(tabObject, "key", {0, 0}, {100, 100});
    auto* glow = engine::MakeImage(tabObject, "glow", {0, 0}, {100, 100});
    // The parts are wired by hand, standing in for the tab's layout. Init writes the count
    // directly, while AnimateKey must end on the new number with the text visible and both scales
    // back at 1.
    tab->collectedKeysText = engine::Weak(count);
    tab->keyImage = engine::Weak(key);
    tab->keyGlowImage = engine::Weak(glow);
    tab->Init(2);
    EXPECT_EQ(count->text, "2");
    tab->AnimateKey(3);
    Run(2, kBoxesFrame);
    EXPECT_EQ(count->text, "3");
    EXPECT_TRUE(count->object().activeInHierarchy());
    EXPECT_FLOAT_EQ(key->object().rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(count->object().rect.localScale.x, 1);
}

// The key flights, each on a template copy as its caller makes it.
class KeyFlights : public MysteryBoxesFixture {
  protected:
    engine::ScreenObject* canvas = nullptr;
    void SetUp() override {
        MysteryBoxesFixture::SetUp();
        canvas = engine.CreateObject("canvas");
        canvas->rect.sizeDelta = {1080, 1920};
    }
    // Builds the tab's key by hand, with the background, key and glow the script works on. A fresh
    // one is needed for each run, since the flight removes its object.
    engine::ScreenObject* TabKey() {
        engine::ScreenObject* root = canvas->AddChild("key animation");
        root->rect.Stretch();
        auto* script = root->AddComponent<CollectedKeyAnimationScript>();
        script->backgroundImage = engine::Weak(root->AddComponent<engine::Image>());
        script->keyTransform = engine::Weak(engine::MakeImage(root, "Key", {0, 0}, {100, 100})->objectPtr());
        script->keyGlow = engine::Weak(engine::MakeImage(root, "Glow", {0, 0}, {100, 100})->objectPtr());
        return root;
    }
    // Steps until `done` or the object is gone; the game seconds passed.
    double Time(const std::function<bool()>& done, const engine::Weak<engine::ScreenObject>& o) {
        // Either event ends the wait, so one helper times both the callback and, when there is
        // none, the removal.
        const double t0 = engine.unscaledTime();
        while (!done() && o && engine.unscaledTime() - t0 < 10) engine.Step(0.01f);
        return engine.unscaledTime() - t0;
    }
};

TEST_F(KeyFlights, EachCallsBackAtItsTimeAndIsRemovedRightAfter) {
    struct Case {
        const char* name;
        std::function<void(engine::ScreenObject*, std::function<void()>)> start;
        double callbackAt;
    };
    const std::vector<Case> cases = {
        {"button",
         [](engine::ScreenObject* o, std::function<void()> cb) {
             o->GetComponent<CollectedKeyPostBingoAnimationScript>()->MoveKeyToButton({100, 1700}, std::move(cb));
         },
         CollectedKeyPostBingoAnimationScript::FLIGHT_STEP_AT +
             CollectedKeyPostBingoAnimationScript::CALLBACK_AFTER_FLIGHT},
        {"tab",
         [](engine::ScreenObject* o, std::function<void()> cb) {
             o->GetComponent<CollectedKeyAnimationScript>()->MoveKeyToTab({800, 300}, std::move(cb));
         },
         CollectedKeyAnimationScript::FLIGHT_STEP_AT + CollectedKeyAnimationScript::CALLBACK_AFTER_FLIGHT},
        {"in place",
         [](engine::ScreenObject* o, std::function<void()> cb) {
             o->GetComponent<CollectedKeyAnimationScript>()->ShowKey(std::move(cb));
         },
         3.0},
    };
    for (const Case& c : cases) {
        // Removal must not depend on being given a callback, so each flight is run both ways and
        // has to finish at the same time.
        for (bool withCallback : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withCallback ? " with callback" : " without callback"));
            engine::ScreenObject* o =
                c.name == std::string("button")
                    ? canvas->Instantiate(CollectedKeyPostBingoAnimationScript::Template(), "KeyCollectedAnimation")
                    : TabKey();
            engine::Weak<engine::ScreenObject> handle(o);
            int calls = 0;
            // Starts as true so that a callback that never runs fails the check. The object must
            // still exist during the call, then be gone one frame later.
            bool goneAtCall = true;
            c.start(o, withCallback ? std::function<void()>([&] {
                        ++calls;
                        goneAtCall = !handle;
                    })
                                    : std::function<void()>());
            const double at = Time([&] { return calls > 0; }, handle);
            if (withCallback) {
                EXPECT_EQ(calls, 1);
                EXPECT_FALSE(goneAtCall);
                EXPECT_NEAR(at, c.callbackAt, 0.03);
            } else {
                EXPECT_NEAR(at, c.callbackAt, 0.03);  // gone at the same moment
            }
            engine.Step(0.01f);
            EXPECT_FALSE(handle);
            // Two further seconds show that no late step calls back again.
            Run(2, 0.1f);
            EXPECT_EQ(calls, withCallback ? 1 : 0);
        }
    }
}

TEST_F(KeyFlights, AnActiveCopyFliesOnceToTheLobbysTargetWithOneCallback) {
    // The copy starts by itself when it becomes active; the lobby's run in the same frame replaces it.
    engine::ScreenObject* o =
        canvas->Instantiate(CollectedKeyPostBingoAnimationScript::Template(), "KeyCollectedAnimation");
    auto* key = o->GetComponent<CollectedKeyPostBingoAnimationScript>();
    int calls = 0;
    // Two runs are in play here, the copy's own and this one. Five seconds cover both, so a count
    // of one shows that the first was dropped.
    key->MoveKeyToButton({100, 1700}, [&] { ++calls; });
    Run(5, 0.05f);
    EXPECT_EQ(calls, 1);

    // A second call replaces the first run.
    o = canvas->Instantiate(CollectedKeyPostBingoAnimationScript::Template(), "KeyCollectedAnimation");
    key = o->GetComponent<CollectedKeyPostBingoAnimationScript>();
    engine::Weak<engine::ScreenObject> handle(o);
    int first = 0, second = 0;
    key->MoveKeyToButton({100, 1700}, [&] { ++first; });
    Run(1, 0.05f);
    // One second in, the first flight has not yet called back. Replacing it discards its callback
    // for good: only the second caller is told, and the object is removed once.
    key->MoveKeyToButton({100, 1700}, [&] { ++second; });
    Run(5, 0.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(handle);

    // Made active without a caller, it flies to its own target and removes itself.
    o = canvas->Instantiate(CollectedKeyPostBingoAnimationScript::Template(), "KeyCollectedAnimation");
    handle = engine::Weak(o);
    Run(5, 0.05f);
    EXPECT_FALSE(handle);
}

}  // namespace
