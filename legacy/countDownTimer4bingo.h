// The two countdowns of the earlier flow: five seconds on the loading screen before the four-card play
// screen, its text pulsing slowly, and the losing panel's count of twice the ball-call interval.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace legacy {
// "00:05" for 5, "00:10" for 10.
std::string CountdownText(int remaining);
}  // namespace legacy

class countDownTimer4bingo : public engine::Behaviour {
  public:
    static constexpr const char* PLAY_SCREEN = "playScene_4card";

    int seconds = 0;
    // Whole seconds of the engine clock when the screen opened.
    int startTime = 0;
    std::string clip;  // not used
    int playTime = 0;
    engine::Weak<engine::Text> countDownTxt;
    int startingNumber = 5;
    static inline bool iswaiting = false;
    float timeStartedSizeLerping = 0;
    float timeTakenDuringSizeLerp = 8;
    engine::Weak<engine::ScreenObject> textToScale;
    engine::Vec2 startSize{1, 1};
    engine::Vec2 endSize{1, 1};
    bool isSizeLerping = false;
    // Scale added (or taken) by one pulse.
    float kk = 0.2f;
    int multiplier = 1;
    std::vector<std::string> numberSound;
    bool disableLerping = false;
    int lastSoundPronouncedForNumber = -1;

    void Start() override;
    void Update(float dt) override;
    // The pulse's fixed step, once per frame after the updates.
    void LateUpdate(float dt) override;

  private:
    void StartPulse();
    bool loaded_ = false;
};

class countDownTimer4LoserPanel : public engine::Behaviour {
  public:
    int seconds = 0;
    int startTime = 0;
    int playTime = 0;
    engine::Weak<engine::Text> countDownTxt;
    // Twice the whole seconds of the ball-call interval when the panel is made.
    int startingNumber;

    countDownTimer4LoserPanel();

    // Counting starts here; until then the panel stays as it is.
    void StartCountDown();
    void Update(float dt) override;

  private:
    bool counting_ = false;
};
