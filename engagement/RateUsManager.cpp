/*
 * Decides when the player is asked to rate the app and carries out the answer.
 * RateUsTriggeringPending weighs an earlier acceptance, the cooldown and the next configured
 * instance, reading state that OnRateUsPopupShown and OnRateUsPopupAccepted write. Showing the
 * prompt raises the instance count, stamps the time and, on Android, starts loading a review flow.
 * Accepting launches that flow if it is ready and opens the store page otherwise. Loading has to
 * come before the answer, because it is asynchronous and a flow serves one launch.
 */
#include "engagement/RateUsManager.h"

#include "core/AnalyticsManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"
#include "platform/browser.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

void Log(const std::string& line) { GlobalVars::ShowLog("RateUsManager", "RateUsTriggeringPending", line); }
void ReviewLog(const std::string& line) { GlobalVars::ShowLog("AndroidInAppReviewManager", "Review", line); }

std::string ServerTimeText() {
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    return clock ? clock->GetServerTimeString() : std::string();
}

// Reads the stored count at the time of the call, so an event carries a new number only if the
// count was raised before it; without a store it is "0".
std::string InstanceNumber() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return std::to_string(store ? store->rateUsPopupInstance : 0);
}

engine::RuntimePlatform Platform() {
    const auto* device = engine::Services::Get<engine::Device>();
    return device ? device->Platform() : engine::RuntimePlatform::Other;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// ---- The store's in-app review ----

void AndroidInAppReviewManager::Awake() { reviewManager = engine::Services::Get<engine::InAppReview>(); }

void AndroidInAppReviewManager::LoadRequestFlow() { StartTask(LoadFlow()); }

// The callback and the waiting task share their results through shared pointers, so a late answer
// still has valid memory to write to even if the task no longer exists.
engine::Task AndroidInAppReviewManager::LoadFlow() {
    if (!reviewManager) co_return;
    auto answered = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    auto flow = std::make_shared<std::optional<engine::ReviewFlow>>();
    reviewManager->RequestReviewFlow(
        [answered, error, flow](const std::string& e, std::optional<engine::ReviewFlow> f) {
            *error = e;
            *flow = f;
            *answered = true;
        });
    auto done = [answered] { return *answered; };
    co_await engine::Until(done);
    // Set on failure as well: it says that the store answered, not that a flow exists, which is
    // why IsAvailable asks for both flags.
    loaded = true;
    // An answer without an error but also without a flow counts as a failure, so the dereference
    // of the flow further down is always valid.
    if (*error != engine::kReviewNoError || !*flow) {
        available = false;
        ReviewLog("Error loading review flow, response: " + *error);
        co_return;
    }
    available = true;
    ReviewLog("Load completed");
    // Kept for the player's answer: the review sheet comes only after RATE.
    reviewFlowInfo = *flow;
}

void AndroidInAppReviewManager::StartReviewRequest() { StartTask(LaunchFlow()); }

engine::Task AndroidInAppReviewManager::LaunchFlow() {
    // A flow launches once: it is used up as its launch starts, so a second request finds none.
    if (!reviewManager || !reviewFlowInfo) co_return;
    // Copied before the reset, which would otherwise destroy the flow that the launch needs.
    const engine::ReviewFlow flow = *reviewFlowInfo;
    reviewFlowInfo.reset();
    available = false;
    struct Answer {
        bool done = false;
        std::string error;
        bool isDone = false;
        bool isSuccessful = false;
    };
    auto answer = std::make_shared<Answer>();
    reviewManager->LaunchReviewFlow(flow, [answer](const std::string& e, bool isDone, bool isSuccessful) {
        answer->error = e;
        answer->isDone = isDone;
        answer->isSuccessful = isSuccessful;
        answer->done = true;
    });
    auto ended = [answer] { return answer->done; };
    co_await engine::Until(ended);
    // With both flags down, IsAvailable stays false until another LoadRequestFlow succeeds, and a
    // later acceptance goes to the store page.
    loaded = false;
    available = false;
    ReviewLog(answer->error == engine::kReviewNoError ? std::string("flow started")
                                                      : "Error starting review flow, response: " + answer->error);
    ReviewLog(std::string("completed, isDone: ") + TrueFalse(answer->isDone) +
              ", IsSuccessful: " + TrueFalse(answer->isSuccessful));
}

bool AndroidInAppReviewManager::IsAvailable() const {
    ReviewLog(std::string("in app review module loaded ") + TrueFalse(loaded) + ", available " + TrueFalse(available));
    return loaded && available;
}

// ---- The prompt ----

void RateUsManager::Start() {
    // Restores the cooldown across restarts. Without the key the optional stays empty, and
    // RateUsTriggeringPending skips the cooldown check.
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (settings && settings->HasKey(KEY_LAST_POPUP_ACTIVATION_DATE))
        lastPopupActivationDate = settings->GetString(KEY_LAST_POPUP_ACTIVATION_DATE, "");
}

// Runs the checks in order and stops at the first that blocks: missing data, an acceptance without
// the override, the cooldown, then the conditions of the next instance. It changes no state, so it
// can be asked repeatedly; only showing the prompt moves on to the next instance.
bool RateUsManager::RateUsTriggeringPending() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (!store || !gameplay) return false;
    const auto& triggering = gameplay->rate_us_mixed_conditions_triggering;
    if (!store->rateUsPopupAcceptedTime.empty()) {
        if (triggering.override_popup_shown == 0) {
            Log("already rated at " + store->rateUsPopupAcceptedTime);
            return false;
        }
        Log("already rated but override parameter active");
    }
    // A text that does not read as a time does not block.
    if (lastPopupActivationDate) {
        // The duration counts minutes. With 30, a prompt shown at 10:00:00 blocks until 10:30:00,
        // and at exactly that second the strict comparison lets the next one through.
        const std::optional<engine::DateTime> at = engine::formats::ParseDateTimeGeneral(*lastPopupActivationDate);
        const ServerTimeManager* clock = ServerTimeManager::Instance();
        if (at && clock && at->AddSeconds(60.0 * gameplay->rateus_duration) > clock->serverTime) {
            Log("cooldown active");
            return false;
        }
    }
    // The stored count is the number of prompts already shown: after 2 prompts, instance 3 is
    // looked up. The match is by id and not by position, so the configured order is free, but a
    // gap in the ids ends the prompts there, as does passing the last one.
    const int n = store->rateUsPopupInstance + 1;
    Log("begin checking current instance " + std::to_string(n));
    const RateUsMixedConditionsInstancesData::RateUsInstance* instance = nullptr;
    for (const auto& i : triggering.instances)
        if (i.instance_id == n) {
            instance = &i;
            break;
        }
    if (!instance) return false;
    const std::string id = std::to_string(instance->instance_id);
    Log("checking  instance " + id + ", conditions: " + instance->condition_1 + " => " +
        std::to_string(instance->value_1) + ", " + instance->condition_2 + " => " + std::to_string(instance->value_2));
    // Both names must be filled, even that of a condition whose value is 0 and which would not be
    // evaluated below.
    if (instance->condition_1.empty() || instance->condition_2.empty()) {
        Log("Error: instance " + id + " has invalid conditions id");
        return false;
    }
    // A value of 0 or less switches its condition off, and the remaining ones must all hold. With
    // value_1 = 5 and value_2 = 0, five rounds played are enough; with value_2 = 2 the last round
    // also needs two bingos. If both are off, the instance is due at once.
    bool due = instance->value_1 <= 0 || ConditionHolds(instance->condition_1, instance->value_1);
    if (instance->value_2 > 0) due = due && ConditionHolds(instance->condition_2, instance->value_2);
    Log(due ? "Popup trigger is pending" : "Popup trigger not pending");
    return due;
}

