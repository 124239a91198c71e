/*
 * Stages a scan as one delayed call on the sequencer: Start keeps the callbacks and schedules
 * Deliver, which reports the refusal or hands over the text. Each start gives at most one result,
 * and `nextText` is kept, so the next start yields it again.
 */
#include "platform/headless/HeadlessCodeScanner.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

namespace engine {

void HeadlessCodeScanner::Start(DecodedCallback onDecoded, RefusedCallback onCameraRefused) {
    calls.emplace_back("start");
    onDecoded_ = std::move(onDecoded);
    onRefused_ = std::move(onCameraRefused);
    scanning_ = !cameraRefused;
    // The first start carries 1; a Stop or a second Start moves `start_` to 2, and the delivery
    // carrying 1 then returns at once.
    const int start = ++start_;
    Engine::Current().sequencer().DelayedCall(deliverAfterSeconds, [this, start] { Deliver(start); });
}

void HeadlessCodeScanner::Stop() {
    calls.emplace_back("stop");
    scanning_ = false;
    ++start_;
}

void HeadlessCodeScanner::Reset() { calls.emplace_back("reset"); }

void HeadlessCodeScanner::Deliver(int start) {
    if (start != start_) return;
    if (cameraRefused) {
        calls.emplace_back("refused");
        // Called through a copy, because the callback may call Start, which replaces the stored
        // one while it runs.
        if (RefusedCallback refused = onRefused_) refused();
        return;
    }
    if (!scanning_ || !nextText) return;
    scanning_ = false;
    calls.emplace_back("decoded");
    // Copied too, so a callback that sets a new `nextText` does not change the text it was given.
    const std::string text = *nextText;
    if (DecodedCallback decoded = onDecoded_) decoded(text);
}

}  // namespace engine
