/*
 * Builds the profile popup's two tabs in code and handles their buttons. Layout creates the tab
 * buttons and both content objects, and the builder functions attach a panel script to each tab
 * and hand it weak handles to the widgets it works with. ShowTab then keeps one content object
 * active and dims the other tab's button. Renaming and changing the avatar go out through
 * callbacks and close the popup, while backup and restore open a further popup beside it under the
 * same parent.
 */
#include "lobby/ProfileAndSettingsPopupScript.h"

#include "core/GlobalVars.h"

#include <algorithm>
#include <string>

#include "core/widgets/ButtonLook.h"
#include "lobby/ProfilePanelScript.h"
#include "lobby/RestoreProfileIDManager.h"
#include "lobby/SaveProfileIDManager.h"
#include "lobby/SettingsPanelScript.h"
#include "lobby/SettingsToggleScript.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

constexpr engine::Color kTab{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color kUnchosen{0.1f, 0.08f, 0.25f, 0.5f};  // dims the tab, its label still reads
using look::kButton;
constexpr engine::Color kSmallButton{0.35f, 0.65f, 0.95f, 1};
constexpr engine::Color kLabel{0.8f, 0.8f, 0.9f, 1};

engine::Text* Label(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::TextAnchor alignment, engine::Color color) {
    engine::Text* t = engine::MakeText(parent, name, at, size, text, fontSize);
    t->alignment = alignment;
    t->color = color;
    return t;
}

// A row "Name ............ value": the name on the left, the value (returned) on the right.
engine::Weak<engine::Text> Row(engine::ScreenObject* parent, const std::string& name, const std::string& label,
                               float y) {
    Label(parent, name + "Label", {-180, y}, {500, 52}, label, 32, engine::TextAnchor::MiddleLeft, kLabel);
    return engine::Weak<engine::Text>(Label(parent, name + "Text", {250, y}, {360, 52}, "", 34,
                                            engine::TextAnchor::MiddleRight, engine::Color::White()));
}

// The owner is the object whose member function runs on a click: the popup for the player tab's
// buttons, the settings panel for its own two.
template <class T>
engine::Button* PanelButton(engine::ScreenObject* parent, T* owner, const std::string& name, const std::string& label,
                            engine::Vec2 at, engine::Vec2 size, engine::Color color, void (T::*handler)()) {
    engine::Button* b = engine::MakeButton(parent, name, at, size, label, color);
    // A small button's label fits on one line of it.
    if (engine::ScreenObject* text = b->object().Find("Label"))
        if (auto* t = text->GetComponent<engine::Text>()) t->fontSize = std::min(t->fontSize, size.y * 0.5f);
    // The listener keeps a weak handle, so a click after the owner is destroyed does nothing.
    engine::Weak<T> self(owner);
    b->onClick.AddListener([self, handler] {
        if (T* p = self.get()) (p->*handler)();
    });
    return b;
}

// A tab button: its first child dims it while the other tab is chosen.
engine::Button* TabButton(engine::ScreenObject* parent, const std::string& name, const std::string& label,
                          engine::Vec2 at) {
    engine::ScreenObject* o = engine::MakeObject(parent, name, at, {420, 96});
    o->AddComponent<engine::Image>()->color = kTab;
    auto* b = o->AddComponent<engine::Button>();
    // The dimming child has to be added before the label: ShowTab switches the button's first
    // child, and a later child draws above an earlier one, which keeps the label readable.
    engine::ScreenObject* unchosen = o->AddChild("Unchosen");
    unchosen->rect.Stretch();
    auto* dim = unchosen->AddComponent<engine::Image>();
    dim->color = kUnchosen;
    // The dim image stretches over the whole button, so it must not take the presses meant for the
    // button beneath.
    dim->raycastTarget = false;
    engine::Text* t = engine::MakeText(o, "Label", {0, 0}, {420, 96}, label, 40);
    t->object().rect.Stretch();
    return b;
}

// The value texts are created empty and stored in the panel script, whose LoadProfileData writes
// them. A field left unset here is skipped there without an error, so a new statistic needs both
// its widget here and its line there.
void BuildPlayerTab(ProfileAndSettingsPopupScript* popup, engine::ScreenObject* tab) {
    auto* panel = tab->AddComponent<ProfilePanelScript>();
    auto* avatar = engine::MakeImage(tab, "AvatarImage", {-320, 330}, {170, 170}, {0.9f, 0.9f, 0.9f, 1});
    panel->avatarImage = engine::Weak<engine::Image>(avatar);
    PanelButton(tab, popup, "ChangeAvatarButton", "AVATAR", {-320, 195}, {200, 64}, kSmallButton,
                &ProfileAndSettingsPopupScript::OnChangeAvatarButtonClicked);
    panel->usernameText = engine::Weak<engine::Text>(Label(tab, "UsernameText", {20, 385}, {430, 64}, "", 44,
                                                           engine::TextAnchor::MiddleLeft, engine::Color::White()));
    PanelButton(tab, popup, "EditProfileButton", "EDIT NAME", {345, 385}, {190, 64}, kSmallButton,
                &ProfileAndSettingsPopupScript::OnEditProfileButtonClicked);
    panel->levelText = engine::Weak<engine::Text>(
        Label(tab, "LevelText", {20, 320}, {430, 52}, "", 36, engine::TextAnchor::MiddleLeft, kTab));
    Label(tab, "PlayerIdLabel", {-25, 262}, {120, 44}, "Player id", 26, engine::TextAnchor::MiddleLeft, kLabel);
    panel->playerIdText = engine::Weak<engine::Text>(Label(tab, "PlayerIdText", {215, 262}, {330, 44}, "", 30,
                                                           engine::TextAnchor::MiddleLeft, engine::Color::White()));
    Label(tab, "VersionLabel", {-25, 215}, {120, 40}, "Version", 26, engine::TextAnchor::MiddleLeft, kLabel);
    panel->versionText = engine::Weak<engine::Text>(
        Label(tab, "VersionText", {215, 215}, {330, 40}, "", 26, engine::TextAnchor::MiddleLeft, kLabel));

    // Each row after the first lowers y by 58 before it is placed, so the seven rows run from 120
    // down to -228 and stay above the trophies title at -300. Another row would land at -286 and
    // run into that title.
    float y = 120;
    constexpr float kRow = 58;
    panel->installDateText = Row(tab, "InstallDate", "Playing since", y);
    panel->completedCollectionsText = Row(tab, "CompletedCollections", "Collections completed", y -= kRow);
    panel->cardsPlayedText = Row(tab, "CardsPlayed", "Cards played", y -= kRow);
    panel->totalBingosText = Row(tab, "TotalBingos", "Bingos", y -= kRow);
    panel->highestScoreText = Row(tab, "HighestScore", "Best tournament score", y -= kRow);
    panel->highestTierText = Row(tab, "HighestTier", "Highest tier", y -= kRow);
    panel->tournamentsPlayedText = Row(tab, "TournamentsPlayed", "Tournaments played", y -= kRow);

    Label(tab, "TrophiesTitle", {0, -300}, {860, 48}, "Trophies", 34, engine::TextAnchor::MiddleCenter, kTab);
    // These captions run parallel to ProfilePanelScript::TROPHY_TYPES and to trophyTexts, so the
    // order must match: index 3 is "Unique" here and "unique_trophy" there.
    static constexpr std::array<const char*, 8> kTrophyNames = {"1st",  "2nd",    "3rd",    "Unique",
                                                                "Gold", "Silver", "Bronze", "Wood"};
    // Eight trophies fill two rows of four, with columns at -330, -110, 110 and 330. For example i
    // = 5 gives column 1, so x is -110, and the second row at -440.
    for (std::size_t i = 0; i < kTrophyNames.size(); ++i) {
        const float x = -330 + 220.0f * static_cast<float>(i % 4);
        const float ty = i < 4 ? -360.0f : -440.0f;
        const std::string name = std::string("Trophy_") + ProfilePanelScript::TROPHY_TYPES[i];
        // The name ends a space before its count.
        Label(tab, name + "_Label", {x - 36, ty}, {140, 44}, kTrophyNames[i], 28, engine::TextAnchor::MiddleRight,
              kLabel);
        panel->trophyTexts[i] = engine::Weak<engine::Text>(
            Label(tab, name, {x + 80, ty}, {70, 44}, "", 32, engine::TextAnchor::MiddleLeft, engine::Color::White()));
    }

    PanelButton(tab, popup, "SaveProfileButton", "BACK UP ACCOUNT", {-225, -545}, {420, 96}, kButton,
                &ProfileAndSettingsPopupScript::OnSaveProfileButtonClicked);
    PanelButton(tab, popup, "RestoreProfileButton", "RESTORE ACCOUNT", {225, -545}, {420, 96}, kButton,
                &ProfileAndSettingsPopupScript::OnRestoreProfileButtonClicked);
}

// Makes one switch row. The toggle script sits on the button itself and receives two texts: the
// caption on the left and the button's own label, which starts as "OFF" and serves as the state
// text.
engine::Weak<SettingsToggleScript> Toggle(engine::ScreenObject* tab, const std::string& name, const std::string& label,
                                          float y) {
    engine::Text* text = Label(tab, name + "Label", {-160, y}, {520, 80}, label, 40, engine::TextAnchor::MiddleLeft,
                               engine::Color::White());
    engine::Button* b = engine::MakeButton(tab, name, {300, y}, {200, 84}, "OFF");
    auto* toggle = b->object().AddComponent<SettingsToggleScript>();
    toggle->text = engine::Weak<engine::Text>(text);
    if (engine::ScreenObject* state = b->object().Find("Label"))
        toggle->stateText = engine::Weak<engine::Text>(state->GetComponent<engine::Text>());
    return engine::Weak<SettingsToggleScript>(toggle);
}

void BuildSettingsTab(engine::ScreenObject* tab) {
    auto* panel = tab->AddComponent<SettingsPanelScript>();
    // Without GlobalVars the panel keeps the address it was created with.
    if (const GlobalVars* globals = GlobalVars::Instance()) panel->privacyPolicyUrl = globals->privacyPolicyURL;
    // Six switches at steps of 108 run from 370 down to -170, which leaves the space below for the
    // two buttons at -360 and -480.
    float y = 370;
    constexpr float kRow = 108;
    panel->voiceToggle = Toggle(tab, "VoiceToggle", "Voice", y);
    panel->soundToggle = Toggle(tab, "SoundToggle", "Sound effects", y -= kRow);
    panel->musicToggle = Toggle(tab, "MusicToggle", "Music", y -= kRow);
    panel->notificationsToggle = Toggle(tab, "NotificationsToggle", "Notifications", y -= kRow);
    panel->vibrationsToggle = Toggle(tab, "VibrationsToggle", "Vibration", y -= kRow);
    panel->swipeToggle = Toggle(tab, "SwipeToggle", "Swipe to daub", y -= kRow);
    // These handlers belong to the settings panel, so the panel is passed as owner and the popup
    // is not needed here.
    PanelButton(tab, panel, "PrivacyPolicyButton", "PRIVACY POLICY", {0, -360}, {620, 100}, kSmallButton,
                &SettingsPanelScript::OnPrivacyPolicyButtonClicked);
    PanelButton(tab, panel, "SupportButton", "CONTACT SUPPORT", {0, -480}, {620, 100}, kSmallButton,
                &SettingsPanelScript::OnSupportButtonClicked);
}

}  // namespace

