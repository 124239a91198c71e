#include "app/common/GameScreens.h"

#include "round/BingoScreenBuilder.h"

void RegisterGameScreens(engine::ScreenManager& screens) {
    BingoScreenBuilder::Register(screens);
}
