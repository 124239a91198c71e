// The scanner screen "ScanQRCode", added on top of the current screen: the camera reads the code of a
// player id and the player data store restores that account. It closes itself when the restore ends.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Button;
class Screen;
class Text;
}  // namespace engine

class ScanQRCodeManager : public engine::Behaviour {
  public:
    static constexpr const char* SCREEN_NAME = "ScanQRCode";

    engine::Weak<engine::Button> resetBtn;
    engine::Weak<engine::ScreenObject> scanUI;
    engine::Weak<engine::ScreenObject> loadingScreen;
    // Says what happened when a scan leads nowhere (nothing read, not an id, no camera).
    engine::Weak<engine::Text> messageText;

    // The screen's objects.
    static void Build(engine::Screen& screen);

    void Awake() override { Play(); }
    void Start() override;
    void OnDestroy() override;

    void Play();
    void Reset();
    void Stop();
    void qrScanFinished(const std::string& dataText);
    void OnCameraRefused();
    void RecoverSuccessfully();
    void RecoeverFaild();
    void ClickBackButton();
    void SetLoadingScreenVisible(bool show);

  private:
    void GotoNextScene();
    void SetMessage(const std::string& text);
    int successListener_ = 0;
    int failListener_ = 0;
    bool leaving_ = false;
};
