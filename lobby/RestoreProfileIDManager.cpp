/*
 * Builds the restore popup and runs a restore from the typed player id to its result.
 * ClickRestoreButton checks the text, raises the busy mask and starts the request in the data
 * store. The outcome comes back through two GlobalVars events, whose listeners are added in Start
 * and removed in OnDestroy. Both outcomes lower the mask; success also records a stored mark, and
 * failure writes a status line.
 */
#include "lobby/RestoreProfileIDManager.h"

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/InputFieldLabel.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace {

constexpr engine::Color kField{0.95f, 0.95f, 1, 1};
using look::kButton;

}  // namespace

engine::Prefab RestoreProfileIDManager::Template() {
    return SmallPopup::Template<RestoreProfileIDManager>("Restore account");
}

void RestoreProfileIDManager::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    // The body text moves up to make room for the input field at 180 and the status line at 80.
    if (engine::Text* body = bodyText.get()) body->object().rect.anchoredPosition.y = 400;
    SetBody("Type the player id of the account to play on this device, or scan its code.");
    engine::ScreenObject* field = engine::MakeObject(container, "UserIdInput", {0, 180}, {760, 110});
    field->AddComponent<engine::Image>()->color = kField;
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = 40;
    userIdInput = engine::Weak<engine::InputField>(input);
    engine::Text* shown = engine::MakeText(field, "Text", {0, 0}, {740, 110}, "", 48);
    shown->color = engine::Color{0.1f, 0.1f, 0.2f, 1};
    // The label component ties the field to the text object that displays it, and supplies the
    // placeholder.
    auto* label = field->AddComponent<InputFieldLabel>();
    label->field = userIdInput;
    label->label = engine::Weak<engine::Text>(shown);
    label->placeholder = "Player id";
    engine::Text* status = engine::MakeText(container, "StatusText", {0, 80}, {860, 70}, "", 32);
    status->color = engine::Color{1, 0.75f, 0.6f, 1};
    statusText = engine::Weak<engine::Text>(status);
    engine::Weak<RestoreProfileIDManager> self(this);
    engine::MakeButton(container, "RestoreButton", {0, -60}, {620, 110}, "RESTORE", kButton)
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->ClickRestoreButton();
        });
    engine::MakeButton(container, "ScanCodeButton", {0, -200}, {620, 110}, "SCAN CODE", kButton)
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->ClickScanCodeButton();
        });
    // The mask is added last so that it draws above the field and the buttons. It starts hidden
    // and is switched by ShowHideMask.
    engine::ScreenObject* mask = container->AddChild("Mask");
    mask->rect.Stretch();
    mask->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    engine::Text* busy = engine::MakeText(mask, "BusyText", {0, 0}, {800, 120}, "Restoring...", 52);
    busy->color = engine::Color::White();
    maskObj = engine::Weak<engine::ScreenObject>(mask);
    mask->SetActive(false);
}

void RestoreProfileIDManager::Start() {
    if (GlobalVars* globals = GlobalVars::Instance()) {
        engine::Weak<RestoreProfileIDManager> self(this);
        // The returned ids are kept because OnDestroy needs them to remove exactly these
        // listeners.
        successListener_ = globals->onRecoverSuccessEvent.Add([self] {
            if (auto* p = self.get()) p->RecoverSuccessfully();
        });
        failListener_ = globals->onRecoverFailEvent.Add([self] {
            if (auto* p = self.get()) p->RecoeverFaild();
        });
    }
    SmallPopup::Start();
}

void RestoreProfileIDManager::OnDestroy() {
    // The events belong to GlobalVars, not to the popup, so listeners left there would pile up
    // each time the popup is opened.
    if (GlobalVars* globals = GlobalVars::Instance()) {
        globals->onRecoverSuccessEvent.Remove(successListener_);
        globals->onRecoverFailEvent.Remove(failListener_);
    }
    PopupAnimator::OnDestroy();
}

void RestoreProfileIDManager::ResetPopUp() {
    // Clears the field without raising its change notification, since this is not the player
    // typing. It runs on every enable, so old text and messages do not carry over.
    if (engine::InputField* input = userIdInput.get()) input->SetTextWithoutNotify("");
    SetStatus("");
}

void RestoreProfileIDManager::SetStatus(const std::string& text) {
    if (engine::Text* t = statusText.get()) t->text = text;
}

void RestoreProfileIDManager::WriteRecovered() {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(KEY_RECOVER_USER_DATA, 1);
        // Saves at once, so the mark does not wait for a later save.
        settings->Save();
    }
}

void RestoreProfileIDManager::ClickRestoreButton() {
    const engine::InputField* input = userIdInput.get();
    // The text is trimmed first, so spaces around a pasted id do not matter, and input of nothing
    // but spaces is ignored without a message.
    const std::string id = MasterDataSaver::TrimmedText(input ? input->text() : std::string());
    if (id.empty()) return;
    MasterDataSaver* store = MasterDataSaver::Instance();
    // The own id is compared before the form check, so it is accepted here whatever its form.
    if (store && id == store->playerID) {
        // The player's own id: this device already holds that account, nothing reloads.
        RecoverSuccessfully();
        // Set after RecoverSuccessfully, which lowers the mask and writes the mark but leaves the
        // status line alone.
        SetStatus("That is this device's own player id.");
        return;
    }
    if (!MasterDataSaver::IsPlayerIdForm(id)) {
        engine::Log::Warning("Restore: the typed text is not a player id, nothing sent");
        SetStatus("A player id has 14 characters, 0-9 and A-F.");
        return;
    }
    // The store is required only from here on, so a badly formed id still gets its message without
    // one.
    if (!store) return;
    SetStatus("");
    // The mask goes up before the request: if the result arrived during the call, raising it
    // afterwards would leave the popup covered.
    ShowHideMask(true);
    store->RestoreUserInfo(id);
}

void RestoreProfileIDManager::ClickScanCodeButton() {
    // The scanner screen is loaded in addition to the current one, so this popup is not unloaded.
    engine::Engine::Current().screens().LoadScreenAdditive(SCAN_SCREEN);
}

// Runs both from the success event and directly for the player's own id, where the mask was never
// raised and hiding it changes nothing.
void RestoreProfileIDManager::RecoverSuccessfully() {
    ShowHideMask(false);
    WriteRecovered();
}

void RestoreProfileIDManager::RecoeverFaild() {
    // The mask has to come down so that the player can read the message and try again.
    ShowHideMask(false);
    SetStatus("No account was restored: check the id and the connection.");
}

void RestoreProfileIDManager::ShowHideMask(bool show) {
    if (engine::ScreenObject* mask = maskObj.get()) mask->SetActive(show);
}
