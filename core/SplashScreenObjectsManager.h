// The start-up's staged sequence: it switches the long-lived managers of the splash screen on in a fixed
// order, each once the one before reports ready, and keeps the screen's objects off while the
// connection is lost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

class InternetConnectionChecker;
class ServerDataDownloader;
class MasterDataSaver;
class GameDebuggerManager;

// A manager the sequence switches on and waits for: its step name, its object and its readiness (none:
// ready once switched on). The app lists them, in their order; the sequence knows none of their types.
struct StartupModule {
    std::string name;
    engine::Weak<engine::ScreenObject> object;
    std::function<bool()> isReady;

    // A single-instance manager, ready when its current instance says so.
    template <class T>
    static StartupModule Of(T* manager, std::string name) {
        return {std::move(name), engine::Weak<engine::ScreenObject>(manager ? &manager->object() : nullptr), [] {
                    T* current = T::Instance();
                    return current && current->isReady;
                }};
    }
};

class SplashScreenObjectsManager : public engine::Behaviour {
  public:
    std::vector<engine::Weak<engine::ScreenObject>> _sceneObjects;
    engine::Weak<InternetConnectionChecker> _internetConnectionChecker;
    engine::Weak<ServerDataDownloader> serverDataDownloader;
    engine::Weak<MasterDataSaver> masterDataSaver;
    // After the login, one after another: the settings switches, purchasing, the level, the chest limit,
    // crafting materials, missions, mystery boxes and tournaments, as far as the build has them.
    std::vector<StartupModule> modules;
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
    // Switches the module's object on and waits for its readiness.
    engine::Task SwitchOnAndWait(const StartupModule& module);

    void WaitFor(std::string step);

    bool waitReported_ = false;
    int connectionListener_ = 0;
    engine::Weak<InternetConnectionChecker> subscribedTo_;
};
