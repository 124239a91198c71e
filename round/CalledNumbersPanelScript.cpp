#include "round/CalledNumbersPanelScript.h"

#include "platform/sequencer.h"

CalledNumbersPanelScript* CalledNumbersPanelScript::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "called_numbers_panel", {0, 0}, {330, 900});
    engine::MakeImage(root, "background", {0, 0}, {330, 900}, engine::Color{0, 0, 0, 0.6f})->raycastTarget = false;
    auto* panel = root->AddComponent<CalledNumbersPanelScript>();
    // Five columns B I N G O of fifteen numbers each.
    engine::ScreenObject* grid = engine::MakeObject(root, "grid", {0, -20}, {320, 840});
    for (int i = 0; i < 75; ++i) {
        const int column = i / 15, row = i % 15;
        engine::Text* t =
            engine::MakeText(grid, "number_" + std::to_string(i + 1), {(column - 2) * 62.0f, 392.0f - row * 56.0f},
                             {60, 54}, std::to_string(i + 1), 30);
        panel->gridParent.push_back(t);
    }
    panel->button = engine::MakeButton(root, "close_button", {140, 430}, {60, 60}, "X");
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

void CalledNumbersPanelScript::AlignToRight() {
    object().rect.anchorMin = object().rect.anchorMax = {1, 0.5f};
    object().rect.anchoredPosition = {-195, -78};
}

void CalledNumbersPanelScript::AlignToLeft() {
    object().rect.anchorMin = object().rect.anchorMax = {0, 0.5f};
    object().rect.anchoredPosition = {195, -126};
}

void CalledNumbersPanelScript::HideCloseButton() {
    if (button) button->object().SetActive(false);
}
