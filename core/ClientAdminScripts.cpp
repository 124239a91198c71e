/*
 * Builds the admin button and its panels and controls when they show. Build creates everything
 * under an inactive root and fills in the script's fields, then activates the root. Awake hides
 * both panels, and Start shows or hides the button by the remote-config flag. From then on the
 * button callbacks open and close the admin panel.
 */
#include "core/ClientAdminScripts.h"

#include "core/ConfigFetch.h"
#include "core/GameConfig.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/services.h"

void ClientAdminScripts::Awake() {
    if (AdminClientpanel) AdminClientpanel->SetActive(false);
    if (localConfigValue) localConfigValue->SetActive(false);
}

void ClientAdminScripts::Start() {
    auto* remote = engine::Services::Get<engine::RemoteConfig>();
    // A missing remote-config service counts as the flag being off. The flag is read once here, so
    // a later change does not reach the button.
    _isAdminPanelactive = remote && remote->GetBool(GameConfig::KEY_CLIENT_ADMIN_PANEL, false);
    if (AdminPanelButton) AdminPanelButton->object().SetActive(_isAdminPanelactive);
}

bool ClientAdminScripts::OpenAdminPanel() {
    if (!AdminClientpanel) return false;
    GameConfig* config = GameConfig::Instance();
    // Both the config manager and its gameplay data must exist; otherwise the panel stays hidden
    // and false is returned.
    if (!config || !config->GameplayData()) {
        engine::Log::Warning("Admin panel: the configuration is not loaded yet");
        return false;
    }
    AdminClientpanel->SetActive(true);
    return true;
}

void ClientAdminScripts::CloseAdminPanel() {
    if (AdminClientpanel) AdminClientpanel->SetActive(false);
}

ClientAdminScripts* ClientAdminScripts::Build(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "ClientAdminScripts", {0, 0}, {0, 0});
    root->rect.Stretch();
    root->SetActive(false);  // the script's fields are set before it wakes

    auto* script = root->AddComponent<ClientAdminScripts>();
    // The button callbacks share this weak reference, so a click after the script is gone does
    // nothing.
    engine::Weak<ClientAdminScripts> self(script);
    script->AdminPanelButton = engine::MakeButton(root, "AdminPanelButton", {440, 880}, {160, 100}, "Admin");
    script->AdminPanelButton->onClick.AddListener([self] {
        if (auto* s = self.get()) s->OpenAdminPanel();
    });

    engine::ScreenObject* panel = engine::MakeObject(root, "AdminClientpanel", {0, 0}, {0, 0});
    panel->rect.Stretch();
    engine::MakeImage(panel, "Background", {0, 0}, {0, 0}, {0.1f, 0.1f, 0.1f, 0.95f})->object().rect.Stretch();
    ConfigFetch::Build(*panel);
    // Same position and size as the admin button, so opening and closing happen at the same spot.
    engine::MakeButton(panel, "CloseButton", {440, 880}, {160, 100}, "Close")->onClick.AddListener([self] {
        if (auto* s = self.get()) s->CloseAdminPanel();
    });
    script->AdminClientpanel = panel;

    engine::ScreenObject* local = engine::MakeObject(root, "localConfigValue", {0, 0}, {0, 0});
    local->rect.Stretch();
    script->localConfigValue = local;

    // Must come after the fields are set: Awake skips null panels, so waking the script earlier
    // would leave both panels visible.
    root->SetActive(true);
    return script;
}