// Fills the popup's panel, and does nothing when there is no panel to fill. Both tabs are built up
// front, so switching between them later only changes which one is active.
void ProfileAndSettingsPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    // The popup's plain body text would otherwise show behind the tabs.
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    playerTabButton = engine::Weak<engine::Button>(TabButton(container, "PlayerTabButton", "PLAYER", {-225, 490}));
    settingsTabButton = engine::Weak<engine::Button>(TabButton(container, "SettingsTabButton", "SETTINGS", {225, 490}));
    engine::Weak<ProfileAndSettingsPopupScript> self(this);
    // The weak handle is used without a check because its button was created just above. The
    // listener still checks its own handle, as it may run much later.
    playerTabButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnPlayerTabClicked();
    });
    settingsTabButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnSettingsTabClicked();
    });
    engine::ScreenObject* playerTab = engine::MakeObject(container, "PlayerTab", {0, 0}, {940, 1500});
    engine::ScreenObject* settingsTab = engine::MakeObject(container, "SettingsTab", {0, 0}, {940, 1500});
    playerTabContent = engine::Weak<engine::ScreenObject>(playerTab);
    settingsTabContent = engine::Weak<engine::ScreenObject>(settingsTab);
    BuildPlayerTab(this, playerTab);
    BuildSettingsTab(settingsTab);
    // The templates are fetched once here and kept as members; OpenOnTop checks them again before
    // use.
    saveProfilePopupTemplate = SaveProfileIDManager::Template();
    restoreProfilePopupTemplate = RestoreProfileIDManager::Template();
}

