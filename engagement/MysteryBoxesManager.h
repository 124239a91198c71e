// The weekly mystery boxes: the keys (at most 7) the daily missions earn, kept in the player record, and
// a week on the server clock anchored on a configured weekday and time of day. Once the week is over
// with keys in hand the boxes can be opened, one key a box, each holding a reward of the box tables;
// the end of an opening starts the next week.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/MysteryBoxesData.h"
#include "core/MysteryBoxesRewardsData.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "engagement/MysteryBoxReward.h"
#include "platform/formats.h"
#include "platform/tasks.h"
#include "platform/types.h"

class MysteryBoxesManager : public BaseManager<MysteryBoxesManager> {
  public:
    static constexpr int MAX_KEYS = 7;
    static constexpr float WEEK_MINUTES = 10080;
    static constexpr int MAX_FLYING_ICONS = 10;
    // An earlier edition's stored cycle start: read once, then deleted.
    static constexpr const char* SAVED_LAST_RESET_TIME_KEY = "mystery_boxes_last_reset_time";
    static constexpr const char* REWARD_SOURCE = "mystery_box";

    MysteryBoxesData mysteryBoxesData;
    MysteryBoxesRewardsData mysteryBoxesRewardsData;
    engine::DateTime startTime;
    engine::DateTime nextResetTime;
    std::vector<BoxRewardSprites> boxRewardSprites;
    bool countdownRunning = false;
    float boxOpeningRemainingSecondsTimer = 0;
    // Minutes added to the remaining time when it is recomputed after a stay in the background.
    float countDownDuration = 0;
    std::function<void()> mysteryBoxesOpeningListener;
    bool isReady = false;
    SubmitPendingFlag mysteryBoxesResetSubmitPending{PendingFlagNames::BOXES_RESET};
    SubmitPendingFlag mysteryBoxesKeySubmitPending{PendingFlagNames::BOXES_KEY};
    // The cycle length; shorter in development mode.
    float nextCycleMinutes = WEEK_MINUTES;
    std::vector<MysteryBoxReward> openedRewards;
    float tickTimer = 1;

    // One more key (at most 7); the caller saves.
    void AddKey();
    int GetCollectedKeys() const;
    // The week is over and at least one key is held.
    bool CanOpenMysteryBoxes() const;
    // Keeps the listener told when the week ends with keys in hand; none clears it. Nothing is called at
    // once: a lobby that opens when the boxes can already be opened asks CanOpenMysteryBoxes itself.
    void SetOpeningAvailableListener(std::function<void()> listener);
    bool HasOpeningAvailableListener() const { return static_cast<bool>(mysteryBoxesOpeningListener); }
    void SetMysteryBoxesOpeningAvailable();
    // "2d 05h 07m 09s", or "5h 07m 09s" within the last day; never below zero.
    std::string GetCountdownString() const;
    static std::string CountdownText(float remainingSeconds);

    // A new rewards list for one opening: the rows of the box table but the last in a random order, then
    // the last row's reward.
    std::vector<MysteryBoxReward> GetMysteryBoxesRewards() const;
    // A box opened: its key is spent and its reward credited to the record at once (saved with the key),
    // so that nothing paid for is lost if the app closes before the claim.
    void OnBoxOpened(const MysteryBoxReward& reward);
    // The claim of an opened box: its icons fly to the counters after `delay` seconds of real time and
    // the earned event goes out (the amount is already in the record).
    void ClaimBoxReward(const MysteryBoxReward& reward, engine::Vec2 iconPosition, float delay);
    // The end of an opening: the report of what was opened, then the end-of-week step.
    void OnMysteryBoxesOpened();
    void StopCountDown() { countdownRunning = false; }
    engine::DateTime GetNextOpeningTime() const { return nextResetTime; }
    engine::DateTime GetNextResetTime() const { return nextResetTime; }
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;
    bool DataSubmitPending() const { return mysteryBoxesResetSubmitPending || mysteryBoxesKeySubmitPending; }
    void SetDataSubmitted() { mysteryBoxesResetSubmitPending = mysteryBoxesKeySubmitPending = false; }
    // The lobby's resynchronisation hook: the keys and the week are read from the record only at start.
    void ReloadPlayerData() {}

    // The week-over test: the end has passed, or the start lies in the future.
    bool IsWeekOver() const;
    // The opened rewards as the report carries them, a compact JSON list.
    static std::string RewardsJson(const std::vector<MysteryBoxReward>& rewards);

    void Start() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Task WaitForSettings();
    void StartUp();
    void LoadStartTime();
    // A start on the latest anchor (or now in development mode) that is not after now.
    void CalculateStartTime();
    void ValidateStartTime();
    void CalculateResetTime();
    void StartCountDown();
    void RecomputeAfterBackground();
    void EndOfWeek();
    // Every change of the start goes into the record before the save, so that a restart without the
    // backend finds it.
    void TakeNewStartTime(engine::DateTime start);
    static engine::DateTime ServerNow();
    static bool GameplayDevelopmentMode();
    static std::string ResetDay();
    static engine::TimeSpan ResetTimeOfDay();
};
