// The app-update prompt of the lobby: the app's version against the newest version that must update
// (a required update) and the newest that is only offered one (an optional update). An answer holds
// for the rest of this run of the app.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"

class AppUpdatePopupScript : public SmallPopup {
  public:
    std::function<void()> updateNowCallback;
    std::function<void()> updateLaterCallback;

    void Init(std::function<void()> updateNow) { updateNowCallback = std::move(updateNow); }
    void Init(std::function<void()> updateNow, std::function<void()> updateLater) {
        updateNowCallback = std::move(updateNow);
        updateLaterCallback = std::move(updateLater);
    }
    void OnUpdateNowButtonClicked();
    void OnUpdateLaterButtonClicked();
    // The template of the required popup has no later button.
    static engine::Prefab RequiredTemplate();
    static engine::Prefab OptionalTemplate();

  private:
    void Answer(const std::function<void()>& callback);
};

// A version number: one to four whole numbers (one part n is n.0); a missing part counts below 0 when
// compared.
struct AppVersion {
    std::vector<int> parts;
    static std::optional<AppVersion> Parse(const std::string& text);
    // A setting written as a real number: 1.5 is 1.5, 1.10 is 1.1, a whole 2 is 2.0.
    static std::optional<AppVersion> FromSetting(double value);
    friend int Compare(const AppVersion& a, const AppVersion& b);
};

class InAppUpdateManager : public engine::Behaviour {
  public:
    static constexpr const char* KEY_IS_UPDATE = "IsUpdate";
    // Over every layer of the screen (its popups, tutorials and store), under the no-internet popup and
    // the debug tools.
    static constexpr int SORTING_ORDER = 900;
    enum class Prompt { None, Optional, Required };

    engine::Prefab updateRequiredPopupTemplate = AppUpdatePopupScript::RequiredTemplate();
    engine::Prefab updateAvailablePopupTemplate = AppUpdatePopupScript::OptionalTemplate();
    engine::Weak<engine::ScreenObject> popupCanvasParent;
    std::string currentVersion;
    int isUpdateOn = 0;
    // The app's page in the platform's store.
    std::string storePageUrl;
    Prompt shown = Prompt::None;
    // The screen that carries the check holds its own popups and tutorials while a prompt is up: told
    // when one is made and when its exit begins.
    std::function<void()> promptOpenedCallback;
    std::function<void()> promptClosedCallback;

    void Start() override;
    void setupdate();
    void UpdateNow();
    void IgnoreUpdate();

    // Which prompt a version gets against the two configured versions.
    static Prompt PromptFor(const std::string& appVersion, double fixedUpdate, double flexibleUpdate);

  private:
    void Opened(AppUpdatePopupScript* popup);
    static void Answered();
};
