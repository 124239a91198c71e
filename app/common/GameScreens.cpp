#include "app/common/GameScreens.h"

#include "core/SplashScreenBuilder.h"
#include "lobby/CollectionsRoomScreenBuilder.h"

void RegisterGameScreens(engine::ScreenManager& screens) {
    screens.Register("Game Assets/Scenes/splashScreen", &BuildSplashScreen);
    screens.Register("Game Assets/Scenes/CollectionsRoomScreen", &BuildCollectionsRoomScreen);
}
