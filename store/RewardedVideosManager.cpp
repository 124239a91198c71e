/*
 * Decides which rewarded videos a player may watch and counts them in daily cycles. Start copies
 * each kind's settings from the downloader, restores its cycle from the start text and count kept
 * in MasterDataSaver, and launches the first ad loads; Update then looks for expired cycles about
 * once a second. A cycle begins at the kind's configured time of day, and from its start the next
 * reset time is worked out. Changes to counts and starts raise dataSubmitPending, and a changed
 * start raises the kind's reset flag as well. Showing goes through RewardedAdsManager and does not
 * count the video: RewardedVideoUsed does that separately.
 */
#include "store/RewardedVideosManager.h"

#include <algorithm>
#include <cstdio>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "platform/log.h"
#include "store/RewardedAdsManager.h"

namespace {

using Video = RewardedVideosManager::RewardedVideo;
constexpr std::chrono::seconds kDay{86400};
constexpr float kCycleCheckSeconds = 1;
constexpr Video kKindsInOrder[] = {Video::FreeCoins, Video::PlayWithPowerups, Video::FreeTickets};
// Returned by reference for a kind outside the enum, so it has to outlive the call. Its default
// record stands for a kind without settings.
const AdsData kNoData{};

const char* NameOf(Video kind) {
    switch (kind) {
        case Video::FreeCoins: return "free coins";
        case Video::FreeTickets: return "free tickets";
        case Video::PlayWithPowerups: return "play with power-ups";
    }
    return "?";
}

// Writes the text that StartCycle parses back at a later start, so the format must stay readable
// to ParseDateTimeGeneral.
std::string FormatRecordTime(std::chrono::sys_seconds time) {
    return engine::formats::FormatDateTime(
        engine::DateTime::FromUnixSeconds(static_cast<double>(time.time_since_epoch().count())),
        engine::formats::kServerTime);
}

// Maps by name instead of casting the number, so the two enums need not list their kinds in the
// same order.
RewardedAdsManager::AdKind AdKindOf(Video kind) {
    switch (kind) {
        case Video::FreeCoins: return RewardedAdsManager::AdKind::FreeCoins;
        case Video::FreeTickets: return RewardedAdsManager::AdKind::FreeTickets;
        case Video::PlayWithPowerups: break;
    }
    return RewardedAdsManager::AdKind::PlayWithPowerups;
}

}  // namespace

// Changes the rules only. A next reset already worked out stays as it is, so a new start time
// moves the cycle when the next reset is computed. Reward amounts are not touched.
void RewardedVideosManager::SetKindSettings(RewardedVideo kind, const KindSettings& settings) {
    if (!Valid(kind)) return;
    AdsData& data = DataOf(kind);
    data.enabled = settings.enabled ? 1 : 0;
    data.available_for_payer_user = settings.available_for_payer_user ? 1 : 0;
    data.required_level = settings.required_level;
    data.ads_limit = settings.ads_limit;
    data.ads_start_time = settings.ads_start_time;
}

// Any value other than the first two ends at the power-ups record, so a caller with an unchecked
// kind must test Valid first, as SetKindSettings does.
AdsData& RewardedVideosManager::DataOf(RewardedVideo kind) {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsData;
        case Video::FreeTickets: return freeTicketsData;
        case Video::PlayWithPowerups: break;
    }
    return playWithPowerupsData;
}

const AdsData& RewardedVideosManager::GetAdsData(RewardedVideo kind) const {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsData;
        case Video::FreeTickets: return freeTicketsData;
        case Video::PlayWithPowerups: return playWithPowerupsData;
    }
    return kNoData;
}

// Points straight into MasterDataSaver's record, so a write through it changes the stored count at
// once; that is also why a const method can hand it out. Null when there is no store or the kind
// is unknown, which callers must check.
int* RewardedVideosManager::CountOf(RewardedVideo kind) const {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return nullptr;
    switch (kind) {
        case Video::FreeCoins: return &store->rewardedVideosCountData.freeCoins;
        case Video::FreeTickets: return &store->rewardedVideosCountData.freeTickets;
        case Video::PlayWithPowerups: return &store->rewardedVideosCountData.playWithPowerups;
    }
    return nullptr;
}

