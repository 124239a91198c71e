#include "lobby/CollectionsRoomScreenBuilder.h"

#include "collections/CollectionsMapLayout.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/LobbyHudLayout.h"
#include "lobby/LobbyMapAvatars.h"
#include "platform/ui.h"
#include "round/PreBingoScreenLayout.h"
#include "round/PreBingoScreenManager.h"

void BuildCollectionsRoomScreen(engine::Screen& screen) {
    auto* lobby = screen.CreateRoot("CollectionsRoomManager")->AddComponent<CollectionsRoomManager>();
    lobby->currenciesHudManager = engine::Weak<CurrenciesHudManager>(LobbyHudLayout::BuildCurrenciesStrip(screen));

    engine::ScreenObject* canvas = screen.CreateRoot("LobbyCanvas");
    canvas->rect.Stretch();
    engine::ScreenObject* content = canvas->AddChild("LobbyContent");
    content->rect.Stretch();
    lobby->lobbyContent = content->AddComponent<engine::CanvasGroup>();
    LobbyHudLayout::BuildHud(content, *lobby);
    engine::ScreenObject* popupCanvas = screen.CreateRoot("PopupCanvas");
    popupCanvas->rect.Stretch();
    popupCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* popups = popupCanvas->AddComponent<CollectionsRoomPopupsManager>();
    popups->popupCanvas = popupCanvas;
    popups->powerUpSelectorTemplate = PreBingoScreenLayout::PowerUpSelectorTemplate();
    popups->powerUpDemoTemplate = PreBingoScreenLayout::PowerUpDemoTemplate();
    lobby->popupsManager = popups;

    // The collections map, the lobby's centre, on the lobby's own width.
    ScrollableCollectionsPanelScript* map = CollectionsMapLayout::Build(content, popupCanvas, engine::Engine::kReferenceResolution.x);
    map->playerMarkerScript->avatarSprites = engine::Weak<MapAvatarSprites>(lobby->object().AddComponent<LobbyMapAvatars>());
    lobby->collectionsMap = map;
    lobby->canvasWidth = engine::Engine::kReferenceResolution.x;

    lobby->preBingoScreenManager = PreBingoScreenLayout::Build(canvas, popupCanvas);
    lobby->preBingoScreen = &lobby->preBingoScreenManager->object();
}
