// The earlier flow's lobby screen "Lobby": the first-run panel and the install-date record, the daily
// challenge with its panel, the canvas of the no-internet popup and the persistent connectivity probe.
#pragma once

#include "platform/screens.h"

namespace EarlierLobbyScreenBuilder {

inline constexpr const char* SCREEN_NAME = "Lobby";

void Build(engine::Screen& screen);
// The no-internet popup every older screen carries: a canvas tagged "CanvasInternet" holding
// "internetDetectorPopUp/NoInternetPopup" with its "retrybtn" and "quiteBtn".
engine::ScreenObject* BuildInternetCanvas(engine::Screen& screen);

}  // namespace EarlierLobbyScreenBuilder
