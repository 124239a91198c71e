#include "store/RewardedVideosManager.h"

#include <algorithm>
#include <cstdio>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "platform/ads.h"
#include "platform/log.h"

namespace {
const RewardedVideosManager::KindSettings kNoSettings{};
constexpr std::chrono::seconds kDay{86400};
constexpr float kCycleCheckSeconds = 1;

std::string FormatRecordTime(std::chrono::sys_seconds time) {
    return engine::formats::FormatDateTime(
        engine::DateTime::FromUnixSeconds(static_cast<double>(time.time_since_epoch().count())),
        engine::formats::kServerTime);
}

// "HH:mm" from midnight; a text that is no time of day counts as midnight.
std::chrono::seconds TimeOfDay(const std::string& text) {
    const std::optional<engine::TimeSpan> span = engine::formats::ParseTimeSpan(text);
    if (!span || span->ticks < 0 || span->ticks >= engine::TimeSpan::kTicksPerDay) return std::chrono::seconds{0};
    return std::chrono::seconds{span->ticks / engine::TimeSpan::kTicksPerSecond};
}
}  // namespace

void RewardedVideosManager::SetKindSettings(RewardedVideo kind, const KindSettings& settings) {
    if (Valid(kind)) settings_[static_cast<int>(kind)] = settings;
}

const RewardedVideosManager::KindSettings& RewardedVideosManager::GetKindSettings(RewardedVideo kind) const {
    return Valid(kind) ? settings_[static_cast<int>(kind)] : kNoSettings;
}

void RewardedVideosManager::SetRewardedVideoLoaded(RewardedVideo kind, bool loaded) {
    if (Valid(kind)) loaded_[static_cast<int>(kind)] = loaded;
}

bool RewardedVideosManager::IsRewardedVideoAvailable(RewardedVideo kind) const {
    if (!Valid(kind)) return false;
    const KindSettings& s = settings_[static_cast<int>(kind)];
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->payer && !s.available_for_payer_user) return false;
    if (s.required_level > 0 && (!store || store->level < s.required_level)) return false;
    return adsInitialized && s.enabled;
}

bool RewardedVideosManager::IsRewardedVideoLoaded(RewardedVideo kind) const {
    return Valid(kind) && loaded_[static_cast<int>(kind)];
}

int RewardedVideosManager::WatchedCount(RewardedVideo kind) const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return 0;
    switch (kind) {
        case RewardedVideo::FreeCoins: return store->rewardedVideosCountData.freeCoins;
        case RewardedVideo::FreeTickets: return store->rewardedVideosCountData.freeTickets;
        case RewardedVideo::PlayWithPowerups: return store->rewardedVideosCountData.playWithPowerups;
    }
    return 0;
}

bool RewardedVideosManager::HasRewardedVideosLeft(RewardedVideo kind) const {
    if (!Valid(kind)) return false;
    return WatchedCount(kind) < settings_[static_cast<int>(kind)].ads_limit;
}

void RewardedVideosManager::ShowPlayWithPowerupsRewardedVideo(std::function<void(bool)> callback) {
    if (!IsRewardedVideoLoaded(RewardedVideo::PlayWithPowerups)) {
        if (callback) callback(false);
        return;
    }
    pendingShowCallback_ = std::move(callback);
    ++playWithPowerupsShowRequests;
    rewardEarned_ = false;
    if (auto* ads = engine::Services::Get<engine::Ads>())
        ads->Show(adUnitIds[static_cast<int>(RewardedVideo::PlayWithPowerups)]);
}

