// The kinds of power-up. The numbers are stored and compared, so they must not move.
#pragma once

enum class PowerUpType {
    none = 0,
    tickets_cell_powerup = 1,
    single_rocket_powerup = 2,
    single_daub_powerup = 3,
    double_xp_powerup = 4,
    double_daub_powerup = 5,
    triple_daub_powerup = 6,
    bees_powerup = 7,
    balloons_powerup = 8,
    daub_rain_powerup = 9,
    double_butterflies_powerup = 10,
    quadruple_rocket_powerup = 11,
    double_fireworks_x3_powerup = 12,
    pinwheel_powerup = 13,
    single_fireworks_powerup = 14,
    eye_dropper_powerup = 15,
    bingo_finder_x2_powerup = 16,
};

// The kind's name as written in the power-up catalogue ("single_daub_powerup"); "none" for an unknown one.
constexpr const char* PowerUpTypeName(PowerUpType kind) {
    switch (kind) {
        case PowerUpType::tickets_cell_powerup: return "tickets_cell_powerup";
        case PowerUpType::single_rocket_powerup: return "single_rocket_powerup";
        case PowerUpType::single_daub_powerup: return "single_daub_powerup";
        case PowerUpType::double_xp_powerup: return "double_xp_powerup";
        case PowerUpType::double_daub_powerup: return "double_daub_powerup";
        case PowerUpType::triple_daub_powerup: return "triple_daub_powerup";
        case PowerUpType::bees_powerup: return "bees_powerup";
        case PowerUpType::balloons_powerup: return "balloons_powerup";
        case PowerUpType::daub_rain_powerup: return "daub_rain_powerup";
        case PowerUpType::double_butterflies_powerup: return "double_butterflies_powerup";
        case PowerUpType::quadruple_rocket_powerup: return "quadruple_rocket_powerup";
        case PowerUpType::double_fireworks_x3_powerup: return "double_fireworks_x3_powerup";
        case PowerUpType::pinwheel_powerup: return "pinwheel_powerup";
        case PowerUpType::single_fireworks_powerup: return "single_fireworks_powerup";
        case PowerUpType::eye_dropper_powerup: return "eye_dropper_powerup";
        case PowerUpType::bingo_finder_x2_powerup: return "bingo_finder_x2_powerup";
        default: return "none";
    }
}