// Maps the configured name to a counter and compares it with the threshold, which is inclusive. An
// unknown name returns false, so a misspelt condition with a positive value keeps its instance
// from coming due.
bool RateUsManager::ConditionHolds(const std::string& condition, int value) const {
    int count = 0;
    std::string name;
    if (condition == "after_round") {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        count = store ? store->roundsPlayed : 0;
        name = "roundsPlayed";
    } else if (condition == "bingos_in_round") {
        count = lastRoundBingosCount;
        name = "bingos_in_round";
    } else {
        return false;
    }
    Log("checking " + name + " value: required " + std::to_string(value) + ", current " + std::to_string(count));
    return count >= value;
}

AndroidInAppReviewManager* RateUsManager::ReviewComponent() const {
    return object().GetComponent<AndroidInAppReviewManager>();
}

void RateUsManager::LoadAndroidInAppReview() {
    AndroidInAppReviewManager* review = ReviewComponent();
    if (!review) {
        engine::Log::Warning("review manager is null");
        return;
    }
    engine::Log::Warning("review manager starting");
    review->LoadRequestFlow();
}

bool RateUsManager::IsInAppReviewAvailable() const {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (!gameplay) return false;
    const auto& triggering = gameplay->rate_us_mixed_conditions_triggering;
    // No flow is ever loaded on iOS: its switch alone would record a review that never showed, so only
    // a loaded, unused flow counts there too.
    switch (Platform()) {
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::IPhonePlayer: {
            const int enabled = Platform() == engine::RuntimePlatform::Android
                                    ? triggering.native_app_review_android_enabled
                                    : triggering.native_app_review_ios_enabled;
            // The platform switch alone is not enough: the component must exist and hold a loaded
            // flow. If the player answers before loading ends, this is false and the store page
            // opens instead.
            const AndroidInAppReviewManager* review = ReviewComponent();
            return enabled == 1 && review && review->IsAvailable();
        }
        case engine::RuntimePlatform::Other: break;
    }
    return false;
}

