// The earlier flow's screens around a round: its loading screen "earlierLoadingGui" (city background,
// story hint, winning-pattern preview and the five-second countdown) and "playScene_4card", a
// placeholder of the four-card play screen holding the losing panel's countdown, a rising score text
// and the timed popups, with "Continue" to the summary.
#pragma once

#include "platform/screens.h"

namespace RoundFlowScreensBuilder {

inline constexpr const char* LOADING = "earlierLoadingGui";
inline constexpr const char* PLAY = "playScene_4card";
// Seconds the placeholder waits before a running simulation continues by itself.
inline constexpr float SIMULATED_CONTINUE_DELAY = 3;

void BuildLoading(engine::Screen& screen);
void BuildPlay(engine::Screen& screen);
// The screens and the templates they load from the resources.
void Register(engine::ScreenManager& screens);

}  // namespace RoundFlowScreensBuilder
