/*
 * Brings the start-up's managers up one at a time. Awake switches the modules off, and LoadModules
 * then waits for the server time, the settings and the login before it switches on each module in
 * list order and waits for it. Each wait is announced through WaitFor, whose name and start time
 * Update reads to report a step that takes too long. Apart from this, the connection callback
 * switches the scene objects on and off between OnEnable and OnDisable.
 */
#include "core/SplashScreenObjectsManager.h"

#include "core/GameDebuggerManager.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

// Handles may be empty or point to an object already on its way out; both are skipped so that one
// lost object does not stop the sequence.
void SwitchOn(engine::ScreenObject* o) {
    if (o && !o->IsDestroyPending()) o->SetActive(true);
}

}  // namespace

void SplashScreenObjectsManager::SetStateSceneObjects(bool state) {
    for (auto& o : _sceneObjects)
        if (engine::ScreenObject* obj = o.get(); obj && !obj->IsDestroyPending()) obj->SetActive(state);
}

void SplashScreenObjectsManager::OnEnable() {
    // Still subscribed: a second Add would overwrite the stored id, and the first listener could
    // no longer be removed.
    if (subscribedTo_.get()) return;
    if (InternetConnectionChecker* checker = _internetConnectionChecker.get()) {
        engine::Weak<SplashScreenObjectsManager> self(this);
        connectionListener_ = checker->InternetConnectionCallback.Add([self](bool connected) {
            if (auto* s = self.get()) s->SetStateSceneObjects(connected);
        });
        // Remembers the checker actually used, so OnDisable removes the listener from that one
        // even if the public field has changed since.
        subscribedTo_ = engine::Weak(checker);
    }
}

void SplashScreenObjectsManager::Awake() {
    // Switched off here so that no module starts before LoadModules reaches its turn.
    for (const StartupModule& module : modules)
        if (engine::ScreenObject* o = module.object.get()) o->SetActive(false);
    if (auto* device = engine::Services::Get<engine::Device>()) device->SetTargetFrameRate(60);
}

void SplashScreenObjectsManager::OnDisable() {
    if (InternetConnectionChecker* checker = subscribedTo_.get())
        checker->InternetConnectionCallback.Remove(connectionListener_);
    subscribedTo_ = {};
}

void SplashScreenObjectsManager::Start() { StartTask(LoadModules()); }

std::string SplashScreenObjectsManager::WaitingStatusText(const std::string& step) {
    if (step == "ServerTimeManager") return "Waiting for the server time";
    if (step == "ServerDataDownloader") return "Waiting for the game settings";
    if (step == "MasterDataSaver") return "Waiting for the player login";
    return "Waiting for " + step;
}

// Restarts the clock and the report flag together, so each step gets its own full ten seconds and
// its own report.
void SplashScreenObjectsManager::WaitFor(std::string step) {
    waitingFor = std::move(step);
    waitingSince = engine::Engine::Current().time();
    waitReported_ = false;
}

void SplashScreenObjectsManager::Update(float) {
    // A wait without an end in sight is said on the status line, unless a failed step already is.
    if (waitingFor.empty() || waitReported_) return;
    // Measured per step: a step begun at 12 s is reported from 22 s on, however long the earlier
    // ones took.
    if (engine::Engine::Current().time() - waitingSince < SILENT_WAIT_SECONDS) return;
    // Marked at once, so the status line is written at most once per step and not on every frame.
    waitReported_ = true;
    MasterDataSaver* store = MasterDataSaver::Instance();
    const ServerDataDownloader* downloader = ServerDataDownloader::Instance();
    if (!store || !store->LoadingStateListener) return;
    if (!store->startupStepFailed.empty() || (downloader && !downloader->startupStepFailed.empty())) return;
    engine::Log::Warning("Start-up waits for " + waitingFor);
    store->LoadingStateListener(WaitingStatusText(waitingFor));
}

engine::Task SplashScreenObjectsManager::SwitchOnAndWait(const StartupModule& module) {
    WaitFor(module.name);
    SwitchOn(module.object.get());
    // A module without a readiness check counts as ready once switched on, and the sequence moves
    // on.
    if (!module.isReady) co_return;
    std::function<bool()> ready = module.isReady;
    co_await engine::Until(ready);
}

engine::Task SplashScreenObjectsManager::LoadModules() {
    WaitFor("ServerTimeManager");
    co_await engine::Until([] {
        const ServerTimeManager* clock = ServerTimeManager::Instance();
        return clock && clock->isReady;
    });

    GlobalVars::ShowLog("SplashScreenObjectsManager:start loading modules");
    WaitFor("ServerDataDownloader");
    // The downloader is switched on only now, after the server time is ready.
    if (ServerDataDownloader* d = serverDataDownloader.get()) SwitchOn(&d->object());
    co_await engine::Until([] {
        const ServerDataDownloader* d = ServerDataDownloader::Instance();
        return d && d->dataLoadCompleted;
    });

    WaitFor("MasterDataSaver");
    co_await engine::Until([] {
        const MasterDataSaver* s = MasterDataSaver::Instance();
        return s && s->loginCompleted;
    });

    for (std::size_t i = 0; i < modules.size(); ++i) {
        // A copy in this coroutine's frame: SwitchOnAndWait takes a reference and suspends, so a
        // reference into the vector would dangle if the list were changed meanwhile.
        const StartupModule module = modules[i];
        co_await SwitchOnAndWait(module);
    }
    // An empty name tells Update that there is no wait left to report.
    waitingFor.clear();

    GlobalVars::ShowLog("SplashScreenObjectsManager: modules loaded!");
    // These come after all modules are ready and are not waited for themselves.
    for (auto& o : managersList) SwitchOn(o.get());
    GlobalVars::ShowLog("SplashScreenObjectsManager: managers loaded!");
    // Changes of an earlier run whose managers were not up for the start-up's sync go now.
    if (MasterDataSaver* store = MasterDataSaver::Instance(); store && store->HasPendingChanges())
        store->SaveUserDataToServer();
    if (GameDebuggerManager* debugger = gameDebuggerManager.get()) debugger->CheckDebuggerForCurrentUser();
}
