// The camera code scanner: started and stopped by the screen that shows it, it reports each code it
// decodes as text. Starting asks for the camera permission first; a refusal is reported instead of a
// code, and the scanner stays stopped.
#pragma once

#include <functional>
#include <string>

namespace engine {

class CodeScanner {
  public:
    using DecodedCallback = std::function<void(const std::string& text)>;
    using RefusedCallback = std::function<void()>;
    virtual ~CodeScanner() = default;

    // The callbacks run on the main thread, at most once per start for a decode (the scanner stops after
    // each code until it is started again).
    virtual void Start(DecodedCallback onDecoded, RefusedCallback onCameraRefused) = 0;
    virtual void Stop() = 0;
    // Forgets the last decoded code and clears the preview.
    virtual void Reset() = 0;
    virtual bool IsScanning() const = 0;
};

}  // namespace engine
