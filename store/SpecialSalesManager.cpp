/*
 * Restores, runs and records the two offers. StartUp waits for the purchasing manager, reads the
 * settings, rebuilds both offers from the player's sales record and starts the countdowns. Update
 * then works out the time left from the stored end times, retires an expired welcome pack and
 * opens the next daily cycle through ResetDailyBundle and SetNextDailyBundle. Purchase and popup
 * calls write the current time into the record, raise pending flags and save, and the next start
 * reads those times back to decide what is still offered. The validation and draw steps use
 * Sales() unchecked, so a player record must exist before they run.
 */
#include "store/SpecialSalesManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"
#include "core/StoreData.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "store/InAppPurchasingManager.h"

namespace {

constexpr const char* kSalesClass = "SpecialSalesManager";

// Stored times are written in the server-clock form; the backend writes its own dashed form.
std::optional<engine::DateTime> ParseStoredTime(const std::string& text) {
    // Empty means the event has not happened yet, so it gives no value without the warning that
    // unreadable text gets.
    if (text.empty()) return std::nullopt;
    if (auto t = engine::formats::ParseDateTime(text, engine::formats::kServerTime)) return t;
    if (auto t = engine::formats::ParseDateTime(text, engine::formats::kDashed)) return t;
    engine::Log::Warning(std::string(kSalesClass) + ": unreadable stored time \"" + text + "\"; taken as empty");
    return std::nullopt;
}

// Writes the form that ParseStoredTime tries first, so a stored time reads back.
std::string FormatStoredTime(engine::DateTime time) {
    return engine::formats::FormatDateTime(time, engine::formats::kServerTime);
}

// "HH:mm" or "HH:mm:ss" within the day.
std::optional<engine::TimeSpan> ParseStartHour(const std::string& text) {
    const std::optional<engine::TimeSpan> span = engine::formats::ParseTimeSpan(text);
    // The colon is required whatever else ParseTimeSpan accepts. A span from zero to just under
    // one day keeps date plus start hour on that same date.
    if (!span || text.find(':') == std::string::npos || span->ticks < 0 ||
        span->ticks >= engine::TimeSpan::kTicksPerDay)
        return std::nullopt;
    return span;
}

// Moves an older stored key's text into `field` and deletes the key.
void TakeOlderKey(const char* key, std::string& field) {
    // The older key wins over a value already in the field. Deleting it afterwards makes the move
    // happen once; otherwise each start would overwrite newer state with the old text.
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings || !settings->HasKey(key)) return;
    field = settings->GetString(key);
    settings->DeleteKey(key);
}

// Points into the live player record, so writes through it change the record at once but reach
// storage only with Save. Null without a player.
UserRequest::SalesData* Sales() {
    MasterDataSaver* player = MasterDataSaver::Instance();
    return player ? &player->salesData : nullptr;
}

}  // namespace

// ---- Lookups ----

int SpecialSalesManager::GetDailyBundleId() const {
    const UserRequest::SalesData* sales = Sales();
    // The same -1 stands for nothing drawn, a stored empty slot and an unreadable id. Code that
    // must tell them apart looks at active_id itself.
    if (!sales || sales->daily_bundles.active_id.empty()) return EMPTY_SLOT_ID;
    return engine::formats::ParseInt(sales->daily_bundles.active_id).value_or(EMPTY_SLOT_ID);
}

bool SpecialSalesManager::WelcomePackPurchased() const {
    const UserRequest::SalesData* sales = Sales();
    return sales && !sales->welcome_packs.purchase_time.empty();
}

bool SpecialSalesManager::DailyBundleBought(int dailyBundleId) const {
    // The flag belongs to the current cycle and carries no id, so the id must match as well.
    return dailyBundlePurchased && GetDailyBundleId() == dailyBundleId;
}

std::string SpecialSalesManager::GetDailyBundleStringId(int dailyBundleId) {
    switch (dailyBundleId) {
        case EMPTY_SLOT_ID: return EMPTY_SLOT_NAME;
        case COIN_CRUISE_ID: return COIN_CRUISE_NAME;
        case TICKET_TOUR_ID: return TICKET_TOUR_NAME;
        case STARTER_BUNDLE_ID: return STARTER_BUNDLE_NAME;
        case BUNDLE_BONANZA_ID: return BUNDLE_BONANZA_NAME;
        case GEM_JOURNEY_ID: return GEM_JOURNEY_NAME;
        default: return {};
    }
}

