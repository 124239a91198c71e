/*
 * Steps small hand-built screens through time to check which hint a screen shows and how its
 * mascot popup moves. Open builds a screen, loads it and runs its first frame; a test then calls
 * the StoryManager trigger for that screen and reads the hint text. SetData adds a finished round
 * to static lists, and the next trigger picks its hint from that record, so the order of rounds
 * and openings matters.
 */
#include <algorithm>
#include <cmath>

#include "legacy/CardSelection.h"
#include "legacy/LegacyFixture.h"
#include "legacy/LoadingGuiManager.h"
#include "legacy/StoryManager.h"
#include "legacy/StoryPopUpAnim.h"
#include "platform/ui.h"

namespace {

// The pointers refer to objects of the screen opened last and are replaced by the next Open.
// Without a mascot the last three are not set. popUptime must be changed before Open, which copies
// it into the popup.
class StoryTest : public LegacyFixture {
  protected:
    engine::ScreenObject* storyUi = nullptr;
    engine::ScreenObject* bubble = nullptr;
    engine::ScreenObject* mascot = nullptr;
    StoryPopUpAnim* anim = nullptr;
    float popUptime = 0.5f;

    // A screen with the hint component and, unless left out, the mascot popup.
    template <class Screen>
    Screen* Open(const char* name, bool withMascot = true) {
        // The builder fills this local by reference, so it may run only while Open is active. Open
        // loads the screen at once and registers the name anew on each call.
        Screen* component = nullptr;
        engine.screens().Register(name, [&, withMascot](engine::Screen& screen) {
            component = screen.CreateRoot("screen")->template AddComponent<Screen>();
            storyUi = screen.CreateRoot("storyUi");
            engine::MakeText(storyUi, "hint", {0, 0}, {600, 200}, "");
            // Starts hidden, so a visible hint proves that a trigger switched it on.
            storyUi->SetActive(false);
            component->storyUi = storyUi;
            if (!withMascot) return;
            engine::ScreenObject* root = screen.CreateRoot("mascotPopup");
            mascot = root->AddChild("cat");
            bubble = root->AddChild("speechBubble");
            bubble->AddChild("content");
            // Starts at size zero, as the bubble grows once the mascot is up.
            bubble->rect.localScale = {0, 0};
            anim = root->AddComponent<StoryPopUpAnim>();
            anim->cat = mascot;
            anim->speechBubble = bubble;
            anim->minY = -400;
            anim->maxY = 100;
            anim->temporaryY = 150;
            anim->popUptime = popUptime;
            mascot->rect.anchoredPosition = {0, -400};
        });
        engine.screens().LoadScreen(name);
        Step();
        Step();  // its first frame
        return component;
    }
    // Passing true also finds the text while storyUi is inactive, which the checks for no hint
    // rely on.
    std::string Hint() const { return storyUi->GetComponentInChildren<engine::Text>(true)->text; }
};

TEST_F(StoryTest, ARoundOfNoCardsRecordsNothing) {
    // Zero cards means no round, whatever the later numbers say. In the next call the 2 goes to
    // nCards, the 3 to nPowerups and the final 5 to nChestOpens.
    StoryManager::SetData(0, 0, 1, 1, 1, 1);
    EXPECT_TRUE(StoryManager::nCards.empty());
    EXPECT_TRUE(StoryManager::nBingos.empty());
    EXPECT_EQ(StoryManager::isPowerupPromt, 0);
    StoryManager::SetData(2, 3, 1, 0, 4, 5);
    EXPECT_EQ(StoryManager::nCards, std::vector<int>{2});
    EXPECT_EQ(StoryManager::nPowerups, std::vector<int>{3});
    EXPECT_EQ(StoryManager::nChestOpens, std::vector<int>{5});
    EXPECT_TRUE(StoryManager::nCs.empty());
    EXPECT_EQ(StoryManager::isPowerupPromt, 0);
}

TEST_F(StoryTest, TheCardSelectionHasAHintForEachOfTheFirstThreeRounds) {
    const char* hints[] = {"The more Cards you play,\n more chances of Winning Bingo's!!!", "Lets go for 1 More Round",
                           "Lets go and Play and 3rd Round"};
    // The number of recorded rounds picks the hint: none gives the first line, two give the third.
    // After three the screen stays silent, and the break comes before hints would be read past its
    // end.
    for (int rounds = 0; rounds <= 3; ++rounds) {
        SCOPED_TRACE(rounds);
        Open<CardSelection>("cardSelection");
        StepSeconds(1.0);  // the mascot is up
        StoryManager::Loading_Card_SelectionScene();
        if (rounds == 3) {
            EXPECT_FALSE(storyUi->activeSelf());
            EXPECT_EQ(Hint(), "");
            break;
        }
        EXPECT_TRUE(storyUi->activeSelf());
        EXPECT_EQ(Hint(), StoryManager::OPENING_LINE);
        // The opening line gives way to the round's own hint after about a second.
        StepSeconds(1.05);
        EXPECT_EQ(Hint(), hints[rounds]);
        EXPECT_FLOAT_EQ(bubble->rect.localScale.x, 1);
        // Long enough for the bubble to shrink to nothing and the mascot to sink back to minY,
        // -400.
        StepSeconds(2.5 + 2.0);  // the collapse
        EXPECT_NEAR(bubble->rect.localScale.x, 0, 1e-4);
        EXPECT_NEAR(mascot->rect.anchoredPosition.y, -400, 1e-3);
        // One card is enough for the round to count, which moves the next pass on to the next
        // hint.
        StoryManager::SetData(1, 1, 0, 0, 0, 0);
    }
}

TEST_F(StoryTest, TheLoadingScreenRemindsOfPowerUpsUntilARoundWithoutThem) {
    Open<LoadingGuiManager>("loadingGui");
    StoryManager::SetData(4, 2, 0, 0, 1, 0);
    StoryManager::Loading_Loading_GuiScene();
    // 1.45 s and 1.55 s lie on either side of the change from the opening line at 1.5 s.
    StepSeconds(1.45);
    EXPECT_EQ(Hint(), StoryManager::OPENING_LINE);
    StepSeconds(0.1);
    EXPECT_EQ(Hint(), "Remember to use the PowerUp's to get more Bingo's");

    StoryManager::SetData(1, 0, 0, 0, 0, 0);
    // A round with cards but no power-ups sets the flag, and from then on the trigger leaves the
    // hint hidden.
    EXPECT_EQ(StoryManager::isPowerupPromt, 1);
    Open<LoadingGuiManager>("loadingGui");
    StoryManager::Loading_Loading_GuiScene();
    StepSeconds(2);
    EXPECT_FALSE(storyUi->activeSelf());
}

TEST_F(StoryTest, ANonPositiveRiseTimeTakesOneSecond) {
    popUptime = -2;
    Open<CardSelection>("cardSelection");
    EXPECT_FLOAT_EQ(anim->popUptime, 1);
    // At 0.9 s the mascot is still short of maxY and at 1.05 s it rests there, so the -2 was
    // replaced by one second.
    StepSeconds(0.9);
    EXPECT_LT(mascot->rect.anchoredPosition.y, 100 - 1);
    StepSeconds(0.15);
    EXPECT_NEAR(mascot->rect.anchoredPosition.y, 100, 1e-3);
    // The bubble grows to its size, punches without swinging below it and shakes back to upright.
    StepSeconds(0.2);
    float smallest = 10, largest = 0;
    for (int i = 0; i < 15; ++i) {
        Step();
        smallest = std::min(smallest, bubble->rect.localScale.x);
        largest = std::max(largest, bubble->rect.localScale.x);
    }
    // The margin below 1 allows for float rounding; the punch itself may only enlarge the bubble.
    EXPECT_GE(smallest, 0.999f);
    EXPECT_GT(largest, 1.2f);
    float tilt = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        // The shake swings to both sides, so the size of the angle is compared: above 5 to show
        // that it happens, at most 20 to show its limit.
        tilt = std::max(tilt, std::abs(bubble->rect.rotation));
    }
    EXPECT_GT(tilt, 5);
    EXPECT_LE(tilt, 20.001f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bubble->rect.localScale.x, 1);
    EXPECT_NEAR(bubble->rect.rotation, 0, 1e-3);
}

TEST_F(StoryTest, WithoutAMascotTheHintStillShowsAndNothingCollapses) {
    Open<CardSelection>("cardSelection", false);
    EXPECT_EQ(StoryPopUpAnim::Instance(), nullptr);
    StoryManager::Loading_Card_SelectionScene();
    // Runs past the change of hint, so the delayed steps also have to cope without a popup.
    StepSeconds(4);
    EXPECT_EQ(Hint(), "The more Cards you play,\n more chances of Winning Bingo's!!!");
    // The screen gone, the triggers find nothing to call.
    engine.screens().Register("empty", [](engine::Screen&) {});
    engine.screens().LoadScreen("empty");
    Step();
    StoryManager::Loading_Card_SelectionScene();
    StoryManager::Loading_Loading_GuiScene();
    // Time passes after the triggers too, so that a step left waiting for the old screen would
    // show itself.
    StepSeconds(4);
}

}  // namespace
