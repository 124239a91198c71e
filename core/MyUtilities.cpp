/*
 * Computes an XP amount from a level, quadratic at first and linear later.
 */
#include "core/MyUtilities.h"

int MyUtilities::CalculateXpsForNextLevel(int curLevel) {
    if (curLevel <= 0) return 0;
    // Level 3 gives 360 + 24 - 100 = 284. Both formulas give 128324 at level 100, so the curve has
    // no jump there.
    if (curLevel <= 100) return 120 * curLevel + 24 * ((curLevel - 1) * (curLevel - 2) / 2) - 100;
    return 2472 * curLevel - 118876;
}
