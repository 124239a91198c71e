// Vibration parameters, one set per game event.
#pragma once

#include <string>

#include "platform/json.h"

struct VibrationParams {
    int android_legacy_ms = 0;
    std::string android_vibration_effect;
    std::string ios_vibration_effect;
    float ios_impact_intensity = 0.0f;
};
BINGO_JSON_RECORD(VibrationParams, android_legacy_ms, android_vibration_effect, ios_vibration_effect,
                  ios_impact_intensity)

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
BINGO_JSON_RECORD(HapticFeedbackParamsData, daub_feedback, bingo_feedback, main_buttons_feedback,
                  secondary_buttons_feedback, flying_items, rocket_powerup, daub_powerup, chest_open, piece_craft,
                  daily_mission_completed, wrong_daub, rank_moving, rank_move_finish, bingo_left)
