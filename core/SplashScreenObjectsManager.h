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

    // The step the sequence waits at, for the status line and the state dump ("" once done).
    std::string waitingFor;

    void SetStateSceneObjects(bool state);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Task LoadModules();
    // Switches the component's object on and waits for its readiness.
    template <class T>
    engine::Task SwitchOnAndWait(engine::Weak<T> manager, std::string name);

    int connectionListener_ = 0;
    engine::Weak<InternetConnectionChecker> subscribedTo_;
};
