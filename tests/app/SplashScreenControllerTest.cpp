/*
 * Drives the splash screen's controller by hand through a start-up: the tests call the store's
 * callbacks, raise the downloader's flag and step the engine's clock, then read the percent label,
 * the bar and the number of lobby builds. Progress comes from two sources, a timed climb and the
 * start-up events, and the events take over from the timer. The lobby is built after 100%, once
 * the terms are accepted and the exit has run its time.
 */
#include <gtest/gtest.h>

#include "app/WithGameFeatures.h"
#include "core/GlobalVars.h"
#include "core/ServerDataDownloader.h"
#include "core/SplashScreenController.h"
#include "core/StoreFixture.h"
#include "lobby/FTUEManager.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"

using namespace engine;

namespace {

class SplashControllerTest : public WithGameFeatures<StoreFixture> {
  protected:
    FakeHttpClient http;  // unscripted: the downloader's own requests fail; the test raises its flag
    SplashScreenController* splash = nullptr;
    Image* bar = nullptr;
    Text* percent = nullptr;
    Text* status = nullptr;
    int lobbyBuilds = 0;

    // The order matters: the HTTP client, the lobby screen and the managers are in place before
    // the controller gets its first frame.
    void SetUp() override {
        WithGameFeatures::SetUp();
        Services::Set<HttpClient>(&http);
        // Building the lobby is replaced by a count, so a test can tell that the exit happened and
        // that it happened once.
        engine.screens().Register(SplashScreenController::LOBBY_SCREEN, [this](Screen&) { ++lobbyBuilds; });
        Add<GlobalVars>("GlobalVars");
        Add<FTUEManager>("FTUEManager");
        ScreenObject* canvas = engine.CreateObject("SplashCanvas");
        bar = MakeImage(canvas, "ProgressBarFill", {0, 0}, {800, 60});
        percent = MakeText(canvas, "PercentText", {0, 0}, {300, 60}, "");
        status = MakeText(canvas, "StatusText", {0, 0}, {300, 60}, "");
        ScreenObject* popups = MakeObject(canvas, "PopupTransform", {0, 0}, {1080, 1920});
        ScreenObject* holder = engine.CreateObject("SplashScreenController");
        // The holder stays inactive while the controller's fields are filled in, so that it does
        // not start with them unset.
        holder->SetActive(false);
        splash = holder->AddComponent<SplashScreenController>();
        splash->progressbarColorImage = Weak(bar);
        splash->percentText = Weak(percent);
        splash->statusText = Weak(status);
        splash->popupTransform = Weak(popups);
        splash->termsOfServicePopupTemplate = [](ScreenObject& root) {
            root.AddComponent<TermsOfServicePopupScript>();
        };
        holder->SetActive(true);
        engine.Step(0.0f);  // the controller's first frame
        engine.Step(0.0f);  // it finds the store
    }
    // Steps until the given time has passed. The small margin keeps rounding in the summed clock
    // from adding a step: 0.3 s at 0.05 s a step is six steps, not seven.
    void For(double seconds, float dt = 0.05f) {
        const double until = engine.time() + seconds - 1e-6;
        while (engine.time() < until) engine.Step(dt);
    }
    void DownloaderLoaded() {
        auto* d = Add<ServerDataDownloader>("ServerDataDownloader");
        // A step of no length gives the downloader its first frame before the flag is raised,
        // without moving the clock.
        engine.Step(0.0f);
        d->dataLoadCompleted = true;
    }
};

TEST_F(SplashControllerTest, TimedProgressClimbsToEightyAndStays) {
    EXPECT_EQ(percent->text, "0%");
    const char* expected[] = {"20%", "40%", "60%", "80%"};
    for (const char* label : expected) {
        // The checks fall at about 1.1, 2.2, 3.3 and 4.4 s, each just past one more whole second.
        For(1.1);  // a step each second after the first frame
        EXPECT_EQ(percent->text, label);
    }
    For(20.0);
    EXPECT_EQ(percent->text, "80%");
    EXPECT_FALSE(splash->isAnimatingLoading);
    EXPECT_NEAR(bar->fillAmount, 0.8f, 1e-4f);
}

TEST_F(SplashControllerTest, QuickStartUpGoesNinetyNinetyFiveHundredThenTheTermsPromptThenTheLobby) {
    store->LoadingStateListener("Getting player data");
    EXPECT_EQ(status->text, "Getting player data");
    For(0.3);
    store->startupLoadCompletedCallback();
    // No step lies between the callback and this check, so the label has to change within the call
    // itself.
    EXPECT_EQ(percent->text, "90%");
    For(0.2);
    EXPECT_EQ(percent->text, "95%");  // the lobby waits for its activation
    EXPECT_EQ(lobbyBuilds, 0);
    DownloaderLoaded();
    For(0.1);
    EXPECT_EQ(percent->text, "100%");
    EXPECT_FALSE(splash->isAnimatingLoading);
    // The clock passes its first whole second here, when the timed climb would have written 20%
    // over the 100%.
    For(1.0);
    EXPECT_EQ(percent->text, "100%");  // the timed progress stopped for good

    ScreenObject* prompt = engine.FindAny("TermsOfServicePopup");
    ASSERT_TRUE(prompt);
    For(5.0);
    EXPECT_EQ(lobbyBuilds, 0);  // the exit waits for the prompt
    prompt->GetComponent<TermsOfServicePopupScript>()->OnAcceptButtonClicked();
    EXPECT_FALSE(store->privacyPolicyAccepted.empty());  // recorded before the exit starts
    For(1.5);
    EXPECT_EQ(lobbyBuilds, 0);
    For(0.2);
    EXPECT_EQ(lobbyBuilds, 1);
}

TEST_F(SplashControllerTest, AcceptedPlayerGoesFromHundredToTheExitOnceTheFillEnds) {
    // A date already on record is what makes the controller skip the prompt, so it is set before
    // the start-up completes.
    store->privacyPolicyAccepted = "1/1/2026 10:00:00 AM";
    store->startupLoadCompletedCallback();
    DownloaderLoaded();
    For(0.1);
    ASSERT_EQ(percent->text, "100%");
    // About 1.95 s after the flag the lobby is still due, as fill and exit take 2 s together; the
    // next 0.2 s pass that point.
    For(1.85);  // 0.45 s fill, then 1.55 s of exit
    EXPECT_EQ(lobbyBuilds, 0);
    For(0.2);
    EXPECT_EQ(lobbyBuilds, 1);
    EXPECT_FALSE(engine.FindAny("TermsOfServicePopup"));
}

TEST_F(SplashControllerTest, DestroyedControllerLeavesTheStore) {
    splash->object().Destroy();
    engine.Step(0.0f);
    EXPECT_FALSE(store->startupLoadCompletedCallback);
    // The listener may have been emptied, and calling an empty std::function throws. If one is
    // still set, it must not write to the label, which sits on the canvas and outlives the
    // controller.
    store->LoadingStateListener ? store->LoadingStateListener("x") : void();
    EXPECT_EQ(status->text, "");
}

}  // namespace
