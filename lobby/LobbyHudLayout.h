// The lobby's head-up display as laid out on the portrait canvas: the currencies strip across the top,
// the level HUD above it, and the store, free-coins and community buttons along the bottom.
#pragma once

#include "platform/object.h"
#include "platform/screens.h"

class CollectionsRoomManager;
class CurrenciesHudManager;

class LobbyHudLayout {
  public:
    // The strip is a root of its own, under the lobby's canvas; the rest goes into the lobby's content.
    static CurrenciesHudManager* BuildCurrenciesStrip(engine::Screen& screen);
    // The level HUD and the community button go into the top bar, the store and free-coins buttons into
    // the bottom bar.
    static void BuildHud(engine::ScreenObject* topBar, engine::ScreenObject* bottomBar, CollectionsRoomManager& lobby);
};
