// A screen for the window's tests, its benchmark and a window with no game screens yet: four 5x5 cards of
// numbered cell buttons (an image with a text child each); a tap marks a cell.
#pragma once

#include <string>

#include "platform/screens.h"
#include "platform/ui.h"

namespace engine {

inline constexpr const char* kSdlTestScene = "SdlTestScene";
inline constexpr Color kTestSceneNumberColor{0.10f, 0.14f, 0.49f, 1};
inline constexpr Color kTestSceneCellColor{1, 1, 1, 1};
inline constexpr Color kTestSceneMarkedColor{1, 0.84f, 0.31f, 1};

void RegisterSdlTestScene(ScreenManager& screens);
// The number on a card's cell: column c holds 15c+1 .. 15c+15, as on a bingo card.
int SdlTestSceneNumber(int card, int row, int column);
// The path of a cell from the scene's root object, e.g. "TestScene/Card2/Cell_3_1".
std::string SdlTestSceneCellPath(int card, int row, int column);

}  // namespace engine
