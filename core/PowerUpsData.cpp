/*
 * Maps the power-up catalogue to JSON; powerup_enum and newUnlocked are not in the field list, so
 * the mapping passes them by.
 */
#include "core/PowerUpsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PowerUpsData::PowerUpData, Id, powerup_Id, name, category, rarity, description, activation,
                  activation_name, cooldown, cooldown_fast_room, cooldown_slow_room, daub_power, deactivation,
                  deactivation_fast_room, deactivation_slow_room)
BINGO_JSON_DEFINE(PowerUpsData, daub_power_bar_min_value, daub_power_bar_max_value, powerups, initial_powerups)