const WelcomePackBundle* SpecialSalesManager::WelcomePackRecord() const {
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    return purchasing ? purchasing->GetWelcomePackData(GetWelcomePackBundleId()) : nullptr;
}

const DailyBundle* SpecialSalesManager::ActiveDailyBundleRecord() const {
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    // A bundle already bought in this cycle still returns its record, because dailyBundlePurchased
    // is not tested here; use IsDailyBundleAvailable to learn whether it can be sold.
    if (!purchasing || !dailyBundleConfigured_ || !activeBundleFound_ || dailyBundleEmptySlotActive) return nullptr;
    return purchasing->GetDailyBundleItemData(GetDailyBundleId());
}

std::string SpecialSalesManager::GetActiveDailyBundleName() const {
    const DailyBundle* bundle = ActiveDailyBundleRecord();
    return bundle ? bundle->name : std::string();
}

std::string SpecialSalesManager::GetCountdownString(double remainingSeconds) {
    // Worked in single precision, as the texts always were; a time already past reads as none left.
    const float s = std::max(0.0f, static_cast<float>(remainingSeconds));
    char text[64];
    if (s > 86400.0f) {
        // 90061 seconds: one whole day leaves 3661, which is 1 hour and 61 seconds, so the text is
        // "1d 01h 01m". Seconds are dropped in this form.
        const float inDay = std::fmod(s, 86400.0f);
        std::snprintf(text, sizeof text, "%dd %02dh %02dm", static_cast<int>(std::floor(s / 86400.0f)),
                      static_cast<int>(std::floor(inDay / 3600.0f)),
                      static_cast<int>(std::floor(std::fmod(inDay, 3600.0f) / 60.0f)));
    } else {
        // Exactly 86400 seconds comes here, because the test above is strict, and the remainder is
        // then 0. 3725 seconds gives 1 hour, 125 left over, so 2 minutes and 5 seconds.
        const float r = std::fmod(s, 86400.0f);
        std::snprintf(text, sizeof text, "%dh %02dm %02ds", static_cast<int>(std::floor(r / 3600.0f)),
                      static_cast<int>(std::floor(std::fmod(r, 3600.0f) / 60.0f)),
                      static_cast<int>(std::floor(std::fmod(std::fmod(r, 3600.0f), 60.0f))));
    }
    return text;
}

engine::TimeSpan SpecialSalesManager::StartHourOfDay() const {
    // The default is parsed on each call, even when the configured hour is good, and is
    // dereferenced unchecked. DEFAULT_DAILY_BUNDLE_START_HOUR must therefore stay a text that
    // ParseStartHour accepts.
    return ParseStartHour(dailyBundleStartHour).value_or(*ParseStartHour(DEFAULT_DAILY_BUNDLE_START_HOUR));
}

engine::DateTime SpecialSalesManager::Now() const {
    // Without a server clock the device's local time takes its place, for comparisons and for the
    // times written to the record.
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) return clock->serverTime;
    return ServerTimeManager::DeviceLocalNow();
}

// ---- Start ----

void SpecialSalesManager::Start() {
    if (!IsInstance()) return;
    StartTask(StartUp());
}

engine::Task SpecialSalesManager::StartUp() {
    // The start-up switches this manager on after the purchasing manager is ready; without one there is
    // nothing to sell and nothing to wait for.
    co_await engine::Until([] {
        const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
        return !purchasing || purchasing->isReady;
    });
    // Ready is still set on this path so that nobody waits for ever. The availability flags keep
    // their false defaults, so no offer shows and no countdown starts.
    if (!InAppPurchasingManager::Instance() || !MasterDataSaver::Instance()) {
        engine::Log::Warning("SpecialSalesManager: no purchasing manager; no offers in this run");
        isReady = true;
        co_return;
    }
    // The settings come first because the steps below use the duration, the start hour, the slot
    // count and the popup switch.
    ReadSettings();
    ValidatePopupTrigger();
    // The pool must be complete before ValidateDailyBundle, which may draw from it. With 2 empty
    // slots it holds 7 entries: five bundles and -1 twice. Running this again would add the slots
    // a second time.
    for (int slot = 0; slot < dailyBundlesEmptySlots; ++slot) dailyBundleIds.push_back(EMPTY_SLOT_ID);
    ValidateWelcomePack();
    ValidateDailyBundle();
    StartCountDown();
    // Update ignores frames until this is set, so the end times are in place before it first
    // compares them. Listeners are told last and find the offers ready.
    isReady = true;
    NotifyStateChanged();
}

