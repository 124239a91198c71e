#include "app/common/GameScreens.h"

void RegisterGameScreens(engine::ScreenManager& screens) {
    (void)screens;
}