// The saved counterpart of StartOf: the text lives in MasterDataSaver, while StartOf gives the
// parsed time this manager works with. RecordCycleStart keeps the two in step.
std::string* RewardedVideosManager::StartTextOf(RewardedVideo kind) const {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return nullptr;
    switch (kind) {
        case Video::FreeCoins: return &store->freeCoinsTime;
        case Video::FreeTickets: return &store->freeTicketsTime;
        case Video::PlayWithPowerups: return &store->playWithPowerupsTime;
    }
    return nullptr;
}

std::chrono::sys_seconds& RewardedVideosManager::StartOf(RewardedVideo kind) {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsStartTime;
        case Video::FreeTickets: return freeTicketsStartTime;
        case Video::PlayWithPowerups: break;
    }
    return playWithPowerupsStartTime;
}

std::chrono::sys_seconds& RewardedVideosManager::NextResetOf(RewardedVideo kind) {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsNextResetTime;
        case Video::FreeTickets: return freeTicketsNextResetTime;
        case Video::PlayWithPowerups: break;
    }
    return playWithPowerupsNextResetTime;
}

std::chrono::sys_seconds RewardedVideosManager::NextResetOf(RewardedVideo kind) const {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsNextResetTime;
        case Video::FreeTickets: return freeTicketsNextResetTime;
        case Video::PlayWithPowerups: break;
    }
    return playWithPowerupsNextResetTime;
}

SubmitPendingFlag& RewardedVideosManager::ResetFlagOf(RewardedVideo kind) {
    switch (kind) {
        case Video::FreeCoins: return freeCoinsResetSubmitPending;
        case Video::FreeTickets: return freeTicketsResetSubmitPending;
        case Video::PlayWithPowerups: break;
    }
    return playWithPowerupsResetSubmitPending;
}

// ---- Queries ----

int RewardedVideosManager::GetRewardedVideosLimit(RewardedVideo kind) const { return GetAdsData(kind).ads_limit; }

// An unknown kind or an absent store reads as 0 used, so a 0 here does not prove that a count
// exists.
int RewardedVideosManager::GetRewardedVideosUsed(RewardedVideo kind) const {
    const int* count = Valid(kind) ? CountOf(kind) : nullptr;
    return count ? *count : 0;
}

// The limit is the number of videos allowed: with a limit of 3, a count of 2 leaves one and a
// count of 3 leaves none.
bool RewardedVideosManager::HasRewardedVideosLeft(RewardedVideo kind) const {
    return Valid(kind) && GetRewardedVideosUsed(kind) < GetRewardedVideosLimit(kind);
}

int RewardedVideosManager::GetRewardAmount(RewardedVideo kind) const {
    switch (kind) {
        case Video::FreeTickets: return freeTicketsData.ads_tickets_reward;
        case Video::FreeCoins: return freeCoinsData.ads_coins_reward;
        // A play-with-power-ups video has no coin or ticket amount to report.
        default: return 0;
    }
}

// Tells whether the kind may be offered to this player at all. It looks at neither the daily limit
// nor whether an ad is loaded: HasRewardedVideosLeft and IsRewardedVideoLoaded answer those.
bool RewardedVideosManager::IsRewardedVideoAvailable(RewardedVideo kind) const {
    if (!Valid(kind)) return false;
    const AdsData& data = GetAdsData(kind);
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->payer && data.available_for_payer_user != 1) return false;
    // A required level of 0 or less means no level rule. With a rule but no store the player's
    // level is unknown, and the kind is refused.
    if (data.required_level > 0 && (!store || store->level < data.required_level)) return false;
    const RewardedAdsManager* ads = RewardedAdsManager::Instance();
    if (!ads || !ads->isInitialized) return false;
    // A kind whose daily cycle cannot be placed is not offered.
    return data.IsEnabled() && TimeOfDay(kind).has_value();
}

bool RewardedVideosManager::IsRewardedVideoLoaded(RewardedVideo kind) const {
    const RewardedAdsManager* ads = RewardedAdsManager::Instance();
    // Valid has to come first, since AdKindOf would turn an unknown kind into play with power-ups.
    return Valid(kind) && ads && ads->IsLoaded(AdKindOf(kind));
}

