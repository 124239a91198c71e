// Plays rounds the way a player would: starts a round from the lobby with the given choices, taps every
// called number on every card through the touch path (swapping to the hidden cards when only they are
// left to daub) and waits for the hand-back to the lobby. Used by the headless runner, the tests and
// the benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "round/GameplayParamsManager.h"

class BingoCardScript;
class BingoCardsPanelManager;
class CollectionsRoomManager;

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

    // Starts a round with these choices. With the lobby on screen, taps through it as a player: the
    // collection's play button, the speed toggle (once the speed tab shows), the bet, the card count, then
    // play with power-ups (when the coins reach their cost) or without; false when the pre-round screen
    // does not reach its second part (not enough tickets). Without a lobby, sets the choices and loads
    // the bingo screen directly (false when the round parameters or the bingo screen are missing).
    bool StartRound(const RoundChoices& choices);
    // One look at the screen: taps each called and undaubed number of the cards on screen and a charged
    // power-up bar; when only hidden cards have numbers left, taps the swap button. Returns the taps
    // posted on cells and the swap button.
    int TapCalledNumbers();
    // Starts a round and plays it to the lobby, frames of `dt` seconds, at most `maxGameSeconds`; stops
    // early once the engine has been asked to quit.
    RoundOutcome PlayRound(const RoundChoices& choices, float dt = 1.0f / 60.0f, double maxGameSeconds = 900);

    // Passes the rewards screen after a round as a player would: opens every chest at once and continues
    // once the continue button takes taps. Returns at once when no rewards screen is showing; false when
    // it did not hand the lobby back within `maxGameSeconds`.
    bool PassRewardsScreen(double maxGameSeconds = 120);
    // Passes the mystery boxes' opening screen as a player must (it has no other way out): taps closed
    // boxes while keys are left, then the claim button, and waits for the screen to go. Returns at once
    // when it is not showing; false when it did not go within `maxGameSeconds`.
    bool PassMysteryBoxesOpening(double maxGameSeconds = 120);

    // Taps on the charged power-up bar so far.
    int PowerUpTaps() const { return powerUpTaps_; }

    // The summary's totals as one JSON object.
    static std::string TotalsJson();
    // Why a round with these choices cannot start, in the player's terms ("0 tickets; 4 cards at bet 6
    // cost 24"); empty when the wallet would pay for it.
    static std::string StartRefusal(const RoundChoices& choices);
    // The button a player answers the lobby's top popup with (claim, OK, continue, close, later, not
    // now); none while that popup is still coming in or has not started.
    static engine::ScreenObject* DismissButton(CollectionsRoomManager& lobby);
    // What the round just played took instead of the choices asked for, and why, in the player's terms
    // ("bet 3 is locked until level 5 (the player is at level 2): played at bet 1 on 4 cards"); empty
    // when it took them. `firstRound`: the player had played none before it; `level`: the level then.
    static std::string ChoicesChange(const RoundChoices& asked, bool firstRound, int level);

  private:
    static constexpr float kStep = 1.0f / 60.0f;
    bool StartRoundFromLobby(CollectionsRoomManager& lobby, const RoundChoices& choices);
    // The play button of the collection the map leads to: the next unlocked one, else the one it focused.
    static engine::ScreenObject* FocusedPlayButton(CollectionsRoomManager& lobby);
    // Drags the map as a finger does until `button` is inside its view; false when it does not come in.
    bool BringIntoView(CollectionsRoomManager& lobby, engine::ScreenObject& button);
    // Waits, at most `maxGameSeconds`, for the lobby's popup sequence to end, answering each popup it
    // shows (DismissButton).
    bool SettleLobby(double maxGameSeconds);
    // Waits, at most `maxGameSeconds`, until nothing stands over the map: follows a tutorial's steps,
    // answers the popups a tap or a craft opened (DismissButton), waits out a craft's animation. True
    // once the map is clear or the round is on its way.
    bool ClearLobby(double maxGameSeconds);
    static bool TutorialShowing();
    // On the introductory slides: Next until the Start button is in, then Start. False when not there
    // or nothing takes a tap yet.
    bool PassIntroductorySlides();
    // As a player follows a guided tutorial: its tooltip's button, else the control lifted above it,
    // until no overlay is left (or the round is on its way).
    void FollowTutorials(double maxGameSeconds);
    bool ComesFirstInTree(const engine::ScreenObject& a, const engine::ScreenObject& b) const;
    bool StartRoundDirect(const RoundChoices& choices);
    // Taps a shown widget, then runs frames for `settleSeconds`.
    bool Tap(engine::ScreenObject* widget, float settleSeconds);
    // Brings the cells waiting for a tap up to the balls called since the last look.
    void FollowCalls(BingoCardsPanelManager& panel);

    // The round's cards as the player sees them: for each, where each number sits and which cells hold a
    // called number not daubed yet (bit x * 5 + y).
    struct CardWatch {
        engine::Weak<BingoCardScript> card;
        std::array<std::int8_t, 76> cellOfNumber{};
        std::uint32_t waiting = 0;
    };
    engine::Weak<BingoCardsPanelManager> watchedPanel_;
    std::vector<CardWatch> watches_;
    std::size_t callsSeen_ = 0;
    std::uint64_t callListSeen_ = 0;

    engine::Engine& engine_;
    std::function<void(float)> step_;
    int powerUpTaps_ = 0;
};
