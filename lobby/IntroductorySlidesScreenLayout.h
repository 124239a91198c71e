// The introductory slides screen "IntroductorySlidesScene", laid out on the 1080x1920 reference canvas.
#pragma once

#include "platform/screens.h"

namespace IntroductorySlidesScreenLayout {
void Build(engine::Screen& screen);
}
