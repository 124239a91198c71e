// The earlier flow's connectivity probe: one persistent object that, each time one of the flow's five
// older screens loads, probes the internet connection and shows that screen's no-internet popup with a
// retry and a quit button when the probe fails. Its event operations and pause record nothing. It is
// separate from the current game's connectivity watchdog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/tasks.h"

class masterSdkClass : public engine::Behaviour {
  public:
    // A probe that has not ended by then counts as no connection, so the retry never stays unusable.
    static constexpr float PROBE_TIMEOUT_SECONDS = 10;
    static constexpr const char* CANVAS_TAG = "CanvasInternet";

    // The probe address every new object takes (a run setting).
    static inline std::string configuredProbeAddress;

    // The one instance; empty until the first object wakes.
    static inline engine::Weak<masterSdkClass> univesalMasterObj;
    engine::Weak<engine::ScreenObject> noInternetPopUp;
    engine::Weak<engine::ScreenObject> retryBtn;
    engine::Weak<engine::ScreenObject> quiteBtn;
    std::string probeAddress = configuredProbeAddress;

    // The screens that are probed when they load.
    static bool IsOlderScreen(const std::string& screenName);

    engine::Task CheckInternetConnection(std::function<void(bool)> action);
    void setNoNetpopUpProperties();
    void showNoInternetPopUp();
    void hideNoInternetPopUp();
    void enableRetryBtn();
    void DisableRetryBtn();
    void OnClickRetryBtn();
    void startChecking4ANetworkWithPossibleInternetConnection();
    static void destroyGameobjectWIthAllChilds(engine::ScreenObject& object);
    void SetCustomEvent(const std::string& eventName, float eventValue);
    void SetCustomEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                        int eventValue);
    void eventWithnumericValue(const std::string& eventname, std::int64_t eventvalue);
    void pauseTheGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnScreenLoaded(const std::string& screenName);
    static engine::ScreenObject* Alive(const engine::Weak<engine::ScreenObject>& handle);
    void SetRetryUsable(bool usable);
    void ProbeLoadedScreen();
    int loadedListener_ = 0;
    bool started_ = false;
    // The screen it woke on loaded before its start, which hides and wires the popup: that screen's
    // probe runs after the start, so its answer is not hidden again.
    bool wakeScreenPending_ = false;
};
