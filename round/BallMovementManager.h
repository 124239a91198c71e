// The ball caller of the bingo screen. Here only the class-wide parts the cards and the card items
// rely on: the ball-call interval, the lock held while the card chests fall, the count of balls
// called so far and the "was this number called" check. The calling itself (strip, voices, auto-daub,
// catch-up) is added by the ball caller's own work.
#pragma once

#include "platform/engine.h"
#include "round/RoundState.h"

class BallMovementManager : public engine::Behaviour {
public:
    static inline float& durationPerBallCall = RoundState::durationPerBallCall;
    static inline bool& ballCallLocked = RoundState::ballCallLocked;
    static inline int& ballCalledIndex = RoundState::ballCalledIndex;

    static void SetLocked(bool locked) { ballCallLocked = locked; }
    // True when the number is among the balls called so far; any number in the dev environment.
    static bool CheckIfBallCalled(int no);
    // The bingo voice; the ball caller's work fills it in.
    static void PlayBingoSound(int noOfBingo);

    // The caller lives exactly as long as the bingo screen: its start and end are the round's reset
    // points for the ball calls.
    void Awake() override;
    void OnDestroy() override;
};
