/*
 * Runs two countdowns from the engine clock rather than by adding up frame times. The loading
 * screen's count begins in Start, asks for the play screen at zero, and scales a text up and down
 * in LateUpdate until then. The losing panel's count waits for StartCountDown and hides its own
 * object at zero.
 */
#include "legacy/countDownTimer4bingo.h"

#include <algorithm>
#include <cmath>

#include "legacy/LegacyScreenObjects.h"
#include "platform/frame.h"
#include "round/BallMovementManager.h"

namespace {

int WholeSeconds(double t) { return static_cast<int>(std::floor(t)); }
double Now() { return engine::Engine::Current().time(); }

}  // namespace

// Both timers call this with at least 1; a negative number would come out as "00:0-1".
std::string legacy::CountdownText(int remaining) {
    return (remaining < 10 ? "00:0" : "00:") + std::to_string(remaining);
}

void countDownTimer4bingo::Start() {
    numberSound = BallMovementManager::numberSound;
    if (engine::Text* text = countDownTxt.get()) text->text.clear();
    // Rounded down, so the count can run up to a second short: opened at 12.7 it starts from 12
    // and reaches zero at 17.0, after 4.3 seconds.
    startTime = WholeSeconds(Now());
    iswaiting = false;
    StartPulse();
}

void countDownTimer4bingo::Update(float) {
    playTime = static_cast<int>(Now() - startTime);
    seconds = playTime % 60;
    const int remaining = startingNumber - seconds;
    lastSoundPronouncedForNumber = remaining;
    engine::Text* text = countDownTxt.get();
    if (remaining <= 0) {
        if (text) text->text = "00:00";
        // Stops the pulse for good, as LateUpdate returns at once from here on.
        disableLerping = true;
        isSizeLerping = false;
        // The play screen is asked for once, however many frames pass before it replaces this one.
        if (!loaded_) {
            loaded_ = true;
            legacy::LoadScreen(PLAY_SCREEN);
        }
    } else if (text) {
        text->text = legacy::CountdownText(remaining);
    }
}

void countDownTimer4bingo::StartPulse() {
    engine::ScreenObject* target = legacy::Live(textToScale);
    if (!target) return;
    // Each pulse starts from the scale the last one reached, so flipping the sign of `multiplier`
    // goes from 1 to 1.2 and back. At 8 seconds a pulse, a five-second count sees just the growth,
    // to about 1.125.
    startSize = target->rect.localScale;
    const float step = kk * static_cast<float>(multiplier);
    endSize = {startSize.x + step, startSize.y + step};
    timeStartedSizeLerping = static_cast<float>(Now());
    isSizeLerping = true;
}

void countDownTimer4bingo::LateUpdate(float) {
    if (disableLerping || !isSizeLerping) return;
    engine::ScreenObject* target = legacy::Live(textToScale);
    if (!target) return;
    // Clamped so that a late frame ends exactly on `endSize` and no error builds up from pulse to
    // pulse.
    const float t =
        std::clamp((static_cast<float>(Now()) - timeStartedSizeLerping) / timeTakenDuringSizeLerp, 0.0f, 1.0f);
    target->rect.localScale = {startSize.x + (endSize.x - startSize.x) * t,
                               startSize.y + (endSize.y - startSize.y) * t};
    if (t >= 1) {
        multiplier = -multiplier;
        StartPulse();
    }
}

countDownTimer4LoserPanel::countDownTimer4LoserPanel()
    : startingNumber(2 * static_cast<int>(BallMovementManager::durationPerBallCall)) {}

void countDownTimer4LoserPanel::StartCountDown() {
    if (engine::Text* text = countDownTxt.get()) text->text.clear();
    startTime = WholeSeconds(Now());
    counting_ = true;
}

void countDownTimer4LoserPanel::Update(float) {
    if (!counting_) return;
    playTime = static_cast<int>(Now() - startTime);
    seconds = playTime % 60;
    const int remaining = startingNumber - seconds;
    if (remaining <= 0) {
        // Cleared before hiding, so a panel shown again stays still until the next StartCountDown.
        counting_ = false;
        object().SetActive(false);
    } else if (engine::Text* text = countDownTxt.get()) {
        text->text = legacy::CountdownText(remaining);
    }
}
