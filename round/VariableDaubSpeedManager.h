// The variable daub-speed assist: a player's first four-card rounds each get a configured ball-call
// interval of their own. The count of such rounds lives in the player record and goes to the backend
// with the sync; once it has passed the end of the list the assist is off for good.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "core/VariableDaubSpeedData.h"

class VariableDaubSpeedManager : public BaseManager<VariableDaubSpeedManager> {
  public:
    static constexpr const char* ROUNDS_WITH_4_CARDS_COUNT_KEY = "rounds_with_4_cards_count";
    static constexpr const char* CLASS_NAME = "VariableDaubSpeed";

    VariableDaubSpeedData data;
    // The assist can still apply to coming four-card rounds.
    bool daubSpeedAvailable = false;
    // The assist applies to the round being played.
    bool daubSpeedActive = false;
    // The interval of the current round; 0 when none.
    float activeDaubSpeedValue = 0;
    // The count changed and has not reached the backend yet.
    SubmitPendingFlag dataSubmitPending{PendingFlagNames::DAUB_SPEED};

    // Hands the sync its submit-pending flag.
    void Awake() override;
    void Start() override;
    // Takes the table (parsed here) and works out whether the assist is available.
    void Initialise(const VariableDaubSpeedData& table);

    void OnRoundWith4CardsStarted();
    // The round ended or was quit.
    void OnRoundFinished();

    float GetActiveDaubSpeed() const { return activeDaubSpeedValue; }
    bool HasVariableDaubSpeedAvailable() const { return daubSpeedAvailable; }
    bool IsActive() const { return daubSpeedActive; }
    std::string GetDebuggerString() const;

  private:
    void SetDisabled();
    void SetInactive();
    static int& RoundsPlayedWith4Cards();
};
