// What a player sees, as data: the active screen, the open popups, and every visible text and button
// with its path, label and rectangle. Scripts tap and wait on it and print it as the `ui:` line.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine.h"

class PopupRegistry;

struct UiItem {
    engine::ScreenObject* object = nullptr;
    std::string path;
    std::string label;  // a text's plain text; a button's first visible text below it
    std::string kind;   // "text", "button", "toggle", "input"
    bool interactable = false;
    engine::Rect rect;           // canvas units, y up
    int order = 0;               // canvas sorting order
    int index = 0;               // drawing order
    bool bold = false;           // a text drawn bold as a whole
    float characterSpacing = 0;  // a text's extra space per character, hundredths of its font size
    // Drawn over `other` (and so touched first).
    bool Above(const UiItem& other) const { return order != other.order ? order > other.order : index > other.index; }
};

struct UiSnapshot {
    std::string screen;
    std::vector<std::string> popups;  // top first
    std::vector<UiItem> texts;
    std::vector<UiItem> buttons;
    // Every visible object with its sorting order and drawing order.
    std::unordered_map<const engine::ScreenObject*, std::pair<int, int>> shown;
};

UiSnapshot TakeUiSnapshot(engine::Engine& engine, const PopupRegistry* popups);
// "ui: {json}", rectangles as [x, y, width, height] on the 1080x1920 canvas from its top-left corner.
std::string UiLine(const UiSnapshot& snapshot);
// Every object whose hierarchy path matches `pattern` ('/' between steps, '*' matches one step), active
// or not, in hierarchy order.
std::vector<engine::ScreenObject*> FindByPath(const engine::Engine& engine, const std::string& pattern);
