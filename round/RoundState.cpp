#include "round/RoundState.h"

#include "round/CallListGenerator.h"

void RoundState::ResetForNewRun() {
    summary = SummaryTotals{};
    durationPerBallCall = 1.5f;
    ballCallLocked = false;
    ballCalledIndex = 0;
    currentController = {};
    CallListGenerator::ResetForNewRun();
}

void RoundState::OnBingoScreenStarted(engine::Behaviour* controller) {
    // A lock left by a screen that went mid-animation must not hold this round's first ball.
    ballCallLocked = false;
    ballCalledIndex = 0;
    if (controller) currentController = engine::Weak<engine::Behaviour>(controller);
}

void RoundState::OnBingoScreenEnded() {
    ballCallLocked = false;
    currentController = {};
}

void RoundState::OnRoundQuit() {
    OnBingoScreenEnded();
    ballCalledIndex = 0;
}
