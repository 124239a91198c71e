// The lobby screen "Game Assets/Scenes/CollectionsRoomScreen" as far as it is built so far: its screen
// controller and the currency display.
#pragma once

#include "platform/screens.h"

void BuildCollectionsRoomScreen(engine::Screen& screen);
