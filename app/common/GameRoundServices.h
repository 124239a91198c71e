// The round's services over the run's real managers: core's (CoreRoundServices) and the features' after
// the round. Each call reaches the manager's current instance and, while there is none, answers as the
// round's neutral services do. GameApp installs one.
#pragma once

#include "round/CoreRoundServices.h"
#include "tournaments/TournamentRoundScoreManager.h"

namespace engine {
class Engine;
}

class GameRoundServices : public CoreRoundServices {
  public:
    // Makes the round's own long-lived managers where the start-up has not.
    static void EnsureRoundManagers(engine::Engine& engine);

    int GetCollectionIndex(const std::string& collectionId) override;
    int GetFirstIncompleteCollectionIndex() override;
    bool IsCollectionCompleted(const std::string& collectionId) override;
    std::optional<std::string> GetCollectionRequiredForPowerUp(PowerUpType type) override;
    std::string GetCollectionName(const std::string& collectionId) override;
    std::string GetCollectionBingoIconSprite(const std::string& collectionId) override;
    std::optional<engine::Color> GetCollectionBackgroundColor(const std::string& collectionId) override;

    bool CanCollectChests() override;
    int GetCollectedChestCount() override;
    int MaxChestsPerDay() override;
    std::string ChestLimitCountdownText() override;
    void SetOpenedChests(int chests) override;
    void SetChestLimitResetListener(std::function<void()> listener) override;

    void RegisterPostBingoChestOpen(int chests) override;
    void UpdatePostBingoProgress() override;
    void RegisterCellDaub() override;
    void RegisterNewBingo(int count) override;
    void RegisterPowerUpUsed() override;
    void RegisterRoundCompleted(bool withPowerUps, int cardCount) override;
    void RegisterPieceCrafted() override;

    void SubmitCollectedTournamentPoints(int points) override;
    int CalculateTournamentRoundScore(const TournamentRoundTotals& totals) override;
    bool ShowTournamentRoundScreen(engine::ScreenObject& postBingoScreen) override;

    void SetLastRoundBingosCount(int bingos) override;

    bool IsPlayWithPowerupsVideoAvailable() override;
    bool IsPlayWithPowerupsVideoLoaded() override;
    bool HasPlayWithPowerupsVideosLeft() override;
    void ShowPlayWithPowerupsRewardedVideo(std::function<void(bool completed)> callback) override;
    void PlayWithPowerupsVideoUsed() override;
    std::string PlayWithPowerupsVideoDebugText() override;

    PreRoundTutorials* Tutorials() override;

  private:
    // The last round's tournament points; the after-round tournament screen reads them.
    TournamentRoundScoreManager roundScore_;
};
