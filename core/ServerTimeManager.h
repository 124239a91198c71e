// The server clock: the reference time of every daily and weekly cycle. It starts from the device clock,
// takes the backend's time as soon as it arrives, advances with every frame and jumps forward by each
// stay in the background, after which it asks the backend again.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "platform/formats.h"
#include "platform/json_fwd.h"
#include "platform/sequencer.h"

// The reply of "getServerTime".
struct ServerTimeResponse {
    int status = 0;
    std::string message;
    std::string info;
};
BINGO_JSON_DECLARE(ServerTimeResponse)

class ServerTimeManager : public BaseManager<ServerTimeManager> {
  public:
    static constexpr const char* DELAYED_REQUEST_ID = "server_time_delayed_request";
    static constexpr const char* CLASS_NAME = "ServerTimeManager";
    static constexpr const char* REQUEST_NAME = "getServerTime";

    engine::DateTime serverTime;
    bool isReady = false;
    engine::TimeSpan focusLostTime;
    bool gamePaused = false;
    // The device's wall clock went back during the last stay in the background.
    bool deviceClockWentBack = false;
    // The wait before asking again after a failure: doubled by each failure in a row, reset by an answer.
    static constexpr float FIRST_RETRY_SECONDS = 1.0f;
    static constexpr float MAX_RETRY_SECONDS = 30.0f;

    // "yyyy/MM/dd HH:mm:ss"
    std::string GetServerTimeString() const;
    void RequestServerTime();

    void Start() override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;

    // The seconds of the stay that just ended: the device's monotonic measure when it has one, else the
    // wall clock's. `wallClockWentBack` tells whether the wall clock went back meanwhile.
    static float MeasureBackgroundStay(engine::TimeSpan focusLost, bool& wallClockWentBack);
    static engine::DateTime DeviceLocalNow();

  private:
    engine::Task RequestServerTimeTask();
    void ScheduleRetry(bool withId);

    int requestsRunning_ = 0;
    float retrySeconds_ = FIRST_RETRY_SECONDS;
    engine::SequencePtr retry_;
};
