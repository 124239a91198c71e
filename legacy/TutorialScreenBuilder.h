// The scripted first game's screen "TutorialScene" and the earlier lobby's offer of it.
#pragma once

#include "platform/screens.h"

namespace TutorialScreenBuilder {

void Build(engine::Screen& screen);
// The offer panel (with its "Yes" and "No") and the dimming mask under `canvas`.
void BuildOffer(engine::Screen& screen, engine::ScreenObject* canvas);

void Register(engine::ScreenManager& screens);

}  // namespace TutorialScreenBuilder
