// The earlier lobby's offer of a scripted first game: shown on every visit until the player declines it
// ("PlayedTime" -2); accepting points the player to the classic rooms, whose play button then opens the
// tutorial screen.
#pragma once

#include "platform/object.h"
#include "platform/sequencer.h"

class TutorialPopUpController : public engine::Behaviour {
  public:
    static constexpr const char* PLAYED_TIME_KEY = "PlayedTime";
    static constexpr int DECLINED = -2;

    int numberOfPlay = 0;  // not used
    // Stored under "PlayedTime" on the first visit.
    int i = 0;
    // The offer: its first child is the dialog (the first child's first child holds the text, the third and
    // fourth are the answers), its second the pointer.
    engine::Weak<engine::ScreenObject> tuteIns;
    engine::Weak<engine::ScreenObject> maskPanel;
    // Cleared when the tutorial ends; nothing sets it.
    static inline bool isTutorialOn = false;

    void Yes();
    void NO();
    void StartTutorialFromprofile();
    void OnclickTuteBtn() {}

    void Start() override;

  private:
    engine::SequencePtr pointerBob_;
    bool accepted_ = false;
};
