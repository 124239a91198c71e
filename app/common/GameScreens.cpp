#include "app/common/GameScreens.h"

#include "lobby/MigrationScreenManager.h"
#include "lobby/ScanQRCodeManager.h"

#include "app/common/SplashScreenBuilder.h"
#include "legacy/EarlierLobbyScreenBuilder.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/RoundFlowScreensBuilder.h"
#include "legacy/TutorialScreenBuilder.h"
#include "lobby/CollectionsRoomScreenBuilder.h"
#include "lobby/IntroductorySlidesScreenLayout.h"
#include "lobby/IntroductorySlidesScreenManager.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "lobby/backGroundMusic.h"
#include "round/BingoScreenBuilder.h"
#include "round/TransitionScreenLayout.h"

namespace {

// The splash screen also carries what lives for the whole run from the lobby's side: the music player
// and the avatar catalogue (later copies, after a client reload, remove themselves).
void BuildSplashScreenWithRunWideParts(engine::Screen& screen) {
    BuildSplashScreen(screen);
    screen.CreateRoot("backGroundMusic")->AddComponent<backGroundMusic>();
    screen.CreateRoot("PlayerAvatarSpritesManager")->AddComponent<PlayerAvatarSpritesManager>()->avatarSprites =
        PlayerAvatarSpritesManager::DefaultCatalogue();
}

}  // namespace

void RegisterGameScreens(engine::ScreenManager& screens) {
    screens.Register("Game Assets/Scenes/splashScreen", &BuildSplashScreenWithRunWideParts);
    screens.Register("Game Assets/Scenes/CollectionsRoomScreen", &BuildCollectionsRoomScreen);
    screens.Register(IntroductorySlidesScreenManager::SCREEN_NAME, &IntroductorySlidesScreenLayout::Build);
    screens.Register(TransitionScreenLayout::SCREEN_NAME, &TransitionScreenLayout::Build);
    screens.Register(ScanQRCodeManager::SCREEN_NAME, &ScanQRCodeManager::Build);
    screens.Register(MigrationScreenManager::SCREEN_NAME, &MigrationScreenManager::Build);
    BingoScreenBuilder::Register(screens);
    // The earlier room flow: no current screen leads there (the runners' --legacy opens it).
    screens.Register(EarlierLobbyScreenBuilder::SCREEN_NAME,
                     OlderScreenParts::Legible(&EarlierLobbyScreenBuilder::Build));
    RoomScreensBuilder::Register(screens);
    RoundFlowScreensBuilder::Register(screens);
    TutorialScreenBuilder::Register(screens);
}
