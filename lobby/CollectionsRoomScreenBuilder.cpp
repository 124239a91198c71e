#include "lobby/CollectionsRoomScreenBuilder.h"

#include "lobby/CollectionsRoomManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/LobbyHudLayout.h"
#include "platform/ui.h"
#include "round/GameplayParamsManager.h"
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
    // The play button of the collection the player is on.
    engine::Weak<CollectionsRoomManager> handle(lobby);
    engine::MakeButton(content, "PlayButton", {0, -600}, {600, 180}, "PLAY", {0.98f, 0.75f, 0.2f, 1})
        ->onClick.AddListener([handle] {
            CollectionsRoomManager* room = handle.get();
            if (!room) return;
            GameplayParamsManager* params = GameplayParamsManager::Instance();
            const int index = params ? params->LastPlayedCollectionIndex() : 1;
            room->OnCollectionPlayButtonClicked("collection_" + std::to_string(index));
        });

    engine::ScreenObject* popupCanvas = screen.CreateRoot("PopupCanvas");
    popupCanvas->rect.Stretch();
    popupCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* popups = popupCanvas->AddComponent<CollectionsRoomPopupsManager>();
    popups->popupCanvas = popupCanvas;
    popups->powerUpSelectorTemplate = PreBingoScreenLayout::PowerUpSelectorTemplate();
    popups->powerUpDemoTemplate = PreBingoScreenLayout::PowerUpDemoTemplate();
    lobby->popupsManager = popups;

    lobby->preBingoScreenManager = PreBingoScreenLayout::Build(canvas, popupCanvas);
    lobby->preBingoScreen = &lobby->preBingoScreenManager->object();
}