bool RewardedVideosManager::IsRewardedVideoCycleExpired(RewardedVideo kind) const {
    // Strictly earlier: in the very second of the reset the cycle still counts as running, and it
    // is expired from the next second on.
    return Valid(kind) && NextResetOf(kind) < Now();
}

std::string RewardedVideosManager::CycleCountdownText(long long secondsLeft) {
    // A reset time already past shows as "0h 00m 00s" until the next check moves it.
    const long long left = std::max<long long>(0, secondsLeft);
    // Each unit keeps the remainder of the larger one: 3725 seconds give "1h 02m 05s", and 90061
    // seconds give "1d 01h 01m", where the last second is dropped.
    const long long days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60, seconds = left % 60;
    char text[64];
    // From one whole day on the days are shown, so that 24 hours never read as "0h".
    if (days > 0) std::snprintf(text, sizeof text, "%lldd %02lldh %02lldm", days, hours, minutes);
    else std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", hours, minutes, seconds);
    return text;
}

std::string RewardedVideosManager::GetFreeCoinsCountdownString() const {
    return CycleCountdownText((freeCoinsNextResetTime - Now()).count());
}

std::string RewardedVideosManager::GetPlayWithPowerupsDebuggerString() const {
    constexpr Video kind = Video::PlayWithPowerups;
    return "videos: " + std::to_string(GetRewardedVideosUsed(kind)) + "/" +
           std::to_string(GetRewardedVideosLimit(kind)) +
           "\ncycle finish: " + CycleCountdownText((playWithPowerupsNextResetTime - Now()).count());
}

// ---- Shows and counts ----

void RewardedVideosManager::Show(RewardedVideo kind, std::function<void(bool)> callback) {
    RewardedAdsManager* ads = RewardedAdsManager::Instance();
    // Refused before the ad manager is asked, so the callback hears false at once, within this
    // call.
    if (!IsRewardedVideoLoaded(kind) || !ads) {
        if (callback) callback(false);
        return;
    }
    ads->Show(AdKindOf(kind), [callback = std::move(callback)](bool earned) {
        if (callback) callback(earned);
    });
}

void RewardedVideosManager::ShowFreeCoinsRewardedVideo(std::function<void(bool)> callback) {
    Show(Video::FreeCoins, std::move(callback));
}

void RewardedVideosManager::ShowFreeTicketsRewardedVideo(std::function<void(bool)> callback) {
    Show(Video::FreeTickets, std::move(callback));
}

void RewardedVideosManager::ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> callback) {
    Show(Video::PlayWithPowerups, std::move(callback));
}

void RewardedVideosManager::RewardedVideoUsed(RewardedVideo kind) {
    // Every kind's count goes out with the next sync, the play-with-power-ups one too: left for another
    // change to carry, the next login would hand the watched video back.
    dataSubmitPending = true;
    int* count = Valid(kind) ? CountOf(kind) : nullptr;
    if (!count) return;
    *count = SaturatingAdd(*count, 1);
    // Equality makes the listener run once, when the limit is reached: with a limit of 5 it runs
    // as the count goes from 4 to 5, not from 5 to 6.
    if (kind == Video::FreeCoins && *count == freeCoinsData.ads_limit && freeVideosButtonListener) {
        // Runs a copy, so a listener that replaces or clears freeVideosButtonListener does not
        // destroy the function being run.
        auto listener = freeVideosButtonListener;
        listener();
    }
}

// ---- Cycles ----

std::chrono::sys_seconds RewardedVideosManager::Now() const { return CycleNow(serverTime, std::chrono::sys_seconds{}); }

std::optional<std::chrono::seconds> RewardedVideosManager::TimeOfDay(RewardedVideo kind) const {
    const std::optional<engine::TimeSpan> span = engine::formats::ParseTimeSpan(GetAdsData(kind).ads_start_time);
    // Only a time within one day can place a cycle, from midnight up to but not including 24
    // hours. Half past six gives 23400 seconds; a negative span or a whole day gives nullopt,
    // which keeps the kind from being offered.
    if (!span || span->ticks < 0 || span->ticks >= engine::TimeSpan::kTicksPerDay) return std::nullopt;
    return std::chrono::seconds{span->ticks / engine::TimeSpan::kTicksPerSecond};
}

