/*
 * Works out when the next collection is allowed, counts down to it and pays tickets when asked.
 * StartUp waits for the downloaded settings, rebuilds the schedule from the stored collection time
 * and starts the countdown that Update runs. Two measures work side by side: the seconds left
 * drive the display and the moment to notify, while the universal-time reset decides whether a
 * payment is due. A collection moves the reset first, then informs the listener, the missions and
 * the wallet.
 */
#include "engagement/HourlyBonusManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/HourlyBonusPopupScript.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

engine::DateTime LocalNow() {
    const engine::Device* device = engine::Services::Get<engine::Device>();
    return device ? device->LocalNow() : engine::DateTime{};
}

engine::DateTime UtcNow() {
    const engine::Device* device = engine::Services::Get<engine::Device>();
    return device ? device->UtcNow() : engine::DateTime{};
}

// Local time minus universal time on this device.
engine::TimeSpan UtcOffset() {
    const engine::Device* device = engine::Services::Get<engine::Device>();
    return device ? device->LocalNow() - device->UtcNow() : engine::TimeSpan{};
}

}  // namespace

engine::TimeSpan HourlyBonusManager::Period() const {
    return engine::TimeSpan::FromMinutes(hourlyBonusDurationMinutes);
}

// The comparison is strict: at the exact reset instant the bonus is still unavailable.
bool HourlyBonusManager::IsBonusAvailable() const { return nextHourlyBonusResetTimeUtc < UtcNow(); }

