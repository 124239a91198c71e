// The earlier flow's room screens: the room selectors "levelSelectionScene" (classic rooms) and
// "SpecialRooms" (special and limited rooms), the card selection "cardSelection" and the round summary's
// collection screen "summeryScene".
#pragma once

#include "platform/screens.h"

namespace RoomScreensBuilder {

inline constexpr const char* CLASSIC_SELECTOR = "levelSelectionScene";
inline constexpr const char* SPECIAL_SELECTOR = "SpecialRooms";
inline constexpr const char* CARD_SELECTION = "cardSelection";
inline constexpr const char* SUMMARY = "summeryScene";

void BuildSelector(engine::Screen& screen);
void BuildCardSelection(engine::Screen& screen);
void BuildSummary(engine::Screen& screen);
// The collection popup of the earlier lobby, hidden until a room kind is browsed.
engine::ScreenObject* BuildCollectionPopup(engine::Screen& screen, engine::ScreenObject* canvas);

void Register(engine::ScreenManager& screens);

}  // namespace RoomScreensBuilder