// Gives the latest start that is not in the future. With a start time of 06:00, at 08:00 on
// Tuesday it is Tuesday 06:00; at 04:00 today's start is still ahead, so it steps back to Monday
// 06:00. Without a valid time of day the cycle starts at midnight.
std::chrono::sys_seconds RewardedVideosManager::CurrentCycleStart(RewardedVideo kind) const {
    const std::chrono::sys_seconds now = Now();
    std::chrono::sys_seconds start = std::chrono::floor<std::chrono::days>(now) + TimeOfDay(kind).value_or(kDay * 0);
    if (start > now) start -= kDay;
    return start;
}

// Changes the start in memory and in the saved text together, then marks both flags for sending.
// It leaves the next reset alone, so callers must run ComputeNextReset afterwards.
void RewardedVideosManager::RecordCycleStart(RewardedVideo kind, std::chrono::sys_seconds start) {
    StartOf(kind) = start;
    if (std::string* text = StartTextOf(kind)) *text = FormatRecordTime(start);
    dataSubmitPending = true;
    ResetFlagOf(kind) = true;
}

void RewardedVideosManager::StartCycle(RewardedVideo kind) {
    const std::string* text = StartTextOf(kind);
    // Without a store there is nothing to restore, and the next reset is not computed either.
    if (!text) return;
    std::optional<engine::DateTime> saved;
    // An empty text means no cycle was saved yet, which is normal and not logged, unlike a text
    // that cannot be parsed.
    if (!text->empty()) {
        saved = engine::formats::ParseDateTimeGeneral(*text);
        if (!saved)
            engine::Log::Warning(std::string("Rewarded videos: the ") + NameOf(kind) + " cycle start \"" + *text +
                                 "\" is unreadable; a new cycle starts");
    }
    if (!saved) {
        RecordCycleStart(kind, CurrentCycleStart(kind));
        // Only the free-tickets count begins again from zero here; the other kinds keep the count
        // they have.
        if (kind == Video::FreeTickets)
            if (int* count = CountOf(kind)) *count = 0;
    } else {
        std::chrono::sys_seconds start = ToSysSeconds(*saved);
        const std::chrono::sys_seconds now = Now();
        // Whole days are taken off, so the time of day is kept: a start of Wednesday 06:00 read on
        // Monday at 08:00 goes to Tuesday 06:00, then to Monday 06:00. The corrected start is
        // recorded so that the saved text changes too.
        if (start > now) {
            // Another device's clock or a clock set back: the start steps back until it has begun.
            if (start - now > kDay)
                engine::Log::Warning(std::string("Rewarded videos: the ") + NameOf(kind) + " cycle start " + *text +
                                     " is more than a day ahead of the server time");
            while (start > now) start -= kDay;
            RecordCycleStart(kind, start);
        } else {
            // A start many days old is kept as it is. The reset computed from it then lies in the
            // past, and Update's next check resets both the cycle and the count.
            StartOf(kind) = start;
        }
    }
    ComputeNextReset(kind);
}

void RewardedVideosManager::ComputeNextReset(RewardedVideo kind) {
    const std::chrono::sys_seconds start = StartOf(kind);
    // Midnight of the day after the start, plus the time of day: a start of Monday 06:00 with a
    // start time of 06:00 gives Tuesday 06:00.
    std::chrono::sys_seconds next =
        std::chrono::floor<std::chrono::days>(start + kDay) + TimeOfDay(kind).value_or(kDay * 0);
    // The free-tickets cycle never lasts more than a day from its start.
    if (kind == Video::FreeTickets && next - start > kDay) next -= kDay;
    // Matters when the saved start does not match the configured time. A start of Monday 04:00
    // with a start time of 06:00 first gives Tuesday 06:00; at Monday 05:00 that is 25 hours away,
    // so the reset becomes Monday 06:00. A step back happens only from more than a day ahead, so
    // the result is still in the future.
    if (next - Now() > kDay) next -= kDay;
    NextResetOf(kind) = next;
}

