// The account restore popup: the player types another player id (or scans its code on the scanner
// screen) and the player data store restores that account. A busy mask covers the popup while the
// restore runs; on success the lobby reloads and replaces it.
#pragma once

#include <string>

#include "core/widgets/SmallPopup.h"

namespace engine {
class InputField;
}

class RestoreProfileIDManager : public SmallPopup {
  public:
    static constexpr const char* KEY_RECOVER_USER_DATA = "RecoverUserData";
    static constexpr const char* SCAN_SCREEN = "ScanQRCode";

    engine::Weak<engine::InputField> userIdInput;
    engine::Weak<engine::ScreenObject> maskObj;
    // A line under the field that says why nothing happened.
    engine::Weak<engine::Text> statusText;

    static engine::Prefab Template();

    void Start() override;
    void OnEnable() override { ResetPopUp(); }
    void OnDestroy() override;

    void ResetPopUp();
    void ClickRestoreButton();
    void ClickScanCodeButton();
    void RecoverSuccessfully();
    void RecoeverFaild();
    void ShowHideMask(bool show);

    // Marks the device as restored (also when the player confirms their own id).
    static void WriteRecovered();

  protected:
    void Layout() override;

  private:
    void SetStatus(const std::string& text);
    int successListener_ = 0;
    int failListener_ = 0;
};
