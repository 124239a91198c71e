/*
 * Turns game events into vibrations, using the parameters copied from the gameplay record in
 * Start. The public feedback methods check the player's vibration switch and then call
 * TriggerVibration, which picks the platform's controller and does not look at the switch itself.
 * Single events fire once, while flying items and rank moves run as sequences found again by their
 * loop ids. Those sequences check the switch at each step and reach the manager through a weak
 * pointer, because a callback may run after the manager is gone.
 */
#include "core/HapticFeedbackManager.h"

#include "core/GameConfig.h"
#include "core/PlayerSwitches.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/services.h"

namespace {
using engine::Seq;

constexpr float kFlyingItemsDelay = 0.25f;
constexpr float kLoopInterval = 0.1f;
}  // namespace

// No vibration switch installed: vibration counts as on.
bool HapticFeedbackManager::IsVibrationEnabled() {
    const auto* vibration = engine::Services::Get<VibrationSwitch>();
    return !vibration || vibration->IsVibrationEnabled();
}

void HapticFeedbackManager::Start() {
    // Read once: a later change of the gameplay record reaches haptics after a reload.
    const GameConfig* config = GameConfig::Instance();
    // Without a config or a record, paramsData keeps its default values.
    if (config && config->GameplayData()) paramsData = config->GameplayData()->haptic_feedback;
    // Initialized before the first event, so that event already sees the device's amplitude control.
    androidController.Initialize();
}

// Callers have to check the vibration switch first. An effect name that matches no constant plays
// nothing, on iOS and on Android's predefined path alike.
void HapticFeedbackManager::TriggerVibration(const VibrationParams& params) {
    auto* bridge = engine::Services::Get<engine::Vibrator>();
    if (!bridge) return;
    switch (bridge->Platform()) {
        case engine::VibratorPlatform::IOS: {
            const std::string& e = params.ios_vibration_effect;
            float k = params.ios_impact_intensity;
            if (e == IOS_EFFECT_LIGHT_IMPACT) iosController.LightImpact(k);
            else if (e == IOS_EFFECT_MEDIUM_IMPACT) iosController.MediumImpact(k);
            else if (e == IOS_EFFECT_HEAVY_IMPACT) iosController.HeavyImpact(k);
            else if (e == IOS_EFFECT_SOFT_IMPACT) iosController.SoftImpact(k);
            else if (e == IOS_EFFECT_RIGID_IMPACT) iosController.RigidImpact(k);
            else if (e == IOS_EFFECT_SUCCESS_NOTIFICATION) iosController.SuccessNotification();
            else if (e == IOS_EFFECT_WARNING_NOTIFICATION) iosController.WarningNotification();
            else if (e == IOS_EFFECT_ERROR_NOTIFICATION) iosController.ErrorNotification();
            else if (e == IOS_EFFECT_SELECTION_CHANGED) iosController.SelectionChanged();
            return;
        }
        case engine::VibratorPlatform::Android: {
            // Has to come before the effect ids are read below, since those statics are 0 until an
            // initialization fills them. Once it has succeeded, the call returns at once.
            androidController.Initialize();
            // A failed initialization ends this request; the next one tries again.
            if (!androidController.IsInitialized()) return;
            // Predefined effects exist only from API level 29; below that the one-shot is the only feel.
            if (androidController.HasAmplitudeControl() && androidController.doesSupportPredefinedEffect()) {
                const std::string& e = params.android_vibration_effect;
                if (e == ANDROID_EFFECT_CLICK)
                    androidController.VibratePredefined(HapticFeedbackAndroidController::EFFECT_CLICK, true);
                else if (e == ANDROID_EFFECT_TICK)
                    androidController.VibratePredefined(HapticFeedbackAndroidController::EFFECT_TICK, true);
                else if (e == ANDROID_EFFECT_DOUBLE_CLICK)
                    androidController.VibratePredefined(HapticFeedbackAndroidController::EFFECT_DOUBLE_CLICK, true);
                else if (e == ANDROID_EFFECT_HEAVY_TICK)
                    androidController.VibratePredefined(HapticFeedbackAndroidController::EFFECT_HEAVY_TICK, true);
                // Returns even when no name matched, so a device with predefined effects never
                // falls through to the one-shot.
                return;
            }
            // -1 asks for full strength, and false lets a vibration already running go on without
            // an explicit cancel.
            androidController.Vibrate(params.android_legacy_ms, -1, false);
            return;
        }
        case engine::VibratorPlatform::Other: return;
    }
}