void SpecialSalesManager::ReadSettings() {
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    if (const WelcomePackBundle* pack = WelcomePackRecord()) welcomePackDurationMinutes = pack->duration;
    const DailyBundlesExtraData* extra = purchasing->FindDailyBundlesExtraData();
    // While this is false ValidateDailyBundle returns at once, so dailyBundleAvailable stays false
    // and no daily countdown runs.
    dailyBundleConfigured_ = extra != nullptr;
    if (!extra) {
        engine::Log::Warning("SpecialSalesManager: the store settings have no daily_bundles_extra; no daily bundle");
        dailyBundleLobbyPopupTrigger = false;
        return;
    }
    if (ParseStartHour(extra->start_time_daily_bundle)) {
        dailyBundleStartHour = extra->start_time_daily_bundle;
    } else {
        engine::Log::Warning("SpecialSalesManager: unreadable daily bundle start hour \"" +
                             extra->start_time_daily_bundle + "\"; " + DEFAULT_DAILY_BUNDLE_START_HOUR + " it is");
        dailyBundleStartHour = DEFAULT_DAILY_BUNDLE_START_HOUR;
    }
    dailyBundlesEmptySlots = extra->extra_empty_slots_daily_bundles;
    dailyBundleLobbyPopupTrigger = extra->lobby_popup_trigger;
}

void SpecialSalesManager::ValidatePopupTrigger() {
    if (!dailyBundleLobbyPopupTrigger) return;
    UserRequest::DailyBundlesData& daily = Sales()->daily_bundles;
    // Moved before the parse below, so that a popup shown under the older key still counts for
    // today.
    TakeOlderKey(SAVED_DAILY_BUNDLE_POPUP_TRIGGER_DATE_KEY, daily.popup_trigger_time);
    const std::optional<engine::DateTime> shown = ParseStoredTime(daily.popup_trigger_time);
    // Checked only here: a run of the app that crosses midnight keeps what it had.
    if (shown && shown->Date() == Now().Date()) {
        GlobalVars::ShowLog(kSalesClass, "ValidatePopupTrigger", "popup was activate today, skipping in session");
        dailyBundleLobbyPopupTrigger = false;
    }
}

void SpecialSalesManager::ValidateWelcomePack() {
    UserRequest::WelcomePackData& pack = Sales()->welcome_packs;
    TakeOlderKey(SAVED_WELCOME_PACK_PURCHASE_DATE_KEY, pack.purchase_time);
    // Only emptiness is tested: a purchase time that cannot be parsed still counts as bought.
    if (!pack.purchase_time.empty()) return;  // bought: never offered again
    if (!WelcomePackRecord()) {
        engine::Log::Warning("SpecialSalesManager: the store settings have no welcome pack 1; no welcome pack");
        return;
    }
    // An endless pack needs no start time, so none is recorded, and StartCountDown skips it
    // because welcomePackExpires is false.
    if (welcomePackDurationMinutes == -1) {
        welcomePackExpires = false;
        welcomePackAvailable = true;
        return;
    }
    // Logged before the move below, which deletes the key.
    if (auto* settings = engine::Services::Get<engine::StoredSettings>();
        settings && settings->HasKey(SAVED_WELCOME_PACK_START_TIME_KEY))
        GlobalVars::ShowLog("SAVED_WELCOME_PACK_START_TIME_KEY: " +
                            settings->GetString(SAVED_WELCOME_PACK_START_TIME_KEY));
    TakeOlderKey(SAVED_WELCOME_PACK_START_TIME_KEY, pack.start_time);
    if (const std::optional<engine::DateTime> start = ParseStoredTime(pack.start_time)) {
        welcomePackStartTime = *start;
    } else {
        // First showing: the offer's time starts now and is written to the record, so that later
        // starts continue the same period instead of beginning a new one.
        welcomePackStartTime = Now();
        pack.start_time = FormatStoredTime(welcomePackStartTime);
        welcomePackStartTimeSubmitPending = true;
        dataSubmitPending = true;
    }
    // The end is worked out at each start from the stored start and the current setting, so a
    // changed duration also moves the end of a running offer. 7200 minutes is 5 days.
    welcomePackLimitTime = welcomePackStartTime + engine::TimeSpan::FromMinutes(welcomePackDurationMinutes);
    // At the exact limit the pack is still offered, in line with Update, which ends it only below
    // zero seconds.
    if (Now() > welcomePackLimitTime) {
        GlobalVars::ShowLog(kSalesClass, "ValidateWelcomePack", "Welcome pack is expired.");
        welcomePackAvailable = false;
    } else {
        GlobalVars::ShowLog(kSalesClass, "ValidateWelcomePack", "Welcome pack is available.");
        welcomePackAvailable = true;
    }
}

