/*
 * Subscribes to the engine log while enabled and stores each entry under a rising sample id. An
 * opened screen gets the stored entries through Init and later ones through OnLogAdded. The screen
 * lives on its own root object, which may go before the viewer or outlast it, so both sides check
 * a token before using the other.
 */
#include "platform/headless/HeadlessLogViewer.h"
#include "platform/frame.h"

namespace engine {

void HeadlessLogViewer::OnEnable() {
    // 0 means not subscribed; without this check a second enable would collect each entry twice.
    if (listener_ != 0) return;
    WeakToken alive = Token();
    listener_ = Log::AddListener([this, alive](const LogEntry& entry) {
        if (!alive.expired()) Collect(entry);
    });
}

void HeadlessLogViewer::OnDisable() {
    if (listener_ != 0) Log::RemoveListener(listener_);
    listener_ = 0;
    Close();
}

void HeadlessLogViewer::OnDestroy() {
    if (listener_ != 0) Log::RemoveListener(listener_);
    listener_ = 0;
}

void HeadlessLogViewer::Collect(const LogEntry& entry) {
    // Ids go on rising after ClearEntries, so none is used twice.
    LogViewerEntry e{1, entry.type, entry.message, entry.stackTrace, nextSampleId_++};
    entries_.push_back(e);
    if (IsOpen()) screen_->OnLogAdded(e);
}

void HeadlessLogViewer::ClearEntries() {
    ++clears;
    entries_.clear();
}

// The token is tested before `screenRoot_` is touched, since the pointer may outlive its object.
bool HeadlessLogViewer::IsOpen() const { return screen_ && !screenAlive_.expired() && screenRoot_->IsAlive(); }

bool HeadlessLogViewer::Open() {
    if (IsOpen()) return true;
    screen_ = nullptr;
    if (!IsActiveAndEnabled() || !template_) return false;
    ScreenObject* root = Engine::Current().CreateObject(kScreenObjectName);
    root->DontDestroyOnLoad();
    LogScreen* screen = template_(*root);
    if (!screen) {
        // The template made no screen, so the empty root is removed; it would otherwise survive
        // scene loads.
        root->Destroy();
        return false;
    }
    ++opens;
    screenRoot_ = root;
    screenAlive_ = root->Token();
    screen_ = screen;
    WeakToken self = Token();
    screen->Init(entries_);
    screen->SetOnExitCallback([this, self] {
        if (!self.expired()) Close();
    });
    screen->SetOnClearCallback([this, self] {
        if (!self.expired()) ClearEntries();
    });
    return true;
}

void HeadlessLogViewer::Close() {
    // The screen went by another way, so only the stale pointer is dropped and `closes` does not
    // count it.
    if (!IsOpen()) {
        screen_ = nullptr;
        return;
    }
    ++closes;
    screenRoot_->SetActive(false);
    screenRoot_->Destroy();
    screen_ = nullptr;
}

}  // namespace engine
