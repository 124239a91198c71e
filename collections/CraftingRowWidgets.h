// What the rows of the crafting list share, pooled or not: the texts they write, the counters' row
// fading in, and the craft and completion animations.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Text;
}  // namespace engine

namespace crafting_row {

constexpr int PIECES = 9;
constexpr float CRAFTING_SPACING = -255;
constexpr float CRAFTING_SPACING_SECONDS = 0.25f;
constexpr float COUNTERS_FADE_DELAY = 0.1f;
constexpr float COUNTERS_FADE_SECONDS = 0.15f;
constexpr float COUNTERS_SHOW_SECONDS = 0.2f;
constexpr float COMPLETED_COLOR_SECONDS = 0.25f;

// The materials counter of the unique material (the others are common to rare).
inline constexpr int kUniqueCounter = 4;

// A row open for crafting: its craft area and its three layers of pieces shown, the completed parts hidden.
void ShowCraftingParts(engine::ScreenObject* craftArea, engine::ScreenObject* lockedPieces,
                       engine::ScreenObject* unlockedPieces, engine::ScreenObject* selectedPieces,
                       engine::ScreenObject* completedIcon, engine::ScreenObject* completedArea);
// A collection's name in capitals, made safe for rich text.
std::string NameInCapitals(const std::string& name);
// "Collected pieces N/9".
std::string Progress(int count);
// The counters' row fades in over 0.2 s.
void ShowCountersRow(engine::ScreenObject* materialsGrid, const engine::Component& owner);
// The counters close up and fade as the materials go into the piece; the spacing comes back after.
void AnimateCrafting(engine::ScreenObject* materialsGrid, const engine::Component& owner);
// The progress text takes the completed colour and pulses.
void AnimateProgressCompleted(engine::Text* progress, engine::Color completedColor, const engine::Component& owner);

}  // namespace crafting_row
