// The two real-money offers: the welcome pack, offered once for a configured time from its first
// showing (or for ever), and the daily bundle, one of five bundles or an empty slot, drawn anew for each
// daily cycle on the server clock. Keeps their state in the player record's offers record, marks what the
// player sync uploads, runs both countdowns and tells the lobby's panel and the open offer popups.
//
// The countdowns are worked out from the end times and the server clock every frame (in double), so
// that they never drift from the clock whatever the frame times were.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "platform/formats.h"
#include "platform/tasks.h"

struct DailyBundle;
struct WelcomePackBundle;

class SpecialSalesManager : public BaseManager<SpecialSalesManager> {
  public:
    static constexpr int EMPTY_SLOT_ID = -1;
    static constexpr const char* EMPTY_SLOT_NAME = "empty_slot";
    static constexpr int COIN_CRUISE_ID = 1;
    static constexpr const char* COIN_CRUISE_NAME = "coin_cruise_4.99";
    static constexpr int TICKET_TOUR_ID = 2;
    static constexpr const char* TICKET_TOUR_NAME = "ticket_tour_4.99";
    static constexpr int STARTER_BUNDLE_ID = 3;
    static constexpr const char* STARTER_BUNDLE_NAME = "starter_bundle_4.99";
    static constexpr int BUNDLE_BONANZA_ID = 4;
    static constexpr const char* BUNDLE_BONANZA_NAME = "bundle_bonanza_4.99";
    static constexpr int GEM_JOURNEY_ID = 5;
    static constexpr const char* GEM_JOURNEY_NAME = "gem_journey_4.99";

    // Where the offers' state lived in the stored settings before the offers record; each is copied
    // into the record once and deleted.
    static constexpr const char* SAVED_WELCOME_PACK_START_TIME_KEY = "welcome_pack_start_time";
    static constexpr const char* SAVED_WELCOME_PACK_PURCHASE_DATE_KEY = "welcome_pack_purchase_date";
    static constexpr const char* SAVED_DAILY_BUNDLE_START_TIME_KEY = "daily_bundle_start_time";
    static constexpr const char* SAVED_DAILY_BUNDLE_PURCHASE_DATE_KEY = "daily_bundle_purchase_date";
    static constexpr const char* SAVED_DAILY_BUNDLE_POPUP_TRIGGER_DATE_KEY = "daily_bundle_popup_trigger_date";
    static constexpr const char* SAVED_ACTIVE_DAILY_BUNDLE_ID = "active_daily_bundle_id_int";

    static constexpr const char* DEFAULT_DAILY_BUNDLE_START_HOUR = "21:02";
    static constexpr int DAILY_CYCLE_MINUTES = 1440;

    bool isReady = false;
    bool welcomePackAvailable = false;
    // The daily cycle is known.
    bool dailyBundleAvailable = false;
    bool dailyBundlePurchased = false;
    bool dailyBundleEmptySlotActive = false;
    // Minutes; -1 never expires.
    int welcomePackDurationMinutes = 7200;
    engine::DateTime dailyBundleStartTime;
    engine::DateTime dailyBundleResetTime;
    engine::DateTime welcomePackStartTime;
    engine::DateTime welcomePackLimitTime;
    bool welcomePackExpires = true;
    SubmitPendingFlag dataSubmitPending{PendingFlagNames::SALES_DATA};
    SubmitPendingFlag welcomePackStartTimeSubmitPending{PendingFlagNames::SALES_WP_START};
    SubmitPendingFlag welcomePackPurchasedSubmitPending{PendingFlagNames::SALES_WP_PURCHASED};
    SubmitPendingFlag dailyBundleStartTimeSubmitPending{PendingFlagNames::SALES_DB_START};
    SubmitPendingFlag dailyBundlePurchasedSubmitPending{PendingFlagNames::SALES_DB_PURCHASED};
    SubmitPendingFlag dailyBundlePopupTriggerSubmitPending{PendingFlagNames::SALES_DB_POPUP};
    double welcomePackRemainingSeconds = 0;
    double dailyBundleRemainingSeconds = 0;
    // The lobby may open the daily-bundle popup by itself, in this run of the app.
    bool dailyBundleLobbyPopupTrigger = false;
    std::string dailyBundleStartHour = DEFAULT_DAILY_BUNDLE_START_HOUR;
    std::function<void()> stateChangedListener;
    std::function<void()> dailyBundleExpiredListener;
    std::function<void()> welcomePackExpiredListener;
    // The draw pool; the empty slots are added at start.
    std::vector<int> dailyBundleIds{COIN_CRUISE_ID, TICKET_TOUR_ID, STARTER_BUNDLE_ID, BUNDLE_BONANZA_ID,
                                    GEM_JOURNEY_ID};
    int dailyBundlesEmptySlots = 2;
    bool welcomePackCountdownRunning = false;
    bool dailyBundleCountdownRunning = false;
    // A uniform index in [0, poolSize): the draw's random source.
    std::function<int(int poolSize)> drawIndex;

