#include "round/CalledNumbersPanelScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

CalledNumbersPanelScript* CalledNumbersPanelScript::Create(engine::ScreenObject* parent) {
    // A wide board for the band between the cards and the power-up bar: a row of fifteen numbers for
    // each letter B I N G O, the close button at the row ends.
    engine::ScreenObject* root = engine::MakeObject(parent, "called_numbers_panel", {0, 0}, kSize);
    engine::MakeImage(root, "background", {0, 0}, kSize, engine::Color{0, 0, 0, 0.6f})->raycastTarget = false;
    auto* panel = root->AddComponent<CalledNumbersPanelScript>();
    engine::ScreenObject* grid = engine::MakeObject(root, "grid", {-35, 0}, {15 * 62.0f, 5 * 44.0f});
    for (int i = 0; i < 75; ++i) {
        const int letter = i / 15, column = i % 15;
        engine::Text* t =
            engine::MakeText(grid, "number_" + std::to_string(i + 1), {(column - 7) * 62.0f, 88.0f - letter * 44.0f},
                             {60, 44}, std::to_string(i + 1), 30);
        t->color = engine::Color::White();  // light on the dark board: the colour a called number lights up in
        panel->gridParent.push_back(t);
    }
    panel->button = engine::MakeButton(root, "close_button", {kSize.x / 2 - 40, 0}, {60, 60}, "X");
    return panel;
}

void CalledNumbersPanelScript::Init() {
    for (engine::Text* t : gridParent) {
        if (!t) continue;
        calledNumberColor = engine::Color{t->color.r, t->color.g, t->color.b, 1};
        t->SetAlpha(kDimmedAlpha);
    }
}

void CalledNumbersPanelScript::SetNumberCalled(int number) {
    if (number < 1 || number > static_cast<int>(gridParent.size())) return;
    engine::Text* t = gridParent[number - 1];
    if (!t) return;
    if (object().activeInHierarchy()) {
        auto s = engine::Engine::Current().sequencer().CreateSequence();
        s->SetOwner(this);
        s->Append(engine::tween::Color(t, calledNumberColor, kLightSeconds));
    } else {
        t->color = calledNumberColor;
    }
}

// Both places are below the cards, over the bottom of the screen: beside the cards there is no room
// for the board on a phone, and over them it hides the numbers to daub.
void CalledNumbersPanelScript::AlignToRight() {
    object().rect.anchorMin = object().rect.anchorMax = {1, 0};
    object().rect.anchoredPosition = {-kSize.x / 2 - kMargin, kBottom};
}

void CalledNumbersPanelScript::AlignToLeft() {
    object().rect.anchorMin = object().rect.anchorMax = {0, 0};
    object().rect.anchoredPosition = {kSize.x / 2 + kMargin, kBottom};
}

void CalledNumbersPanelScript::HideCloseButton() {
    if (button) button->object().SetActive(false);
}