void SpecialSalesManager::ValidateDailyBundle() {
    if (!dailyBundleConfigured_) return;
    UserRequest::DailyBundlesData& daily = Sales()->daily_bundles;
    TakeOlderKey(SAVED_DAILY_BUNDLE_PURCHASE_DATE_KEY, daily.purchase_time);
    // This older value is stored as an integer, so TakeOlderKey, which reads text, cannot move it.
    if (auto* settings = engine::Services::Get<engine::StoredSettings>();
        settings && settings->HasKey(SAVED_ACTIVE_DAILY_BUNDLE_ID)) {
        daily.active_id = engine::formats::FormatInt(settings->GetInt(SAVED_ACTIVE_DAILY_BUNDLE_ID));
        settings->DeleteKey(SAVED_ACTIVE_DAILY_BUNDLE_ID);
    }
    // Left in place, an unreadable id would read as -1 and pass for an empty slot. Clearing it
    // leads to a draw instead.
    if (!daily.active_id.empty() && !engine::formats::ParseInt(daily.active_id)) {
        engine::Log::Warning("SpecialSalesManager: unreadable active bundle id \"" + daily.active_id +
                             "\"; a new one is drawn");
        daily.active_id.clear();
    }
    // The empty-slot flag is not stored, so it is rebuilt from the id here; a draw sets it by
    // itself.
    if (daily.active_id.empty()) SetNextDailyBundle();
    else if (GetDailyBundleId() == EMPTY_SLOT_ID) dailyBundleEmptySlotActive = true;

    TakeOlderKey(SAVED_DAILY_BUNDLE_START_TIME_KEY, daily.start_time);
    const engine::TimeSpan startHour = StartHourOfDay();
    const engine::DateTime now = Now();
    if (const std::optional<engine::DateTime> stored = ParseStoredTime(daily.start_time)) {
        // The stored time of day gives way to the configured one; the record is not rewritten.
        dailyBundleStartTime = stored->Date() + startHour;
    } else {
        dailyBundleStartTime = now.Date() + startHour;
        daily.start_time = FormatStoredTime(dailyBundleStartTime);
        dataSubmitPending = true;
        dailyBundleStartTimeSubmitPending = true;
    }
    // A start still ahead belongs to the next cycle, so it moves back a day. With a start hour of
    // 21:02 and no stored time, at 10:00 on Tuesday the start becomes Monday 21:02 and the reset
    // Tuesday 21:02.
    if (dailyBundleStartTime > now) {
        dailyBundleStartTime = dailyBundleStartTime - engine::TimeSpan::FromDays(1);
        daily.start_time = FormatStoredTime(dailyBundleStartTime);
        dataSubmitPending = true;
        dailyBundleStartTimeSubmitPending = true;
    }
    dailyBundleResetTime = dailyBundleStartTime + engine::TimeSpan::FromMinutes(DAILY_CYCLE_MINUTES);
    // The stored cycle has ended, for instance one begun on Sunday at 21:02 and read on Tuesday
    // morning. The reset draws a new bundle and clears the purchase, so the old purchase time is
    // not looked at.
    if (now > dailyBundleResetTime) {
        ResetDailyBundle();
    } else if (const std::optional<engine::DateTime> bought = ParseStoredTime(daily.purchase_time)) {
        // A purchase of another cycle only means this cycle's bundle is still for sale.
        dailyBundlePurchased = *bought >= dailyBundleStartTime && *bought <= dailyBundleResetTime;
    }
    dailyBundleAvailable = true;
    // A draw has already checked its bundle, but an id restored from the record has not been
    // looked up until here.
    CheckActiveBundleRecord();
}

