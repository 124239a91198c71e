/*
 * Keeps a daily chest count that goes back to zero at a set time of day. After the settings and
 * the player level are ready, the stored cycle start is loaded, aligned to the reset time and
 * turned into the next reset; if that has passed, the limit resets at once. From then on Update
 * counts seconds down and triggers the reset when the clock agrees. The count and the cycle start
 * live in the player record, and changes to them raise a pending flag and ask for a save. A new
 * start does not move nextResetTime by itself: CalculateResetTime has to follow, and then the
 * countdown has to be measured again.
 */
#include "collections/ChestsCollectedManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

constexpr engine::TimeSpan kOneDay = engine::TimeSpan::FromParts(1, 0, 0, 0);

std::string LogTime(engine::DateTime time) {
    return engine::formats::FormatDateTime(time, engine::formats::kServerTime);
}

void AskForSave() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

}  // namespace

// Falls back from the server clock to the device's UTC time, and to a default DateTime when
// neither exists.
engine::DateTime ChestsCollectedManager::ServerNow() {
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) return clock->serverTime;
    if (auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return {};
}

bool ChestsCollectedManager::DevelopmentMode() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return gameplay && gameplay->development_mode;
}

// The text is parsed anew on each call, so a changed gameplay record counts from the next
// calculation on.
engine::TimeSpan ChestsCollectedManager::ResetTimeOfDay() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    const std::string text = gameplay ? gameplay->chest_collected_reset_time : std::string();
    if (auto span = engine::formats::ParseTimeSpan(text)) return *span;
    engine::Log::Warning("chest_collected_reset_time \"" + text +
                         "\" is no time of day: the chest limit resets at 00:00:00");
    return {};
}

// ---- Start ----

void ChestsCollectedManager::Start() { StartTask(StartIEnum()); }

// The waits come first because the daily limit and the reset time are read from the configuration.
// Until this has run, countdownRunning keeps Update idle and isReady keeps the focus and pause
// handlers from measuring against an unset nextResetTime.
engine::Task ChestsCollectedManager::StartIEnum() {
    auto settingsLoaded = &ServerDataDownloader::SettingsLoaded;
    co_await engine::Until(settingsLoaded);
    co_await engine::Until([] {
        const PlayerLevelManager* levels = PlayerLevelManager::Instance();
        return levels && levels->isReady;
    });
    if (MasterDataSaver* store = MasterDataSaver::Instance(); store && store->LoadingStateListener)
        store->LoadingStateListener("Starting collected chests count");
    GameConfig* config = GameConfig::Instance();
    // Without a configuration the limit is 0, so CanCollectChests refuses even at a count of 0.
    maxChestsPerDay = config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().ChestsPerDay : 0;
    LoadTimers();
    StartCountdown();
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_ChestTreasuresInitialized);
    isReady = true;
}

// Looks for the cycle start in three places: the old settings key, then the player record, then a
// fresh start. A start read from the record is taken as it is, while one from the old key goes
// through TakeNewStartTime, which moves it into the record.
void ChestsCollectedManager::LoadTimers() {
    const engine::DateTime now = ServerNow();
    MasterDataSaver* store = MasterDataSaver::Instance();
    engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();

    if (settings && settings->HasKey(SAVED_LAST_RESET_TIME_KEY)) {
        const std::string text = settings->GetString(SAVED_LAST_RESET_TIME_KEY);
        GlobalVars::ShowLog("SAVED_LAST_RESET_TIME_KEY: " + text);
        // Deleted and saved before parsing, so an unreadable value is not met again at the next
        // launch.
        settings->DeleteKey(SAVED_LAST_RESET_TIME_KEY);
        settings->Save();
        if (auto parsed = engine::formats::ParseDateTimeGeneral(text)) {
            TakeNewStartTime(*parsed);
        } else {
            engine::Log::Warning("unreadable " + std::string(SAVED_LAST_RESET_TIME_KEY) + " \"" + text +
                                 "\": new chest cycle");
            SetFreshStartTime(false);
        }
    } else if (store && !store->chestTreasuresLastResetTime.empty()) {
        const std::string text = store->chestTreasuresLastResetTime;
        GlobalVars::ShowLog("Server start time: " + text);
        if (auto parsed = engine::formats::ParseDateTimeGeneral(text)) {
            startTime = *parsed;
        } else {
            engine::Log::Error("error parsing Chests Collected reset time from server");
            SetFreshStartTime(false);
        }
    } else {
        SetFreshStartTime(false);
    }

    // A cycle that starts in the future would hold its count until then.
    if (startTime > now) {
        engine::Log::Warning("chest cycle start " + LogTime(startTime) + " is after now " + LogTime(now) +
                             ": new chest cycle");
        SetFreshStartTime(false);
    }
    // The order matters: the next reset is derived from the aligned start, and the check for a
    // missed reset needs that result.
    ValidateStartTime();
    CalculateResetTime();
    if (now > nextResetTime) ResetChestLimit();
}

