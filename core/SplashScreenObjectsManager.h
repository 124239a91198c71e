// The start-up's staged sequence: it switches the long-lived managers of the splash screen on in a fixed
// order, each once the one before reports ready, and keeps the screen's objects off while the
// connection is lost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

class InternetConnectionChecker;
class ServerDataDownloader;
class MasterDataSaver;
class InAppPurchasingManager;
class PlayerLevelManager;
class ChestsCollectedManager;
class CraftingMaterialsManager;
class DailyMissionsManager;
class MysteryBoxesManager;
class DailyTournamentsManager;
class GameDebuggerManager;

// A manager the sequence switches on and waits for, given by its object and its readiness; used for the
// settings switches, whose manager is not part of every build.
struct StartupModule {
    engine::Weak<engine::ScreenObject> object;
    std::function<bool()> isReady;
    bool IsSet() const { return object.get() != nullptr; }
};

class SplashScreenObjectsManager : public engine::Behaviour {
public:
    std::vector<engine::Weak<engine::ScreenObject>> _sceneObjects;
    engine::Weak<InternetConnectionChecker> _internetConnectionChecker;
    engine::Weak<ServerDataDownloader> serverDataDownloader;
    engine::Weak<MasterDataSaver> masterDataSaver;
    StartupModule gameSettingsManager;
    engine::Weak<InAppPurchasingManager> iapManager;
    engine::Weak<PlayerLevelManager> playerLevelManager;
    engine::Weak<ChestsCollectedManager> chestsCollectedManager;
    engine::Weak<CraftingMaterialsManager> craftingMaterialsManager;
    engine::Weak<DailyMissionsManager> dailyMissionsManager;
    engine::Weak<MysteryBoxesManager> mysteryBoxesManager;
    engine::Weak<DailyTournamentsManager> dailyTournamentsManager;
    std::vector<engine::Weak<engine::ScreenObject>> managersList;
    engine::Weak<GameDebuggerManager> gameDebuggerManager;

    // A step that waits this long shows on the status line.
    static constexpr float SILENT_WAIT_SECONDS = 10.0f;

    // The step the sequence waits at ("" once done), and since when (engine time).
    std::string waitingFor;
    double waitingSince = 0;
    // The status line of a step that has waited too long.
    static std::string WaitingStatusText(const std::string& step);

    void SetStateSceneObjects(bool state);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    engine::Task LoadModules();
    // Switches the component's object on and waits for its readiness.
    template <class T>
    engine::Task SwitchOnAndWait(engine::Weak<T> manager, std::string name);

    void WaitFor(std::string step);

    bool waitReported_ = false;
    int connectionListener_ = 0;
    engine::Weak<InternetConnectionChecker> subscribedTo_;
};
