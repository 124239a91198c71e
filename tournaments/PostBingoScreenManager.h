// The after-round tournament screen on the bingo screen: the round's points add up, the tier leaderboard
// slides in and moves the player's row to its new place, then the lobby loads behind the screen and
// takes over. A skip speeds every timed sequence up.
#pragma once

#include <memory>
#include <string>

#include "platform/object.h"
#include "round/JackpotDataManager.h"

namespace engine {
struct AsyncOperation;
}
class RecyclableDailyRankingPanelScript;
class TournamentPointsPanelScript;
class TournamentRoundScoreManager;

class PostBingoScreenManager : public engine::Behaviour {
  public:
    static constexpr const char* SEQUENCE_ID = "post_bingo_screen_sequence";
    static constexpr const char* EXIT_SEQUENCE_ID = "post_bingo_screen_exit";
    static constexpr const char* kLobbyScreen = "Game Assets/Scenes/CollectionsRoomScreen";

    TournamentPointsPanelScript* tournamentPointsPanel = nullptr;
    RecyclableDailyRankingPanelScript* dailyRankingPanelScript = nullptr;
    engine::ScreenObject* roundOverScreen = nullptr;  // not used by this screen
    engine::ScreenObject* skipButton = nullptr;
    engine::ScreenObject* claimButton = nullptr;  // not used by this screen
    std::string miniJackpotSprite = "jackpot_mini";
    std::string minorJackpotSprite = "jackpot_minor";
    std::string majorJackpotSprite = "jackpot_major";
    std::string megaJackpotSprite = "jackpot_mega";
    std::string grandJackpotSprite = "jackpot_grand";
    bool isInitialized = false;

    // The ranking list has reported its end (the exit has begun).
    bool rankingListFinished = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init(const TournamentRoundScoreManager* tournamentScoreManager);
    void AnimateEnter();
    void OnSequenceFinished();
    void OnSkipButtonClicked();
    void IncreaseAnimationSpeed();
    void AnimateExit(bool destroyPopup);

    // The picture of a jackpot size; none for any other size.
    std::string JackpotSprite(JackpotDataManager::JackpotSize size) const;
    // The screen's panels and skip button under its object, made once.
    void BuildContent();

  private:
    void StartLobbyLoad();
    void ReleaseLobby();

    bool firstActivationDone_ = false;
    bool exitStarted_ = false;
    std::shared_ptr<engine::AsyncOperation> lobbyLoad_;
};
