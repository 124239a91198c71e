#include "legacy/masterSdkClass.h"

#include <memory>
#include <utility>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

// One probe's request and its outcome; kept apart from the task so a late answer finds it.
struct ProbeState {
    bool done = false;
    bool connected = false;
};

// Drops a probe that is still out when its task goes (time-out, or the object destroyed).
struct ProbeRequest {
    engine::HttpClient* client = nullptr;
    engine::HttpRequestId id = 0;
    std::shared_ptr<ProbeState> state;
    ProbeRequest() = default;
    ProbeRequest(const ProbeRequest&) = delete;
    ProbeRequest& operator=(const ProbeRequest&) = delete;
    ~ProbeRequest() {
        if (client && !state->done && engine::Services::Get<engine::HttpClient>() == client) client->Cancel(id);
    }
};

}  // namespace

bool masterSdkClass::IsOlderScreen(const std::string& screenName) {
    const std::string name = engine::ScreenManager::LastSegment(screenName);
    return name == "Lobby" || name == "levelSelectionScene" || name == "SpecialRooms" || name == "cardSelection" ||
           name == "summeryScene";
}

engine::ScreenObject* masterSdkClass::Alive(const engine::Weak<engine::ScreenObject>& handle) {
    engine::ScreenObject* o = handle.get();
    return o && !o->IsDestroyPending() ? o : nullptr;
}

void masterSdkClass::Awake() {
    masterSdkClass* current = univesalMasterObj.get();
    if (current && current != this && !current->object().IsDestroyPending()) {
        destroyGameobjectWIthAllChilds(object());
        return;
    }
    object().DontDestroyOnLoad();
    univesalMasterObj = engine::Weak<masterSdkClass>(this);
    engine::Weak<masterSdkClass> self(this);
    loadedListener_ = engine::Engine::Current().screens().AddLoadedListener([self](const std::string& name) {
        if (masterSdkClass* probe = self.get()) probe->OnScreenLoaded(name);
    });
}

void masterSdkClass::Start() {
    if (univesalMasterObj.get() != this) return;
    started_ = true;
    hideNoInternetPopUp();
    setNoNetpopUpProperties();
    if (wakeScreenPending_) {
        wakeScreenPending_ = false;
        ProbeLoadedScreen();
    }
}

void masterSdkClass::OnDestroy() {
    if (loadedListener_ != 0)
        if (engine::Engine* engine = engine::Engine::TryCurrent())
            engine->screens().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

engine::Task masterSdkClass::CheckInternetConnection(std::function<void(bool)> action) {
    auto state = std::make_shared<ProbeState>();
    ProbeRequest request;
    request.state = state;
    request.client = engine::Services::Get<engine::HttpClient>();
    if (request.client) {
        engine::HttpRequest get{engine::HttpMethod::Get, probeAddress, {}};
        request.id = request.client->Send(std::move(get), [state](const engine::HttpResult& result) {
            state->done = true;
            state->connected = result.Succeeded();
        });
        const double deadline = engine::Engine::Current().unscaledTime() + PROBE_TIMEOUT_SECONDS;
        std::function<bool()> ended = [state, deadline] {
            return state->done || engine::Engine::Current().unscaledTime() >= deadline;
        };
        co_await engine::Until(ended);
        if (!state->done) {
            const std::string timedOut = "connectivity probe of " + probeAddress + " timed out";
            engine::Log::Warning(timedOut);
        }
    }
    const bool isConnected = state->done && state->connected;
    if (action) action(isConnected);
}

void masterSdkClass::setNoNetpopUpProperties() {
    engine::Engine& engine = engine::Engine::Current();
    const std::vector<engine::ScreenObject*> canvases = engine.FindObjectsWithTag(CANVAS_TAG);
    if (canvases.empty() || !canvases.front() || canvases.front()->IsDestroyPending()) return;
    engine::ScreenObject* popup = canvases.front()->Find("internetDetectorPopUp");
    if (!popup) return;
    noInternetPopUp = popup;
    engine::Weak<masterSdkClass> self(this);
    if (engine::ScreenObject* retry = popup->Find("NoInternetPopup/retrybtn")) {
        retryBtn = retry;
        if (auto* button = retry->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self] {
                if (masterSdkClass* probe = self.get()) probe->OnClickRetryBtn();
            });
        }
    }
    if (engine::ScreenObject* quit = popup->Find("NoInternetPopup/quiteBtn")) {
        quiteBtn = quit;
        if (auto* button = quit->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([] {
                if (auto* device = engine::Services::Get<engine::Device>()) device->Quit();
            });
        }
    }
    hideNoInternetPopUp();
}

