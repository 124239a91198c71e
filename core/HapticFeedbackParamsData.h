// Vibration parameters, one set per game event.
#pragma once

#include <string>

#include "platform/json_fwd.h"

// Plain data for vibrations: a VibrationParams carries the Android and iOS settings side by side,
// so one record serves either platform, and HapticFeedbackParamsData groups such records by game
// event. Members left unset keep their defaults, zero for numbers and empty for effect names.
struct VibrationParams {
    int android_legacy_ms = 0;
    std::string android_vibration_effect;
    std::string ios_vibration_effect;
    float ios_impact_intensity = 0.0f;
};
BINGO_JSON_DECLARE(VibrationParams)

struct HapticFeedbackParamsData {
    VibrationParams daub_feedback;
    VibrationParams bingo_feedback;
    VibrationParams main_buttons_feedback;
    VibrationParams secondary_buttons_feedback;
    VibrationParams flying_items;
    VibrationParams rocket_powerup;
    VibrationParams daub_powerup;
    VibrationParams chest_open;
    VibrationParams piece_craft;
    VibrationParams daily_mission_completed;
    VibrationParams wrong_daub;
    VibrationParams rank_moving;
    VibrationParams rank_move_finish;
    VibrationParams bingo_left;
};
BINGO_JSON_DECLARE(HapticFeedbackParamsData)
