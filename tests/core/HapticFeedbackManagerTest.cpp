/*
 * Checks which vibrator calls each game event leads to on different devices, and how the repeated
 * vibrations start and stop. Install sets up a fake device, the vibration switch and a gameplay
 * record with the effect parameters, then creates the manager and runs its first frame. Events go
 * from the manager through its Android controller to the fake, which records each call as text.
 * Delays and loops run on the engine's sequencer, so time passes only when a test calls Run or
 * steps the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/HapticFeedbackManager.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "support/Fakes.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// The name is used where the device plays predefined effects, the milliseconds on other Android
// devices. The iOS effect is the same for all events, so these tests do not tell events apart by
// it.
VibrationParams Params(int ms, const std::string& effect) {
    VibrationParams p;
    p.android_legacy_ms = ms;
    p.android_vibration_effect = effect;
    p.ios_vibration_effect = "light_impact";
    return p;
}

class HapticsTest : public ::testing::Test {
  protected:
    // Reads vibrationOn, so a test sets that first. It can be called again within a test once the
    // previous manager object has been destroyed and a frame has run.
    void Install(HeadlessVibratorSettings settings = {}) {
        vibrator = std::make_unique<HeadlessVibrator>(settings);
        Services::Set<Vibrator>(vibrator.get());
        vibration.Install(vibrationOn);
        GameplayData gameplay;
        HapticFeedbackParamsData& d = gameplay.haptic_feedback;
        // Every event has its own duration, so the number in a recorded call shows which event it
        // came from.
        d.daub_feedback = Params(40, "click");
        d.wrong_daub = Params(20, "tick");
        d.flying_items = Params(15, "tick");
        d.rank_moving = Params(10, "tick");
        d.rank_move_finish = Params(60, "heavy_tick");
        d.bingo_feedback = Params(80, "double_click");
        d.chest_open = Params(50, "buzz");
        // The manager takes its parameters from the gameplay record on its first frame.
        if (!GameConfig::Instance()) engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        // Loaded again on each Install and before the manager exists, as the manager reads the
        // record only on its first frame.
        GameConfig::Instance()->SetGameConfig(gameplay);
        managerObject = engine.CreateObject("HapticFeedbackManager");
        manager = managerObject->AddComponent<HapticFeedbackManager>();
        engine.Step(0.016f);  // its first frame
    }
    void TearDown() override {
        vibration.Uninstall();
        // Drops the pointer to the fake vibrator before the fixture destroys it.
        Services::Clear();
    }
    void Run(float seconds, float dt = 0.01f) {
        // Adding 0.01f repeatedly can end just under the target, which would give one step too
        // many; the small margin prevents that.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
    // A predefined effect is recorded as "cancel" followed by the effect, so cancels are left out
    // to count it once.
    int Vibrations() const {
        int n = 0;
        for (auto& c : vibrator->calls)
            if (c != "cancel") ++n;
        return n;
    }

    Engine engine;
    std::unique_ptr<HeadlessVibrator> vibrator;
    ScreenObject* managerObject = nullptr;
    HapticFeedbackManager* manager = nullptr;
    bool vibrationOn = true;
    FakeVibrationSwitch vibration;
};

HeadlessVibratorSettings VibratorDevice(const char* platform, int api, bool activity, bool amplitude) {
    HeadlessVibratorSettings s;
    s.platform = platform;
    s.apiLevel = api;
    s.hasActivity = activity;
    s.hasAmplitudeControl = amplitude;
    return s;
}

// The first events of a run on each kind of device, with the vibration switch on and off.
TEST_F(HapticsTest, EventsTakeTheDevicesPath) {
    struct Case {
        const char* name;
        HeadlessVibratorSettings device;
        bool vibrationOn;
        Calls daubThenBingo;
    };
    // With API 30 and amplitude control, the effect name is used: "click" plays predefined effect
    // 0 and "double_click" effect 1, each after a cancel. Otherwise the duration is used, as a
    // one-shot at full amplitude on API 27 and 30 and as a plain vibrate on API 24. Without an
    // activity, on a platform other than Android, or with the switch off, the vibrator gets no
    // call at all.
    const std::vector<Case> cases = {
        // The very first event already sees the amplitude control.
        {"API 30 with amplitude control",
         VibratorDevice("android", 30, true, true),
         true,
         {"cancel", "predefined 0", "cancel", "predefined 1"}},
        {"API 30 without amplitude control",
         VibratorDevice("android", 30, true, false),
         true,
         {"oneShot 40 255", "oneShot 80 255"}},
        // Predefined effects need API 29: the one-shot stands in.
        {"API 27 with amplitude control",
         VibratorDevice("android", 27, true, true),
         true,
         {"oneShot 40 255", "oneShot 80 255"}},
        {"API 24", VibratorDevice("android", 24, true, false), true, {"vibrate 40", "vibrate 80"}},
        {"no activity", VibratorDevice("android", 30, false, true), true, {}},
        {"iOS", VibratorDevice("ios", 0, true, true), true, {}},
        {"other platform", VibratorDevice("other", 0, true, true), true, {}},
        {"API 30 with amplitude control, vibration off", VibratorDevice("android", 30, true, true), false, {}},
        {"API 24, vibration off", VibratorDevice("android", 24, true, false), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vibrationOn = c.vibrationOn;
        Install(c.device);
        manager->DaubFeedback();
        manager->BingoFeedback();
        EXPECT_EQ(vibrator->calls, c.daubThenBingo);
        // Removes this row's manager completely, so the next Install gets a fresh one that has not
        // yet set itself up for a device.
        managerObject->Destroy();
        engine.Step(0.016f);
    }
}

TEST_F(HapticsTest, UnknownEffectNamePlaysNothingOnPredefinedDevices) {
    Install();
    // The record names the effect "buzz", which is not a known one. The 50 ms duration does not
    // stand in for it, and not even a cancel is sent.
    manager->ChestOpenFeedback();
    EXPECT_TRUE(vibrator->calls.empty());
}

TEST_F(HapticsTest, FailedInitialisationIsRetriedByTheNextRequest) {
    HeadlessVibratorSettings s;
    s.failingInitCalls = 2;  // the first frame's and the first event's
    Install(s);
    // This request makes the second failing attempt and is lost; it is not kept for later, so only
    // the next one shows up in the calls.
    manager->DaubFeedback();
    EXPECT_TRUE(vibrator->calls.empty());
    EXPECT_FALSE(manager->androidController.IsInitialized());
    manager->DaubFeedback();
    EXPECT_EQ(vibrator->calls, (Calls{"cancel", "predefined 0"}));
}

TEST_F(HapticsTest, OneShotAmplitudes) {
    Install(VibratorDevice("android", 30, true, true));
    HapticFeedbackAndroidController& c = manager->androidController;
    // Values from 1 to 254 pass unchanged and 0 is raised to 1. Negative values and those above
    // 255 become 255, the full amplitude.
    const std::vector<std::pair<int, int>> asked = {{-1, 255}, {255, 255}, {300, 255}, {-7, 255},
                                                    {0, 1},    {1, 1},     {128, 128}, {254, 254}};
    for (auto [amplitude, expected] : asked) {
        vibrator->calls.clear();
        c.Vibrate(30, amplitude, false);
        EXPECT_EQ(vibrator->calls, (Calls{"oneShot 30 " + std::to_string(expected)})) << amplitude;
    }
    // Changed on a device already in use: the controller follows it on the next call, and 128
    // becomes 255 because the device can no longer vary the strength.
    vibrator->settings.hasAmplitudeControl = false;
    vibrator->calls.clear();
    // The last argument asks for a cancel before the new vibration.
    c.Vibrate(30, 128, true);
    EXPECT_EQ(vibrator->calls, (Calls{"cancel", "oneShot 30 255"}));
}

TEST_F(HapticsTest, WaveformAndPatternText) {
    Install(VibratorDevice("android", 30, true, true));
    HapticFeedbackAndroidController& c = manager->androidController;
    // Amplitudes in a waveform are limited one by one: 0 becomes 1, 300 becomes 255 and 100 stays.
    // The -1 is passed on as the repeat index, meaning no repeat.
    c.Vibrate({0, 40, 20}, {0, 300, 100}, -1, false);
    c.Vibrate({0, 40}, {5}, 1, false);  // amplitude count differs: dropped
    EXPECT_EQ(vibrator->calls, (Calls{"waveform 0,40,20 1,255,100 -1", "waveform 0,40 1"}));
    // Spaces are trimmed, and an entry that is not a number or is negative becomes 0 instead of
    // being dropped. Android patterns alternate pause and vibration by position, so leaving one
    // out would swap the roles of those after it.
    EXPECT_EQ(HapticFeedbackAndroidController::ParsePattern(" 10, x ,-5,20 "),
              (std::vector<std::int64_t>{10, 0, 0, 20}));
    EXPECT_TRUE(HapticFeedbackAndroidController::ParsePattern("").empty());
}

TEST_F(HapticsTest, WrongDaubVibratesNowAndATenthLater) {
    Install();
    manager->WrongDaubFeedback();
    EXPECT_EQ(Vibrations(), 1);
    Run(0.05f);
    EXPECT_EQ(Vibrations(), 1);
    // 0.15 seconds have now passed in all, which takes in the second pulse due after a tenth.
    Run(0.1f);
    EXPECT_EQ(Vibrations(), 2);
}

TEST_F(HapticsTest, FlyingItemsStartAfterTheDelayAndPlayEachLoop) {
    Install();
    manager->FlyingItemFeedback(3);
    // The delay has not ended after 0.2 seconds, so nothing has played yet.
    Run(0.2f);
    EXPECT_EQ(Vibrations(), 0);
    Run(1.0f);
    EXPECT_EQ(Vibrations(), 3);
}

TEST_F(HapticsTest, SecondFlyingItemsCallDuringTheDelayLeavesOneLoop) {
    Install();
    manager->FlyingItemFeedback(3);
    Run(0.1f);
    // Arrives while the first call is still waiting. If both loops ran, the count would be 6
    // instead of 3.
    manager->FlyingItemFeedback(3);
    Run(1.5f);
    EXPECT_EQ(Vibrations(), 3);
}

TEST_F(HapticsTest, VibrationOffStartsNoLoop) {
    vibrationOn = false;
    Install();
    manager->FlyingItemFeedback(3);
    manager->RankMovingFeedback();
    Run(0.05f);
    // Asks the sequencer as well as trusting silence, since a loop that runs without vibrating
    // would go unnoticed in the calls.
    EXPECT_FALSE(engine.sequencer().IsRunning(HapticFeedbackManager::FLYING_ITEMS_LOOP_ID));
    EXPECT_FALSE(engine.sequencer().IsRunning(HapticFeedbackManager::RANK_MOVING_LOOP_ID));
}

TEST_F(HapticsTest, RankLoopEndsWhateverTheSwitchSays) {
    // Each row ends the loop in a different way; the flags say which steps are taken once it is
    // running.
    struct Case {
        const char* name;
        bool switchOffFirst;
        bool finish;
        bool destroyManager;
    };
    const std::vector<Case> cases = {
        {"finish with vibration on", false, true, false},
        {"finish after vibration went off", true, true, false},
        {"vibration goes off while it runs", true, false, false},
        {"its manager goes", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vibrationOn = true;
        Install();
        manager->RankMovingFeedback();
        Run(0.35f);
        int whileMoving = Vibrations();
        // A lower bound is enough here, as the exact count depends on the loop's spacing; the
        // count itself is the base for the check after the end.
        EXPECT_GE(whileMoving, 3);
        if (c.switchOffFirst) vibration.Install(false);
        // The finish call has to stop the loop even when the switch is off and its own vibration
        // is not played.
        if (c.finish) manager->RankMoveFinishFeedback();
        if (c.destroyManager) managerObject->Destroy();
        Run(0.3f);
        EXPECT_FALSE(engine.sequencer().IsRunning(HapticFeedbackManager::RANK_MOVING_LOOP_ID));
        // Only a finish with vibration still on adds one more, the finishing pulse. In the other
        // rows the count must stay where it was when the loop was ended.
        int expected = whileMoving + (c.finish && !c.switchOffFirst ? 1 : 0);
        EXPECT_EQ(Vibrations(), expected);
        // In the last row the object is already gone after Run, so its pointer must not be used
        // again.
        if (!c.destroyManager) managerObject->Destroy();
        engine.Step(0.016f);
    }
}

}  // namespace
