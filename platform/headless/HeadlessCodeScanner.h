// A scanner without a camera: it records every call and, once started, delivers the text a test or a
// run setting gave it `deliverAfterSeconds` later (on the engine's sequencer), or reports the camera
// refused. Without a text it sees nothing until stopped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scanner.h"

namespace engine {

class HeadlessCodeScanner : public CodeScanner {
  public:
    void Start(DecodedCallback onDecoded, RefusedCallback onCameraRefused) override;
    void Stop() override;
    void Reset() override;
    bool IsScanning() const override { return scanning_; }

    // What the next start yields: the text to decode (none: nothing is seen), or a refused camera.
    std::optional<std::string> nextText;
    bool cameraRefused = false;
    float deliverAfterSeconds = 0.5f;
    std::vector<std::string> calls;  // "start", "stop", "reset", "decoded", "refused", oldest first

  private:
    bool scanning_ = false;
    int start_ = 0;  // a delivery meant for an earlier start is dropped
    void Deliver(int start);
    DecodedCallback onDecoded_;
    RefusedCallback onRefused_;
};

}  // namespace engine
