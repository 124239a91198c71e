// One step of an entrance animation set: what it animates, how, and the timed sequence it built last.
// Values come from the screen layout.
#pragma once

#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/types.h"

class ButtonAnimation {
  public:
    enum class states {
        CentrePunch = 0,
        VerticalPunch = 1,
        HorizontalPunch = 2,
        MoveXPunch = 3,
        MoveYPunch = 4,
        HorizontalMove = 5,
        VerticalMove = 6,
        Move = 7,
        CirularPunch = 8,
        Rotate360 = 9,
        none = 10,
    };

    engine::Weak<engine::ScreenObject> objectToAnim;
    float duration = 0;
    float displacement = 0;
    engine::Vec2 displacementVector;
    float rotationVal = 0;
    int virbration = 0;
    engine::SequencePtr sq;
    states StateName = states::none;

    // Applies the start state at once and starts the step; returns its timed sequence, or the one it
    // built last for the kinds that run a tween of their own (none for those so far).
    engine::SequencePtr Animate(float globalduration);
    // Repeats without end: such a step runs beside a one-by-one chain.
    bool IsEndless() const { return StateName == states::CirularPunch || StateName == states::Rotate360; }
};
