// Registers every screen of the game with its builder.
#pragma once

#include "platform/screens.h"

void RegisterGameScreens(engine::ScreenManager& screens);
