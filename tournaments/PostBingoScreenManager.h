// The after-round tournament screen on the bingo screen: the round's points and the tier leaderboard.
#pragma once

#include "platform/engine.h"

class TournamentRoundScoreManager;

class PostBingoScreenManager : public engine::Behaviour {
public:
    static constexpr const char* SEQUENCE_ID = "post_bingo_screen_sequence";

    const TournamentRoundScoreManager* tournamentScoreManager = nullptr;
    bool initialized = false;

    void Init(const TournamentRoundScoreManager* scoreManager) {
        tournamentScoreManager = scoreManager;
        initialized = true;
    }
    // Switches the screen object on.
    void AnimateEnter() { object().SetActive(true); }
};
