// The scripted first game: the earlier lobby's offer by its stored state, and the tutorial screen's
// steps, each acting once and only in its turn.
#include <gtest/gtest.h>

#include <string>

#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/TutorialManager.h"
#include "legacy/TutorialPopUpController.h"
#include "legacy/TutorialScreenBuilder.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

// The fixture plays the lobby and the tutorial on hand-driven frames. The stored settings live in
// memory, so a test can write the player's earlier answer before a lobby opens and read back what
// the lobby left there.
class TutorialTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;
    engine::MemoryStoredSettings settings;
    // Counted each time the lobby is built, so a test can tell that going home loaded it once.
    int lobbyLoads = 0;
    // Null until OpenTutorial has run. Press, Bar and DaubTheFourBalls use it without a check, so
    // that call must come first.
    TutorialManager* tutorial = nullptr;

    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&settings);
        engine.screens().Register("Lobby", [this](engine::Screen& screen) {
            ++lobbyLoads;
            engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
            TutorialScreenBuilder::BuildOffer(screen, canvas);
        });
        TutorialScreenBuilder::Register(engine.screens());
    }
    // Services holds a plain pointer to this fixture's settings, so it is cleared before they are
    // destroyed. The two static states would otherwise reach the next test.
    void TearDown() override {
        engine::Services::Clear();
        ScrollSystem4LevelUnlock::RestoreStartValues();
        TutorialPopUpController::isTutorialOn = false;
    }
    void Step(double seconds = kFrame) {
        // Runs whole frames until the time is covered: Step(0.1) is six frames and Step(1.1) is
        // 66. The small tolerance keeps a rounding error in the sum from adding one more frame.
        for (double t = 0; t < seconds - 1e-6; t += kFrame) engine.Step(kFrame);
    }
    void Open(const std::string& name) {
        engine.screens().LoadScreen(name);
        // Two frames are needed: the screen is made in the first and starts in the second.
        Step(2 * kFrame);
    }
    bool OfferShown() {
        engine::ScreenObject* offer = engine.Find("LobbyCanvas/tuteIns");
        // The state in the hierarchy is asked for, so an offer under a hidden parent counts as not
        // shown, and so does a missing one.
        return offer && offer->activeInHierarchy();
    }
    void OpenTutorial() {
        Open(TutorialManager::SCREEN_NAME);
        tutorial = engine.FindObjectOfType<TutorialManager>();
        ASSERT_NE(tutorial, nullptr);
    }
    engine::ScreenObject* Cell(const std::string& name) {
        engine::ScreenObject* card = engine.FindAny("gamePlayPanel")->Find("card");
        // The card itself comes first, then its children, then a search through everything by bare
        // name. Buttons that do not sit on the card, if any, are reached by the last step.
        return name == "card" ? card : card->Find(name) ? card->Find(name) : engine.FindAny(name);
    }
    void Press(const std::string& name) {
        // The press goes straight to the handler with the object found, without a tap through the
        // input, and then six frames run.
        tutorial->OnClickButtons(Cell(name));
        Step(0.1);
    }
    float Bar() { return tutorial->powerUpSlider->value(); }
    // Brings the script to counter 5: the card selection gives 1 and each of the four daubs adds
    // one. The names must keep this order, because a press out of turn does nothing.
    void DaubTheFourBalls() {
        tutorial->OnclickCardSelection();
        Step(1.1);
        for (const char* name : {"B5", "I18", "G39", "O62"}) Press(name);
    }
};

