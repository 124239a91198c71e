// The after-round tournament screen on the bingo screen: the round's points and the tier leaderboard.
// Until its own sequence is built it only shows its object and goes on to the lobby, as it does at its end.
#pragma once

#include "platform/engine.h"
#include "platform/screens.h"

class TournamentRoundScoreManager;

class PostBingoScreenManager : public engine::Behaviour {
public:
    static constexpr const char* SEQUENCE_ID = "post_bingo_screen_sequence";
    static constexpr const char* kLobbyScreen = "Game Assets/Scenes/CollectionsRoomScreen";

    const TournamentRoundScoreManager* tournamentScoreManager = nullptr;
    bool initialized = false;

    void Init(const TournamentRoundScoreManager* scoreManager) {
        tournamentScoreManager = scoreManager;
        initialized = true;
    }
    void AnimateEnter() {
        object().SetActive(true);
        engine::Engine::Current().screens().LoadScreen(kLobbyScreen);
    }
};
