// Parts several older screens share: the mascot's story hint, the placeholder leaderboard, the
// selector's tournament switch and the card selection's tournament overlay, the fade and the debug
// simulator's step of a screen.
#pragma once

#include "legacy/simulatorScript.h"
#include "platform/object.h"
#include "platform/screens.h"

namespace OlderScreenParts {

// `build`, then every text drawn straight on a dark picture (no button between) in white: the earlier
// flow's pages and panels are dark, and its texts are made in the default black.
engine::ScreenManager::Builder Legible(void (*build)(engine::Screen&));

// The story-hint popup under `canvas` (hidden, its first text carries the hint) and the mascot that
// shows it; returns the popup.
engine::ScreenObject* BuildStoryHint(engine::Screen& screen, engine::ScreenObject* canvas);
// The placeholder leaderboard panel under `parent`, with its own "Close".
engine::ScreenObject* BuildLeaderboard(engine::ScreenObject* parent, const std::string& name);
// The selector's "Tournament" switch; the arrows and the collection strip hide while it is on.
void BuildTournamentSwitch(engine::Screen& screen, engine::ScreenObject* canvas, engine::ScreenObject* leftArrow,
                           engine::ScreenObject* rightArrow, engine::ScreenObject* collectionBtn);
// The card selection's tournament overlay, shown over the card counts in tournament mode.
void BuildTournamentOverlay(engine::Screen& screen);
// The run's one fade (a later copy removes itself).
void BuildFading(engine::Screen& screen);
// The screen's step of a running simulation, taken once the screen's own parts have started.
void BuildSimulatorStep(engine::Screen& screen, simulatorScript::Step step);
// With the debug switch on: the run's one simulator with its overlay and statistics file.
void BuildSimulator(engine::Screen& screen);

}  // namespace OlderScreenParts
