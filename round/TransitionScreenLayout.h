// The transition screen "loadingGui", laid out on the 1080x1920 reference canvas, with its tip panels.
#pragma once

#include "platform/screens.h"

class TransitionScreenLayout {
  public:
    static constexpr const char* SCREEN_NAME = "loadingGui";
    static void Build(engine::Screen& screen);
};
