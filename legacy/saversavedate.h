// The earlier flow's install-date record: once its screen starts it sends the stored install date for a
// fresh player ("player_profile_update") or fetches the backend's ("player_profile_fetch") into the
// player record, over the older request form.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/tasks.h"

class MasterDataSaver;

class saversavedate : public engine::Behaviour {
  public:
    // The component of the current screen.
    static inline engine::Weak<saversavedate> instance;
    std::string dateinstalll;

    // Level 1 and no more than the starting wallet and stocks.
    static bool IsFreshPlayer(const MasterDataSaver& record, int isFirstTime);

    void Awake() override;
    void Start() override;

  private:
    engine::Task InstallDateTask();
    static int FirstTimeFlag();
};
