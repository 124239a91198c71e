// The screens outside the lobby and the round on a notched phone, held upright and turned: every text and
// every control a player can reach lies inside the safe area.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/common/UiSnapshot.h"
#include "devserver/DevServer.h"
#include "lobby/CollectionsRoomManager.h"
#include "platform/screens.h"
#include "round/TransitionScreenManager.h"
#include "store/StoreScreenManager.h"

namespace fs = std::filesystem;

namespace {

// The headless phone's screen, 1080x2400 upright.
constexpr float kLong = 2400, kShort = 1080;
constexpr engine::Vec2 kCanvas{1080, 1920};

struct Holding {
    const char* name;
    const char* orientation;
    int top, bottom, left, right;  // pixels of the screen as it is held
};

// A notch at the top (and rounded corners at the bottom), and the same phone turned with the notch on the
// left: each strip is wide enough that an unfitted screen's edge controls fall into it.
constexpr Holding kHoldings[] = {
    {"notch at the top", "Portrait", 300, 60, 0, 0},
    {"turned, notch on the left", "LandscapeLeft", 0, 0, 300, 60},
};

void PrintTo(const Holding& h, std::ostream* os) { *os << h.name; }

// The safe area on the canvas: each strip's share of the screen, on the canvas laid over it. The fitting
// leaves a little more (it measures in the safe area's units), never less.
engine::Rect SafeRect(const Holding& h) {
    const bool turned = std::string(h.orientation).starts_with("Landscape");
    const float width = turned ? kLong : kShort, height = turned ? kShort : kLong;
    return {
        {kCanvas.x * static_cast<float>(h.left) / width, kCanvas.y * static_cast<float>(h.bottom) / height},
        {kCanvas.x * (1 - static_cast<float>(h.right) / width), kCanvas.y * (1 - static_cast<float>(h.top) / height)}};
}

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// What of the screen a player sees and can tap outside `area`: the visible part of each text and control
// (a tap-anywhere backdrop over the whole canvas aside), and with `pictures` of each picture too.
std::vector<std::string> ShownOutside(const UiSnapshot& ui, const engine::Rect& area, bool pictures = false) {
    constexpr float kSlack = 0.5f;
    std::vector<std::string> faults;
    auto look = [&](const UiItem& item) {
        const engine::Rect seen = Intersection(Intersection(item.rect, item.clip), {{0, 0}, kCanvas});
        if (seen.max.x - seen.min.x <= 1 || seen.max.y - seen.min.y <= 1 || item.alpha <= 0.01f) return;
        const engine::Vec2 size = item.rect.Size();
        if (item.kind != "text" && size.x >= kCanvas.x * 0.9f && size.y >= kCanvas.y * 0.9f) return;
        if (seen.min.x < area.min.x - kSlack || seen.min.y < area.min.y - kSlack || seen.max.x > area.max.x + kSlack ||
            seen.max.y > area.max.y + kSlack) {
            std::ostringstream fault;
            fault << item.kind << " " << item.path << " \"" << item.label << "\" at [" << seen.min.x << ", "
                  << seen.min.y << " .. " << seen.max.x << ", " << seen.max.y << "]";
            faults.push_back(fault.str());
        }
    };
    for (const UiItem& t : ui.texts) look(t);
    for (const UiItem& b : ui.buttons) look(b);
    if (pictures)
        for (const UiItem& p : ui.pictures) look(p);
    return faults;
}

// A screen and the way to it: the run's settings, then script lines (or a step of the test's own) before
// the look; `screen` is the screen looked at. A screen that moves its parts in and out also has
// `fittedRegion`, the region that must hide what lies beyond it.
struct Stop {
    const char* what;
    const char* screen;
    const char* script;
    std::function<void()> reach;
    const char* fittedRegion = nullptr;
};

struct Tour {
    const char* name;
    bool migrating = false;
    const char* legacyScreen = "";
    bool lookAtStartUp = false;
    std::vector<Stop> stops;
};

class FittedScreensTest : public ::testing::TestWithParam<Holding> {
  protected:
    fs::path folder = fs::temp_directory_path() / ("bingo-fitted-" + std::to_string(::getpid()));

    void TearDown() override { fs::remove_all(folder); }

