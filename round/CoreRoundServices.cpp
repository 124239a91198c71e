#include "round/CoreRoundServices.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"

void CoreRoundServices::LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) {
    // The analytics service takes texts and integers; a fractional value travels as its text.
    std::vector<engine::AnalyticsParameter> converted;
    for (const auto& p : parameters) {
        if (auto* i = std::get_if<std::int64_t>(&p.value))
            converted.push_back(engine::AnalyticsParameter::Integer(p.name, *i));
        else if (auto* d = std::get_if<double>(&p.value))
            converted.push_back(engine::AnalyticsParameter::Text(p.name, std::to_string(*d)));
        else converted.push_back(engine::AnalyticsParameter::Text(p.name, std::get<std::string>(p.value)));
    }
    AnalyticsManager::RegisterCustomEvent(name, converted);
}

void CoreRoundServices::DaubFeedback() {
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->DaubFeedback();
}
void CoreRoundServices::WrongDaubFeedback() {
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->WrongDaubFeedback();
}
void CoreRoundServices::BingoFeedback() {
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->BingoFeedback();
}

// The player's switches, as the settings manager answers them: from the player record.
bool CoreRoundServices::IsSoundEnabled() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return !store || store->settingsData.sound;
}
bool CoreRoundServices::IsVoiceEnabled() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return !store || store->settingsData.voice;
}
bool CoreRoundServices::IsCardSwipeEnabled() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return !store || store->settingsData.card_swipe;
}

PlayerDataFields* CoreRoundServices::PlayerRecord() { return MasterDataSaver::Instance(); }
void CoreRoundServices::SaveDataToStoredSettings() {
    if (auto* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}
const SettingsRecords* CoreRoundServices::Settings() { return ServerDataDownloader::Instance(); }
bool CoreRoundServices::DataLoadCompleted() {
    const ServerDataDownloader* downloader = ServerDataDownloader::Instance();
    return downloader && downloader->IsDataLoaded();
}
