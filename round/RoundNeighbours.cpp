#include "round/RoundNeighbours.h"

#include <charconv>

#include "core/AnalyticsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"

void RoundNeighbours::LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) {
    if (logEvent) {
        logEvent(name, parameters);
        return;
    }
    // The analytics service takes texts and integers; a fractional value travels as its text.
    std::vector<engine::AnalyticsParameter> converted;
    for (const auto& p : parameters) {
        if (auto* i = std::get_if<std::int64_t>(&p.value)) converted.push_back(engine::AnalyticsParameter::Integer(p.name, *i));
        else if (auto* d = std::get_if<double>(&p.value)) converted.push_back(engine::AnalyticsParameter::Text(p.name, std::to_string(*d)));
        else converted.push_back(engine::AnalyticsParameter::Text(p.name, std::get<std::string>(p.value)));
    }
    AnalyticsManager::RegisterCustomEvent(name, converted);
}
void RoundNeighbours::DaubFeedback() {
    if (daubFeedback) {
        daubFeedback();
        return;
    }
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->DaubFeedback();
}
void RoundNeighbours::WrongDaubFeedback() {
    if (wrongDaubFeedback) {
        wrongDaubFeedback();
        return;
    }
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->WrongDaubFeedback();
}
void RoundNeighbours::BingoFeedback() {
    if (bingoFeedback) {
        bingoFeedback();
        return;
    }
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->BingoFeedback();
}
bool RoundNeighbours::IsSoundEnabled() { return isSoundEnabled ? isSoundEnabled() : true; }
bool RoundNeighbours::IsCardSwipeEnabled() { return isCardSwipeEnabled ? isCardSwipeEnabled() : true; }

int RoundNeighbours::GetCollectionIndex(const std::string& collectionId) {
    if (getCollectionIndex) return getCollectionIndex(collectionId);
    // "collection_" followed by its number; anything else is no collection.
    const std::string prefix = "collection_";
    if (collectionId.rfind(prefix, 0) != 0) return -1;
    int value = -1;
    const char* begin = collectionId.data() + prefix.size();
    const char* end = collectionId.data() + collectionId.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : -1;
}
int RoundNeighbours::GetFirstIncompleteCollectionIndex() {
    return getFirstIncompleteCollectionIndex ? getFirstIncompleteCollectionIndex() : -1;
}
bool RoundNeighbours::IsCollectionCompleted(const std::string& collectionId) {
    return isCollectionCompleted ? isCollectionCompleted(collectionId) : false;
}
std::optional<std::string> RoundNeighbours::GetCollectionRequiredForPowerUp(PowerUpType type) {
    return getCollectionRequiredForPowerUp ? getCollectionRequiredForPowerUp(type) : std::nullopt;
}
void RoundNeighbours::RegisterPostBingoChestOpen(int chests) {
    if (registerPostBingoChestOpen) registerPostBingoChestOpen(chests);
}
void RoundNeighbours::UpdatePostBingoProgress() {
    if (updatePostBingoProgress) updatePostBingoProgress();
}
void RoundNeighbours::RegisterCellDaub() {
    if (registerCellDaub) registerCellDaub();
}
void RoundNeighbours::RegisterNewBingo(int count) {
    if (registerNewBingo) registerNewBingo(count);
}
void RoundNeighbours::SetOpenedChests(int chests) {
    if (setOpenedChests) setOpenedChests(chests);
}
bool RoundNeighbours::CanCollectChests() { return canCollectChests ? canCollectChests() : false; }
void RoundNeighbours::SubmitCollectedTournamentPoints(int points) {
    if (submitCollectedTournamentPoints) submitCollectedTournamentPoints(points);
}
void RoundNeighbours::SetLastRoundBingosCount(int bingos) {
    if (setLastRoundBingosCount) setLastRoundBingosCount(bingos);
}
PlayerDataFields* RoundNeighbours::PlayerRecord() {
    if (playerRecord) return playerRecord();
    return MasterDataSaver::Instance();
}
void RoundNeighbours::SaveDataToStoredSettings() {
    if (saveDataToStoredSettings) {
        saveDataToStoredSettings();
        return;
    }
    if (auto* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}
const SettingsRecords* RoundNeighbours::Settings() { return settingsRecords ? settingsRecords() : nullptr; }
bool RoundNeighbours::DataLoadCompleted() { return dataLoadCompleted ? dataLoadCompleted() : false; }

void RoundNeighbours::Reset() {
    logEvent = nullptr;
    daubFeedback = wrongDaubFeedback = bingoFeedback = nullptr;
    isSoundEnabled = isCardSwipeEnabled = nullptr;
    getCollectionIndex = nullptr;
    getFirstIncompleteCollectionIndex = nullptr;
    isCollectionCompleted = nullptr;
    getCollectionRequiredForPowerUp = nullptr;
    registerPostBingoChestOpen = nullptr;
    updatePostBingoProgress = nullptr;
    registerCellDaub = nullptr;
    registerNewBingo = nullptr;
    setOpenedChests = nullptr;
    canCollectChests = nullptr;
    submitCollectedTournamentPoints = nullptr;
    setLastRoundBingosCount = nullptr;
    playerRecord = nullptr;
    saveDataToStoredSettings = nullptr;
    settingsRecords = nullptr;
    dataLoadCompleted = nullptr;
}
