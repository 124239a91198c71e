#include "engagement/HourlyBonusManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

engine::DateTime LocalNow() {
    const engine::Device* device = engine::Services::Get<engine::Device>();
    return device ? device->LocalNow() : engine::DateTime{};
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

bool HourlyBonusManager::IsBonusAvailable() const { return nextHourlyBonusResetTime < LocalNow(); }

std::string HourlyBonusManager::CountdownText(double remainingSeconds) {
    const auto s = static_cast<long long>(std::floor(std::max(0.0, remainingSeconds)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lldm %02llds", s / 60, s % 60);
    return text;
}

std::string HourlyBonusManager::GetCountdownString() const { return CountdownText(bonusOpeningRemainingSeconds); }

void HourlyBonusManager::StartCountDown() {
    RefreshCountDown();
    countdownRunning = true;
}

void HourlyBonusManager::RefreshCountDown() {
    bonusOpeningRemainingSeconds = static_cast<float>((nextHourlyBonusResetTime - LocalNow()).TotalSeconds());
}

void HourlyBonusManager::UpdateNextResetTime() {
    lastCollectedBonusTime = LocalNow();
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        store->bonusConsumeDateTimeAsStr =
            engine::formats::FormatDateTime(lastCollectedBonusTime - UtcOffset(), COLLECTION_TIME_FORMAT);
    }
    bonusOpeningRemainingSeconds = hourlyBonusDurationMinutes * 60;
    nextHourlyBonusResetTime = lastCollectedBonusTime + Period();
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

void HourlyBonusManager::SetupBonusAmount() {
    GameConfig* config = GameConfig::Instance();
    totalBonusAmount =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().HourlyBonusTicketsReward : 0;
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
    hourlyBonusDurationMinutes =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().HourlyBonusTime : 0;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const std::optional<engine::DateTime> collectedUtc =
        store ? engine::formats::ParseDateTimeGeneral(store->bonusConsumeDateTimeAsStr) : std::nullopt;
    if (collectedUtc) {
        lastCollectedBonusTime = *collectedUtc + UtcOffset();
    } else {
        // No collection on record: the first bonus waits a whole period.
        engine::Log::Info("reset time in start");
        UpdateNextResetTime();
    }
    nextHourlyBonusResetTime = lastCollectedBonusTime + Period();
    SetupBonusAmount();
    StartCountDown();
    isReady = true;
}

void HourlyBonusManager::Update(float dt) {
    if (!countdownRunning) return;
    if (const GlobalVars* vars = GlobalVars::Instance(); vars && vars->BWhileRecovery) return;
    bonusOpeningRemainingSeconds -= dt;
    if (bonusOpeningRemainingSeconds < 0 && IsBonusAvailable()) {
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
