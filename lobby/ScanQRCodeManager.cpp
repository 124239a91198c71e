/*
 * Builds the scanner screen and takes a scanned text through to an account restore. Play clears
 * the screen and starts the camera scanner, which answers with a text or a refusal. A text goes to
 * qrScanFinished, which stops the scanner and either offers another scan or hands the id to the
 * player data store and covers the screen. The store's answer comes back through the two global
 * restore events that Start listens to, and both lead to ClickBackButton, which unloads the screen
 * once.
 */
#include "lobby/ScanQRCodeManager.h"

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "lobby/RestoreProfileIDManager.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/scanner.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

// Null where the platform offers no scanner, so callers check it before use.
engine::CodeScanner* Scanner() { return engine::Services::Get<engine::CodeScanner>(); }

using look::kButton;

}  // namespace

void ScanQRCodeManager::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("ScanQRCodeCanvas");
    root->rect.Stretch();
    // Over every screen underneath, for drawing and for touches.
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 50;
    GameCanvasScaler::AddToCanvas(*root);
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    engine::ScreenObject* back = root->AddChild("Background");
    back->rect.Stretch();
    back->AddComponent<engine::Image>()->color = engine::Color{0.05f, 0.05f, 0.08f, 0.97f};
    engine::Text* title = engine::MakeText(root, "Title", {0, 760}, {1000, 100}, "Scan a player code", 56);
    title->color = engine::Color::White();

    engine::ScreenObject* ui = engine::MakeObject(root, "ScanUI", {0, 100}, {760, 760});
    auto* frame = ui->AddComponent<engine::Image>();
    frame->color = engine::Color{1, 1, 1, 0.12f};
    frame->raycastTarget = false;
    engine::Text* hint = engine::MakeText(ui, "Hint", {0, -450}, {900, 100}, "Hold the code inside the frame", 40);
    hint->color = engine::Color::White();
    engine::Text* message = engine::MakeText(root, "MessageText", {0, -420}, {960, 120}, "", 40);
    message->color = engine::Color{1, 0.75f, 0.6f, 1};

    auto* manager = root->AddComponent<ScanQRCodeManager>();
    manager->scanUI = engine::Weak<engine::ScreenObject>(ui);
    manager->messageText = engine::Weak<engine::Text>(message);
    // The button listeners hold this weak handle instead of the pointer, so a tap that comes after
    // the manager is gone does nothing.
    engine::Weak<ScanQRCodeManager> self(manager);
    engine::Button* reset = engine::MakeButton(root, "ResetButton", {0, -560}, {520, 120}, "SCAN AGAIN", kButton);
    reset->onClick.AddListener([self] {
        if (auto* m = self.get()) m->Play();
    });
    manager->resetBtn = engine::Weak<engine::Button>(reset);
    engine::MakeButton(root, "BackButton", {0, -740}, {520, 120}, "BACK", engine::Color{0.85f, 0.3f, 0.3f, 1})
        ->onClick.AddListener([self] {
            if (auto* m = self.get()) m->ClickBackButton();
        });

    engine::ScreenObject* loading = root->AddChild("LoadingScreen");
    loading->rect.Stretch();
    loading->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.8f};
    engine::Text* busy = engine::MakeText(loading, "BusyText", {0, 0}, {900, 120}, "Restoring...", 56);
    busy->color = engine::Color::White();
    manager->loadingScreen = engine::Weak<engine::ScreenObject>(loading);
    // Hidden until qrScanFinished sends an id to the store.
    loading->SetActive(false);
}

// Runs on waking and again for SCAN AGAIN. Reset comes first so that the last message and the
// button are gone before a new scan can answer. A missing scanner is treated like a refused
// camera.
void ScanQRCodeManager::Play() {
    Reset();
    engine::CodeScanner* scanner = Scanner();
    if (!scanner) {
        OnCameraRefused();
        return;
    }
    engine::Weak<ScanQRCodeManager> self(this);
    // The scanner is a shared service that can outlive this screen, so both answers go through the
    // weak handle.
    scanner->Start(
        [self](const std::string& text) {
            if (auto* m = self.get()) m->qrScanFinished(text);
        },
        [self] {
            if (auto* m = self.get()) m->OnCameraRefused();
        });
}

void ScanQRCodeManager::Reset() {
    if (engine::CodeScanner* scanner = Scanner()) scanner->Reset();
    if (engine::Button* reset = resetBtn.get()) reset->object().SetActive(false);
    if (engine::ScreenObject* ui = scanUI.get()) ui->SetActive(true);
    SetMessage("");
}

