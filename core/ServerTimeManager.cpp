#include "core/ServerTimeManager.h"

#include "platform/json.h"

#include <algorithm>
#include <chrono>

#include "core/GlobalVars.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

const char* kMethod = "RequestServerTime";

void TimeDebug(const std::string& message) { GlobalVars::ShowLog(ServerTimeManager::CLASS_NAME, kMethod, message); }

std::string Api2Url(const std::string& name) {
    const GlobalVars* g = GlobalVars::Instance();
    return (g ? g->currentEnvironmentBaseURL : std::string()) + "Api_2/" + name;
}

}  // namespace

engine::DateTime ServerTimeManager::DeviceLocalNow() {
    if (auto* device = engine::Services::Get<engine::Device>()) return device->LocalNow();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return engine::DateTime::FromUnixSeconds(std::chrono::duration<double>(now).count());
}

float ServerTimeManager::MeasureBackgroundStay(engine::TimeSpan focusLost, bool& wallClockWentBack) {
    const double wallSeconds = (DeviceLocalNow().SinceCalendarStart() - focusLost).TotalSeconds();
    wallClockWentBack = wallSeconds < 0;
    // The wall clock is the player's to set: the stay itself is taken from the monotonic clock.
    // (A device that has not finished measuring the stay leaves only the wall clock.)
    auto* device = engine::Services::Get<engine::Device>();
    if (device && !device->InBackground()) return static_cast<float>(device->LastBackgroundSeconds());
    return static_cast<float>(wallSeconds);
}

std::string ServerTimeManager::GetServerTimeString() const {
    return engine::formats::FormatDateTime(serverTime, engine::formats::kServerTime);
}

void ServerTimeManager::Start() {
    serverTime = DeviceLocalNow();
    RequestServerTime();
}

void ServerTimeManager::Update(float) {
    // The clock follows real time, whatever the game's time scale.
    serverTime = serverTime.AddSeconds(engine::Engine::Current().clock().unscaledDeltaTime);
    // A client reload kills every timed sequence, a pending retry with them; until the backend has
    // answered once, the clock keeps asking.
    if (!isReady && requestsRunning_ == 0 && !(retry_ && retry_->IsActive())) RequestServerTime();
}

void ServerTimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        focusLostTime = DeviceLocalNow().SinceCalendarStart();
        gamePaused = true;
        return;
    }
    if (gamePaused) {
        const float seconds = MeasureBackgroundStay(focusLostTime, deviceClockWentBack);
        GlobalVars::ShowLog("game was in background " + engine::formats::FormatFloat(seconds) + " seconds.");
        serverTime = serverTime.AddSeconds(seconds);
        gamePaused = false;
    }
    engine::Engine::Current().sequencer().Kill(DELAYED_REQUEST_ID);
    RequestServerTime();
}

void ServerTimeManager::RequestServerTime() {
    if (retry_ && retry_->IsActive() && retry_->id() == DELAYED_REQUEST_ID) retry_->Kill();
    retry_.reset();
    StartTask(RequestServerTimeTask());
}

void ServerTimeManager::ScheduleRetry(bool withId) {
    // Each failure in a row waits twice as long, up to MAX_RETRY_SECONDS: a backend that is down is
    // not asked every second by every client.
    const float delay = retrySeconds_;
    retrySeconds_ = std::min(retrySeconds_ * 2.0f, MAX_RETRY_SECONDS);
    engine::Weak<ServerTimeManager> self(this);
    retry_ = engine::Engine::Current().sequencer().DelayedCall(
        delay,
        [self] {
            if (auto* s = self.get()) s->RequestServerTime();
        },
        true);
    retry_->SetOwner(this);
    if (withId) retry_->SetId(DELAYED_REQUEST_ID);
}

engine::Task ServerTimeManager::RequestServerTimeTask() {
    ++requestsRunning_;
    std::string url = Api2Url(REQUEST_NAME);
    engine::HttpResult reply = co_await engine::Get(url);
    --requestsRunning_;
    if (!reply.Succeeded() || reply.text.empty() || reply.text == "null") {
        TimeDebug("error getting server time, retrying");
        ScheduleRetry(true);
        co_return;
    }
    ServerTimeResponse response;
    engine::json::FromText(reply.text, response);
    const auto parsed = engine::formats::ParseDateTimeGeneral(response.info);
    if (!parsed) {
        TimeDebug("error parsing server time string: " +
                  engine::formats::FormatDateTime(serverTime, engine::formats::kInvariantGeneral));
        ScheduleRetry(false);
        co_return;
    }
    serverTime = *parsed;
    isReady = true;
    retrySeconds_ = FIRST_RETRY_SECONDS;
    TimeDebug("server time datetime: " + GetServerTimeString());
}

BINGO_JSON_DEFINE(ServerTimeResponse, status, message, info)
