// Decides whether the admin button is shown: only while the remote-config flag "Client_Admin_Panel" is on.
// The button opens the admin panel once the configuration is loaded.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class ConfigFetch;

class ClientAdminScripts : public engine::Behaviour {
  public:
    bool _isAdminPanelactive = false;
    engine::Button* AdminPanelButton = nullptr;
    engine::ScreenObject* AdminClientpanel = nullptr;
    engine::ScreenObject* localConfigValue = nullptr;

    void Awake() override;
    void Start() override;

    // Bound to the admin button. Before the configuration is loaded the panel stays closed: it would show
    // and save records that do not exist yet.
    bool OpenAdminPanel();
    void CloseAdminPanel();

    // Builds the admin button and the two panels under `parent` (a root object when null).
    static ClientAdminScripts* Build(engine::ScreenObject* parent);
};
