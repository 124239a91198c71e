// The round's services for tests: the run's real managers (GameRoundServices), with any call a test
// fills in answered by the test instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameRoundServices.h"

class FakeRoundServices : public GameRoundServices {
  public:
    std::function<void(const std::string&, const std::vector<RoundEventParameter>&)> logEvent;
    std::function<void()> wrongDaubFeedback;
    std::function<bool()> isSoundEnabled;
    std::function<bool()> isCardSwipeEnabled;
    std::function<PlayerDataFields*()> playerRecord;
    std::function<void()> saveDataToStoredSettings;
    std::function<const SettingsRecords*()> settingsRecords;
    std::function<bool()> dataLoadCompleted;
    std::function<int()> getFirstIncompleteCollectionIndex;
    std::function<bool(const std::string&)> isCollectionCompleted;
    std::function<bool()> canCollectChests;
    std::function<void(int)> setOpenedChests;
    std::function<void(int)> registerPostBingoChestOpen;
    std::function<void()> updatePostBingoProgress;
    std::function<void(int)> submitCollectedTournamentPoints;
    std::function<void(int)> setLastRoundBingosCount;

    void LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) override {
        if (logEvent) logEvent(name, parameters);
        else GameRoundServices::LogEvent(name, parameters);
    }
    void WrongDaubFeedback() override {
        if (wrongDaubFeedback) wrongDaubFeedback();
        else GameRoundServices::WrongDaubFeedback();
    }
    bool IsSoundEnabled() override { return isSoundEnabled ? isSoundEnabled() : GameRoundServices::IsSoundEnabled(); }
    bool IsCardSwipeEnabled() override {
        return isCardSwipeEnabled ? isCardSwipeEnabled() : GameRoundServices::IsCardSwipeEnabled();
    }
    PlayerDataFields* PlayerRecord() override {
        return playerRecord ? playerRecord() : GameRoundServices::PlayerRecord();
    }
    void SaveDataToStoredSettings() override {
        if (saveDataToStoredSettings) saveDataToStoredSettings();
        else GameRoundServices::SaveDataToStoredSettings();
    }
    const SettingsRecords* Settings() override {
        return settingsRecords ? settingsRecords() : GameRoundServices::Settings();
    }
    bool DataLoadCompleted() override {
        return dataLoadCompleted ? dataLoadCompleted() : GameRoundServices::DataLoadCompleted();
    }
    int GetFirstIncompleteCollectionIndex() override {
        return getFirstIncompleteCollectionIndex ? getFirstIncompleteCollectionIndex()
                                                 : GameRoundServices::GetFirstIncompleteCollectionIndex();
    }
    bool IsCollectionCompleted(const std::string& id) override {
        return isCollectionCompleted ? isCollectionCompleted(id) : GameRoundServices::IsCollectionCompleted(id);
    }
    bool CanCollectChests() override {
        return canCollectChests ? canCollectChests() : GameRoundServices::CanCollectChests();
    }
    void SetOpenedChests(int chests) override {
        if (setOpenedChests) setOpenedChests(chests);
        else GameRoundServices::SetOpenedChests(chests);
    }
    void RegisterPostBingoChestOpen(int chests) override {
        if (registerPostBingoChestOpen) registerPostBingoChestOpen(chests);
        else GameRoundServices::RegisterPostBingoChestOpen(chests);
    }
    void UpdatePostBingoProgress() override {
        if (updatePostBingoProgress) updatePostBingoProgress();
        else GameRoundServices::UpdatePostBingoProgress();
    }
    void SubmitCollectedTournamentPoints(int points) override {
        if (submitCollectedTournamentPoints) submitCollectedTournamentPoints(points);
        else GameRoundServices::SubmitCollectedTournamentPoints(points);
    }
    void SetLastRoundBingosCount(int bingos) override {
        if (setLastRoundBingosCount) setLastRoundBingosCount(bingos);
        else GameRoundServices::SetLastRoundBingosCount(bingos);
    }
};
