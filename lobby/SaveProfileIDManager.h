// The account backup popup: shares a link to the backend's page that shows the player id as a code, or
// opens that page. Either way the device counts as backed up ("SaveQRCode" = 1, which the sync sends as
// "saveUserId") and a backend sync is asked for.
#pragma once

#include <string>

#include "core/widgets/SmallPopup.h"

class SaveProfileIDManager : public SmallPopup {
  public:
    static constexpr const char* KEY_SAVE_QR_CODE = "SaveQRCode";
    static constexpr const char* SHARE_SUBJECT = "Quorrin";
    static constexpr const char* SHARE_TEXT = "Shared UserProfile";

    // The backend's page of the player's code.
    static std::string BackupPageUrl();
    static engine::Prefab Template();

    void ClickShareButton();
    void ClickViewQRCode();

  protected:
    void Layout() override;

  private:
    static void MarkBackedUp();
};
