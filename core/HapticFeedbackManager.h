// One vibration per game event, tuned per event by the gameplay record's haptic parameters and silent
// while the player's vibration switch is off.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "core/HapticFeedbackAndroidController.h"
#include "core/HapticFeedbackIOSController.h"
#include "core/HapticFeedbackParamsData.h"

// Gathers the game's vibration calls behind one manager, which owns an Android controller, an iOS
// controller and the parameter sets for the events. The event methods take no arguments, apart
// from FlyingItemFeedback, which is given a loop count. TriggerVibration is public too and accepts
// any VibrationParams, so a caller can also play a set that belongs to no listed event.
class HapticFeedbackManager : public BaseManager<HapticFeedbackManager> {
  public:
    // Effect names are plain strings, the same kind of text as the effect fields of
    // VibrationParams, so a misspelt name still compiles.
    static constexpr const char* ANDROID_EFFECT_CLICK = "click";
    static constexpr const char* ANDROID_EFFECT_TICK = "tick";
    static constexpr const char* ANDROID_EFFECT_DOUBLE_CLICK = "double_click";
    static constexpr const char* ANDROID_EFFECT_HEAVY_TICK = "heavy_tick";
    static constexpr const char* IOS_EFFECT_LIGHT_IMPACT = "light_impact";
    static constexpr const char* IOS_EFFECT_MEDIUM_IMPACT = "medium_impact";
    static constexpr const char* IOS_EFFECT_HEAVY_IMPACT = "heavy_impact";
    static constexpr const char* IOS_EFFECT_SOFT_IMPACT = "soft_impact";
    static constexpr const char* IOS_EFFECT_RIGID_IMPACT = "rigid_impact";
    static constexpr const char* IOS_EFFECT_SUCCESS_NOTIFICATION = "success_notification";
    static constexpr const char* IOS_EFFECT_WARNING_NOTIFICATION = "warning_notification";
    static constexpr const char* IOS_EFFECT_ERROR_NOTIFICATION = "error_notification";
    static constexpr const char* IOS_EFFECT_SELECTION_CHANGED = "selection_changed";

    // The ids differ, so a flying-items loop and a rank-moving loop can be told apart.
    static constexpr const char* FLYING_ITEMS_LOOP_ID = "flying_items_loop";
    static constexpr const char* RANK_MOVING_LOOP_ID = "rank_moving_feedback";

    HapticFeedbackAndroidController androidController;
    HapticFeedbackIOSController iosController;
    // Held by value: until it is filled, its durations are zero and its effect names empty.
    HapticFeedbackParamsData paramsData;

    void DaubFeedback();
    void WrongDaubFeedback();
    void BingoFeedback();
    void MainButtonFeedback();
    void SecondaryButtonFeedback();
    void FlyingItemFeedback(int loops);
    void RocketPowerUpFeedback();
    void DaubPowerUpFeedback();
    void PieceCraftFeedback();
    void ChestOpenFeedback();
    void DailyMissionCompletedFeedback();
    void RankMovingFeedback();
    void RankMoveFinishFeedback();
    void BingoLeftFeedback();

    void TriggerVibration(const VibrationParams& params);

    void Start() override;

  private:
    static bool IsVibrationEnabled();
};
