/*
 * Takes the splash screen from launch to the activation of the next screen. Start waits for the
 * MasterDataSaver and hooks its callbacks, while Update moves the bar on by time alone. Once the
 * store reports its load complete, the lobby or migration screen loads in the background with its
 * activation held. When that and the awaited data are ready, control passes through
 * LoadingCompleted, the terms prompt and AnimateExit, whose last step runs the stored activation
 * callback. The callbacks hold weak handles to the controller, because the store and the sequencer
 * may outlive it.
 */
#include "core/SplashScreenController.h"

#include "core/StartupStatusListener.h"

#include <cmath>

#include "core/AnalyticsManager.h"
#include "core/GameReloadManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/SplashScreenObjectsManager.h"
#include "core/StartupServices.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

float Scaled(float seconds) { return seconds * SplashScreenController::timingScale; }

std::string TrueFalse(bool b) { return b ? "True" : "False"; }

using engine::Seq;

}  // namespace

void SplashScreenController::Awake() { instance_ = engine::Weak(this); }

void SplashScreenController::Start() {
    AnalyticsManager::RegisterCustomEvent("sf1_app_opened");
    if (auto* bar = progressbarColorImage.get()) bar->fillAmount = 0;
    if (auto* label = percentText.get()) label->text = "0%";
    // The first step of the bar is due one second of engine time after the start.
    _secCountEnd = static_cast<float>(engine::Engine::Current().time()) + Scaled(1.0f);
    // The update prompt's answer lasts for the run of the app: a launch clears it, a client reload not.
    const GameReloadManager* reload = GameReloadManager::Instance();
    if (auto* settings = engine::Services::Get<engine::StoredSettings>();
        settings && !(reload && reload->clientReloaded))
        settings->SetInt("IsUpdate", 0);
    currentTimer = STATE_DUMP_TIMER;
    AnalyticsManager::RegisterCustomEvent("screen_loaded", "screen_name", "splash_screen");
    // Attaching is a task because the store may not exist yet when this screen starts.
    StartTask(AttachToStore());
}

engine::Task SplashScreenController::AttachToStore() {
    co_await engine::Until([] { return MasterDataSaver::Instance() != nullptr; });
    MasterDataSaver* store = MasterDataSaver::Instance();
    engine::Weak<SplashScreenController> self(this);
    store->SetOnStartupLoadCompletedCallback([self] {
        if (auto* s = self.get()) s->OnStartupLoadCompleted();
    });
    // Kept in a member as well as in the lambda: the lambda passes each text on, and OnDestroy
    // puts the listener back.
    previousListener_ = store->LoadingStateListener;
    store->LoadingStateListener = [self, previous = previousListener_](const std::string& text) {
        // The earlier listener hears each text first, so hooking in here takes nothing away from
        // it.
        if (previous) previous(text);
        if (auto* s = self.get()) s->OnLoadStateChanged(text);
    };
    // Nothing suspends between the end of the wait and this line, so the flag and both hooks are
    // set together. A screen destroyed during the wait leaves the store's hooks alone.
    attached_ = true;
}

void SplashScreenController::OnDestroy() {
    if (attached_)
        if (MasterDataSaver* store = MasterDataSaver::Instance()) {
            store->LoadingStateListener = previousListener_;
            store->SetOnStartupLoadCompletedCallback(nullptr);
        }
    // Clears the registration only if it is still this object's, so the end of an old screen does
    // not wipe out a newer one.
    if (instance_.get() == this) instance_ = {};
}

// Sends the text to the label on the screen and to the optional listener service; either may be
// absent without affecting the other.
void SplashScreenController::OnLoadStateChanged(const std::string& text) {
    if (auto* line = statusText.get()) line->text = text;
    if (auto* listener = engine::Services::Get<StartupStatusListener>()) listener->OnStartupStatus(text);
}

void SplashScreenController::SetPercent(int percent) {
    if (auto* label = percentText.get()) label->text = std::to_string(percent) + "%";
}

void SplashScreenController::Update(float dt) {
    currentTimer -= dt;
    if (currentTimer <= 0) {
        DumpStateToLog();
        currentTimer = STATE_DUMP_TIMER;
    }
    const float now = static_cast<float>(engine::Engine::Current().time());
    // Moves the bar a fifth at a time, one step per second: 20, 40, 60 and 80%, then stops. The
    // rest is left to real progress, reported by the load methods.
    while (isAnimatingLoading && now > _secCountEnd) {
        // Counted from now and not from the missed due time, so the loop body runs at most once
        // per update and a long frame gives one step, not several. This also holds with a
        // timingScale of 0, as now > now is false.
        _secCountEnd = now + Scaled(1.0f);
        _fillAmount += 0.2f;
        if (auto* bar = progressbarColorImage.get())
            Seq().Play(engine::tween::Fill(bar, _fillAmount, Scaled(0.85f)))->SetOwner(this);
        // Rounds instead of truncating, so a float sum just under 0.6 would still show 60 and not
        // 59.
        SetPercent(static_cast<int>(std::lround(_fillAmount * 100)));
        // The small tolerance absorbs float error in the repeated additions; without it a sum just
        // under 0.8 would allow a fifth step to 100%.
        if (_fillAmount >= 0.8f - 1e-4f) isAnimatingLoading = false;
    }
}

