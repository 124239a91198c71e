// The lobby screen controller, one per visit of the lobby: opens the pre-round screen and hands the
// player on to the round.
#pragma once

#include <set>
#include <string>

#include "platform/engine.h"

class CollectionsRoomManager : public engine::Behaviour {
public:
    static constexpr const char* PRE_BINGO_POPUP = "PreBingoScreen";
    static constexpr const char* INTRODUCTORY_SLIDES_SCREEN = "IntroductorySlidesScene";
    static constexpr const char* TRANSITION_SCREEN = "loadingGui";

    // The pre-round screen's object on the lobby.
    engine::ScreenObject* preBingoScreen = nullptr;
    // Popups of the lobby that are open.
    std::set<std::string> openPopups;

    void ActivatePreBingoScreen();
    // The pre-round screen's exit callback.
    void HidePreBingoScreen();
    // The intro slides before the player's first round, else the transition screen.
    void LoadNextScene();
};
