/*
 * Reports a failed start-up step and ties its retry to the no-internet popup. Show writes the
 * status line, finds or opens a popup and hands it to AttachRetry, which wraps the popup's exit
 * callback. If the connection check behind that exit brings up another popup, the retry moves on
 * to it, and so on until one exit leaves no new popup.
 */
#include "core/StartupStepNotice.h"

#include <algorithm>
#include <vector>

#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PopupAnimator.h"
#include "platform/frame.h"
#include "platform/log.h"

namespace {

constexpr const char* kPopupName = "NoInternetConnectionPopup";

std::vector<PopupAnimator*> OpenPopups() {
    std::vector<PopupAnimator*> out;
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return out;
    // Popups already closing or being destroyed are left out, as a retry attached to them could be
    // lost.
    for (PopupAnimator* p : engine->FindObjectsOfType<PopupAnimator>(true))
        if (p->object().name == kPopupName && !p->object().IsDestroyPending() && !p->IsExiting()) out.push_back(p);
    return out;
}

// Finds the popup a call has just opened by comparing the open ones with a list taken before; null
// when nothing new appeared.
PopupAnimator* NewestNotIn(const std::vector<PopupAnimator*>& before) {
    PopupAnimator* found = nullptr;
    for (PopupAnimator* p : OpenPopups())
        if (std::find(before.begin(), before.end(), p) == before.end()) found = p;
    return found;
}

// The popup's retry first lets the watchdog check the connection; still offline, the watchdog shows a
// fresh popup and the step waits for that one's retry instead.
void AttachRetry(PopupAnimator& popup, std::function<void()> retry) {
    // Setting the exit callback replaces the old one, so it is kept and run first; the connection
    // check depends on it.
    auto previous = popup.exitCallback;
    popup.SetOnExitCallback([previous, retry] {
        // Must be taken before `previous` runs, since that call may open the fresh popup to be
        // found.
        const auto before = OpenPopups();
        if (previous) previous();
        auto* checker = InternetConnectionChecker::Instance();
        if (checker && checker->popupActive) {
            if (PopupAnimator* fresh = NewestNotIn(before)) {
                AttachRetry(*fresh, retry);
                return;
            }
        }
        if (retry) retry();
    });
}

}  // namespace

std::string StartupStepNotice::StatusText(const std::string& step) { return "Waiting to retry: " + step; }

void StartupStepNotice::Show(const std::string& step, std::function<void()> retry) {
    engine::Log::Warning("Start-up step failed: " + step);
    if (auto* store = MasterDataSaver::Instance(); store && store->LoadingStateListener)
        store->LoadingStateListener(StatusText(step));

    auto* checker = InternetConnectionChecker::Instance();
    if (!checker) return;
    const auto before = OpenPopups();
    PopupAnimator* popup = nullptr;
    // One popup on screen at a time: one already up (the watchdog's own) carries the retry.
    if (checker->popupActive && !before.empty()) {
        popup = before.back();
    } else {
        checker->ShowInternetConnectionPopup();
        popup = NewestNotIn(before);
    }
    // With no popup found, the status line is the only notice given and the retry is dropped here.
    if (popup) AttachRetry(*popup, std::move(retry));
}
