#include <gtest/gtest.h>

#include "core/widgets/FloatingMessageScript.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "platform/ui.h"

namespace {

TEST(NavigationMarkerPanelScript, OneDotPerPanelAndOneLit) {
    engine::Engine engine;
    auto* panel = engine.CreateObject("dots")->AddComponent<NavigationMarkerPanelScript>();
    panel->dotTemplate = [](engine::ScreenObject& dot) { dot.AddChild("highlight"); };
    panel->Init(3);
    ASSERT_EQ(panel->dots.size(), 3u);
    EXPECT_EQ(panel->dots[2]->name, "dot 3");
    auto lit = [&](int i) { return panel->dots[i]->Find("highlight")->activeSelf(); };
    EXPECT_FALSE(lit(0) || lit(1) || lit(2));
    panel->SetDotActive(2);
    EXPECT_TRUE(lit(1));
    panel->SetDotActive(3);
    EXPECT_FALSE(lit(1));
    EXPECT_TRUE(lit(2));
}

TEST(FloatingMessageScript, StaysItsDurationThenLeaves) {
    engine::Engine engine;
    engine::ScreenObject* banner = engine.CreateObject("banner");
    banner->AddChild("text")->AddComponent<engine::Text>();
    auto* message = banner->AddComponent<FloatingMessageScript>();
    message->Init("Saved!");
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>(true)->text, "Saved!");
    engine::Weak<FloatingMessageScript> alive(message);
    for (int i = 0; i < 28; ++i) engine.Step(0.1f);  // 2.8 s
    ASSERT_TRUE(alive.get());
    EXPECT_FALSE(message->exiting);
    EXPECT_FLOAT_EQ(banner->GetComponent<engine::CanvasGroup>()->alpha, 1);
    for (int i = 0; i < 6; ++i) engine.Step(0.1f);  // exit at 3 s, gone 0.2 s later
    EXPECT_FALSE(alive.get());
}

}  // namespace
