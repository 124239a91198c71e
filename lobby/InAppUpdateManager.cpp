/*
 * Decides when the manager starts whether the player gets an update prompt, then shows the popup
 * and handles its answer. Start reads the app's version and a stored flag, and while the flag is 0
 * setupdate compares that version with two configured ones through PromptFor. The chosen template
 * makes the popup, whose buttons reach the manager through callbacks holding weak handles. Both
 * answers go through Answered, which stores the flag as 1, so a later Start skips the check while
 * the flag stays set.
 */
#include "lobby/InAppUpdateManager.h"

#include <algorithm>
#include <cstdio>

#include "core/GameConfig.h"
#include "platform/browser.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// One builder serves both popups. The returned function runs later, when the template is
// instantiated, so withLater is captured by value.
engine::Prefab UpdateTemplate(bool withLater) {
    return [withLater](engine::ScreenObject& root) {
        auto* popup = root.AddComponent<AppUpdatePopupScript>();
        popup->BuildFrame(root, withLater ? "Update available" : "Update required", false);
        popup->SetBody(withLater ? "A new version of the game is ready" : "Please update the game to keep playing");
        popup->AddButton<AppUpdatePopupScript>("UpdateNowButton", "UPDATE NOW",
                                               &AppUpdatePopupScript::OnUpdateNowButtonClicked);
        if (withLater)
            popup->AddButton<AppUpdatePopupScript>("UpdateLaterButton", "LATER",
                                                   &AppUpdatePopupScript::OnUpdateLaterButtonClicked);
    };
}

}  // namespace

engine::Prefab AppUpdatePopupScript::RequiredTemplate() { return UpdateTemplate(false); }
engine::Prefab AppUpdatePopupScript::OptionalTemplate() { return UpdateTemplate(true); }

// Runs the answer before closing the popup; a second tap while the popup exits is dropped. With no
// callback set the popup still closes.
void AppUpdatePopupScript::Answer(const std::function<void()>& callback) {
    if (IsExiting()) return;
    if (callback) callback();
    Close();
}

void AppUpdatePopupScript::OnUpdateNowButtonClicked() { Answer(updateNowCallback); }
void AppUpdatePopupScript::OnUpdateLaterButtonClicked() { Answer(updateLaterCallback); }

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
    AppVersion v;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Nine digits at most keep a part within 999999999, which fits a 32-bit int, so stoi
        // cannot throw. An empty part, as in 1..2 or after a trailing dot, a sign or a space makes
        // the whole text unreadable.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        v.parts.push_back(std::stoi(part));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // A one-part version n is n.0, so that a forced update written as 2 still prompts.
    if (v.parts.size() == 1) v.parts.push_back(0);
    if (v.parts.size() > 4) return std::nullopt;
    return v;
}

std::optional<AppVersion> AppVersion::FromSetting(double value) {
    char text[64];
    // Fifteen significant digits hide the binary rounding of a double: 2.3 prints as 2.3, not
    // 2.2999999999999998. Negative, not-a-number or very large values, such as 1e+20, print
    // characters that Parse refuses.
    std::snprintf(text, sizeof text, "%.15g", value);
    return Parse(text);
}

// Compares part by part as numbers, so 1.10 is above 1.9. The missing third part of 1.2 counts as
// -1, which puts 1.2 below 1.2.0.
int Compare(const AppVersion& a, const AppVersion& b) {
    const std::size_t n = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = i < a.parts.size() ? a.parts[i] : -1;
        const int y = i < b.parts.size() ? b.parts[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

InAppUpdateManager::Prompt InAppUpdateManager::PromptFor(const std::string& appVersion, double fixedUpdate,
                                                         double flexibleUpdate) {
    const std::optional<AppVersion> app = AppVersion::Parse(appVersion);
    const std::optional<AppVersion> fixedVersion = AppVersion::FromSetting(fixedUpdate);
    const std::optional<AppVersion> flexibleVersion = AppVersion::FromSetting(flexibleUpdate);
    if (!app || !fixedVersion || !flexibleVersion) {
        engine::Log::Warning("InAppUpdateManager: unreadable version, no update check");
        return Prompt::None;
    }
    // The required check comes first, as a version low enough for both must get the popup without
    // a later button. With 1.5 fixed and 1.7 flexible, app 1.5 is Required, while 1.5.2 is above
    // 1.5 by its third part (2 against -1) and gets Optional.
    if (Compare(*app, *fixedVersion) <= 0) return Prompt::Required;
    if (Compare(*app, *flexibleVersion) < 0) return Prompt::Optional;
    return Prompt::None;
}

void InAppUpdateManager::Start() {
    if (const engine::Device* device = engine::Services::Get<engine::Device>()) currentVersion = device->AppVersion();
    const engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();
    isUpdateOn = settings ? settings->GetInt(KEY_IS_UPDATE, 0) : 0;
    if (isUpdateOn == 0) setupdate();
}

void InAppUpdateManager::setupdate() {
    const GameConfig* config = GameConfig::Instance();
    if (!config || !config->AndroidUpdateVersions()) return;
    const InAppUpdateVersions& versions = *config->AndroidUpdateVersions();
    shown = PromptFor(currentVersion, versions.fixed_update, versions.flexible_update);
    if (shown == Prompt::None) return;
    engine::ScreenObject* parent = popupCanvasParent ? popupCanvasParent.get() : &object();
    engine::Weak<InAppUpdateManager> self(this);
    auto now = [self] {
        if (auto* m = self.get()) m->UpdateNow();
    };
    if (shown == Prompt::Required) {
        engine::ScreenObject* o = parent->Instantiate(updateRequiredPopupTemplate, "AppUpdateRequiredPopup");
        if (auto* popup = o ? o->GetComponent<AppUpdatePopupScript>() : nullptr) {
            popup->updateNowCallback = now;
            Opened(popup);
        }
        engine::Log::Info("fixed update");
    } else {
        engine::ScreenObject* o = parent->Instantiate(updateAvailablePopupTemplate, "AppUpdateAvailablePopup");
        if (auto* popup = o ? o->GetComponent<AppUpdatePopupScript>() : nullptr) {
            popup->updateNowCallback = now;
            popup->updateLaterCallback = [self] {
                if (auto* m = self.get()) m->IgnoreUpdate();
            };
            Opened(popup);
        }
        engine::Log::Info("flexible update");
    }
}

void InAppUpdateManager::Opened(AppUpdatePopupScript* popup) {
    engine::Weak<InAppUpdateManager> self(this);
    // Set before promptOpenedCallback runs, so the end of the prompt is reported even if that
    // callback closes the popup.
    popup->exitCallback = [self] {
        InAppUpdateManager* manager = self.get();
        if (manager && manager->promptClosedCallback) manager->promptClosedCallback();
    };
    if (promptOpenedCallback) promptOpenedCallback();
}

void InAppUpdateManager::Answered() {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(KEY_IS_UPDATE, 1);
        settings->Save();
    }
}

void InAppUpdateManager::UpdateNow() {
    // The answer is saved before the store page opens, as opening it can take the player out of
    // the app.
    Answered();
    engine::OpenWebAddress(storePageUrl);
}

void InAppUpdateManager::IgnoreUpdate() { Answered(); }
