// The round's services for tests: the services over the run's real managers that `Base` gives (core's,
// or app/'s GameRoundServices in a program that links app/), with any call a test fills in answered by the
// test instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "round/CoreRoundServices.h"

// Answers each service call with the test's own function when one is set, and passes the call to
// `Base` when it is not. Each override looks at its std::function field at the moment of the call,
// so a test may set, swap or clear a field halfway and the next call follows. The fields start
// empty, so a new object answers as `Base` does. A set function replaces the call outright: `Base`
// is not run as well.
template <class Base>
class FakeRoundServicesOver : public Base {
  public:
    // The arguments come by reference from the caller, so a test that wants to look at an event
    // later must copy the name and parameters.
    std::function<void(const std::string&, const std::vector<RoundEventParameter>&)> logEvent;
    std::function<void()> wrongDaubFeedback;
    std::function<bool()> isSoundEnabled;
    std::function<bool()> isCardSwipeEnabled;
    // A function that returns null still counts as set: the null goes to the caller, and `Base`'s
    // record is not used in its place.
    std::function<PlayerDataFields*()> playerRecord;
    std::function<void()> saveDataToStoredSettings;
    // The pointer is handed straight on, so the records behind it must live as long as the round
    // may read them.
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

    // `override` ties the signature to a virtual of `Base`: if the service changes there, the
    // build stops here.
    void LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) override {
        if (logEvent) logEvent(name, parameters);
        else Base::LogEvent(name, parameters);
    }
    void WrongDaubFeedback() override {
        if (wrongDaubFeedback) wrongDaubFeedback();
        else Base::WrongDaubFeedback();
    }
    // The choice depends on whether a function is set, not on its answer: one that returns false
    // gives false, not `Base`'s value.
    bool IsSoundEnabled() override { return isSoundEnabled ? isSoundEnabled() : Base::IsSoundEnabled(); }
    bool IsCardSwipeEnabled() override {
        return isCardSwipeEnabled ? isCardSwipeEnabled() : Base::IsCardSwipeEnabled();
    }
    PlayerDataFields* PlayerRecord() override { return playerRecord ? playerRecord() : Base::PlayerRecord(); }
    void SaveDataToStoredSettings() override {
        if (saveDataToStoredSettings) saveDataToStoredSettings();
        else Base::SaveDataToStoredSettings();
    }
    const SettingsRecords* Settings() override { return settingsRecords ? settingsRecords() : Base::Settings(); }
    bool DataLoadCompleted() override { return dataLoadCompleted ? dataLoadCompleted() : Base::DataLoadCompleted(); }
    int GetFirstIncompleteCollectionIndex() override {
        return getFirstIncompleteCollectionIndex ? getFirstIncompleteCollectionIndex()
                                                 : Base::GetFirstIncompleteCollectionIndex();
    }
    bool IsCollectionCompleted(const std::string& id) override {
        return isCollectionCompleted ? isCollectionCompleted(id) : Base::IsCollectionCompleted(id);
    }
    bool CanCollectChests() override { return canCollectChests ? canCollectChests() : Base::CanCollectChests(); }
    void SetOpenedChests(int chests) override {
        if (setOpenedChests) setOpenedChests(chests);
        else Base::SetOpenedChests(chests);
    }
    void RegisterPostBingoChestOpen(int chests) override {
        if (registerPostBingoChestOpen) registerPostBingoChestOpen(chests);
        else Base::RegisterPostBingoChestOpen(chests);
    }
    void UpdatePostBingoProgress() override {
        if (updatePostBingoProgress) updatePostBingoProgress();
        else Base::UpdatePostBingoProgress();
    }
    void SubmitCollectedTournamentPoints(int points) override {
        if (submitCollectedTournamentPoints) submitCollectedTournamentPoints(points);
        else Base::SubmitCollectedTournamentPoints(points);
    }
    void SetLastRoundBingosCount(int bingos) override {
        if (setLastRoundBingosCount) setLastRoundBingosCount(bingos);
        else Base::SetLastRoundBingosCount(bingos);
    }
};

using FakeRoundServices = FakeRoundServicesOver<CoreRoundServices>;