void RewardedVideosManager::Start() {
    if (!IsInstance()) return;
    // The three kinds' settings files.
    if (const ServerDataDownloader* settings = ServerDataDownloader::Instance()) {
        auto take = [this](RewardedVideo kind, const std::optional<AdsData>& data) {
            if (!data) return;
            SetKindSettings(kind,
                            {data->IsEnabled(), data->IsAvailableForPayers(), data->required_level, data->ads_limit});
            startTimes_[static_cast<int>(kind)] = data->ads_start_time;
        };
        take(RewardedVideo::FreeCoins, settings->free_coins_rewvideo);
        take(RewardedVideo::PlayWithPowerups, settings->free_powerups_rewvideo);
        take(RewardedVideo::FreeTickets, settings->free_tickets_rewvideo);
    }
    StartFreeCoinsCycle();
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    if (!ads) return;
    adsListener_ = ads->AddListener([w = engine::Weak<RewardedVideosManager>(this)](const engine::AdEvent& e) {
        if (auto* self = w.get()) self->OnAdEvent(e);
    });
    ads->Initialize([w = engine::Weak<RewardedVideosManager>(this)](bool ok) {
        RewardedVideosManager* self = w.get();
        engine::Ads* service = engine::Services::Get<engine::Ads>();
        if (!self || !service) return;
        self->adsInitialized = ok;
        if (!ok) {
            engine::Log::Warning("Rewarded videos: the advertising service did not initialise");
            return;
        }
        for (const auto& unit : self->adUnitIds) service->Load(unit);
    });
}

void RewardedVideosManager::OnDestroy() {
    if (auto* ads = engine::Services::Get<engine::Ads>(); ads && adsListener_) ads->RemoveListener(adsListener_);
    adsListener_ = 0;
}

int RewardedVideosManager::KindOfUnit(const std::string& adUnitId) const {
    for (int k = 0; k < 3; ++k)
        if (adUnitIds[k] == adUnitId) return k;
    return -1;
}

void RewardedVideosManager::OnAdEvent(const engine::AdEvent& event) {
    const int kind = KindOfUnit(event.adUnitId);
    if (kind < 0) return;
    const auto video = static_cast<RewardedVideo>(kind);
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    switch (event.kind) {
        case engine::AdEventKind::Loaded: SetRewardedVideoLoaded(video, true); break;
        case engine::AdEventKind::LoadFailed:
            SetRewardedVideoLoaded(video, false);
            engine::Log::Warning("Rewarded video " + event.adUnitId + " failed to load: " + event.error);
            break;
        case engine::AdEventKind::RewardEarned: rewardEarned_ = true; break;
        case engine::AdEventKind::Closed:
        case engine::AdEventKind::ShowFailed: {
            SetRewardedVideoLoaded(video, false);
            const bool earned = event.kind == engine::AdEventKind::Closed && rewardEarned_;
            rewardEarned_ = false;
            if (video == RewardedVideo::PlayWithPowerups) OnPlayWithPowerupsVideoClosed(earned);
            // The next video of the kind is fetched at once.
            if (ads) ads->Load(event.adUnitId);
            break;
        }
        default: break;
    }
}

void RewardedVideosManager::OnPlayWithPowerupsVideoClosed(bool rewardEarned) {
    auto callback = std::move(pendingShowCallback_);
    pendingShowCallback_ = nullptr;
    if (callback) callback(rewardEarned);
}

void RewardedVideosManager::RewardedVideoUsed(RewardedVideo kind) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto& counts = store->rewardedVideosCountData;
    switch (kind) {
        case RewardedVideo::FreeCoins:
            counts.freeCoins = SaturatingAdd(counts.freeCoins, 1);
            if (counts.freeCoins == GetKindSettings(kind).ads_limit && freeVideosButtonListener) {
                auto listener = freeVideosButtonListener;
                listener();
            }
            break;
        case RewardedVideo::PlayWithPowerups:
            counts.playWithPowerups = SaturatingAdd(counts.playWithPowerups, 1);
            break;
        // Free-tickets videos are counted by the store's hourly-bonus card.
        case RewardedVideo::FreeTickets: return;
    }
    dataSubmitPending = true;
}

std::chrono::sys_seconds RewardedVideosManager::Now() const { return CycleNow(serverTime, std::chrono::sys_seconds{}); }

