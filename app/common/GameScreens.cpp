#include "app/common/GameScreens.h"

#include "app/common/SplashScreenBuilder.h"
#include "lobby/CollectionsRoomScreenBuilder.h"
#include "round/BingoScreenBuilder.h"
#include "round/TransitionScreenLayout.h"

void RegisterGameScreens(engine::ScreenManager& screens) {
    screens.Register("Game Assets/Scenes/splashScreen", &BuildSplashScreen);
    screens.Register("Game Assets/Scenes/CollectionsRoomScreen", &BuildCollectionsRoomScreen);
    screens.Register(TransitionScreenLayout::SCREEN_NAME, &TransitionScreenLayout::Build);
    BingoScreenBuilder::Register(screens);
}
