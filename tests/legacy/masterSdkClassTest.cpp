/*
 * Loads older and current screens against a scripted network and checks when the connectivity
 * probe is sent, when its popup shows, and what retry and quit do. The probe object first comes
 * with the lobby, survives later loads and is reached through one static reference, so the tests
 * load "Lobby" before they expect probes elsewhere. Replies have to be scripted before the load or
 * tap that sends the request. The results are read from the sent requests, the popup's state and
 * the log.
 */
#include "legacy/EarlierLobbyScreenBuilder.h"
#include "legacy/LegacyFixture.h"
#include "legacy/masterSdkClass.h"
#include "platform/ui.h"

namespace {

using engine::FakeReply;

class ProbeTest : public LegacyFixture {
  protected:
    static constexpr const char* kProbe = "http://probe.test/";
    static constexpr const char* kCurrentLobby = "Game Assets/Scenes/CollectionsRoomScreen";

    void SetUp() override {
        LegacyFixture::SetUp();
        engine.screens().Register(EarlierLobbyScreenBuilder::SCREEN_NAME, &EarlierLobbyScreenBuilder::Build);
        engine.screens().Register(
            "cardSelection", [](engine::Screen& screen) { EarlierLobbyScreenBuilder::BuildInternetCanvas(screen); });
        engine.screens().Register(kCurrentLobby, [](engine::Screen& screen) {
            EarlierLobbyScreenBuilder::BuildInternetCanvas(screen);  // the tag alone does not make it older
        });
        // Offline is the starting state, so a test that wants an answer scripts one first.
        http.Script(kProbe, FakeReply::ConnectionError());
    }
    void Load(const std::string& name) {
        engine.screens().LoadScreen(name);
        StepSeconds(0.1);
    }
    int Probes() const {
        int n = 0;
        // The comparison is added as 0 or 1. Just the GET requests to the exact probe address
        // count, so login traffic does not disturb the number.
        for (const auto& r : http.Sent()) n += r.url == kProbe && r.method == engine::HttpMethod::Get;
        return n;
    }
    engine::ScreenObject* Popup() const { return engine.FindAny("internetDetectorPopUp"); }
    bool PopupShown() const { return Popup() && Popup()->activeInHierarchy(); }
    // Gives null when the popup, the path or the component is missing, so that Tap can report the
    // path.
    engine::Button* Button(const char* path) const {
        engine::ScreenObject* popup = Popup();
        engine::ScreenObject* o = popup ? popup->Find(path) : nullptr;
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Taps through the engine's input and not by calling the handler, so the button has to be
    // reachable. The frame that follows lets the tap take effect.
    void Tap(const char* path) {
        engine::Button* button = Button(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(engine.PostTap(&button->object())) << path;
        Step();
    }
};

TEST_F(ProbeTest, TheScreenItWakesOnIsProbedToo) {
    Load("Lobby");
    // Exactly one: the load that brings the probe object is neither missed nor counted twice.
    EXPECT_EQ(Probes(), 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(masterSdkClass::univesalMasterObj.get()->probeAddress, kProbe);
}

TEST_F(ProbeTest, AFailedProbeShowsThePopupAndASuccessfulRetryLogsInAgain) {
    http.Script(kProbe, FakeReply::Text("ok"));
    Load("Lobby");
    EXPECT_FALSE(PopupShown());
    http.Script(kProbe, FakeReply::ConnectionError());
    Load("cardSelection");
    // One probe for each of the two loads, sent by the same object, which outlived the lobby.
    EXPECT_EQ(Probes(), 2);
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(Button("NoInternetPopup/retrybtn")->IsInteractable());

    // Still offline: the retry is unusable while its probe runs, then usable again.
    http.Script(kProbe, FakeReply::ConnectionError("offline", 3));
    Tap("NoInternetPopup/retrybtn");
    EXPECT_FALSE(Button("NoInternetPopup/retrybtn")->IsInteractable());
    StepSeconds(0.2);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(Button("NoInternetPopup/retrybtn")->IsInteractable());
    // A retry that fails must not log in.
    EXPECT_EQ(http.CountSent("player_profile_fetch"), 0);

    http.Script(kProbe, FakeReply::Text("ok"));
    // Time is slowed beforehand so that the scale of 1 at the end shows that the successful retry
    // restored it.
    engine.SetTimeScale(0.5f);
    Tap("NoInternetPopup/retrybtn");
    StepSeconds(0.2);
    EXPECT_EQ(http.CountSent("player_profile_fetch"), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

TEST_F(ProbeTest, ScreensOfTheCurrentGameAreNotProbed) {
    Load("Lobby");
    Load(kCurrentLobby);
    StepSeconds(0.5);
    // The count stays at the lobby's own probe, even with half a second for a late one to appear.
    EXPECT_EQ(Probes(), 1);
    EXPECT_FALSE(PopupShown());
}

TEST_F(ProbeTest, ASecondCopyRemovesItselfAndEachLoadIsProbedOnce) {
    Load("Lobby");
    masterSdkClass* first = masterSdkClass::univesalMasterObj.get();
    ASSERT_NE(first, nullptr);
    Load("Lobby");
    // The second lobby brings a second copy, and the reference still names the first.
    EXPECT_EQ(masterSdkClass::univesalMasterObj.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<masterSdkClass>(true).size(), 1u);
    Load("cardSelection");
    EXPECT_EQ(Probes(), 3);
    EXPECT_TRUE(PopupShown());  // wired to the screen now shown

    engine::ScreenObject* copy = engine.CreateObject("copy");
    copy->AddChild("a");
    copy->AddChild("b");
    masterSdkClass::destroyGameobjectWIthAllChilds(*copy);
    EXPECT_TRUE(engine::Log::Contains("detroying ---> a"));
    EXPECT_TRUE(engine::Log::Contains("detroying ---> b"));
    EXPECT_TRUE(copy->IsDestroyPending());
}

TEST_F(ProbeTest, QuitEndsTheAppThroughTheDevice) {
    Load("cardSelection");  // no probe object yet: nothing is wired
    EXPECT_EQ(Probes(), 0);
    Load("Lobby");
    ASSERT_TRUE(PopupShown());
    Tap("NoInternetPopup/quiteBtn");
    EXPECT_TRUE(device.QuitRequested());
}

TEST_F(ProbeTest, AProbeWithoutAnAnswerEndsAfterTenSeconds) {
    http.Script(kProbe, FakeReply::Text("ok", 100000));
    Load("Lobby");
    // Together with the 0.1 seconds in Load this makes 9.6 seconds, just short of the limit. The
    // next second takes it to 10.6.
    StepSeconds(9.5);
    EXPECT_FALSE(PopupShown());
    StepSeconds(1);
    EXPECT_TRUE(PopupShown());
    // The request is dropped at the limit and not left waiting, so a late answer cannot reach the
    // popup.
    EXPECT_EQ(http.Pending(), 0u);
    EXPECT_TRUE(Button("NoInternetPopup/retrybtn")->IsInteractable());
    EXPECT_TRUE(engine::Log::Contains("connectivity probe of http://probe.test/ timed out"));
}

TEST_F(ProbeTest, EventOperationsRecordNothing) {
    Load("Lobby");
    masterSdkClass* probe = masterSdkClass::univesalMasterObj.get();
    const std::size_t events = analytics.events.size();
    probe->SetCustomEvent("Paris", 2.0f);
    probe->SetCustomEvent("Card Selection", "Paris", "Card 2", 1);
    probe->eventWithnumericValue("room-level:Paris", 3);
    probe->pauseTheGame();
    EXPECT_EQ(analytics.events.size(), events);
    // The one request is the lobby's probe, so the event calls neither record nor send anything.
    EXPECT_EQ(http.Sent().size(), 1u);
}

}  // namespace