TEST_F(TutorialTest, TheOfferFollowsTheStoredAnswer) {
    struct Case {
        bool stored;
        int value;
        bool offered;
        int storedAfter;
    };
    // With nothing stored the offer comes and a 0 is written. A stored -2 keeps the offer away,
    // while another value such as 5 lets it come and is left as it was.
    for (const Case& c : {Case{false, 0, true, 0}, Case{true, -2, false, -2}, Case{true, 5, true, 5}}) {
        settings.DeleteAll();
        if (c.stored) settings.SetInt(TutorialPopUpController::PLAYED_TIME_KEY, c.value);
        Open("Lobby");
        EXPECT_EQ(OfferShown(), c.offered) << c.value;
        // The fallback of 99 is no expected result, so a key that was never written cannot pass as
        // a stored 0.
        EXPECT_EQ(settings.GetInt(TutorialPopUpController::PLAYED_TIME_KEY, 99), c.storedAfter);
    }
    settings.DeleteAll();
    Open("Lobby");
    engine.FindObjectOfType<TutorialPopUpController>()->NO();
    EXPECT_FALSE(OfferShown());
    // Refusing stores -2, the same value as in the second case above, so the next lobby opens
    // without the offer.
    EXPECT_EQ(settings.GetInt(TutorialPopUpController::PLAYED_TIME_KEY), -2);
    Open("Lobby");
    EXPECT_FALSE(OfferShown());
}

TEST_F(TutorialTest, AcceptingPointsToTheClassicRoomsAndSetsTheSelectorsFlag) {
    Open("Lobby");
    engine.FindObjectOfType<TutorialPopUpController>()->Yes();
    EXPECT_TRUE(ScrollSystem4LevelUnlock::isTuteOn);
    EXPECT_TRUE(engine.Find("LobbyCanvas/maskPanel")->activeSelf());
    EXPECT_TRUE(engine.Find("LobbyCanvas/tuteIns/pointer")->activeSelf());
    // The buttons are hidden by now, so they are looked up with FindAny, which finds inactive
    // objects too.
    EXPECT_FALSE(engine.FindAny("YesButton")->activeSelf());
    EXPECT_FALSE(engine.FindAny("NoButton")->activeSelf());
    EXPECT_EQ(engine.Find("LobbyCanvas/tuteIns/dialog/content/Text")->GetComponent<engine::Text>()->text,
              "Let's Play the Classic Bingo Rooms");
    // The start is read right after the answer, before the dialog has moved. It then slides by
    // 0.35 x 192 = 67.2 units, and 2.1 seconds are enough for it to arrive.
    const float start = engine.Find("LobbyCanvas/tuteIns/dialog")->rect.anchoredPosition.x;
    Step(2.1);
    EXPECT_NEAR(engine.Find("LobbyCanvas/tuteIns/dialog")->rect.anchoredPosition.x, start + 0.35f * 192, 0.5f);
}

TEST_F(TutorialTest, OnlyTheBallUnderWayDaubsAndTheFourthFillsTheBar) {
    OpenTutorial();
    tutorial->OnclickCardSelection();
    Step(1.1);
    EXPECT_EQ(tutorial->InstructionText(), "Press the matching number on the Bingo Card");
    EXPECT_EQ(tutorial->counter, 1);
    Press("I18");  // not the ball under way
    // A press out of turn must leave no trace: the counter, the bar and the cell's picture all
    // stay as they were.
    EXPECT_EQ(tutorial->counter, 1);
    EXPECT_EQ(tutorial->powerUpBarCounter, 0);
    EXPECT_NE(Cell("I18")->GetComponent<engine::Image>()->sprite, tutorial->daubImage);

    Press("B5");
    EXPECT_EQ(Cell("B5")->GetComponent<engine::Image>()->sprite, tutorial->daubImage);
    EXPECT_NE(Cell("card")->Find("daubEffect"), nullptr);
    Press("I18");
    Press("G39");
    EXPECT_NE(Cell("card")->Find("chestEffect"), nullptr);
    // rfind from position 0 gives 0 just when the text begins with the phrase. Anything else means
    // that the power-up is not announced after three balls.
    EXPECT_NE(tutorial->InstructionText().rfind("Press the PowerUp", 0), 0u);
    Press("O62");
    EXPECT_EQ(tutorial->powerUpBarCounter, 4);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(tutorial->InstructionText(), "Press the PowerUp button, for extra chances of getting a Bingo");
    EXPECT_TRUE(tutorial->powerUpFull->activeSelf());
    EXPECT_EQ(tutorial->focusBtn->GetComponent<engine::Image>()->sprite, tutorial->focusBtnSprite[1]);
    // Past the four balls a press reads no further ball: the last one under way does nothing.
    Press("N33");
    // The fifth ball is left for the power-up, which daubs N33 itself in the next test.
    EXPECT_EQ(tutorial->counter, 5);
    EXPECT_EQ(tutorial->bingoBallList.size(), 5u);
}

