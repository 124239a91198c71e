/*
 * Lists the fields that take part when the haptic records are converted to and from JSON; a new
 * struct field needs an entry here too.
 */
#include "core/HapticFeedbackParamsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(VibrationParams, android_legacy_ms, android_vibration_effect, ios_vibration_effect,
                  ios_impact_intensity)
BINGO_JSON_DEFINE(HapticFeedbackParamsData, daub_feedback, bingo_feedback, main_buttons_feedback,
                  secondary_buttons_feedback, flying_items, rocket_powerup, daub_powerup, chest_open, piece_craft,
                  daily_mission_completed, wrong_daub, rank_moving, rank_move_finish, bingo_left)
