#include "platform/headless/HeadlessAds.h"

#include "platform/headless/FrameDelivery.h"

namespace engine {

void HeadlessAds::Initialize(std::function<void(bool)> done) {
    calls.push_back("initialize");
    const bool ok = settings.initializeSucceeds;
    DeliverAfterFrames(settings.answerFrames, [this, ok, done = std::move(done)] {
        initialized_ = ok;
        if (done) done(ok);
    });
}

void HeadlessAds::Load(const std::string& adUnitId) {
    calls.push_back("load " + adUnitId);
    const bool ok = initialized_ && settings.loadSucceeds;
    DeliverAfterFrames(settings.answerFrames, [this, ok, adUnitId] {
        if (ok) {
            loaded_.insert(adUnitId);
            Emit({AdEventKind::Loaded, adUnitId, {}});
        } else {
            Emit({AdEventKind::LoadFailed, adUnitId, initialized_ ? "no fill" : "not initialised"});
        }
    });
}

void HeadlessAds::Show(const std::string& adUnitId) {
    calls.push_back("show " + adUnitId);
    if (!IsLoaded(adUnitId) || settings.showOutcome == "fail") {
        DeliverAfterFrames(settings.answerFrames, [this, adUnitId] {
            Emit({AdEventKind::ShowFailed, adUnitId, "not available"});
        });
        return;
    }
    ++shows;
    loaded_.erase(adUnitId);  // a video plays once
    const bool grant = settings.showOutcome == "grant";
    DeliverAfterFrames(settings.answerFrames, [this, adUnitId, grant] {
        Emit({AdEventKind::Opened, adUnitId, {}});
        Emit({AdEventKind::Impression, adUnitId, {}});
        if (grant) Emit({AdEventKind::RewardEarned, adUnitId, {}});
        Emit({AdEventKind::Closed, adUnitId, {}});
    });
}

int HeadlessAds::AddListener(Listener listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void HeadlessAds::RemoveListener(int id) { listeners_.erase(id); }

void HeadlessAds::Emit(AdEvent event) {
    auto copy = listeners_;  // a listener may remove itself
    for (auto& [id, listener] : copy)
        if (listeners_.count(id)) listener(event);
}

}  // namespace engine
