// The splash screen "Game Assets/Scenes/splashScreen": the long-lived managers of the start-up (those the
// staged sequence switches on are built switched off), the loading screen's widgets and its controllers.
#pragma once

#include "platform/screens.h"

void BuildSplashScreen(engine::Screen& screen);