void SpecialSalesManager::CheckActiveBundleRecord() {
    const int id = GetDailyBundleId();
    // An empty slot sells nothing and needs no store record, so it counts as found and logs no
    // warning.
    if (dailyBundleEmptySlotActive || id == EMPTY_SLOT_ID) {
        activeBundleFound_ = true;
        return;
    }
    const InAppPurchasingManager* purchasing = InAppPurchasingManager::Instance();
    const StoreData* store = purchasing ? purchasing->StoreRecord() : nullptr;
    // A missing record only hides the bundle through this flag. The stored id stays, so a later
    // start can offer it if the settings then have it.
    activeBundleFound_ = false;
    if (store)
        for (const DailyBundle& bundle : store->daily_bundles)
            if (bundle.daily_bundles_Id == id) activeBundleFound_ = true;
    if (!activeBundleFound_ && missingBundleLogged_ != id) {
        missingBundleLogged_ = id;
        engine::Log::Warning("SpecialSalesManager: the store settings have no daily bundle " + std::to_string(id) +
                             "; no daily bundle in this cycle");
    }
}

// ---- The draw and the cycle ----

void SpecialSalesManager::SetNextDailyBundle() {
    dailyBundleEmptySlotActive = false;
    const int current = GetDailyBundleId();
    const int size = static_cast<int>(dailyBundleIds.size());
    // Refuses the current id, so a bundle never follows itself, nor does an empty slot. Before the
    // first draw the current id reads as -1, so that draw always gives a real bundle. A stored 0
    // also rules out the empty slot.
    auto accepted = [current](int id) { return id != current && !(current == 0 && id == EMPTY_SLOT_ID); };
    // Without this test the loop below would never end when no entry is acceptable. An empty pool
    // stops here too.
    if (std::none_of(dailyBundleIds.begin(), dailyBundleIds.end(), accepted)) {
        engine::Log::Warning("SpecialSalesManager: no other bundle to draw; the active one stays");
        return;
    }
    int candidate = EMPTY_SLOT_ID;
    for (;;) {
        // Draws until an entry is accepted, so the accepted entries stay equally likely. With
        // bundle 3 active and two empty slots, six entries remain and the empty slot has 2 chances
        // in 6. A custom drawIndex must reach an accepted entry at some point, or this never
        // returns.
        const int index = drawIndex ? drawIndex(size) : engine::Random::Range(0, size);
        if (index < 0 || index >= size) continue;
        candidate = dailyBundleIds[static_cast<std::size_t>(index)];
        if (accepted(candidate)) break;
    }
    Sales()->daily_bundles.active_id = engine::formats::FormatInt(candidate);
    if (candidate == EMPTY_SLOT_ID) dailyBundleEmptySlotActive = true;
    // Comes after the id and the empty-slot flag are set, because it reads both.
    CheckActiveBundleRecord();
    dataSubmitPending = true;
    Save();
}

void SpecialSalesManager::ResetDailyBundle() {
    dailyBundleAvailable = true;
    dailyBundlePurchased = false;
    // Today's date at the start hour, even when that is still ahead: the first cycle after an absence
    // runs until tomorrow's change.
    dailyBundleStartTime = Now().Date() + StartHourOfDay();
    Sales()->daily_bundles.start_time = FormatStoredTime(dailyBundleStartTime);
    dataSubmitPending = true;
    dailyBundleStartTimeSubmitPending = true;
    dailyBundleResetTime = dailyBundleStartTime + engine::TimeSpan::FromMinutes(DAILY_CYCLE_MINUTES);
    // The new id replaces the old one here, after the cycle's times are set, so the draw's own
    // save already holds the new start time.
    SetNextDailyBundle();
    // Update switches the daily countdown off when it expires; this turns it on again for the new
    // reset time.
    StartCountDown();
    Save();
}

void SpecialSalesManager::StartCountDown() {
    const engine::DateTime now = Now();
    if (welcomePackAvailable && welcomePackExpires) {
        // The result may be negative after a long pause. The countdown is started all the same, so
        // that the next Update sees the expiry and handles it.
        welcomePackRemainingSeconds = (welcomePackLimitTime - now).TotalSeconds();
        welcomePackCountdownRunning = true;
    }
    if (dailyBundleAvailable) {
        dailyBundleRemainingSeconds = (dailyBundleResetTime - now).TotalSeconds();
        dailyBundleCountdownRunning = true;
    }
}

