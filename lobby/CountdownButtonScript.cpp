/*
 * Drives a lobby button's text and badge from the answers its source gives. The source is asked in
 * Init, on a listener call and whenever the update timer runs out. State changes go through
 * SetAvailable, which sets the flag that UpdateBottomCounterText checks, so it has to run first.
 */
#include "lobby/CountdownButtonScript.h"

#include "platform/ui.h"

void CountdownButtonScript::Init() {
    if (SourceAvailable()) {
        SetAvailable(true);
    } else {
        // This hides the label; the next call shows it again with the countdown, which works only
        // once the flag is false.
        SetAvailable(false);
        UpdateBottomCounterText(SourceCountdown());
    }
    if (std::function<void()>* slot = ListenerSlot()) *slot = Listener{engine::Weak<CountdownButtonScript>(this), this};
}

void CountdownButtonScript::Refresh() {
    if (SourceAvailable()) {
        SetAvailable(true);
        return;
    }
    SetAvailable(false);
    UpdateBottomCounterText(SourceCountdown());
}

void CountdownButtonScript::SetAvailable(bool available) {
    AvailableFlag() = available;
    engine::Text* label = bottomText.get();
    engine::ScreenObject* badge = notificationIcon.get();
    if (available) {
        if (label) {
            label->text = AvailableText();
            label->object().SetActive(true);
        }
        if (badge) badge->SetActive(true);
        countdownRunning = false;
        return;
    }
    if (label) label->object().SetActive(false);
    if (badge) badge->SetActive(false);
    countdownRunning = true;
    // Zero makes the next Update with a positive dt ask the source at once.
    updateTimer = 0;
}

void CountdownButtonScript::UpdateBottomCounterText(const std::string& countdownString) {
    if (AvailableFlag()) return;
    engine::Text* label = bottomText.get();
    if (!label) return;
    if (!label->object().activeSelf()) label->object().SetActive(true);
    label->text = countdownString;
}

void CountdownButtonScript::Update(float dt) {
    if (!countdownRunning) return;
    updateTimer -= dt;
    if (updateTimer >= 0) return;
    if (SourceAvailable()) {
        SetAvailable(true);
        return;
    }
    // The overshoot is dropped: with steps of 0.4 s the refresh comes on the third, at -0.2.
    updateTimer = UPDATE_INTERVAL;
    if (engine::Text* label = bottomText.get()) label->text = SourceCountdown();
}

void CountdownButtonScript::OnDestroy() {
    // A newer lobby's button may hold the slot by now.
    std::function<void()>* slot = ListenerSlot();
    if (!slot) return;
    // target gives null for an empty slot or another kind of callable, so only this button's own
    // listener is cleared.
    const Listener* held = slot->target<Listener>();
    if (held && held->owner == this) *slot = nullptr;
}
