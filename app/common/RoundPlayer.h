// Plays rounds the way a player would: starts a round from the lobby with the given choices, taps every
// called number on every card through the touch path (swapping to the hidden cards when only they are
// left to daub) and waits for the hand-back to the lobby. Used by the headless runner, the tests and
// the benchmark.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "round/GameplayParamsManager.h"

struct RoundChoices {
    int cards = 1;
    int bet = 1;
    DaubSpeed speed = DaubSpeed::Regular;
    bool withPowerUps = false;
};

struct RoundOutcome {
    bool started = false;
    bool reachedLobby = false;
    bool credited = false;
    double gameSeconds = 0;  // from the start of the round to the lobby's load
    int taps = 0;
};

class RoundPlayer {
public:
    static constexpr const char* kBingoScreen = "bingoScreenScene";

    // `step` runs one frame (the app's or the test's step, which may move clocks too).
    explicit RoundPlayer(engine::Engine& engine, std::function<void(float)> step = {});

    // The lobby's start of a round with these choices, as far as the lobby of this build goes: the
    // choices into the round parameters, the summary reset, the ball-call interval by daub speed,
    // power-ups and cards, "start_round", the round counters, then the bingo screen. False when the
    // round parameters or the bingo screen are missing.
    bool StartRound(const RoundChoices& choices);
    // One look at the screen: taps each called and undaubed number of the cards on screen and a charged
    // power-up bar; when only hidden cards have numbers left, taps the swap button. Returns the taps
    // posted on cells and the swap button.
    int TapCalledNumbers();
    // Starts a round and plays it to the lobby, frames of `dt` seconds, at most `maxGameSeconds`.
    RoundOutcome PlayRound(const RoundChoices& choices, float dt = 1.0f / 60.0f, double maxGameSeconds = 900);

    // Taps on the charged power-up bar so far.
    int PowerUpTaps() const { return powerUpTaps_; }

    // The summary's totals as one JSON object (the runner prints it after "round: ").
    static std::string TotalsJson();

private:
    engine::Engine& engine_;
    std::function<void(float)> step_;
    int powerUpTaps_ = 0;
};