// Defines one event method: the second argument is pasted as a member name of paramsData, so a
// misspelled field fails to compile.
#define HAPTIC_ONCE(Method, field)          \
    void HapticFeedbackManager::Method() {  \
        if (!IsVibrationEnabled()) return;  \
        TriggerVibration(paramsData.field); \
    }

HAPTIC_ONCE(DaubFeedback, daub_feedback)
HAPTIC_ONCE(BingoFeedback, bingo_feedback)
HAPTIC_ONCE(MainButtonFeedback, main_buttons_feedback)
HAPTIC_ONCE(SecondaryButtonFeedback, secondary_buttons_feedback)
HAPTIC_ONCE(RocketPowerUpFeedback, rocket_powerup)
HAPTIC_ONCE(DaubPowerUpFeedback, daub_powerup)
HAPTIC_ONCE(PieceCraftFeedback, piece_craft)
HAPTIC_ONCE(ChestOpenFeedback, chest_open)
HAPTIC_ONCE(DailyMissionCompletedFeedback, daily_mission_completed)
HAPTIC_ONCE(BingoLeftFeedback, bingo_left)
#undef HAPTIC_ONCE

void HapticFeedbackManager::WrongDaubFeedback() {
    if (!IsVibrationEnabled()) return;
    // Plays the effect now and once more after 0.1. The switch is checked only before the first
    // pulse, so turning it off in between does not stop the second.
    TriggerVibration(paramsData.wrong_daub);
    engine::Weak<HapticFeedbackManager> self(this);
    Seq()
        .DelayedCall(kLoopInterval,
                     [self] {
                         if (auto* m = self.get()) m->TriggerVibration(m->paramsData.wrong_daub);
                     })
        ->SetOwner(this);
}

void HapticFeedbackManager::FlyingItemFeedback(int loops) {
    // The pending start carries the loop's id, so a second call during the delay replaces it.
    Seq().Kill(FLYING_ITEMS_LOOP_ID);
    // Comes after the kill, so a call with the switch off or with loops of 0 or less still stops
    // an earlier run. It also keeps a negative count away from SetLoops, where RankMovingFeedback
    // uses -1 for an endless loop.
    if (!IsVibrationEnabled() || loops <= 0) return;
    engine::Weak<HapticFeedbackManager> self(this);
    Seq()
        .DelayedCall(
            kFlyingItemsDelay,
            [self, loops] {
                auto* m = self.get();
                if (!m) return;
                auto loop = Seq().CreateSequence();
                // Takes over the id of the delayed start, so a single Kill reaches the run in
                // either phase. With loops = 3 the pulses come at about 0.25, 0.35 and 0.45 after
                // the call.
                loop->SetId(FLYING_ITEMS_LOOP_ID).SetOwner(m);
                loop->AppendCallback([self] {
                    auto* mm = self.get();
                    if (!mm) return;
                    if (!IsVibrationEnabled()) {
                        Seq().Kill(FLYING_ITEMS_LOOP_ID);
                        return;
                    }
                    mm->TriggerVibration(mm->paramsData.flying_items);
                });
                loop->AppendInterval(kLoopInterval);
                loop->SetLoops(loops);
            },
            true)
        ->SetId(FLYING_ITEMS_LOOP_ID)
        .SetOwner(this);
}

void HapticFeedbackManager::RankMovingFeedback() {
    // Checked before the kill, unlike in FlyingItemFeedback: with the switch off, a loop already
    // running is left to end itself at its next step.
    if (!IsVibrationEnabled()) return;
    Seq().Kill(RANK_MOVING_LOOP_ID);
    engine::Weak<HapticFeedbackManager> self(this);
    auto loop = Seq().CreateSequence();
    loop->SetId(RANK_MOVING_LOOP_ID).SetOwner(this);
    loop->AppendCallback([self] {
        auto* m = self.get();
        if (!m) return;
        // The switch may go off while the row moves: the loop ends with it.
        if (!IsVibrationEnabled()) {
            Seq().Kill(RANK_MOVING_LOOP_ID);
            return;
        }
        m->TriggerVibration(m->paramsData.rank_moving);
    });
    // Spaces the pulses; without it the endless loop would have no length.
    loop->AppendInterval(kLoopInterval);
    // Repeats without end, so each rank move has to be closed by RankMoveFinishFeedback, unless
    // the switch goes off first.
    loop->SetLoops(-1);
}

void HapticFeedbackManager::RankMoveFinishFeedback() {
    // The loop stops whatever the switch says; only the final feel depends on it.
    Seq().Kill(RANK_MOVING_LOOP_ID);
    if (!IsVibrationEnabled()) return;
    TriggerVibration(paramsData.rank_move_finish);
}
