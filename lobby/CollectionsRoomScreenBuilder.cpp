#include "lobby/CollectionsRoomScreenBuilder.h"

#include "lobby/CollectionsRoomManager.h"
#include "lobby/CurrenciesHudManager.h"

void BuildCollectionsRoomScreen(engine::Screen& screen) {
    screen.CreateRoot("CollectionsRoomManager")->AddComponent<CollectionsRoomManager>();
    screen.CreateRoot("CurrenciesHud")->AddComponent<CurrenciesHudManager>();
}
