/*
 * Shows one called ball on the strip and changes its look with short tweens. The template gets its
 * picture and texts once; a ball then takes its letter, number and colour from Init, starts small
 * and transparent, grows in, shrinks to panel size and at last shrinks away. CURRENT_STATE changes
 * when a tween starts, not when it ends, so it names the look the ball is moving towards.
 */
#include "round/BingoBallScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

namespace tw = engine::tween;

void BingoBallScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.sizeDelta = {130, 130};
    auto* ball = root.AddComponent<BingoBallScript>();
    ball->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    ball->ballColorImage = engine::MakeImage(&root, "ball", {0, 0}, {130, 130});
    ball->ballColorImage->raycastTarget = false;
    ball->letterText = engine::MakeText(&root, "letter", {0, 30}, {100, 40}, "", 30);
    ball->numberText = engine::MakeText(&root, "number", {0, -10}, {100, 60}, "", 52);
}

void BingoBallScript::Init(const std::string& letter, int number, const std::string& ballColorSprite) {
    if (letterText) letterText->text = letter;
    if (numberText) numberText->text = std::to_string(number);
    if (ballColorImage) ballColorImage->sprite = ballColorSprite;
    object().name = std::to_string(number) + " _ball";
}

void BingoBallScript::PreEnterState() {
    CURRENT_STATE = STATE_PRE_ENTER;
    object().rect.localScale = {0.5f, 0.5f};
    if (canvasGroup) canvasGroup->alpha = 0;
}

// Expects the half size and zero alpha left by PreEnterState; scale and fade run side by side over
// the same 0.25 s.
void BingoBallScript::AnimateEnter() {
    CURRENT_STATE = STATE_ACTIVE;
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&object(), 1.0f, kAnimationSeconds));
    if (canvasGroup) s->Join(tw::Fade(canvasGroup, 1.0f, kAnimationSeconds));
}

void BingoBallScript::AnimateInPanel() {
    CURRENT_STATE = STATE_IN_PANEL;
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&object(), kInPanelScale, kAnimationSeconds));
}

void BingoBallScript::AnimateExit(std::function<void()> callbackAction) {
    CURRENT_STATE = STATE_HIDDEN;
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&object(), 0.0f, kAnimationSeconds));
    // Appended after the shrink, so the caller hears of the exit only once the ball has reached
    // zero size.
    if (callbackAction) s->AppendCallback(std::move(callbackAction));
}

// Jumps straight to the end values of AnimateEnter, with no tween.
void BingoBallScript::SetActiveState() {
    object().rect.localScale = {1, 1};
    if (canvasGroup) canvasGroup->alpha = 1;
    CURRENT_STATE = STATE_ACTIVE;
}

// Sets the size only; CURRENT_STATE and the alpha stay as they were.
void BingoBallScript::SetInPanelSize() { object().rect.localScale = {kInPanelScale, kInPanelScale}; }