void RateUsManager::StartInAppReview() {
    if (AndroidInAppReviewManager* review = ReviewComponent()) review->StartReviewRequest();
}

void RateUsManager::OpenPlatformStore() const {
    if (!engine::OpenWebAddress(storePageUrl))
        engine::Log::Warning("Store page not opened: no web address set (" + storePageUrl + ")");
}

void RateUsManager::OnRateUsPopupShown() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store) {
        // Raised before the event below is sent, so the first prompt reports instance 1. The
        // accept and decline events read the same count and so report the same number as the
        // prompt they answer.
        ++store->rateUsPopupInstance;
        activeInstanceSubmitPending = true;
        store->saveDataToStoredSettings();
    }
    // Kept in memory for the checks of this run and written to the settings for the next one;
    // Start reads it back.
    lastPopupActivationDate = ServerTimeText();
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetString(KEY_LAST_POPUP_ACTIVATION_DATE, *lastPopupActivationDate);
        settings->Save();
    }
    AnalyticsManager::RegisterCustomEvent("rate_us_shown", "instance_number", InstanceNumber());
    // Loaded while the player reads the prompt, so that RATE finds it ready.
    if (Platform() == engine::RuntimePlatform::Android) LoadAndroidInAppReview();
}

void RateUsManager::OnRateUsPopupAccepted() {
    if (IsInAppReviewAvailable()) StartInAppReview();
    else OpenPlatformStore();
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // Recorded whichever route was taken, since neither reports here whether a rating was
        // given. A non-empty text is what stops later prompts, unless the override is on.
        store->rateUsPopupAcceptedTime = ServerTimeText();
        popupAcceptedSubmitPending = true;
        store->saveDataToStoredSettings();
    }
    AnalyticsManager::RegisterCustomEvent("rate_us_yes", "instance_number", InstanceNumber());
}

// Stores nothing: the count and the time were already written when the prompt was shown, so
// declining leads to the next instance after the cooldown.
void RateUsManager::OnRateUsPopupDeclined() {
    AnalyticsManager::RegisterCustomEvent("rate_us_later", "instance_number", InstanceNumber());
}
