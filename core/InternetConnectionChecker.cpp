/*
 * Polls the device's reachability, reports changes to listeners and raises a popup while offline.
 * Start checks at once and then launches the polling task, which pauses while a popup is up. From
 * then on the popup's exit callback drives the next check, through RetryOnClicked.
 */
#include "core/InternetConnectionChecker.h"

#include <algorithm>

#include "core/NoInternetConnectionPopupScript.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/services.h"

InternetConnectionChecker::InternetConnectionChecker()
    : noInternetPopupTemplate(NoInternetConnectionPopupScript::DefaultTemplate()) {}

void InternetConnectionChecker::Start() {
    CheckInternetConnection();
    StartTask(Watchdog());
}

engine::Task InternetConnectionChecker::Watchdog() {
    for (;;) {
        co_await engine::Seconds(1.0f);
        if (!popupActive) CheckInternetConnection();
    }
}

bool InternetConnectionChecker::NetworkReachable() {
    auto* device = engine::Services::Get<engine::Device>();
    // Without a device to ask there is no sign of a lost connection.
    if (!device) return true;
    auto r = device->Reachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void InternetConnectionChecker::CheckInternetConnection() {
    if (!NetworkReachable()) {
        // Listeners hear of changes only. The flag starts false, so a first check that finds no
        // connection shows the popup without a notice, while a first check that succeeds sends
        // true.
        if (hasInternetConnection) {
            hasInternetConnection = false;
            InternetConnectionCallback.Invoke(false);
        }
        ShowInternetConnectionPopup();
        return;
    }
    if (!hasInternetConnection) {
        hasInternetConnection = true;
        InternetConnectionCallback.Invoke(true);
    }
}

void InternetConnectionChecker::ShowInternetConnectionPopup() {
    engine::ScreenObject* popupObject = nullptr;
    if (auto* parent = popupCanvas.get(); parent && !parent->IsDestroyPending()) {
        popupObject = parent->Instantiate(noInternetPopupTemplate, "NoInternetConnectionPopup");
    } else {
        popupObject = engine::Engine::Current().CreateObject("NoInternetConnectionPopup");
        if (noInternetPopupTemplate) noInternetPopupTemplate(*popupObject);
    }
    // The popup may outlive the checker, so its callback holds a weak handle.
    engine::Weak<InternetConnectionChecker> self(this);
    if (auto* popup = popupObject->GetComponent<PopupAnimator>())
        popup->SetOnExitCallback([self] {
            if (auto* checker = self.get()) checker->RetryOnClicked();
        });
    popupActive = true;
}

void InternetConnectionChecker::RetryOnClicked() {
    // Cleared before the check, because a failed check shows a new popup and sets the flag again;
    // clearing it afterwards would let the watchdog stack popups.
    popupActive = false;
    CheckInternetConnection();
}

void InternetConnectionChecker::QuitOnClicked() {
    if (auto* device = engine::Services::Get<engine::Device>()) device->Quit();
}