    bool IsWelcomePackAvailable() const { return welcomePackAvailable; }
    // Also false while the active bundle has no store record: nothing would be there to sell.
    bool IsDailyBundleAvailable() const {
        return dailyBundleAvailable && !dailyBundlePurchased && !dailyBundleEmptySlotActive && activeBundleFound_;
    }
    bool WelcomePackExpire() const { return welcomePackExpires; }
    // The player paid for the welcome pack (it is never sold again).
    bool WelcomePackPurchased() const;
    // The daily bundle `dailyBundleId` is the active one and was paid for in this cycle.
    bool DailyBundleBought(int dailyBundleId) const;
    int GetWelcomePackBundleId() const { return 1; }
    // -1 while no bundle was drawn.
    int GetDailyBundleId() const;
    // The product name of a bundle id (it picks the looks and names the bundle in analytics); empty for
    // any other id.
    static std::string GetDailyBundleStringId(int dailyBundleId);
    std::string GetActiveDailyBundleName() const;
    double GetWelcomePackRemainingSeconds() const { return welcomePackRemainingSeconds; }
    double GetDailyBundleRemainingSeconds() const { return dailyBundleRemainingSeconds; }
    std::string GetWelcomePackCountdownString() const { return GetCountdownString(welcomePackRemainingSeconds); }
    std::string GetDailyBundleCountdownString() const { return GetCountdownString(dailyBundleRemainingSeconds); }
    // "1h 02m 05s"; above one day "1d 01h 01m" (exactly one day still reads "0h 00m 00s").
    static std::string GetCountdownString(double remainingSeconds);
    bool PopupAutoTriggerEnabled() const { return dailyBundleLobbyPopupTrigger; }
    void SetOnOffersStateChangedListener(std::function<void()> listener) { stateChangedListener = std::move(listener); }
    void SetDailyBundleExpiredListener(std::function<void()> listener) {
        dailyBundleExpiredListener = std::move(listener);
    }
    void SetWelcomePackExpiredListener(std::function<void()> listener) {
        welcomePackExpiredListener = std::move(listener);
    }

    // The store records of the offers; null when the store settings lack them.
    const WelcomePackBundle* WelcomePackRecord() const;
    const DailyBundle* ActiveDailyBundleRecord() const;

    void SetWelcomePackPurchased();
    void SetDailyBundlePurchased();
    // The lobby opened the daily-bundle popup by itself.
    void SetLobbyPopupActivated();
    // A paid purchase of the daily bundle `dailyBundleId`: recorded only while it is still the active
    // one, so that a purchase that spans a cycle change does not mark the new bundle bought.
    void OnDailyBundleBought(int dailyBundleId);

    void SetNextDailyBundle();
    void ResetDailyBundle();
    void StartCountDown();

    void Start() override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    engine::Task StartUp();
    void ReadSettings();
    void ValidatePopupTrigger();
    void ValidateWelcomePack();
    void ValidateDailyBundle();
    // Finds the active bundle's store record, logging a missing one once per id.
    void CheckActiveBundleRecord();
    void Save();
    void NotifyStateChanged();
    engine::DateTime Now() const;
    engine::TimeSpan StartHourOfDay() const;

    bool activeBundleFound_ = true;
    bool dailyBundleConfigured_ = false;
    int missingBundleLogged_ = 0;
    bool focusRestartPending_ = false;
};
