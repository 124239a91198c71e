// The power-up catalogue: bar bounds, definitions and the power-ups every player starts with.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

enum class PowerUpType;  // defined with the power-up catalogue of the round

struct PowerUpsData {
    struct PowerUpData {
        int Id = 0;
        std::string powerup_Id;
        std::string name;
        std::string category;
        std::string rarity;
        std::string description;
        std::string activation;
        std::string activation_name;
        int cooldown = 0;
        int cooldown_fast_room = 0;
        int cooldown_slow_room = 0;
        double daub_power = 0.0;
        int deactivation = 0;
        int deactivation_fast_room = 0;
        int deactivation_slow_room = 0;
        // Not in the file: set by the catalogue from powerup_Id, and when a collection awards it.
        PowerUpType powerup_enum{};
        bool newUnlocked = false;
    };
    double daub_power_bar_min_value = 0.0;
    double daub_power_bar_max_value = 0.0;
    std::vector<PowerUpData> powerups;
    std::vector<std::string> initial_powerups;
};
BINGO_JSON_DECLARE(PowerUpsData::PowerUpData)
BINGO_JSON_DECLARE(PowerUpsData)
