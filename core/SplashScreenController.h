// The loading screen of the start-up: logo, progress bar, percentage and status line; the first analytics
// events; the background load of the next screen with its activation held; the terms prompt when due; and
// the exit animation that lets the next screen appear.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/screens.h"
#include "platform/ui.h"

// The UI handles are weak and checked at each use, so the screen also works with parts of its
// layout absent: a missing element skips its own effect and the start-up goes on. Scene setup
// fills the public fields before Start reads them.
class SplashScreenController : public engine::Behaviour {
  public:
    static constexpr const char* STATE_CONFIG_FETCH = "Loading config values";
    static constexpr const char* STATE_CONFIG_UPDATE = "Updating config values";
    static constexpr const char* STATE_PLAYER_LOGIN = "Getting player data";
    static constexpr const char* STATE_PLAYER_MIGRATION = "Loading player migration data";
    static constexpr const char* STATE_IAP_INIT = "InApp Purchases initializing";
    static constexpr const char* STATE_CHESTS_COLLECTED_INIT = "Starting collected chests count";
    static constexpr const char* STATE_CRAFTING_MATERIALS_INIT = "Loading crafting and materials";
    static constexpr const char* STATE_DAILY_MISSIONS_INIT = "Initializing daily missions";
    static constexpr const char* STATE_DAILY_MISSIONS_RESET = "Refreshing active missions";
    static constexpr const char* STATE_MYSTERY_BOXES = "Initializing mystery boxes";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_INIT = "Initializing daily tournaments";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_TIERS_FETCH = "Getting tournament status";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_JOIN = "Joining to current tournament";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_LEADERBOARD_FETCH = "Getting tournament players";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_TROPHY = "Getting trophies won";
    static constexpr const char* STATE_DAILY_TOURNAMENTS_RESULTS = "Checking last tournament results";
    static constexpr const char* KEY_INTRODUCTORY_SLIDES_COMPLETED = "introductory_slides_completed";
    // Seconds between two state dumps; the heading of each dump prints it too.
    static constexpr float STATE_DUMP_TIMER = 10.0f;

    static constexpr const char* LOBBY_SCREEN = "Game Assets/Scenes/CollectionsRoomScreen";
    // May be absent from a build, so its registration is checked before it is loaded.
    static constexpr const char* MIGRATION_SCREEN = "Game Assets/Scenes/MigrationScreen";

    // Multiplies the fixed waits and animations of the start-up; 1 in the game. The start-up benchmark
    // sets 0 to time the work alone.
    static inline float timingScale = 1.0f;

    static SplashScreenController* Instance() { return instance_.get(); }

    engine::Weak<engine::Image> progressbarColorImage;
    engine::Weak<engine::Text> statusText;
    engine::Weak<engine::Text> percentText;
    // Engine time in seconds, not a countdown, after which the bar's next timed step is due.
    float _secCountEnd = 0;
    // The timed target of the bar from 0 to 1, from which the percentage is worked out: 0.4 shows
    // as 40%.
    float _fillAmount = 0;
    engine::Weak<engine::CanvasGroup> progressBarCanvasGroup;
    engine::Weak<engine::CanvasGroup> logoCanvasGroup;
    // When empty, the terms prompt is skipped even if it is due.
    engine::Prefab termsOfServicePopupTemplate;
    engine::Prefab bingoLogoAnimationTemplate;
    // Lets Update move the bar on; cleared at 80% or by LoadingCompleted, whichever comes first.
    bool isAnimatingLoading = true;
    // Releases the held screen. LoadingCompleted sets it and AnimateExit runs it at the end, so
    // AnimateExit alone, without LoadingCompleted before it, activates nothing.
    std::function<void()> sceneActivationCallback;
    engine::Weak<engine::ScreenObject> popupTransform;
    // Seconds left until the next state dump, counted down by Update.
    float currentTimer = 0;

    void OnLoadStateChanged(const std::string& text);
    void OnStartupLoadCompleted();
    void LoadingCompleted(std::function<void()> callback);
    void ValidateTermsOfServicePopup(std::function<void()> callback);
    void AnimateExit();
    void DumpStateToLog();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    engine::Task AttachToStore();
    engine::Task LoadLobby();
    engine::Task LoadMigrationScreen();
    void SetPercent(int percent);
    void ReleaseActivation(std::shared_ptr<engine::AsyncOperation> op);

    // The store's listener from before this screen attached; it may be empty, so it is checked
    // before each call.
    std::function<void(const std::string&)> previousListener_;
    // Tells OnDestroy whether the store's hooks are this screen's to undo.
    bool attached_ = false;
    // Set on the first completed load and not reset, so one controller starts at most one screen
    // load.
    bool loadStarted_ = false;
    static inline engine::Weak<SplashScreenController> instance_;
};
