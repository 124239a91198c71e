// The guaranteed-daubs assist: more guaranteed numbers on the cards for short runs of rounds after a new
// install, a long absence, a store purchase or a streak of rounds without a bingo. At most one instance
// is active; its state lives in the player record (`vgdData`) and goes to the backend with the sync.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "core/VariableGuaranteedDaubData.h"
#include "platform/formats.h"

class VariableGuaranteedDaubsManager : public BaseManager<VariableGuaranteedDaubsManager> {
  public:
    static constexpr const char* ROUNDS_WITHOUT_BINGO_COUNT_KEY = "rounds_without_bingo_count";
    static constexpr const char* ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY = "round_number_with_guaranteed_daubs";
    static constexpr const char* ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY = "active_guaranteed_daubs_instance";
    static constexpr const char* INSTANCE_ROUNDS_AFTER_PURCHASE = "rounds_after_purchase";
    static constexpr const char* INSTANCE_ROUNDS_WITHOUT_BINGOS = "rounds_without_bingos";
    static constexpr const char* INSTANCE_LOGIN_AFTER_DAYS = "login_after_days";
    static constexpr const char* INSTANCE_NEW_INSTALL = "new_install";
    static constexpr const char* INSTANCE_NONE = "none";
    static constexpr const char* CLASS_NAME = "VariableGuaranteedDaubs";

    bool isReady = false;
    VariableGuaranteedDaubData data;
    bool roundsWithoutBingoTrackingActive = false;
    int requiredRoundsWithoutBingo = 2;
    int requiredOfflineMins = 7;
    std::vector<VariableGuaranteedDaubData::RoundData> activeRoundsData;
    bool hasActiveRoundsData = false;
    int activeGuaranteedDaubsAmount = 0;
    // The `vgdData` fields changed and have not reached the backend yet.
    SubmitPendingFlag dataSubmitPending{PendingFlagNames::GUARANTEED_DAUBS};

    // Hands the sync its submit-pending flag.
    void Awake() override;
    void Start() override;
    // Takes the configuration (parsed here) and runs the start-up checks against the server clock.
    void Initialise(const VariableGuaranteedDaubData& configuration, engine::DateTime serverTime);

    bool HasVariableGuaranteedDaubsActive() const;
    int GetRoundGuaranteedDaubs() const;
    std::string GetActiveInstanceId() const;
    void OnRoundStarted();
    void OnRoundFinished(int roundBingos);
    void OnCardBingo();
    void OnItemPurchasedFromStore();
    bool DebugModeActive() const;
    std::string GetDebuggerString() const;

  private:
    void StartInstance(const std::string& instanceId);
    void SetInactive();
    const std::vector<VariableGuaranteedDaubData::RoundData>* ListOf(const std::string& instanceId) const;
    static bool IsInstanceId(const std::string& id);
};
