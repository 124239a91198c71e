// The earlier flow's first-run panel: reads the stored first-run flag and, told that this is the first
// run, stores today's date as the install date ("dd/MM/yyyy").
#pragma once

#include "platform/object.h"

class playfirsttime : public engine::Behaviour {
  public:
    static constexpr const char* INSTALL_DATE_KEY = "InstallDate";
    static constexpr const char* IS_FIRST_TIME_KEY = "IsFirstTime";

    // The panel of the current screen.
    static inline engine::Weak<playfirsttime> instance2;
    engine::Weak<engine::ScreenObject> gameStartPanel;
    engine::Weak<engine::ScreenObject> classicBingoButton;
    // The stored flag as read when the panel started; 0 lets the fresh-player update go out.
    int IsFirstTime = 0;
    bool started = false;

    void installfirsttime();
    void existingplayer();

    void Start() override;
};

// A panel of the earlier flow that offers a chest for keys; its start does nothing.
class openchestpromopanel : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> openwithbtn;
    engine::Weak<engine::ScreenObject> KeysRequiredText;
    engine::Weak<engine::ScreenObject> KeyText;
    void Start() override {}
};

// The earlier flow's tracking-permission request; it asks nothing when it wakes.
class TrackingPermissionRequestManager : public engine::Behaviour {
  public:
    void Awake() override {}
};