void ChestsCollectedManager::TakeNewStartTime(engine::DateTime start) {
    // Must be set before the record is written, because GetCycleStartTimeString formats startTime.
    startTime = start;
    chestTimeResetSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        store->chestTreasuresLastResetTime = GetCycleStartTimeString();
    AskForSave();
}

void ChestsCollectedManager::SetFreshStartTime(bool restartCountdown) {
    const engine::DateTime now = ServerNow();
    engine::DateTime start = now;
    if (!DevelopmentMode()) {
        start = now.Date() + ResetTimeOfDay();
        // Before today's reset time the running cycle began yesterday. With a reset at 05:00 and
        // now the 10th at 03:00, the start is the 9th at 05:00; at 12:00 it is the 10th at 05:00.
        if (start > now) start = start - kOneDay;
    }
    GlobalVars::ShowLog("setting new startTime: " + LogTime(start));
    TakeNewStartTime(start);
    if (restartCountdown) StartCountdown();
}

// Moves a start that is off the reset time of day back onto it, for instance after that time was
// changed in the configuration. With a reset at 05:00, a start on the 10th at 03:00 and now 12:00
// that day, the candidate 10th 05:00 lies after the start and steps back to the 9th 05:00. A start
// already on the reset time comes out unchanged and causes no save.
void ChestsCollectedManager::ValidateStartTime() {
    const engine::DateTime now = ServerNow();
    engine::DateTime c = startTime.Date() + ResetTimeOfDay();
    if (c > now) c = c - kOneDay;
    if (c + kOneDay < now) c = c + kOneDay;
    if (c > startTime) c = c - kOneDay;
    if (c != startTime) {
        GlobalVars::ShowLog("Validated start time: " + LogTime(c));
        TakeNewStartTime(c);
    }
}

void ChestsCollectedManager::CalculateResetTime() {
    if (DevelopmentMode()) {
        nextResetTime = startTime + engine::TimeSpan::FromMinutes(nextCycleMinutes);
        return;
    }
    const engine::TimeSpan reset = ResetTimeOfDay();
    // Taking the date first drops the start's own time of day: a start on the 9th at 05:00 gives
    // the 10th at 05:00.
    nextResetTime = (startTime + kOneDay).Date() + reset;
    GlobalVars::ShowLog("resetHour: " + engine::formats::FormatTimeSpan(reset));
    GlobalVars::ShowLog("nextResetDateTime: " + LogTime(nextResetTime));
}

void ChestsCollectedManager::ResetChestLimit() {
    GlobalVars::ShowLog("start chest limit reset");
    MasterDataSaver* store = MasterDataSaver::Instance();
    // Zeroed before SetFreshStartTime, which already asks for a save, so the new start is not
    // saved with the old count.
    if (store) store->chestsCollectedCount = 0;
    SetFreshStartTime(true);
    CalculateResetTime();
    // SetFreshStartTime has started the countdown against the previous nextResetTime, so it is
    // measured again now that the new one is known.
    StartCountdown();
    chestTimeResetSubmitPending = true;
    chestCountSubmitPending = true;
    AskForSave();
    // Called last, so the listener sees the new cycle, count and countdown.
    if (onLimitResetCallback) onLimitResetCallback();
}

// ---- Countdown ----

