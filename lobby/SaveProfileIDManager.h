// The account backup screen's buttons. Either marks the player id as backed up ("SaveQRCode" = 1, which
// the sync sends as "saveUserId") and asks for a backend sync.
#pragma once

#include "platform/engine.h"

class SaveProfileIDManager : public engine::Behaviour {
  public:
    static constexpr const char* KEY_SAVE_QR_CODE = "SaveQRCode";

    void ClickShareButton() { MarkBackedUp(); }
    void ClickViewQRCode() { MarkBackedUp(); }

  private:
    void MarkBackedUp();
};
