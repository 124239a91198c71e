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
