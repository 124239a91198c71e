// The click sound and haptic tap of the bingo screen's buttons and toggles, tapped as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/HapticFeedbackManager.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/ButtonSfxScript.h"
#include "round/GameplaySoundManager.h"
#include "support/Fakes.h"

namespace {

using Clips = std::vector<std::string>;
using Type = ButtonSfxScript::ButtonType;

class ButtonSfxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Services::Set<engine::Audio>(&audio);
        engine::Services::Set<engine::Vibrator>(&vibrator);
        GameplayData gameplay;
        gameplay.haptic_feedback.main_buttons_feedback = {30, "click", "light_impact", 1};
        engine.CreateObject("GameConfig")->AddComponent<GameConfig>()->SetGameConfig(gameplay);
        engine.CreateObject("HapticFeedbackManager")->AddComponent<HapticFeedbackManager>();
    }
    void TearDown() override {
        sound.Uninstall();
        vibration.Uninstall();
        engine::Services::Clear();
    }
    void Switches(bool soundOn, bool vibrationOn) {
        sound.Install(soundOn);
        vibration.Install(vibrationOn);
    }
    engine::Button* MakeButton(Type type) {
        // Side by side, so that a tap reaches the one it is meant for.
        const engine::Vec2 at{-400.0f + 110 * made_++, 0};
        engine::Button* button = engine::MakeButton(engine.CreateObject("screen"), "button", at, {100, 100}, "OK");
        ButtonSfxScript::AddTo(button->object(), type);
        return button;
    }
    void Tap(engine::Selectable& widget) {
        engine.PostTap(&widget.object());
        engine.Step(0.016f);
    }
    int Vibrations() const {
        int n = 0;
        for (const std::string& c : vibrator.calls)
            if (c != "cancel") ++n;
        return n;
    }

    engine::Engine engine;
    engine::HeadlessAudio audio;
    engine::HeadlessVibrator vibrator;
    FakeSoundSwitch sound;
    FakeVibrationSwitch vibration;
    int made_ = 0;
};

// Each switch decides its own half: the sound switch the clip, the vibration switch the haptic tap, which
// comes for both kinds of button.
TEST_F(ButtonSfxTest, TheSoundSwitchDecidesTheClipAndTheVibrationSwitchTheTap) {
    struct Case {
        bool soundOn, vibrationOn;
        Type type;
        Clips clips;
        int vibrations;
    } cases[] = {
        {true, true, Type::Main, {"button_click_main"}, 1},            // both on
        {false, true, Type::Main, {}, 1},                              // sound off: the tap alone
        {true, false, Type::Main, {"button_click_main"}, 0},           // vibration off: the clip alone
        {false, false, Type::Main, {}, 0},                             // both off
        {true, true, Type::Secondary, {"button_click_secondary"}, 1},  // the button haptic for both kinds
        {false, true, Type::Secondary, {}, 1},
    };
    engine.CreateObject("gameplay_sounds")->AddComponent<GameplaySoundManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound ") + (c.soundOn ? "on" : "off") + ", vibration " +
                     (c.vibrationOn ? "on" : "off") + (c.type == Type::Main ? ", main" : ", secondary"));
        Switches(c.soundOn, c.vibrationOn);
        engine::Button* button = MakeButton(c.type);
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        engine.Step(0.016f);  // its first frame
        audio.calls.clear();
        vibrator.calls.clear();
        Tap(*button);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(audio.PlayedClips(), c.clips);
        EXPECT_EQ(Vibrations(), c.vibrations);
    }
}

// A toggle clicks on every change, on and off.
TEST_F(ButtonSfxTest, AToggleClicksBothWays) {
    engine.CreateObject("gameplay_sounds")->AddComponent<GameplaySoundManager>();
    Switches(true, true);
    engine::ScreenObject* o = engine::MakeObject(engine.CreateObject("screen"), "toggle", {0, 0}, {100, 100});
    o->AddComponent<engine::Image>();
    auto* toggle = o->AddComponent<engine::Toggle>();
    ButtonSfxScript::AddTo(*o, Type::Secondary);
    engine.Step(0.016f);
    Tap(*toggle);
    Tap(*toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(audio.PlayedClips(), (Clips{"button_click_secondary", "button_click_secondary"}));
    EXPECT_EQ(Vibrations(), 2);
}

// Where the round's sound manager is not on screen the component stays silent, and it keeps silent after
// one comes, since it looks only when its own object starts; a button without a clip of its kind too.
TEST_F(ButtonSfxTest, OnlyAScreenWithTheRoundsSoundManagerClicks) {
    Switches(true, true);
    engine::Button* lobbyButton = MakeButton(Type::Main);
    engine.Step(0.016f);
    engine.CreateObject("gameplay_sounds")->AddComponent<GameplaySoundManager>();
    engine::Button* noClip = MakeButton(Type::Main);
    noClip->object().GetComponent<ButtonSfxScript>()->mainClickSfx.clear();
    engine.Step(0.016f);
    Tap(*lobbyButton);
    Tap(*noClip);
    EXPECT_FALSE(lobbyButton->object().GetComponent<ButtonSfxScript>()->initialized);
    EXPECT_FALSE(noClip->object().GetComponent<ButtonSfxScript>()->initialized);
    EXPECT_EQ(audio.PlayedClips(), Clips{});
    EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
