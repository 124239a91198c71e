/*
 * Drives rewarded ads through the platform's ad service, with one ad slot for each kind. A load
 * destroys the slot's old ad and asks for a new one; a failed load waits and goes through Load
 * again, with no limit on attempts. A show ties the service's events and its reward callback to
 * one shared ShowState, and the closing event starts the task that answers the screen and loads
 * the next ad. Callbacks given to the service hold the manager weakly, since an answer may come
 * after it is destroyed.
 */
#include "store/RewardedAdsManager.h"

#include "core/GlobalVars.h"
#include "platform/log.h"
#include "platform/services.h"

RewardedAdUnits RewardedAdsManager::configured;

namespace {

const char* LoadedLine(RewardedAdsManager::AdKind kind) {
    switch (kind) {
        case RewardedAdsManager::AdKind::FreeCoins: return "Free Coins rewarded ad loaded ";
        case RewardedAdsManager::AdKind::FreeTickets: return "Free Tickets rewarded ad loaded";
        case RewardedAdsManager::AdKind::PlayWithPowerups: return "Play with Powerups rewarded ad loaded";
    }
    return "";
}

const char* EarnedLine(RewardedAdsManager::AdKind kind) {
    switch (kind) {
        case RewardedAdsManager::AdKind::FreeCoins: return "freeCoinsRewardedAd earned";
        case RewardedAdsManager::AdKind::FreeTickets: return "FreeTicketsRewardedAd earned";
        case RewardedAdsManager::AdKind::PlayWithPowerups: return "playWithPowerupsRewardedAd earned";
    }
    return "";
}

}  // namespace

void RewardedAdsManager::Awake() {
    BaseManager::Awake();
    if (!IsInstance()) return;
    // Taken once here, so a later change to the configured set does not reach a manager that is
    // already awake.
    devAdUnitId = configured.devAdUnitId;
    freeCoinsAdUnit = configured.freeCoinsAdUnit;
    freeTicketsAdUnit = configured.freeTicketsAdUnit;
    playWithPowerupsAdUnit = configured.playWithPowerupsAdUnit;
    requestKeyword = configured.keyword;
}

void RewardedAdsManager::Start() {
    if (!IsInstance()) return;
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    if (!ads) return;
    engine::Weak<RewardedAdsManager> self(this);
    ads->Initialize([self](bool) {
        // Whatever the status: a service that cannot serve ads fails its loads, which are retried.
        if (RewardedAdsManager* m = self.get()) m->isInitialized = true;
    });
}

void RewardedAdsManager::OnDestroy() {
    // Nothing of the service may call into a destroyed manager: its ads go with it.
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    // AdOf hands back a reference to the slot, so setting it to 0 below clears the member itself
    // and no destroyed handle is left behind.
    for (AdKind kind : {AdKind::FreeCoins, AdKind::FreeTickets, AdKind::PlayWithPowerups}) {
        engine::AdHandle& ad = AdOf(kind);
        if (ads && ad) ads->Destroy(ad);
        ad = 0;
    }
}

engine::AdHandle& RewardedAdsManager::AdOf(AdKind kind) {
    switch (kind) {
        case AdKind::FreeCoins: return freeCoinsRewardedAd;
        case AdKind::FreeTickets: return freeTicketsRewardedAd;
        case AdKind::PlayWithPowerups: break;
    }
    return playWithPowerupsRewardedAd;
}

// The cast only reuses the switch above; the handle is returned by value, so a const caller cannot
// change the slot through it.
engine::AdHandle RewardedAdsManager::AdOf(AdKind kind) const {
    return const_cast<RewardedAdsManager*>(this)->AdOf(kind);
}

const std::string& RewardedAdsManager::AdUnitFor(AdKind kind) const {
    const GlobalVars* vars = GlobalVars::Instance();
    // Without GlobalVars the environment is unknown and counts as not live, so the development
    // unit is used rather than a live one.
    if (!vars || vars->bingoGameEnv != BingoGameEnv::live) return devAdUnitId;
    switch (kind) {
        case AdKind::FreeCoins: return freeCoinsAdUnit;
        case AdKind::FreeTickets: return freeTicketsAdUnit;
        case AdKind::PlayWithPowerups: break;
    }
    return playWithPowerupsAdUnit;
}

bool RewardedAdsManager::IsLoaded(AdKind kind) const {
    const engine::Ads* ads = engine::Services::Get<engine::Ads>();
    const engine::AdHandle ad = AdOf(kind);
    return ads && ad && ads->CanShow(ad);
}

