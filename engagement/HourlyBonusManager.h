// The hourly ticket bonus. It counts on the device's own clock from the last collection, which the player
// record keeps as a universal-time text; when the period has passed the bonus can be collected again.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "platform/formats.h"
#include "platform/tasks.h"
#include "platform/types.h"

class HourlyBonusPopupScript;

class HourlyBonusManager : public BaseManager<HourlyBonusManager> {
  public:
    // The manager never opens the bonus popup by itself.
    static constexpr bool AUTO_POPUP_ENABLED = false;
    // The record's form of the last collection, universal time.
    static constexpr std::string_view COLLECTION_TIME_FORMAT = engine::formats::kServerTime;
    // The key of the digest that stands for the player's id in the collection event (a setting of the
    // build, set by the runner before the splash screen loads): the id itself restores the account.
    static inline std::string configuredPlayerIdDigestKey;

    engine::Prefab popupPrefab;
    bool isReady = false;
    int totalBonusAmount = 0;
    bool countdownRunning = false;
    float hourlyBonusDurationMinutes = 0;
    float bonusOpeningRemainingSeconds = 0;
    engine::DateTime nextHourlyBonusResetTime;  // device local time
    engine::Weak<HourlyBonusPopupScript> popupInstanceScript;
    engine::DateTime lastCollectedBonusTime;  // device local time
    // Told when the countdown ends with the bonus available and after a collection; the lobby's store
    // button sets it and clears it.
    std::function<void()> storeButtonListener;
    engine::Weak<engine::ScreenObject> popupCanvasParent;
    // The next reset in universal time: availability does not move when the device's time zone does.
    engine::DateTime nextHourlyBonusResetTimeUtc;

    bool IsBonusAvailable() const;
    // The time left as minutes and seconds, "59m 07s"; the minutes go past 59 for longer periods.
    std::string GetCountdownString() const;
    static std::string CountdownText(double remainingSeconds);
    int GetTicketsRewardAmount() const { return totalBonusAmount; }
    // Pays the bonus once; a call while it is not available pays nothing. True when paid.
    bool OnBonusCollected(float iconPositionX, float iconPositionY, int flyingItemsCount);
    void StartCountDown();
    void StopCountDown() { countdownRunning = false; }
    void RefreshCountDown();
    // Records a collection at the device's time now.
    void UpdateNextResetTime();
    void SetupBonusAmount();
    void SetButtonListener(std::function<void()> listener) { storeButtonListener = std::move(listener); }
    void ShowHourlyBonusPopup();
    // The lobby's resynchronisation hook; the bonus has nothing to fetch.
    void ReloadPlayerData() {}
    // What the collection event carries as "Player_ID".
    static std::string PlayerIdDigest(const std::string& playerId);

    void Start() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Task StartUp();
    engine::TimeSpan Period() const;
    void SetLastCollection(engine::DateTime collectedUtc);
};
