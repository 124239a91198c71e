// Sits next to a manager whose own start-up is not in this build yet: once the settings are loaded and
// the login is done (what every such start waits for), it raises the manager's readiness so that the
// start-up sequence can go on. It touches none of the player's data and does nothing when the manager
// has become ready by itself.
#pragma once

#include <functional>

#include "platform/engine.h"

class StartupReadinessStandIn : public engine::Behaviour {
  public:
    std::function<bool()> isReady;
    std::function<void()> markReady;

    void Start() override;

  private:
    engine::Task WaitAndMark();
};
