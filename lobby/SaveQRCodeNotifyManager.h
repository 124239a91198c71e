// The backup reminder of the lobby: above a level, a panel asks the player to back the account up, at
// most once per cooldown, until the device has backed up or restored an account.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/formats.h"
#include "platform/object.h"

class SaveQRCodeNotifyManager : public engine::Behaviour {
  public:
    static constexpr const char* KEY_LAST_SHOWED = "LastSaveQRNotifyShowedData";
    static constexpr const char* KEY_SAVE_QR_CODE = "SaveQRCode";
    static constexpr const char* KEY_RECOVER_USER_DATA = "RecoverUserData";

    engine::Weak<engine::ScreenObject> popupPanel;
    float duration = 1;  // minutes
    int showPopupLevel = 3;

    void Start() override;
    void CheckShowPanelCondition();
    void ShowPanel();
    void HidePanel();

    // The 64-bit binary date of a local time: the moment in universal time as 100 ns ticks since the
    // calendar's start, with the highest bit marking a local time (so its decimal text is negative).
    static std::int64_t ToLocalBinary(engine::DateTime local, engine::TimeSpan utcOffset);
    // Back to local time; nullopt for a value no date has.
    static std::optional<engine::DateTime> FromBinary(std::int64_t binary, engine::TimeSpan utcOffset);
};
