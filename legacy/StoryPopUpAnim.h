// The mascot popup of a story hint: the mascot rises with its speech bubble and collapses again.
#pragma once

#include "platform/object.h"
#include "platform/sequencer.h"

class StoryPopUpAnim : public engine::Behaviour {
  public:
    // The bubble's first child is its content.
    engine::Weak<engine::ScreenObject> speechBubble;
    engine::Weak<engine::ScreenObject> cat;
    engine::SequencePtr sq;
    float maxY = 0;
    float minY = 0;
    float temporaryY = 0;
    // Seconds for the mascot to rise; 1 when not positive.
    float popUptime = 1;

    // The mascot popup of the current screen: the kept one while it lives, else the first one found,
    // which is then kept; none when the screen has no mascot.
    static StoryPopUpAnim* Instance();

    void StoryAnimSequence();
    void StoryAnimColupse();

    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::Weak<StoryPopUpAnim> instance;
    void KillSequence();
};