TEST_F(TutorialTest, BingoAndThePowerUpActOnlyInTheirTurn) {
    OpenTutorial();
    tutorial->DecreasePowerBar();  // the bar is empty
    EXPECT_FALSE(tutorial->decreasePowerup);
    DaubTheFourBalls();
    Press(TutorialManager::BINGO_BUTTON);  // before the power-up
    EXPECT_FALSE(tutorial->bingoPanel->activeSelf());
    // The Bingo press was ignored, so the counter is still where the fourth daub left it.
    EXPECT_EQ(tutorial->counter, 5);

    tutorial->DecreasePowerBar();
    tutorial->DecreasePowerBar();  // once
    // One step further and not two: the second call finds the power-up already under way and
    // changes nothing.
    EXPECT_EQ(tutorial->counter, 6);
    EXPECT_EQ(Cell("N33")->GetComponent<engine::Image>()->sprite, tutorial->daubImage);
    Step(1.0);
    // A full bar at 0.6 after one second drains by 0.4 a second, so it is empty after 2.5 seconds,
    // well within the next wait.
    EXPECT_NEAR(Bar(), 0.6f, 0.02f);
    Step(2.0);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(tutorial->decreasePowerup);
    EXPECT_EQ(tutorial->InstructionText(), "Yayy!! You got a Bingo!!");
    Step(1.1);
    EXPECT_EQ(tutorial->InstructionText(), "Press the Bingo button to claim your Bingo");

    Press(TutorialManager::BINGO_BUTTON);
    Press(TutorialManager::BINGO_BUTTON);
    EXPECT_TRUE(tutorial->bingoPanel->activeSelf());
    // The second press on the Bingo button does not move the counter past 7.
    EXPECT_EQ(tutorial->counter, 7);
}

TEST_F(TutorialTest, TheWholeScriptEndsWithTheFinalTextAndGoesHome) {
    OpenTutorial();
    DaubTheFourBalls();
    tutorial->DecreasePowerBar();
    // Covers in one wait the draining bar, the text about the Bingo and the change to the claim
    // text, which the test above steps through as 1.0 + 2.0 + 1.1 seconds.
    Step(4.1);
    Press(TutorialManager::BINGO_BUTTON);
    tutorial->OnClickRewardContinue();  // the rewards are not shown yet
    EXPECT_EQ(tutorial->counter, 7);
    Step(5.0);
    EXPECT_TRUE(tutorial->rewardsPanel->activeSelf());
    EXPECT_FALSE(tutorial->gamePlayPanel->activeSelf());
    EXPECT_EQ(tutorial->InstructionText(), "Win Bonuses after every Round");
    tutorial->OnOpenChest();  // not yet
    EXPECT_EQ(tutorial->counter, 7);
    tutorial->OnClickRewardContinue();
    EXPECT_EQ(tutorial->InstructionText(), "Unlock the Chest to win even more Bonuses");
    EXPECT_TRUE(tutorial->openChestPanel->activeSelf());
    tutorial->OnOpenChest();
    tutorial->OnOpenChest();
    // From 7 the continue button makes 8 and the first opening makes 9. The opening before the
    // continue and the second one after it both count for nothing.
    EXPECT_EQ(tutorial->counter, 9);
    EXPECT_EQ(tutorial->InstructionText(), "Congratulations!! Go ahead and play some more Bingo");
    EXPECT_EQ(tutorial->chestImage->sprite, tutorial->chestSprite);
    EXPECT_TRUE(tutorial->finalContinueBtn->activeSelf());
    EXPECT_FALSE(tutorial->chestBtn->activeSelf());

    // The tutorial was opened directly here, without the lobby's offer, so the flag is set by hand
    // to prove that going home clears it.
    TutorialPopUpController::isTutorialOn = true;
    tutorial->ToHome();
    Step(2 * kFrame);
    EXPECT_FALSE(TutorialPopUpController::isTutorialOn);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "Lobby");
    // The test did not begin in the lobby, so the single load is the one that ToHome asked for.
    EXPECT_EQ(lobbyLoads, 1);
}

}  // namespace