void SplashScreenController::OnStartupLoadCompleted() {
    // The store calls back once per start-up; a second call (a resync) must not load twice.
    if (loadStarted_) return;
    loadStarted_ = true;
    if (auto* bar = progressbarColorImage.get())
        Seq().Play(engine::tween::Fill(bar, 0.9f, Scaled(0.9f)))->SetOwner(this);
    SetPercent(90);
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const bool migrationScreenBuilt = engine::Engine::Current().screens().IsRegistered(MIGRATION_SCREEN);
    if (store && store->HasPendingMigration && !migrationScreenBuilt)
        engine::Log::Warning("The migration screen is not in this build: the lobby is loaded instead");
    // The migration screen needs both a pending migration and a registered screen. Anything else,
    // a missing store included, goes to the lobby.
    if (store && store->HasPendingMigration && migrationScreenBuilt) StartTask(LoadMigrationScreen());
    else StartTask(LoadLobby());
}

// The callback shares ownership of the load operation. The calling task ends right after this, so
// the stored callback is what keeps the operation alive until the exit animation has run.
void SplashScreenController::ReleaseActivation(std::shared_ptr<engine::AsyncOperation> op) {
    LoadingCompleted([op] { op->allowSceneActivation = true; });
}

engine::Task SplashScreenController::LoadLobby() {
    std::shared_ptr<engine::AsyncOperation> op = engine::Engine::Current().screens().LoadScreenAsync(LOBBY_SCREEN);
    // Holds the loaded screen back; otherwise it could take over before the terms prompt and the
    // exit animation are through.
    op->allowSceneActivation = false;
    // A raw pointer in the wait: an owning capture in a co_await temporary is destroyed twice (GCC 12).
    engine::AsyncOperation* loading = op.get();
    // `op` lives in the coroutine's frame throughout the wait, so the raw pointer stays valid. The
    // wait ends at 0.9 and not at 1 because the activation is still held.
    co_await engine::Until([loading] { return loading->progress >= 0.9f; });
    if (auto* bar = progressbarColorImage.get())
        Seq().Play(engine::tween::Fill(bar, 0.95f, Scaled(0.95f)))->SetOwner(this);
    SetPercent(95);
    // A loaded screen is not enough: the downloaded settings must also be there before the splash
    // screen may leave.
    co_await engine::Until([] {
        const ServerDataDownloader* d = ServerDataDownloader::Instance();
        return d && d->dataLoadCompleted;
    });
    ReleaseActivation(op);
}

// Follows the same path as LoadLobby without the 95% step, and also waits for the player's
// migration data, which the lobby does not need.
engine::Task SplashScreenController::LoadMigrationScreen() {
    std::shared_ptr<engine::AsyncOperation> op = engine::Engine::Current().screens().LoadScreenAsync(MIGRATION_SCREEN);
    op->allowSceneActivation = false;
    // A raw pointer in the wait: an owning capture in a co_await temporary is destroyed twice (GCC 12).
    engine::AsyncOperation* loading = op.get();
    co_await engine::Until([loading] { return loading->progress >= 0.9f; });
    co_await engine::Until([] {
        const ServerDataDownloader* d = ServerDataDownloader::Instance();
        const MasterDataSaver* s = MasterDataSaver::Instance();
        return d && d->dataLoadCompleted && s && s->playerMigrationDataLoaded;
    });
    ReleaseActivation(op);
}