void ProfileAndSettingsPopupScript::Start() {
    SmallPopup::Start();
    // This has to follow the building of the tabs: ShowTab skips any tab or button that does not
    // exist yet, so an earlier call would have no effect. The popup opens on the player tab.
    ShowTab(true);
}

// Sets both contents and both buttons on every call, so it can be repeated with the same tab and
// never depends on which one was shown before.
void ProfileAndSettingsPopupScript::ShowTab(bool playerTab) {
    if (engine::ScreenObject* tab = playerTabContent.get()) tab->SetActive(playerTab);
    if (engine::ScreenObject* tab = settingsTabContent.get()) tab->SetActive(!playerTab);
    auto look = [](const engine::Weak<engine::Button>& button, bool chosen) {
        engine::Button* b = button.get();
        // The first child is the dimming overlay made by TabButton, active on the button that is
        // not chosen. The empty check is needed because front() on an empty list is undefined.
        if (b && !b->object().children().empty()) b->object().children().front()->SetActive(!chosen);
    };
    look(playerTabButton, playerTab);
    look(settingsTabButton, !playerTab);
}

void ProfileAndSettingsPopupScript::OnPlayerTabClicked() { ShowTab(true); }
void ProfileAndSettingsPopupScript::OnSettingsTabClicked() { ShowTab(false); }