// Hides the SCAN AGAIN button along with the frame; a caller that wants to offer another scan must
// show the button after this call.
void ScanQRCodeManager::Stop() {
    if (engine::CodeScanner* scanner = Scanner()) scanner->Stop();
    if (engine::Button* reset = resetBtn.get()) reset->object().SetActive(false);
    if (engine::ScreenObject* ui = scanUI.get()) ui->SetActive(false);
}

void ScanQRCodeManager::Start() {
    GlobalVars* globals = GlobalVars::Instance();
    if (!globals) return;
    engine::Weak<ScanQRCodeManager> self(this);
    // The returned numbers are kept because OnDestroy needs them to take these listeners off the
    // global events, which outlive the screen.
    successListener_ = globals->onRecoverSuccessEvent.Add([self] {
        if (auto* m = self.get()) m->RecoverSuccessfully();
    });
    failListener_ = globals->onRecoverFailEvent.Add([self] {
        if (auto* m = self.get()) m->RecoeverFaild();
    });
}

void ScanQRCodeManager::OnDestroy() {
    if (GlobalVars* globals = GlobalVars::Instance()) {
        globals->onRecoverSuccessEvent.Remove(successListener_);
        globals->onRecoverFailEvent.Remove(failListener_);
    }
    // The screen can also be destroyed without the BACK button, and the camera must not keep
    // running then.
    if (engine::CodeScanner* scanner = Scanner()) scanner->Stop();
}

void ScanQRCodeManager::SetMessage(const std::string& text) {
    if (engine::Text* t = messageText.get()) t->text = text;
}

void ScanQRCodeManager::qrScanFinished(const std::string& dataText) {
    // Stopped before the text is looked at, so one scan is handled at a time; it also has to
    // precede the lambda below, which shows the button that Stop hides.
    Stop();
    const std::string id = MasterDataSaver::TrimmedText(dataText);
    // Nothing read: the screen stays until the player goes back or scans again.
    auto again = [this](const std::string& why) {
        SetMessage(why);
        if (engine::Button* reset = resetBtn.get()) reset->object().SetActive(true);
    };
    if (id.empty()) {
        again("No code was read.");
        return;
    }
    MasterDataSaver* store = MasterDataSaver::Instance();
    // The player's own id needs no request: it counts as restored at once. As the id is not empty
    // here, a store without an id cannot match it.
    if (store && id == store->playerID) {
        RecoverSuccessfully();
        return;
    }
    // Codes of other kinds, such as a web address, end here and never reach the backend.
    if (!MasterDataSaver::IsPlayerIdForm(id)) {
        engine::Log::Warning("Scan: the code is not a player id, nothing sent");
        again("That code is not a player id.");
        return;
    }
    if (!store) return;
    // The cover goes up before the request, so that an answer given during the call can still take
    // it down; in the other order it would be shown after the restore had ended.
    SetLoadingScreenVisible(true);
    store->RestoreUserInfo(id);
}

void ScanQRCodeManager::OnCameraRefused() {
    engine::Log::Warning("Scan: no camera access");
    // Stop hides SCAN AGAIN and nothing shows it here, so the message stays with the BACK button
    // as the way out.
    Stop();
    SetMessage("The camera is not available: allow camera access, or type the id instead.");
}

void ScanQRCodeManager::RecoverSuccessfully() {
    // Written before the screen closes, both for a restore the store reports and for a scan of the
    // player's own code.
    RestoreProfileIDManager::WriteRecovered();
    SetLoadingScreenVisible(false);
    ClickBackButton();
}

void ScanQRCodeManager::RecoeverFaild() {
    SetLoadingScreenVisible(false);
    ClickBackButton();
}

void ScanQRCodeManager::ClickBackButton() {
    // BACK and the restore events can both arrive while the screen is leaving; the flag is set
    // before the unload so that a second call does not unload again.
    if (leaving_) return;
    leaving_ = true;
    engine::Engine::Current().screens().UnloadScreen(SCREEN_NAME);
    // Touches no member of this object, so it does not depend on the object outliving the unload.
    GotoNextScene();
}

void ScanQRCodeManager::GotoNextScene() {
    if (engine::CodeScanner* scanner = Scanner()) scanner->Stop();
}

void ScanQRCodeManager::SetLoadingScreenVisible(bool show) {
    if (engine::ScreenObject* loading = loadingScreen.get()) loading->SetActive(show);
}
