/*
 * Switches a crafting row between its open and completed looks, builds its name and progress
 * texts, and plays its tweens. Nothing is stored here: callers pass in the row's objects, and the
 * tweens run on the engine's current sequencer with the caller's component as owner.
 * AnimateCrafting fades the counters' CanvasGroup to 0 and ShowCountersRow brings the same group
 * back to 1, so each first kills the tweens already on it.
 */
#include "collections/CraftingRowWidgets.h"

#include <cctype>
#include <initializer_list>

#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace crafting_row {

void ShowCraftingParts(engine::ScreenObject* craftArea, engine::ScreenObject* lockedPieces,
                       engine::ScreenObject* unlockedPieces, engine::ScreenObject* selectedPieces,
                       engine::ScreenObject* completedIcon, engine::ScreenObject* completedArea) {
    for (engine::ScreenObject* shown : {craftArea, lockedPieces, unlockedPieces, selectedPieces})
        engine::Show(shown, true);
    engine::Show(completedIcon, false);
    engine::Show(completedArea, false);
}

// Capitals come before escaping, so whatever the escaping adds keeps its own case.
std::string NameInCapitals(const std::string& name) {
    std::string text = name;
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return reward_widgets::EscapeRichText(text);
}

std::string Progress(int count) { return "Collected pieces " + std::to_string(count) + "/" + std::to_string(PIECES); }

void ShowCountersRow(engine::ScreenObject* materialsGrid, const engine::Component& owner) {
    auto* group = materialsGrid ? materialsGrid->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(group);
    sequencer.Play(engine::tween::Fade(group, 1, COUNTERS_SHOW_SECONDS))->SetOwner(&owner);
}

void AnimateCrafting(engine::ScreenObject* materialsGrid, const engine::Component& owner) {
    if (!materialsGrid) return;
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    if (auto* layout = materialsGrid->GetComponent<engine::LayoutGroup>()) {
        const float start = layout->spacing;
        // The callback may run after the layout is gone, so it holds a weak handle and skips the
        // reset then.
        engine::Weak<engine::LayoutGroup> handle(layout);
        sequencer
            .Play(engine::tween::Spacing(layout, CRAFTING_SPACING, CRAFTING_SPACING_SECONDS)
                      .SetEase(engine::Ease::InQuad))
            ->OnComplete([handle, start] {
                if (engine::LayoutGroup* l = handle.get()) l->spacing = start;
            })
            .SetOwner(&owner);
    }
    // The fade waits 0.1 s and lasts 0.15 s, ending at 0.25 s together with the spacing tween.
    if (auto* group = materialsGrid->GetComponent<engine::CanvasGroup>()) {
        sequencer.KillTweensOf(group);
        sequencer.Play(engine::tween::Fade(group, 0, COUNTERS_FADE_SECONDS))
            ->SetDelay(COUNTERS_FADE_DELAY)
            .SetOwner(&owner);
    }
}

void AnimateProgressCompleted(engine::Text* progress, engine::Color completedColor, const engine::Component& owner) {
    if (!progress) return;
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    sequencer.Play(engine::tween::Color(progress, completedColor, COMPLETED_COLOR_SECONDS))->SetOwner(&owner);
    // Growing takes 0.1 s and shrinking 0.15 s, matching the 0.25 s colour change.
    auto pulse = sequencer.CreateSequence();
    pulse->Append(engine::tween::Scale(&progress->object(), 1.1f, 0.1f))
        .Append(engine::tween::Scale(&progress->object(), 1.0f, 0.15f))
        .SetOwner(&owner);
}

}  // namespace crafting_row
