// Small formula library: the older, fixed XP formula of the lobby's older level slider.
#pragma once

class MyUtilities {
  public:
    static int CalculateXpsForNextLevel(int curLevel);
};