std::chrono::sys_seconds RewardedVideosManager::CurrentCycleStart(RewardedVideo kind) const {
    const std::chrono::sys_seconds now = Now();
    std::chrono::sys_seconds start =
        std::chrono::floor<std::chrono::days>(now) + TimeOfDay(startTimes_[static_cast<int>(kind)]);
    if (start > now) start -= kDay;
    return start;
}

std::chrono::sys_seconds RewardedVideosManager::NextReset(RewardedVideo kind, std::chrono::sys_seconds start) const {
    std::chrono::sys_seconds next =
        std::chrono::floor<std::chrono::days>(start + kDay) + TimeOfDay(startTimes_[static_cast<int>(kind)]);
    if (next - Now() > kDay) next -= kDay;
    return next;
}

// The free-coins cycle at start-up: its start from the record (renewed when missing, unreadable or ahead
// of the server clock) and its end.
void RewardedVideosManager::StartFreeCoinsCycle() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    constexpr RewardedVideo kind = RewardedVideo::FreeCoins;
    if (!GetKindSettings(kind).enabled) {
        if (store->rewardedVideosCountData.freeCoins > 0) {
            store->rewardedVideosCountData.freeCoins = 0;
            dataSubmitPending = true;
            freeCoinsResetSubmitPending = true;
        }
        return;
    }
    const std::optional<engine::DateTime> saved =
        store->freeCoinsTime.empty() ? std::nullopt : engine::formats::ParseDateTimeGeneral(store->freeCoinsTime);
    if (!saved) {
        freeCoinsStartTime = CurrentCycleStart(kind);
        store->freeCoinsTime = FormatRecordTime(freeCoinsStartTime);
        dataSubmitPending = true;
        freeCoinsResetSubmitPending = true;
    } else {
        freeCoinsStartTime = ToSysSeconds(*saved);
        if (freeCoinsStartTime > Now()) {
            freeCoinsStartTime -= kDay;
            store->freeCoinsTime = FormatRecordTime(freeCoinsStartTime);
            dataSubmitPending = true;
            freeCoinsResetSubmitPending = true;
        }
    }
    freeCoinsNextResetTime = NextReset(kind, freeCoinsStartTime);
}

void RewardedVideosManager::ResetFreeCoinsCycle() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    constexpr RewardedVideo kind = RewardedVideo::FreeCoins;
    freeCoinsStartTime = CurrentCycleStart(kind);
    store->freeCoinsTime = FormatRecordTime(freeCoinsStartTime);
    dataSubmitPending = true;
    freeCoinsResetSubmitPending = true;
    freeCoinsNextResetTime = NextReset(kind, freeCoinsStartTime);
    store->rewardedVideosCountData.freeCoins = 0;
    if (freeVideosButtonListener) {
        auto listener = freeVideosButtonListener;
        listener();
    }
}

bool RewardedVideosManager::IsRewardedVideoCycleExpired(RewardedVideo kind) const {
    switch (kind) {
        case RewardedVideo::FreeCoins: return freeCoinsNextResetTime < Now();
        case RewardedVideo::PlayWithPowerups: return playWithPowerupsCycleEnd < Now();
        default: return false;
    }
}

void RewardedVideosManager::Update(float dt) {
    if (!IsInstance()) return;
    cycleCheckTimer -= dt;
    if (cycleCheckTimer > 0) return;
    if (IsRewardedVideoCycleExpired(RewardedVideo::FreeCoins)) ResetFreeCoinsCycle();
    cycleCheckTimer += kCycleCheckSeconds;
}

std::string RewardedVideosManager::CycleCountdownText(long long secondsLeft) {
    const long long left = std::max<long long>(0, secondsLeft);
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
    const std::string cycle =
        CycleCountdownText((playWithPowerupsCycleEnd - CycleNow(serverTime, playWithPowerupsCycleEnd)).count());
    return "videos: " + std::to_string(WatchedCount(RewardedVideo::PlayWithPowerups)) + "/" +
           std::to_string(GetKindSettings(RewardedVideo::PlayWithPowerups).ads_limit) + "\ncycle finish: " + cycle;
}
