// What a player would see as a broken screen, found in a snapshot: texts drawn over other texts, texts
// that leave their panel or the canvas, controls drawn over other controls, texts drawn over a control
// they do not belong to. A text on its own button or picture is its label, not an overlap; whatever lies
// behind a full-screen backdrop (a popup's dimmer, another screen) is out of play and not looked at, and
// so is what an opaque picture between two items keeps apart.
#pragma once

#include <string>
#include <vector>

#include "app/common/UiSnapshot.h"

namespace engine {
class TextLayout;
}

// One line per fault, naming the items by path and their drawn rectangles ([x, y, width, height] from
// the canvas's top-left corner); empty when the screen is sound. Texts are measured by `measure` (the
// game's own measure when null).
std::vector<std::string> CheckLayout(const UiSnapshot& snapshot, const engine::TextLayout* measure = nullptr);

// Texts too close in brightness to the plain panel they are drawn on (dark on a dark card, white on a light
// one), the see-through layers between blended in; texts on pictured panels are not judged. For a settled
// screen: a text half faded in, or a panel that fades, is judged as it shows at that moment.
std::vector<std::string> CheckContrast(const UiSnapshot& snapshot);

// Where a text's letters are drawn: its laid-out size placed in its rectangle as its alignment says.
engine::Rect InkRect(const UiItem& text, const engine::TextLayout* measure = nullptr);