std::string HourlyBonusManager::CountdownText(double remainingSeconds) {
    // Negative time reads as zero and fractions are dropped: 3547.9 gives 3547, which is 59
    // minutes and 7 seconds.
    const auto s = static_cast<long long>(std::floor(std::max(0.0, remainingSeconds)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lldm %02llds", s / 60, s % 60);
    return text;
}

std::string HourlyBonusManager::GetCountdownString() const { return CountdownText(bonusOpeningRemainingSeconds); }

std::string HourlyBonusManager::PlayerIdDigest(const std::string& playerId) {
    return engine::HmacSha256Hex(configuredPlayerIdDigestKey, playerId);
}

void HourlyBonusManager::StartCountDown() {
    RefreshCountDown();
    countdownRunning = true;
}

// Measures from the clock instead of continuing the old count, so time in the background that
// Update missed is included. It leaves countdownRunning as it is.
void HourlyBonusManager::RefreshCountDown() {
    bonusOpeningRemainingSeconds = static_cast<float>((nextHourlyBonusResetTimeUtc - UtcNow()).TotalSeconds());
}

// The duration behind Period() must be loaded before this runs. The local fields use the offset of
// this moment; the universal reset is computed without it.
void HourlyBonusManager::SetLastCollection(engine::DateTime collectedUtc) {
    lastCollectedBonusTime = collectedUtc + UtcOffset();
    nextHourlyBonusResetTimeUtc = collectedUtc + Period();
    nextHourlyBonusResetTime = lastCollectedBonusTime + Period();
}

void HourlyBonusManager::UpdateNextResetTime() {
    // One reading serves both the schedule and the stored text, so a restart rebuilds the same
    // reset time, to the precision of the text.
    const engine::DateTime nowUtc = UtcNow();
    SetLastCollection(nowUtc);
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        store->bonusConsumeDateTimeAsStr = engine::formats::FormatDateTime(nowUtc, COLLECTION_TIME_FORMAT);
    bonusOpeningRemainingSeconds = hourlyBonusDurationMinutes * 60;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

void HourlyBonusManager::SetupBonusAmount() {
    GameConfig* config = GameConfig::Instance();
    totalBonusAmount =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().HourlyBonusTicketsReward : 0;
}

bool HourlyBonusManager::OnBonusCollected(float iconPositionX, float iconPositionY, int flyingItemsCount) {
    // One payment per period, whoever asks: a second tap or a stale screen gets nothing.
    if (!IsBonusAvailable()) return false;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const std::string collectedOn = engine::formats::FormatDateTime(LocalNow(), "dd/MM/yyyy");
    AnalyticsManager::RegisterCustomEvent(
        EventStringConstants::Event_HourlyBonusCollected,
        {engine::AnalyticsParameter::Text("Player_ID", PlayerIdDigest(store ? store->playerID : std::string())),
         engine::AnalyticsParameter::Text("Bonus_Collected_Time", collectedOn),
         engine::AnalyticsParameter::Integer("amount_collected", totalBonusAmount)});
    AnalyticsManager::RegisterCustomEvent("earned_tickets",
                                          {engine::AnalyticsParameter::Text("source", "hourly_bonus"),
                                           engine::AnalyticsParameter::Integer("amount", totalBonusAmount)});
    // The reset moves before the listener, the missions or the wallet are called: one that asks
    // again during this call finds the bonus unavailable, given a period above zero.
    UpdateNextResetTime();
    StartCountDown();
    if (storeButtonListener) {
        // The copy keeps the function alive while it runs, even if it clears or replaces
        // storeButtonListener.
        auto listener = storeButtonListener;
        listener();
    }
    if (DailyMissionsManager* missions = DailyMissionsManager::Instance()) missions->RegisterHourlyBonusCollected();
    if (CurrenciesManager* wallet = CurrenciesManager::Instance())
        wallet->AddTickets(totalBonusAmount, flyingItemsCount, engine::Vec2{iconPositionX, iconPositionY});
    // UpdateNextResetTime saved before the missions and the wallet were told; this save takes in
    // what they changed in the record since.
    if (MasterDataSaver* saver = MasterDataSaver::Instance()) saver->saveDataToStoredSettings();
    return true;
}

void HourlyBonusManager::ShowHourlyBonusPopup() {
    engine::ScreenObject* parent = popupCanvasParent.get();
    if (!parent || !popupPrefab) return;
    engine::ScreenObject* o = parent->Instantiate(popupPrefab, "HourlyBonusPopup");
    HourlyBonusPopupScript* popup = o ? o->GetComponent<HourlyBonusPopupScript>() : nullptr;
    if (!popup) return;
    popup->AnimateEnter();
    popupInstanceScript = engine::Weak<HourlyBonusPopupScript>(popup);
}

void HourlyBonusManager::Start() {
    if (!IsInstance()) return;
    StartTask(StartUp());
}

engine::Task HourlyBonusManager::StartUp() {
    co_await engine::Until([] {
        const ServerDataDownloader* settings = ServerDataDownloader::Instance();
        return settings && settings->dataLoadCompleted;
    });
    GameConfig* config = GameConfig::Instance();
    // Read before the record is examined, because UpdateNextResetTime and SetLastCollection both
    // build on the period.
    hourlyBonusDurationMinutes =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().HourlyBonusTime : 0;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // Text that cannot be parsed counts like a missing record.
    const std::optional<engine::DateTime> collectedUtc =
        store ? engine::formats::ParseDateTimeGeneral(store->bonusConsumeDateTimeAsStr) : std::nullopt;
    if (!collectedUtc) {
        // No collection on record: the first bonus waits a whole period.
        engine::Log::Info("reset time in start");
        UpdateNextResetTime();
    } else if (UtcNow() < *collectedUtc) {
        // A collection after now (a clock set back, another device's clock): the period starts now, so
        // the bonus is never more than one period away.
        engine::Log::Info("reset time in start: the last collection " + store->bonusConsumeDateTimeAsStr +
                          " is later than now");
        UpdateNextResetTime();
    } else {
        // With a 60-minute period and a collection at 10:00, a start at 10:45 leaves 15 minutes; a
        // start at 12:00 puts the reset at 11:00, so the first Update outside recovery reports the
        // bonus.
        SetLastCollection(*collectedUtc);
    }
    SetupBonusAmount();
    StartCountDown();
    isReady = true;
}

void HourlyBonusManager::Update(float dt) {
    if (!countdownRunning) return;
    if (const GlobalVars* vars = GlobalVars::Instance(); vars && vars->BWhileRecovery) return;
    bonusOpeningRemainingSeconds -= dt;
    // Frame times add up with small errors, so the timer does not decide alone: if it runs out
    // early, this check repeats on later frames until the clock agrees.
    if (bonusOpeningRemainingSeconds < 0 && IsBonusAvailable()) {
        // Stopped before the listener runs, so it is told once, and a StartCountDown made inside
        // it stays in effect.
        countdownRunning = false;
        if (storeButtonListener) {
            auto listener = storeButtonListener;
            listener();
        }
    }
}

void HourlyBonusManager::OnApplicationFocus(bool focused) {
    if (focused) RefreshCountDown();
}

void HourlyBonusManager::OnApplicationPause(bool paused) {
    if (!paused) RefreshCountDown();
}