// A click while the popup is already leaving is ignored, so the callback does not run a second
// time during the exit.
void ProfileAndSettingsPopupScript::OnEditProfileButtonClicked() {
    if (IsExiting()) return;
    // The callback is copied before it is called, so the running function stays alive even if it
    // replaces editProfileCallback. With no callback set the popup still closes.
    if (std::function<void()> edit = editProfileCallback) edit();
    Close();
}

void ProfileAndSettingsPopupScript::OnChangeAvatarButtonClicked() {
    if (IsExiting()) return;
    // Same pattern as for the name: copy, call, then close.
    if (std::function<void()> edit = editAvatarCallback) edit();
    Close();
}

// Creates the popup as a sibling of this one, not as its child, and leaves this popup open. A
// missing template or a missing parent ends in the warning with nothing created.
void ProfileAndSettingsPopupScript::OpenOnTop(const engine::Prefab& popupTemplate, const char* name) {
    if (IsExiting()) return;
    engine::ScreenObject* parent = object().parent();
    if (!popupTemplate || !parent) {
        engine::Log::Warning(std::string("ProfileAndSettingsPopupScript: no template for ") + name);
        return;
    }
    // The parent's last child draws on top of this popup.
    parent->Instantiate(popupTemplate, name);
}

void ProfileAndSettingsPopupScript::OnSaveProfileButtonClicked() {
    OpenOnTop(saveProfilePopupTemplate, "SaveProfilePopup");
}

void ProfileAndSettingsPopupScript::OnRestoreProfileButtonClicked() {
    OpenOnTop(restoreProfilePopupTemplate, "RestoreProfilePopup");
}
