// The lobby screen "Game Assets/Scenes/CollectionsRoomScreen" as far as it is built so far: its screen
// controller, the currency display, the collection's play button, the pre-round screen and the popup canvas.
#pragma once

#include "platform/screens.h"

void BuildCollectionsRoomScreen(engine::Screen& screen);
