/*
 * Checks two widgets on a headless engine: a row of dots that marks the current panel, and a
 * banner that fades out after its time or on a tap. The dot panel is given a way to build a dot,
 * then a number of dots, then the one to light. The banner tests let time pass in frames of 0.05 s
 * and read the alpha and the exiting flag.
 */
#include <gtest/gtest.h>

#include "core/widgets/FloatingMessageScript.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

TEST(NavigationMarkerPanelScript, OneDotPerPanelAndOneLit) {
    engine::Engine engine;
    auto* panel = engine.CreateObject("dots")->AddComponent<NavigationMarkerPanelScript>();
    // Must be set before Init builds the dots; the child it adds is the one that lit looks at.
    panel->dotTemplate = [](engine::ScreenObject& dot) { dot.AddChild("highlight"); };
    panel->Init(4);
    ASSERT_EQ(panel->dotsList.size(), 4u);
    EXPECT_EQ(panel->dotsList[3]->name, "dot 4");
    auto lit = [&](int i) { return panel->dotsList[i]->child(0)->activeSelf(); };
    EXPECT_FALSE(lit(0) || lit(1) || lit(2) || lit(3));
    panel->SetDotActive(1);
    panel->SetDotActive(3);
    EXPECT_FALSE(lit(0) || lit(1) || lit(3));
    EXPECT_TRUE(lit(2));
    // SetDotActive counts from 1 and selectedDotIndex from 0, so dot 3 gives index 2.
    EXPECT_EQ(panel->selectedDotIndex, 2);
    // Outside the dots: logged, nothing changes.
    for (int outside : {0, 5, -1}) {
        engine::Log::ClearRecent();
        panel->SetDotActive(outside);
        EXPECT_TRUE(lit(2)) << outside;
        EXPECT_EQ(panel->selectedDotIndex, 2) << outside;
        EXPECT_TRUE(engine::Log::Contains("no dot " + std::to_string(outside))) << outside;
    }
}

class FloatingMessageTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::ScreenObject* banner = nullptr;
    FloatingMessageScript* message = nullptr;
    engine::Button* button = nullptr;

    void SetUp() override {
        banner = engine.CreateObject("banner");
        banner->rect.sizeDelta = {900, 140};
        banner->AddComponent<engine::Image>();
        button = banner->AddComponent<engine::Button>();
        banner->AddChild("text")->AddComponent<engine::Text>();
        message = banner->AddComponent<FloatingMessageScript>();
    }
    float Alpha() const { return banner->GetComponent<engine::CanvasGroup>()->alpha; }
    // The slack of 1e-4 keeps rounding from adding a frame: 0.35 s is 7 frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }
};

TEST_F(FloatingMessageTest, OpaqueUntilItsDurationThenFadesAndLetsTouchesThrough) {
    message->Init("Saved!");
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>(true)->text, "Saved!");
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Run(2.6f);  // 2.9 s
    EXPECT_FALSE(message->exiting);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Run(0.35f);  // the exit at 3 s takes 0.2 s
    EXPECT_TRUE(message->exiting);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(banner->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(banner->IsAlive());  // the screen that showed it removes it
}

TEST_F(FloatingMessageTest, ItsDurationIsRealTimeUnderAFasterClock) {
    // If the faster clock counted, the 3 s would be over after 1 s of frames.
    engine.sequencer().timeScale = 3;
    message->Init("Saved!");
    Run(2.9f);
    EXPECT_FALSE(message->exiting);
    Run(0.35f);
    EXPECT_TRUE(message->exiting);
}

TEST_F(FloatingMessageTest, ATapFadesAtOnceAndTheTimedExitDoesNothing) {
    message->Init("Saved!");
    Run(1.0f);
    engine.PostTap(banner);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(button->interactable);
    banner->GetComponent<engine::CanvasGroup>()->alpha = 1;  // were it shown again, the 3 s exit leaves it
    // Runs on to 3.8 s, well past the timed exit, which must not fade the banner a second time.
    Run(2.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

}  // namespace