void ChestsCollectedManager::StartCountdown() {
    RefreshCountdown();
    countdownRunning = true;
}

// Measures from the clock, which removes any drift of the per-frame count. The result is negative
// once the reset time has passed.
void ChestsCollectedManager::RefreshCountdown() {
    remainingSecondsTimer = static_cast<float>((nextResetTime - ServerNow()).TotalSeconds());
}

// Time spent in the background may not reach Update as frame time, so the countdown is measured
// again on return.
void ChestsCollectedManager::OnApplicationFocus(bool focused) {
    if (focused && isReady) RefreshCountdown();
}

void ChestsCollectedManager::OnApplicationPause(bool paused) {
    if (!paused && isReady) RefreshCountdown();
}

void ChestsCollectedManager::Update(float dt) {
    const GlobalVars* globals = GlobalVars::Instance();
    if ((globals && globals->BWhileRecovery) || !countdownRunning) return;
    tickTimer -= dt;
    // A long frame holds as many whole seconds as it lasted.
    if (tickTimer <= 0) {
        // A frame of 3.5 s takes tickTimer from 1 to -2.5, so floor(2.5) + 1 = 3 seconds are taken
        // off and tickTimer becomes 0.5. It always ends above 0 and at most 1, and the fraction is
        // carried over.
        const float seconds = std::floor(-tickTimer) + 1;
        remainingSecondsTimer -= seconds;
        tickTimer += seconds;
    }
    // The countdown is summed from frame times and can run ahead of the clock, so the clock must
    // confirm the reset; otherwise a new cycle could begin early.
    if (remainingSecondsTimer < 0 && ServerNow() >= nextResetTime) ResetChestLimit();
}

// ---- Count ----

bool ChestsCollectedManager::CanCollectChests() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // The limit itself is closed: with 10 a day, a count of 9 allows another chest and 10 does
    // not.
    return store && store->chestsCollectedCount < maxChestsPerDay;
}

int ChestsCollectedManager::GetCollectedChestCount() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? std::min(store->chestsCollectedCount, maxChestsPerDay) : 0;
}

void ChestsCollectedManager::SetOpenedChests(int chestsCollected) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    // The stored count may pass the limit, as when 3 chests join 9 of 10 and make 12;
    // GetCollectedChestCount then shows 10.
    store->chestsCollectedCount = SaturatingAdd(store->chestsCollectedCount, chestsCollected);
    if (store->chestsCollectedCount >= maxChestsPerDay)
        AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_ChestLimitReached,
                                              EventStringConstants::Param_Amount,
                                              std::to_string(chestsCollected) + "/" + std::to_string(maxChestsPerDay));
    chestCountSubmitPending = true;
    store->saveDataToStoredSettings();
}

std::string ChestsCollectedManager::GetCycleStartTimeString() const {
    return engine::formats::FormatDateTime(startTime, engine::formats::kDashed);
}

std::string ChestsCollectedManager::GetCountdownString() const { return CountdownText(remainingSecondsTimer); }

// 93785 s is one day and 7385 s, which reads "Resets in 1d 02h 03m 05s". Fractions of a second are
// cut off, so 59.9 shows as 59.
std::string ChestsCollectedManager::CountdownText(float remainingSeconds) {
    // Past the reset (the clock has not caught up yet) it reads zero, not a negative time.
    const double r = std::max(0.0, static_cast<double>(remainingSeconds));
    const double inDay = std::fmod(r, 86400.0);
    const int days = static_cast<int>(std::floor(r / 86400.0));
    const int hours = static_cast<int>(std::floor(inDay / 3600.0));
    const int minutes = static_cast<int>(std::floor(std::fmod(inDay, 3600.0) / 60.0));
    const int seconds = static_cast<int>(std::floor(std::fmod(std::fmod(inDay, 3600.0), 60.0)));
    char text[64];
    // A whole day left is shown as one day, not as no time at all.
    if (r >= 86400.0)
        std::snprintf(text, sizeof text, "Resets in %dd %02dh %02dm %02ds", days, hours, minutes, seconds);
    else std::snprintf(text, sizeof text, "Resets in %dh %02dm %02ds", hours, minutes, seconds);
    return text;
}
