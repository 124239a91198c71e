// The lobby screen "Game Assets/Scenes/CollectionsRoomScreen" as far as it is built so far: its screen
// controller, the currency display, the collection's play button, the pre-round screen, the rewards screen
// after a round and the popup canvas.
#pragma once

#include "platform/screens.h"

class RewardsScreenManager;

void BuildCollectionsRoomScreen(engine::Screen& screen);
// The rewards screen after a round, over the lobby and under the raised HUD; hidden until the lobby uses it.
RewardsScreenManager* BuildRewardsScreen(engine::Screen& screen);
