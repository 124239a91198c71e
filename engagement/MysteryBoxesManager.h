// The weekly mystery boxes: the cycle start and the keys (at most 7) kept in the player record.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "core/CycleTime.h"

class MysteryBoxesManager : public BaseManager<MysteryBoxesManager> {
  public:
    static constexpr int MAX_KEYS = 7;

    bool isReady = false;
    bool mysteryBoxesResetSubmitPending = false;
    bool mysteryBoxesKeySubmitPending = false;
    std::chrono::sys_seconds cycleStartTime{};

    // The start's last step: the week's cycle is in place; a stored key count above 7 is cut to 7.
    void SetUpCycle(std::chrono::sys_seconds cycleStart);

    bool DataSubmitPending() const { return mysteryBoxesResetSubmitPending || mysteryBoxesKeySubmitPending; }
    void SetDataSubmitted() { mysteryBoxesResetSubmitPending = mysteryBoxesKeySubmitPending = false; }
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;
    void ReloadPlayerData();

    // The week is over and at least one key is held.
    bool CanOpenMysteryBoxes() const;
    int GetCollectedKeys() const;
    // Keeps the given listener (none clears it); it is called once when opening becomes possible.
    // Nothing is called at once: a lobby that opens when the boxes can already be opened asks itself.
    void SetOpeningAvailableListener(std::function<void()> listener);
    bool HasOpeningAvailableListener() const { return static_cast<bool>(mysteryBoxesOpeningListener); }
    void Update(float dt) override;

    std::function<void()> mysteryBoxesOpeningListener;

  private:
    bool openingWasAvailable_ = false;
};
