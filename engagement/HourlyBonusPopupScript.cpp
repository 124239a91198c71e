/*
 * Fills a reward popup, fades it in and out through a canvas group and passes its button click to
 * the callback given to Init; a second component fits an object to its canvas.
 */
#include "engagement/HourlyBonusPopupScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void HourlyBonusPopupScript::Init(int amount, std::function<void()> callback) {
    rewardAmount = amount;
    collectButtonCallback = std::move(callback);
    if (engine::Text* t = rewardAmountText.get()) t->text = "x" + std::to_string(amount);
    if (engine::Text* t = remainingTime.get()) t->object().SetActive(false);
}

void HourlyBonusPopupScript::ShowRemainingTime(const std::string&) {
    // The text keeps what the layout wrote in it.
    if (engine::Text* t = remainingTime.get()) t->object().SetActive(true);
}

void HourlyBonusPopupScript::AnimateEnter() {
    auto* group = object().GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    // Made transparent before the object becomes active, so the popup does not show at full
    // strength ahead of the fade.
    group->alpha = 0;
    object().SetActive(true);
    engine::Engine::Current().sequencer().Play(engine::tween::Fade(group, 1, FADE_IN_SECONDS))->SetOwner(this);
}

void HourlyBonusPopupScript::AnimateExit(bool destroyPopup) {
    auto* group = object().GetComponent<engine::CanvasGroup>();
    if (!group) {
        object().SetActive(false);
        return;
    }
    // The popup may be destroyed before the fade ends; the weak reference then reads null and the
    // callback does nothing.
    engine::Weak<HourlyBonusPopupScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .CreateSequence()
        ->SetOwner(this)
        .Append(engine::tween::Fade(group, 0, FADE_OUT_SECONDS))
        .AppendCallback([self, destroyPopup] {
            HourlyBonusPopupScript* popup = self.get();
            if (!popup) return;
            popup->object().SetActive(false);
            if (destroyPopup) popup->object().Destroy();
        });
}

void HourlyBonusPopupScript::OnCollectButtonClicked() {
    // Disabled before the callback runs, so a second click cannot collect again; this class does
    // not enable it again.
    if (engine::Button* b = collectButton.get()) b->interactable = false;
    if (collectButtonCallback) {
        // The callback may replace itself or destroy the popup; the copy outlives both.
        auto callback = collectButtonCallback;
        callback();
    }
}

void sizeofhourlybonus::Start() {
    engine::ScreenObject* target = canvas.get();
    if (!target) return;
    const engine::Rect area = engine::Engine::Current().WorldRect(*target);
    object().rect.anchoredPosition = area.Center();
    object().rect.sizeDelta = area.Size();
}
