// What a player sees, as data: the active screen, the open popups, and every visible text and button
// with its path, label and rectangle. Scripts tap and wait on it and print it as the `ui:` line.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "platform/object.h"

class PopupRegistry;

// Where a visible object comes: drawn over `other` (and so touched first)?
struct UiPlace {
    int order = 0;  // canvas sorting order
    int index = 0;  // drawing order
    bool Above(const UiPlace& other) const { return order != other.order ? order > other.order : index > other.index; }
};

struct UiItem {
    engine::ScreenObject* object = nullptr;
    std::string path;
    std::string label;  // a text's plain text; a button's first visible text below it
    std::string kind;   // "text", "button", "toggle", "input"
    bool interactable = false;
    engine::Rect rect;      // canvas units, y up
    int order = 0;          // canvas sorting order
    int index = 0;          // drawing order
    engine::Vec2 tapPoint;  // where a finger lands on it: the middle of its visible part
    // A button that would take a tap but another control is drawn over its tap point and takes the tap
    // instead: that control's path (the button is then not interactable).
    std::string coveredBy;
    engine::Rect clip;           // the masks' clip around it (the canvas when none)
    float alpha = 1;             // the colour's alpha times its fading groups'
    bool bold = false;           // a text drawn bold as a whole
    float characterSpacing = 0;  // a text's extra space per character, hundredths of its font size
    bool Above(const UiItem& other) const { return UiPlace{order, index}.Above({other.order, other.index}); }
};

struct UiSnapshot {
    std::string screen;
    std::vector<std::string> popups;  // top first
    std::vector<UiItem> texts;
    std::vector<UiItem> buttons;
    // Every visible image (kind "picture", label its picture name, interactable when it takes touches;
    // no path, which only a reader needs).
    std::vector<UiItem> pictures;
    struct Shown {
        UiPlace place;
        engine::Vec2 tapPoint;
    };
    // The screen fitting of the active objects that carry it: the safe-area regions with their margins,
    // the canvas scalers with their reference resolutions, the card boxes and moved objects with their
    // rectangles.
    nlohmann::ordered_json fitted = nlohmann::ordered_json::array();
    // Every visible object.
    std::unordered_map<const engine::ScreenObject*, Shown> shown;
    // What the game played and vibrated since the previous dump, when the runner records it (the clips
    // by name; the vibrator's calls as it took them, e.g. "predefined 0").
    std::optional<std::vector<std::string>> sounds;
    std::optional<std::vector<std::string>> haptics;
};

// `hitTest`: look for what covers each button (the touch path's own test, once per button); a look that
// only reads texts goes without.
UiSnapshot TakeUiSnapshot(engine::Engine& engine, const PopupRegistry* popups, bool hitTest = true);
// The control a tap at `point` reaches instead of `target` (as the touch path routes it: the topmost
// touchable graphic there), or nullptr when the tap reaches the target, one of its parts or its own
// background, or nothing takes it.
engine::ScreenObject* CoveringObject(engine::Engine& engine, const engine::ScreenObject& target, engine::Vec2 point);
// "ui: {json}", rectangles as [x, y, width, height] on the 1080x1920 canvas from its top-left corner.
std::string UiLine(const UiSnapshot& snapshot);
// Every object whose hierarchy path matches `pattern` ('/' between steps, '*' matches one step), active
// or not, in hierarchy order.
std::vector<engine::ScreenObject*> FindByPath(const engine::Engine& engine, const std::string& pattern);
