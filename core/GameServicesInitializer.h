// Starts the game-services platform that purchasing builds on, named after the backend environment.
// A start that fails or does not answer within `startTimeoutSeconds` counts as done without the services:
// `servicesUnavailable` is then set, and purchasing reports itself ready and unavailable instead of
// waiting for `isReady`.
#pragma once

#include <string>

#include "platform/object.h"

class GameServicesInitializer : public engine::Behaviour {
  public:
    std::string environment;
    // Seconds of real time the start may take.
    float startTimeoutSeconds = 15.0f;

    static inline bool isReady = false;
    static inline bool servicesUnavailable = false;
    // Purchasing may go on: the services started, or the run goes on without them.
    static bool StartFinished() { return isReady || servicesUnavailable; }

    void Start() override;

  private:
    engine::Task StartServices();
};
