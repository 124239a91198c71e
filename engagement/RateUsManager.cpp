#include "engagement/RateUsManager.h"

#include "core/AnalyticsManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"
#include "platform/browser.h"
#include "platform/formats.h"
#include "platform/stored_settings.h"

namespace {

void Log(const std::string& line) { GlobalVars::ShowLog("RateUsManager", "RateUsTriggeringPending", line); }

std::string ServerTimeText() {
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    return clock ? clock->GetServerTimeString() : std::string();
}

}  // namespace

void RateUsManager::RegisterPopupShown(int conditionInstance) {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->rateUsPopupInstance = conditionInstance;
    activeInstanceSubmitPending = true;
}

void RateUsManager::RegisterPopupAccepted(const std::string& acceptedTime) {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->rateUsPopupAcceptedTime = acceptedTime;
    popupAcceptedSubmitPending = true;
}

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
    if (const auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        const std::string last = settings->GetString(KEY_LAST_ACTIVATION_DATE, "");
        const std::optional<engine::DateTime> at =
            last.empty() ? std::nullopt : engine::formats::ParseDateTimeGeneral(last);
        const ServerTimeManager* clock = ServerTimeManager::Instance();
        if (at && clock && at->AddSeconds(60.0 * gameplay->rateus_duration) > clock->serverTime) {
            Log("cooldown active");
            return false;
        }
    }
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
    if (instance->condition_1.empty() || instance->condition_2.empty()) {
        Log("Error: instance " + id + " has invalid conditions id");
        return false;
    }
    bool due = instance->value_1 <= 0 || ConditionHolds(instance->condition_1, instance->value_1);
    if (instance->value_2 > 0) due = due && ConditionHolds(instance->condition_2, instance->value_2);
    Log(due ? "Popup trigger is pending" : "Popup trigger not pending");
    return due;
}

bool RateUsManager::ConditionHolds(const std::string& condition, int value) const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    int count = 0;
    if (condition == "roundsPlayed") count = store ? store->roundsPlayed : 0;
    else if (condition == "bingos_in_round") count = lastRoundBingosCount;
    else return false;
    Log("checking " + condition + " value: required " + std::to_string(value) + ", current " + std::to_string(count));
    return count >= value;
}

std::string RateUsManager::InstanceNumber() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return std::to_string(store ? store->rateUsPopupInstance : 0);
}

void RateUsManager::OnRateUsPopupShown() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store) {
        ++store->rateUsPopupInstance;
        activeInstanceSubmitPending = true;
        store->saveDataToStoredSettings();
    }
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetString(KEY_LAST_ACTIVATION_DATE, ServerTimeText());
        settings->Save();
    }
    AnalyticsManager::RegisterCustomEvent("rate_us_shown", "instance_number", InstanceNumber());
}

void RateUsManager::OnRateUsPopupAccepted() {
    // No in-app review service on these platforms yet: the store page of the app.
    engine::OpenWebAddress(storePageUrl);
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->rateUsPopupAcceptedTime = ServerTimeText();
        popupAcceptedSubmitPending = true;
        store->saveDataToStoredSettings();
    }
    AnalyticsManager::RegisterCustomEvent("rate_us_yes", "instance_number", InstanceNumber());
}

void RateUsManager::OnRateUsPopupDeclined() {
    AnalyticsManager::RegisterCustomEvent("rate_us_later", "instance_number", InstanceNumber());
}