void SplashScreenController::LoadingCompleted(std::function<void()> callback) {
    // Stored before anything else, since without a bar the steps below go straight on to the
    // prompt check.
    sceneActivationCallback = std::move(callback);
    // Stops the timed steps in Update, which would otherwise overwrite the 100% set next.
    isAnimatingLoading = false;
    if (auto* label = percentText.get()) label->text = "100%";
    _fillAmount = 1;

    engine::Image* bar = progressbarColorImage.get();
    // Ends earlier fills, such as the one towards 0.95, so they do not compete with the final fill
    // to 1.
    if (bar) Seq().KillTweensOf(bar);
    if (auto* line = statusText.get()) Seq().Play(engine::tween::Fade(line, 0, Scaled(0.35f)))->SetOwner(this);
    engine::Weak<SplashScreenController> self(this);
    auto next = [self] {
        if (auto* s = self.get())
            s->ValidateTermsOfServicePopup([self] {
                if (auto* s2 = self.get()) s2->AnimateExit();
            });
    };
    // Without a bar there is no fill whose end could trigger the next step, so it runs at once;
    // otherwise the next screen would stay held.
    if (!bar) {
        next();
        return;
    }
    auto fill = Seq().CreateSequence();
    fill->Append(engine::tween::Fill(bar, 1, Scaled(0.45f))).SetOwner(this);
    fill->OnComplete(next);
}

// Runs the callback at once when no prompt is due or no template is set, and otherwise after the
// prompt's exit. The start-up hangs on this callback, so a new path through here must call it too.
void SplashScreenController::ValidateTermsOfServicePopup(std::function<void()> callback) {
    if (!StartupServices::Current().PrivacyPolicyPopupPending() || !termsOfServicePopupTemplate) {
        if (callback) callback();
        return;
    }
    engine::ScreenObject* parent = popupTransform.get();
    engine::ScreenObject* prompt = parent ? parent->Instantiate(termsOfServicePopupTemplate, "TermsOfServicePopup")
                                          : engine::Engine::Current().CreateObject("TermsOfServicePopup");
    // Instantiate on a parent is given the template, but CreateObject makes a bare object, so here
    // the template is applied by hand.
    if (!parent) termsOfServicePopupTemplate(*prompt);
    engine::Weak<engine::ScreenObject> promptHandle(prompt);
    const bool shown = StartupServices::Current().SetTermsPromptExitCallback(*prompt, [callback, promptHandle] {
        // The acceptance is recorded before the prompt is destroyed and the start-up moves on.
        StartupServices::Current().SetPrivacyPolicyPopupAccepted();
        if (auto* o = promptHandle.get()) o->Destroy();
        if (callback) callback();
    });
    // The built object held no prompt, so no exit will ever be reported and the start-up continues
    // from here.
    if (!shown && callback) callback();
}

void SplashScreenController::AnimateExit() {
    if (bingoLogoAnimationTemplate) {
        if (engine::ScreenObject* parent = popupTransform.get())
            parent->Instantiate(bingoLogoAnimationTemplate, "BingoLogoAnimation");
    }
    if (auto* group = progressBarCanvasGroup.get())
        Seq().Play(engine::tween::Fade(group, 0, Scaled(0.2f)))->SetOwner(this);
    if (auto* group = logoCanvasGroup.get()) Seq().Play(engine::tween::Fade(group, 0, Scaled(1.0f)))->SetOwner(this);
    engine::Weak<SplashScreenController> self(this);
    auto exit = Seq().CreateSequence();
    // The 1.55 s run alongside the fades, not after them: the bar is gone at 0.2 s and the logo at
    // 1.0 s, which leaves 0.55 s before the next screen is activated.
    exit->AppendInterval(Scaled(1.55f)).AppendCallback([self] {
        if (auto* s = self.get(); s && s->sceneActivationCallback) s->sceneActivationCallback();
    });
    exit->SetOwner(this);
}

// Works with managers missing, since a stuck start-up is when it is needed. A missing store is
// logged as loginCompleted False, the same as a login not yet done, whereas the other two managers
// are logged as null.
void SplashScreenController::DumpStateToLog() {
    GlobalVars::ShowLog(":: :: :: :: " + engine::formats::FormatFloat(STATE_DUMP_TIMER) +
                        "s in LoadingScreen, dumping state :: :: :: ::");
    const MasterDataSaver* store = MasterDataSaver::Instance();
    GlobalVars::ShowLog("MasterDataSaver.Instance.loginCompleted: " + TrueFalse(store && store->loginCompleted));
    if (const ServerDataDownloader* d = ServerDataDownloader::Instance())
        GlobalVars::ShowLog("ServerDataDownloader.Instance.IsDataLoaded(): " + TrueFalse(d->dataLoadCompleted));
    else GlobalVars::ShowLog("ServerDataDownloader.Instance null");
    if (const PlayerLevelManager* p = PlayerLevelManager::Instance())
        GlobalVars::ShowLog("PlayerLevelManager.Instance.isReady: " + TrueFalse(p->isReady));
    else GlobalVars::ShowLog("PlayerLevelManager.Instance null");
    StartupServices::Current().DumpStateToLog();
    GlobalVars::ShowLog(":: :: :: :: LoadingScreen dumping finished :: :: :: ::");
}
