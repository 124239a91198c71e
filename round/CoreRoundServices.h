// The round's services over core's managers: analytics, haptics, the player's switches, the player data
// store and the downloaded settings, each reaching the manager's current instance and, while there is
// none, answering as the neutral services do. The features after the round answer neutrally here;
// app/'s GameRoundServices adds them over their managers.
#pragma once

#include "round/RoundServices.h"

class CoreRoundServices : public RoundServices {
  public:
    void LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) override;
    void DaubFeedback() override;
    void WrongDaubFeedback() override;
    void BingoFeedback() override;
    bool IsSoundEnabled() override;
    bool IsVoiceEnabled() override;
    bool IsCardSwipeEnabled() override;
    PlayerDataFields* PlayerRecord() override;
    void SaveDataToStoredSettings() override;
    const SettingsRecords* Settings() override;
    bool DataLoadCompleted() override;
};