    // Plays `tour` on a phone held as `GetParam()` says and reports each stop's texts and controls
    // outside the safe area.
    void Play(const Tour& tour) {
        const Holding& holding = GetParam();
        devserver::DevServerOptions options;
        options.newPlayersMigrate = tour.migrating;
        devserver::DevServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        RunSettings settings;
        settings.baseUrl = server.BaseUrl();
        const std::string player = std::string(tour.name) + "-" + holding.orientation;
        settings.dataDir = (folder / player / "data").string();
        settings.cacheDir = (folder / player / "cache").string();
        settings.deviceId = player;
        settings.seed = 7;
        settings.orientation = holding.orientation;
        settings.safeAreaTop = holding.top;
        settings.safeAreaBottom = holding.bottom;
        settings.safeAreaLeft = holding.left;
        settings.safeAreaRight = holding.right;
        settings.legacyScreen = tour.legacyScreen;
        GameApp app(settings);
        ASSERT_TRUE(app.Start(error)) << error;
        FrameDriver driver(app, {});
        RunnerSession session(driver, settings, "bingo");
        const engine::Rect safe = SafeRect(holding);
        auto look = [&](const std::string& what, const std::string& screen, const char* fittedRegion = nullptr) {
            EXPECT_EQ(app.engine().screens().ActiveScreenName(), screen) << what;
            const UiSnapshot ui = TakeUiSnapshot(app.engine(), &app.popups());
            auto report = [](const std::vector<std::string>& faults) {
                std::string text;
                for (const std::string& f : faults) text += "\n  " + f;
                return text;
            };
            const std::vector<std::string> faults = ShownOutside(ui, safe);
            EXPECT_TRUE(faults.empty()) << what << " (" << holding.name
                                        << "), outside the safe area:" << report(faults);
            if (!fittedRegion) return;
            // What of a screen scaled into the safe area is shown beside the region it is fitted into.
            const std::vector<engine::ScreenObject*> region = FindByPath(app.engine(), fittedRegion);
            ASSERT_FALSE(region.empty()) << fittedRegion;
            const std::vector<std::string> beside = ShownOutside(ui, app.engine().WorldRect(*region.front()), true);
            EXPECT_TRUE(beside.empty()) << what << " (" << holding.name
                                        << "), shown beside the fitted screen:" << report(beside);
        };
        if (tour.lookAtStartUp) {
            for (int i = 0; i < 5; ++i) driver.Frame();
            look("the start-up screen", "Game Assets/Scenes/splashScreen");
        }
        ASSERT_TRUE(session.ReachLobby());
        if (*tour.legacyScreen) {
            ASSERT_EQ(session.OpenLegacyScreen(), 0);
        }
        ScriptRunner runner(session, nullptr);
        for (const Stop& stop : tour.stops) {
            if (stop.reach) stop.reach();
            const ParsedScript parsed = ParseScript(stop.script, {true, 60}, ';');
            ASSERT_TRUE(parsed.ok()) << stop.what << ": " << parsed.error;
            ASSERT_EQ(runner.Run(parsed.actions), 0) << stop.what;
            look(stop.what, stop.screen, stop.fittedRegion);
        }
        session.Finish();
    }
};

void OpenStore(int tab) {
    auto* lobby = engine::Engine::Current().FindObjectOfType<CollectionsRoomManager>();
    ASSERT_NE(lobby, nullptr);
    lobby->ShowStoreScreen(tab);
}

TEST_P(FittedScreensTest, TheStoreTheSlidesAndTheLoadingScreenOfANewPlayer) {
    constexpr const char* kLobby = "Game Assets/Scenes/CollectionsRoomScreen";
    Play({"newcomer",
          false,
          "",
          true,
          {
              // Opened as the lobby opens it: a new player's tutorial keeps the button covered.
              {"the store's tickets tab", kLobby, "until Close; tap Close; wait 1",
               [] { OpenStore(StoreScreenManager::TICKETS_TAB); }},
              {"the store's gems tab", kLobby, "wait 1; tap Gems; wait 1", {}},
              {"the purchase confirmation", kLobby, "tap $0.99; until Continue 20; wait 1", {}},
              {"the introductory slides",
               "IntroductorySlidesScene",
               "tap Continue; wait 1; tap Back; wait 1; tap PLAY; until-screen IntroductorySlidesScene; wait 2",
               {}},
              {"the last slide",
               "IntroductorySlidesScene",
               "tap NEXT; wait 1; tap NEXT; wait 1; tap NEXT; wait 1; tap NEXT; wait 1.5",
               {}},
              {"the loading screen",
               "Game Assets/Scenes/loadingGui",
               "tap START; until-screen loadingGui; wait 1.5",
               {},
               "TransitionScreen"},
              // It slides in from the right, over what lies beside it on a notched phone; a tap settles
              // past the entrance, so it is started again and looked at midway.
              {"the loading screen sliding in", "Game Assets/Scenes/loadingGui", "wait 0.1",
               [] { engine::Engine::Current().FindObjectOfType<TransitionScreenManager>()->StartEnterAnimation(); },
               "TransitionScreen"},
          }});
}

TEST_P(FittedScreensTest, TheMigrationScreen) {
    Play({"earlier",
          true,
          "",
          false,
          {
              {"the first slide", "Game Assets/Scenes/MigrationScreen", "wait 1", {}},
              {"the last slide with START",
               "Game Assets/Scenes/MigrationScreen",
               "tap >; wait 1; tap >; wait 1; tap >; wait 1",
               {}},
          }});
}

TEST_P(FittedScreensTest, TheEarlierRoomFlow) {
    struct Screen {
        const char* legacy;
        const char* script;
    };
    for (Screen s :
         {Screen{"Lobby", "wait 1"}, Screen{"levelSelectionScene", "wait 1"}, Screen{"cardSelection", "wait 1"},
          Screen{"earlierLoadingGui", "wait 1"}, Screen{"summeryScene", "wait 1"}, Screen{"TutorialScene", "wait 1"}}) {
        SCOPED_TRACE(s.legacy);
        Play({"earlier-flow", false, s.legacy, false, {{s.legacy, s.legacy, s.script, {}}}});
    }
}

INSTANTIATE_TEST_SUITE_P(Held, FittedScreensTest, ::testing::ValuesIn(kHoldings),
                         [](const ::testing::TestParamInfo<Holding>& held) {
                             return std::string(held.param.orientation);
                         });

}  // namespace
