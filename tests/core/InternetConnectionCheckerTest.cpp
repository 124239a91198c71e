/*
 * Drives the connectivity watchdog frame by frame against a headless device whose reachability the
 * tests switch, and checks its two outputs: notices to listeners and the retry popup. The fixture
 * registers the device in Services before a checker exists; StartChecker, Net, Run and TapContinue
 * then play the parts of game start, network, clock and player. Results are read from the recorded
 * notices and from the popups still alive in the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InternetConnectionChecker.h"
#include "core/NoInternetConnectionPopupScript.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/services.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

class WatchdogTest : public ::testing::Test {
  protected:
    void SetUp() override { Services::Set<Device>(&device); }
    // Services keeps a pointer to the fixture's device, so it is cleared here, before the
    // fixture's members are destroyed.
    void TearDown() override { Services::Clear(); }

    void StartChecker() {
        checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
        // The listener goes in before the first step, because the first check runs in that frame
        // and its notice would otherwise be missed.
        checker->InternetConnectionCallback.Add([this](bool connected) { notices.push_back(connected); });
        engine.Step(kDt);  // first frame: the first check
    }
    void Net(bool up) {
        device.SetReachability(up ? NetworkReachability::ReachableViaCarrierDataNetwork
                                  : NetworkReachability::NotReachable);
    }
    void Run(float seconds) {
        // The small slack absorbs the rounding of repeatedly adding 0.1f: Run(1.0f) makes ten
        // steps, the last starting near t = 0.9, and not an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Step(kDt);
    }
    // Leaves out popups already marked for destruction, so one that is on its way out does not
    // count beside its replacement.
    std::vector<NoInternetConnectionPopupScript*> Popups() {
        std::vector<NoInternetConnectionPopupScript*> out;
        for (auto* p : engine.FindObjectsOfType<NoInternetConnectionPopupScript>())
            if (!p->object().IsDestroyPending()) out.push_back(p);
        return out;
    }
    // A failed ASSERT returns from this helper only; the calling test goes on. The closing step
    // gives the engine a frame to handle the tap.
    void TapContinue() {
        auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u);
        ScreenObject* button = popups[0]->object().FindDeep("ContinueButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine.PostTap(button));
        engine.Step(kDt);
    }

    Engine engine;
    HeadlessDevice device;
    InternetConnectionChecker* checker = nullptr;
    std::vector<bool> notices;
};

TEST_F(WatchdogTest, PopupComesWithTheLossAndGoesAfterRetryOnceTheNetworkIsBack) {
    Net(true);
    StartChecker();
    EXPECT_EQ(notices, (std::vector<bool>{true}));
    EXPECT_TRUE(Popups().empty());

    Net(false);
    Run(1.0f);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_TRUE(checker->popupActive);
    EXPECT_FALSE(checker->HasInternetConnection());

    // Back while the popup waits: nothing until the player taps continue.
    Net(true);
    Run(3.0f);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    Run(1.0f);  // the entrance is long over
    TapContinue();
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(checker->popupActive);
    Run(1.0f);  // the exit removes the popup
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(engine.FindAny("NoInternetConnectionPopup"), nullptr);
}

TEST_F(WatchdogTest, RetryWhileStillDownShowsOneNewPopupAndNoSecondLoss) {
    Net(true);
    StartChecker();
    Net(false);
    Run(1.5f);
    // This retry finds the network still down: a new popup replaces the old one, but listeners
    // hear nothing, since the state they were told has not changed.
    TapContinue();
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    Run(1.0f);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_TRUE(checker->popupActive);
    Run(3.0f);  // no ticks while the popup waits
    EXPECT_EQ(Popups().size(), 1u);
}

// The drop starts three frames after the first check and lasts five. The checker samples the
// network at intervals, so a loss that begins and ends between two checks leaves no trace.
TEST_F(WatchdogTest, ShortDropBetweenTicksGoesUnnoticed) {
    Net(true);
    StartChecker();
    Run(0.3f);
    Net(false);
    Run(0.5f);
    Net(true);
    Run(2.0f);
    EXPECT_EQ(notices, (std::vector<bool>{true}));
    EXPECT_TRUE(Popups().empty());
}

TEST_F(WatchdogTest, StartWithoutNetworkShowsThePopupAndTellsNobody) {
    Net(false);
    StartChecker();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Popups().size(), 1u);
    Net(true);
    Run(1.0f);
    TapContinue();
    EXPECT_EQ(notices, (std::vector<bool>{true}));
}

TEST_F(WatchdogTest, PopupGoesUnderThePopupCanvas) {
    Net(false);
    ScreenObject* canvas = engine.CreateObject("PopupCanvas");
    // StartChecker is not used because popupCanvas must be set before the first frame, which
    // already creates the popup.
    checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
    checker->popupCanvas = canvas;
    engine.Step(kDt);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->object().parent(), canvas);
}

TEST_F(WatchdogTest, ListenersMayRemoveThemselvesAndOthersDuringANotice) {
    Net(true);
    checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
    auto& callback = checker->InternetConnectionCallback;
    std::vector<std::string> heard;
    // Declared ahead of the listeners so the first lambda can capture both ids by reference; they
    // get their real values from Add and are read only once a notice fires.
    int second = 0;
    int first = 0;
    // The first switches its screen objects off and leaves, taking the second (same screen) with it.
    first = callback.Add([&](bool c) {
        heard.push_back(std::string("first ") + (c ? "on" : "off"));
        callback.Remove(first);
        callback.Remove(second);
    });
    second = callback.Add([&](bool) { heard.push_back("second"); });
    callback.Add([&](bool c) { heard.push_back(std::string("third ") + (c ? "on" : "off")); });
    engine.Step(kDt);
    // The second listener is removed before its turn in the same round, so it is never heard,
    // while the third still gets its call.
    EXPECT_EQ(heard, (std::vector<std::string>{"first on", "third on"}));
    Net(false);
    Run(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first on", "third on", "third off"}));
    EXPECT_EQ(callback.Count(), 1u);
}

}  // namespace