void SpecialSalesManager::Update(float) {
    if (!IsInstance() || !isReady) return;
    // Expiry waits during recovery. The end times do not move, so the first frame afterwards
    // catches up.
    if (const GlobalVars* globals = GlobalVars::Instance(); globals && globals->BWhileRecovery) return;
    if (focusRestartPending_) {
        focusRestartPending_ = false;
        StartCountDown();
    }
    // One reading serves both offers, so they are judged at the same moment.
    const engine::DateTime now = Now();
    if (welcomePackCountdownRunning) {
        welcomePackRemainingSeconds = (welcomePackLimitTime - now).TotalSeconds();
        if (welcomePackRemainingSeconds < 0) {
            welcomePackCountdownRunning = false;
            welcomePackAvailable = false;
            if (welcomePackExpiredListener) {
                // Calls a copy, because the listener may replace or clear the member while it
                // runs, which would destroy the function being executed.
                auto listener = welcomePackExpiredListener;
                listener();
            }
            NotifyStateChanged();
        }
    }
    if (dailyBundleCountdownRunning) {
        dailyBundleRemainingSeconds = (dailyBundleResetTime - now).TotalSeconds();
        if (dailyBundleRemainingSeconds < 0) {
            dailyBundleCountdownRunning = false;
            if (dailyBundleExpiredListener) {
                // Runs before the reset, so the listener still sees the expired bundle as active.
                // The state-changed listener is called after the draw and sees the new one.
                auto listener = dailyBundleExpiredListener;
                listener();
            }
            ResetDailyBundle();
            NotifyStateChanged();
        }
    }
}

void SpecialSalesManager::OnApplicationPause(bool paused) {
    // Before isReady the end times are not set, so there is nothing to recompute.
    if (!paused && isReady) StartCountDown();
}

void SpecialSalesManager::OnApplicationFocus(bool focused) {
    // One frame later, once the server clock has taken the time away.
    if (focused && isReady) focusRestartPending_ = true;
}

// ---- Purchases and the prompt ----

void SpecialSalesManager::SetWelcomePackPurchased() {
    welcomePackAvailable = false;
    welcomePackCountdownRunning = false;
    // A purchase time that is no longer empty is what keeps later starts from offering the pack
    // again.
    if (UserRequest::SalesData* sales = Sales()) sales->welcome_packs.purchase_time = FormatStoredTime(Now());
    dataSubmitPending = true;
    welcomePackPurchasedSubmitPending = true;
    NotifyStateChanged();
    Save();
}

void SpecialSalesManager::SetDailyBundlePurchased() {
    dailyBundlePurchased = true;
    // This time falls between the cycle's start and reset, which is how ValidateDailyBundle
    // recognises the purchase after a restart. The countdown keeps running, so the next bundle
    // still arrives on time.
    if (UserRequest::SalesData* sales = Sales()) sales->daily_bundles.purchase_time = FormatStoredTime(Now());
    dataSubmitPending = true;
    dailyBundlePurchasedSubmitPending = true;
    NotifyStateChanged();
    Save();
}

void SpecialSalesManager::OnDailyBundleBought(int dailyBundleId) {
    // Comparing ids is enough to notice a cycle change during payment, since a draw refuses the id
    // it replaces. If bundle 2 gave way to 4 meanwhile, the late purchase of 2 is only logged.
    if (!dailyBundleAvailable || dailyBundleEmptySlotActive || GetDailyBundleId() != dailyBundleId) {
        GlobalVars::ShowLog(kSalesClass, "OnDailyBundleBought",
                            "bundle " + std::to_string(dailyBundleId) + " is no longer the active one");
        return;
    }
    SetDailyBundlePurchased();
}

void SpecialSalesManager::SetLobbyPopupActivated() {
    // Stops the popup for the rest of this run. The stored time stops it in later runs on the same
    // calendar date; after midnight a new start may show it again, whatever the bundle's start
    // hour.
    dailyBundleLobbyPopupTrigger = false;
    if (UserRequest::SalesData* sales = Sales()) sales->daily_bundles.popup_trigger_time = FormatStoredTime(Now());
    dataSubmitPending = true;
    dailyBundlePopupTriggerSubmitPending = true;
    Save();
    AnalyticsManager::RegisterCustomEvent("daily_bundle_shown", "bundle_id",
                                          GetDailyBundleStringId(GetDailyBundleId()));
}

void SpecialSalesManager::Save() {
    if (MasterDataSaver* player = MasterDataSaver::Instance()) player->saveDataToStoredSettings();
}

void SpecialSalesManager::NotifyStateChanged() {
    if (!stateChangedListener) return;
    // Copied for the same reason as in Update: the listener may change stateChangedListener during
    // the call.
    auto listener = stateChangedListener;
    listener();
}