void RewardedAdsManager::Load(AdKind kind) {
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    // No retry is scheduled here: without a service the kind stays as it is until something calls
    // Load again.
    if (!ads) return;
    // The kind counts as not loaded until the new ad arrives.
    if (engine::AdHandle& ad = AdOf(kind); ad) {
        ads->Destroy(ad);
        ad = 0;
    }
    engine::Log::Info("Loading the rewarded ad.");
    engine::AdRequest request;
    request.keywords.push_back(requestKeyword);
    engine::Weak<RewardedAdsManager> self(this);
    ads->Load(AdUnitFor(kind), request, [self, kind](engine::AdHandle ad, const std::string& error) {
        if (RewardedAdsManager* m = self.get()) {
            m->OnLoaded(kind, ad, error);
        } else if (engine::Ads* service = engine::Services::Get<engine::Ads>(); service && ad) {
            service->Destroy(ad);  // answered after a client reload: nobody holds it
        }
    });
}

void RewardedAdsManager::OnLoaded(AdKind kind, engine::AdHandle ad, const std::string& error) {
    // A handle of 0 means failure. The retry leads back into this method through Load, so a kind
    // keeps trying until an ad arrives.
    if (!ad) {
        engine::Log::Warning("Rewarded ad failed to load an ad with error : " + error);
        StartTask(RetryLoad(kind));
        return;
    }
    engine::AdHandle& held = AdOf(kind);
    // Two loads of one kind can overlap, for example a waiting retry and a load asked for
    // meanwhile. The later arrival wins, and the earlier ad is destroyed so that its handle is not
    // lost.
    if (held && held != ad)
        if (engine::Ads* ads = engine::Services::Get<engine::Ads>()) ads->Destroy(held);
    held = ad;
    engine::Log::Info(LoadedLine(kind));
}

engine::Task RewardedAdsManager::RetryLoad(AdKind kind) {
    // Real seconds: a faster global time scale must not shorten the pause between loads.
    co_await engine::SecondsRealtime(LOAD_RETRY_SECONDS);
    Load(kind);
}

void RewardedAdsManager::Show(AdKind kind, std::function<void(bool)> callback) {
    engine::Ads* ads = engine::Services::Get<engine::Ads>();
    if (!ads || !IsLoaded(kind)) {
        if (kind == AdKind::FreeTickets) engine::Log::Info("can't show freeTicketsRewardedAd");
        if (callback) callback(false);
        return;
    }
    // One state per show, so a late event of an earlier show cannot mark or answer this one.
    auto show = std::make_shared<ShowState>();
    show->callback = std::move(callback);
    const engine::AdHandle ad = AdOf(kind);
    engine::Weak<RewardedAdsManager> self(this);
    ads->SetEventHandler(ad, [self, kind, show](const engine::AdEvent& event) {
        if (RewardedAdsManager* m = self.get()) m->OnAdEvent(kind, show, event);
    });
    // The reward callback only watches the state: it does not keep a finished show alive, and a
    // reward reported after the state is gone is ignored.
    std::weak_ptr<ShowState> watched = show;
    ads->Show(ad, [self, kind, watched] {
        std::shared_ptr<ShowState> s = watched.lock();
        if (!self.get() || !s) return;
        engine::Log::Info(EarnedLine(kind));
        s->rewardGranted = true;
    });
}

void RewardedAdsManager::OnAdEvent(AdKind kind, const std::shared_ptr<ShowState>& show, const engine::AdEvent& event) {
    switch (event.kind) {
        // Only logged, despite the wording: the reward flag is set by the callback passed to the
        // service's Show.
        case engine::AdEventKind::Paid: engine::Log::Info("Rewarded ad granted"); break;
        case engine::AdEventKind::Impression: engine::Log::Info("Rewarded ad recorded an impression."); break;
        case engine::AdEventKind::Clicked: engine::Log::Info("Rewarded ad was clicked."); break;
        case engine::AdEventKind::Opened: engine::Log::Info("Rewarded ad full screen content opened."); break;
        // Closed and ShowFailed are the two events that end a show; the others leave the screen
        // waiting.
        case engine::AdEventKind::Closed:
            engine::Log::Info("Rewarded ad full screen content closed.");
            Closed(kind, show);
            break;
        case engine::AdEventKind::ShowFailed:
            engine::Log::Warning("Rewarded ad failed to open full screen content with error : " + event.error);
            Closed(kind, show);
            break;
    }
}

void RewardedAdsManager::Closed(AdKind kind, const std::shared_ptr<ShowState>& show) {
    // A failure followed by a close, or two closes, end one show: it is answered once.
    if (show->closed) return;
    show->closed = true;
    StartTask(AnswerShow(kind, show));
}

// Takes the state by value, so it survives the waits even if the service drops its event handler
// meanwhile.
engine::Task RewardedAdsManager::AnswerShow(AdKind kind, std::shared_ptr<ShowState> show) {
    // Some services report the reward just after the close: it still counts for a frame.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    std::function<void(bool)> callback = std::move(show->callback);
    show->callback = nullptr;
    // Read only after both waits; read at the close, a reward reported a moment later would be
    // answered as not earned.
    const bool granted = show->rewardGranted;
    if (callback) callback(granted);
    // Comes last because Load destroys the ad just shown. It runs after a failed show too, so the
    // slot is filled again either way.
    Load(kind);
}
