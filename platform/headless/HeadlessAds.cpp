/*
 * Plays the part of a rewarded-video service, with outcomes taken from settings and each answer
 * passed through DeliverAfterFrames. Initialize must have answered before a Load can succeed; a
 * successful Load yields the handle that SetEventHandler, Show and Destroy take. Queued answers
 * hold a pointer to this object, so it must outlive them.
 */
#include "platform/headless/HeadlessAds.h"

#include "platform/headless/FrameDelivery.h"

namespace engine {

void HeadlessAds::Initialize(std::function<void(bool)> done) {
    calls.push_back("initialize");
    if (settings.neverInitializes) return;
    const bool ok = settings.initializeSucceeds;
    DeliverAfterFrames(settings.answerFrames, [this, ok, done = std::move(done)] {
        // Set even when the reported status is a failure; Load checks initializeSucceeds
        // separately.
        initialized_ = true;
        if (done) done(ok);
    });
}

void HeadlessAds::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    std::string keywords;
    for (const std::string& k : request.keywords) keywords += (keywords.empty() ? "" : ",") + k;
    calls.push_back("load " + adUnitId + " [" + keywords + "]");
    const bool ok =
        initialized_ && settings.initializeSucceeds && settings.loadSucceeds && ++loads_ > settings.loadFailures;
    DeliverAfterFrames(settings.answerFrames, [this, ok, adUnitId, done = std::move(done)] {
        if (!ok) {
            if (done) done(0, initialized_ ? "no fill" : "not initialised");
            return;
        }
        const AdHandle ad = nextAd_++;
        ads_[ad] = Ad{adUnitId, {}, false};
        if (done) done(ad, {});
    });
}

bool HeadlessAds::CanShow(AdHandle ad) const {
    auto it = ads_.find(ad);
    return it != ads_.end() && !it->second.shown;
}

void HeadlessAds::SetEventHandler(AdHandle ad, EventHandler handler) {
    if (auto it = ads_.find(ad); it != ads_.end()) it->second.handler = std::move(handler);
}

std::string HeadlessAds::UnitOf(AdHandle ad) const {
    auto it = ads_.find(ad);
    return it == ads_.end() ? std::string() : it->second.unit;
}

// The outcome is read at the call, so later changes to settings do not affect this show. A handle
// that is unknown or already shown takes the failure path.
void HeadlessAds::Show(AdHandle ad, std::function<void()> rewardEarned) {
    calls.push_back("show " + UnitOf(ad));
    const std::string outcome = settings.showOutcome;
    if (!CanShow(ad) || outcome == "fail" || outcome == "fail-then-close") {
        DeliverAfterFrames(settings.answerFrames, [this, ad, outcome] {
            Emit(ad, {AdEventKind::ShowFailed, "not available", 0});
            if (outcome == "fail-then-close") Emit(ad, {AdEventKind::Closed, {}, 0});
        });
        return;
    }
    ++shows;
    // Marked before the delayed events, so a second Show in the meantime fails.
    ads_[ad].shown = true;  // a video plays once
    DeliverAfterFrames(settings.answerFrames, [this, ad, outcome, reward = std::move(rewardEarned)] {
        Emit(ad, {AdEventKind::Opened, {}, 0});
        Emit(ad, {AdEventKind::Impression, {}, 0});
        // With "grant" the reward comes before Closed; with "late-grant" it comes one delivery
        // later. Other outcomes that get here close without a reward.
        if (outcome == "grant") {
            Emit(ad, {AdEventKind::Paid, {}, 0.01});
            if (reward) reward();
        }
        Emit(ad, {AdEventKind::Closed, {}, 0});
        if (outcome == "late-grant" && reward) DeliverAfterFrames(1, reward);
    });
}

void HeadlessAds::Destroy(AdHandle ad) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) return;
    calls.push_back("destroy " + it->second.unit);
    ads_.erase(it);
}

void HeadlessAds::Emit(AdHandle ad, AdEvent event) {
    // Looked up for each event, since a handler may have destroyed the ad after the previous one;
    // the remaining events are then dropped.
    auto it = ads_.find(ad);
    if (it == ads_.end() || !it->second.handler) return;
    EventHandler handler = it->second.handler;  // the handler may destroy the ad
    handler(event);
}

}  // namespace engine