void RewardedVideosManager::ResetCycle(RewardedVideo kind) {
    // Works from the current time and not from the old start, so one reset is enough however many
    // cycles were missed.
    RecordCycleStart(kind, CurrentCycleStart(kind));
    if (kind == Video::FreeTickets) {
        if (int* count = CountOf(kind)) *count = 0;
        // Saved at once for this kind, after the new start and the zero are in the store, so the
        // save does not see the old values.
        if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
    }
    // Must follow RecordCycleStart, whose start it reads. The new reset lies ahead of now, which
    // stops Update from resetting the same kind again at the next check.
    ComputeNextReset(kind);
}

void RewardedVideosManager::ResetCount(RewardedVideo kind) {
    if (int* count = CountOf(kind)) *count = 0;
    dataSubmitPending = true;
    // The free-coins listener hears of the reset as well as of the limit being reached, so it has
    // to look up the count to tell the two apart.
    if (kind == Video::FreeCoins && freeVideosButtonListener) {
        auto listener = freeVideosButtonListener;
        listener();
    }
}

void RewardedVideosManager::Start() {
    if (!IsInstance()) return;
    // The settings are copied once, so the downloader must have them before this runs; a later
    // change there does not reach these records.
    if (const ServerDataDownloader* settings = ServerDataDownloader::Instance()) {
        // A kind whose settings file is missing keeps an empty record: not enabled, so not offered.
        if (settings->free_coins_rewvideo) freeCoinsData = *settings->free_coins_rewvideo;
        if (settings->free_powerups_rewvideo) playWithPowerupsData = *settings->free_powerups_rewvideo;
        if (settings->free_tickets_rewvideo) freeTicketsData = *settings->free_tickets_rewvideo;
    }
    for (Video kind : kKindsInOrder) {
        if (!TimeOfDay(kind)) {
            if (GetAdsData(kind).IsEnabled())
                engine::Log::Warning(std::string("Rewarded videos: the ") + NameOf(kind) + " start time \"" +
                                     GetAdsData(kind).ads_start_time + "\" is no time of day; the kind is not offered");
            // Without a time of day neither the cycle nor the count is touched, and Update skips
            // the kind in the same way.
            continue;
        }
        if (GetAdsData(kind).IsEnabled()) {
            StartCycle(kind);
        } else if (int* count = CountOf(kind); count && *count > 0) {
            *count = 0;
            // A disabled kind drops the videos counted earlier, and the zero is marked for
            // sending. With a count of 0 nothing has changed and nothing is marked.
            dataSubmitPending = true;
            ResetFlagOf(kind) = true;
        }
    }
    StartTask(LoadFirstAds());
}

engine::Task RewardedVideosManager::LoadFirstAds() {
    // Waits without a time limit, since the ad manager sets isInitialized only when its service
    // answers. Loading is started once per enabled kind; later loads come from RewardedAdsManager
    // itself.
    co_await engine::Until([] {
        const RewardedAdsManager* ads = RewardedAdsManager::Instance();
        return ads && ads->isInitialized;
    });
    // Fetched again after the wait, because the pointer used inside the condition is not carried
    // out of it.
    RewardedAdsManager* ads = RewardedAdsManager::Instance();
    if (!ads) co_return;
    if (freeCoinsData.IsEnabled()) ads->LoadFreeCoinsRewardedAd();
    if (playWithPowerupsData.IsEnabled()) ads->LoadPlayWithPowerupsRewardedAd();
    if (freeTicketsData.IsEnabled()) ads->LoadFreeTicketsRewardedAd();
}

void RewardedVideosManager::Update(float dt) {
    if (!IsInstance()) return;
    cycleCheckTimer -= dt;
    if (cycleCheckTimer > 0) return;
    for (Video kind : kKindsInOrder) {
        if (!TimeOfDay(kind) || !IsRewardedVideoCycleExpired(kind)) continue;
        // The cycle goes before the count, so a free-coins listener called by ResetCount already
        // sees the new reset time in the countdown.
        ResetCycle(kind);
        ResetCount(kind);
    }
    // Adds a second instead of setting one, so the overshoot carries over: a timer at -0.02
    // becomes 0.98. After a long frame it can stay below zero, and the check then runs on the
    // following frames until it has caught up.
    cycleCheckTimer += kCycleCheckSeconds;
}