void masterSdkClass::SetRetryUsable(bool usable) {
    if (engine::ScreenObject* retry = Alive(retryBtn))
        if (auto* button = retry->GetComponent<engine::Button>()) button->interactable = usable;
}

void masterSdkClass::showNoInternetPopUp() {
    if (engine::ScreenObject* popup = Alive(noInternetPopUp)) popup->SetActive(true);
    enableRetryBtn();
}

void masterSdkClass::hideNoInternetPopUp() {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->SetTimeScale(1);
    enableRetryBtn();
    if (engine::ScreenObject* popup = Alive(noInternetPopUp)) popup->SetActive(false);
}

void masterSdkClass::enableRetryBtn() { SetRetryUsable(true); }

void masterSdkClass::DisableRetryBtn() { SetRetryUsable(false); }

void masterSdkClass::OnClickRetryBtn() {
    DisableRetryBtn();
    engine::Weak<masterSdkClass> self(this);
    StartTask(CheckInternetConnection([self](bool isConnected) {
        masterSdkClass* probe = self.get();
        if (!probe) return;
        if (isConnected) {
            GlobalVars::ShowLog("OnClickRetryBtn: Internet Available");
            if (MasterDataSaver* store = MasterDataSaver::Instance()) store->LoginToServer();
            probe->hideNoInternetPopUp();
        } else {
            GlobalVars::ShowLog("OnClickRetryBtn: No Internet ");
        }
        probe->enableRetryBtn();
    }));
}

void masterSdkClass::startChecking4ANetworkWithPossibleInternetConnection() {
    engine::Weak<masterSdkClass> self(this);
    StartTask(CheckInternetConnection([self](bool isConnected) {
        masterSdkClass* probe = self.get();
        if (!probe) return;
        if (isConnected) {
            GlobalVars::ShowLog("--------Connected------");
        } else {
            GlobalVars::ShowLog("-------NO Connection------");
            probe->showNoInternetPopUp();
        }
    }));
}

void masterSdkClass::OnScreenLoaded(const std::string& screenName) {
    if (!IsOlderScreen(screenName)) return;
    if (!started_) {
        wakeScreenPending_ = true;
        return;
    }
    ProbeLoadedScreen();
}

void masterSdkClass::ProbeLoadedScreen() {
    setNoNetpopUpProperties();
    engine::Weak<masterSdkClass> self(this);
    StartTask(CheckInternetConnection([self](bool isConnected) {
        masterSdkClass* probe = self.get();
        if (!probe) return;
        if (isConnected) {
            GlobalVars::ShowLog("XXX--------Connected------");
        } else {
            GlobalVars::ShowLog("XXX-------NO Connection------");
            probe->showNoInternetPopUp();
        }
    }));
}

void masterSdkClass::destroyGameobjectWIthAllChilds(engine::ScreenObject& object) {
    for (const auto& child : object.children()) {
        engine::Log::Info("detroying ---> " + child->name);
        child->Destroy();
    }
    object.Destroy();
}

void masterSdkClass::SetCustomEvent(const std::string&, float) {}

void masterSdkClass::SetCustomEvent(const std::string&, const std::string&, const std::string&, int) {}

void masterSdkClass::eventWithnumericValue(const std::string&, std::int64_t) {}

void masterSdkClass::pauseTheGame() {}
