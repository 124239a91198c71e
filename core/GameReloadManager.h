// Stays in the background: after a long one the whole client reloads from the splash screen (the
// long-lived managers are destroyed and made anew by the start-up); after a short one the player data
// store checks whether the backend holds a newer copy of the player record.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "platform/formats.h"

class GameReloadManager : public BaseManager<GameReloadManager> {
  public:
    static constexpr const char* SPLASH_SCREEN = "Game Assets/Scenes/splashScreen";
    // The long-lived components a reload destroys, in this order.
    static const std::vector<std::string>& ReloadDestroyOrder();

    engine::TimeSpan focusLostTime;
    bool gamePaused = false;
    // The device's wall clock went back during the last measured stay.
    bool deviceClockWentBack = false;
    bool reloadRunning = false;
    // A reload has brought the splash screen back in this run of the app: what lasts for the run (the
    // player's answer to the update prompt) stays.
    bool clientReloaded = false;

    void StartClientReload();
    // The player data store's check of the backend's profile stamp after a short stay: the task runs
    // on the store's single instance (it ends with the store) and reloads the client when the
    // backend's copy is newer or the check cannot tell.
    static void ValidateSyncWithServer();
    // The screen object of one of the components of the destroy order, or nullptr when there is none.
    static engine::ScreenObject* FindReloadTarget(const std::string& componentName);

    void OnApplicationPause(bool paused) override;

  private:
    engine::Task ReloadClient();
    void StartServerModifiedCheck();

    std::vector<engine::WeakToken> going_;
};
