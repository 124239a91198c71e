// A scripted tour through the game's screens and popups against the local backend in-process, the layout
// looked at after every tap and at every `shot` of the tour: no text over another, none outside its
// panel or the canvas, no control over another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/LayoutCheck.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/common/UiSnapshot.h"
#include "devserver/DevServer.h"
#include "platform/screens.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

// The window's font is wider than the game's own measure of half a font size a letter: about 0.62 of it
// for the words the screens hold, so a text the window draws wider than it looks headless still fails.
class WindowFontMeasure : public engine::TextLayout {
  public:
    static constexpr float kWidth = 0.62f / 0.5f;
    engine::Vec2 Measure(const std::string& plainText, float fontSize, float wrapWidth) const override {
        const engine::Vec2 wide = engine::MeasureFixedWidth(plainText, fontSize * kWidth, wrapWidth);
        return {wide.x, wide.y / kWidth};
    }
};

// Looks at the screen after every tap and at every `shot NAME`; each fault is kept once, with where the
// tour first met it.
class LayoutLooker : public ScriptPictures {
  public:
    explicit LayoutLooker(GameApp& app) : app_(app) {}
    bool Shot(const std::string& name, std::string&) override {
        Look("shot " + name);
        return true;
    }
    void AfterTap(const std::string& what) override { Look("tap " + what); }

    std::map<std::string, std::string> faults;  // fault -> where
    std::vector<std::string> looked;

  private:
    void Look(const std::string& where) {
        const std::string place = where + " on " + app_.engine().screens().ActiveScreenName();
        looked.push_back(place);
        for (const std::string& fault : CheckLayout(TakeUiSnapshot(app_.engine(), &app_.popups()), &measure_))
            faults.emplace(fault, place);
    }
    GameApp& app_;
    WindowFontMeasure measure_;
};

class LayoutTourTest : public ::testing::Test {
  protected:
    devserver::DevServer server;
    fs::path folder = fs::temp_directory_path() / ("bingo-layout-" + std::to_string(::getpid()));

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        fs::remove_all(folder);
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }

    // Plays `script` as a new player `player` (after `rounds` rounds of `cards` cards) and expects a
    // sound layout at every look. A line "? ACTION" is done only when it can be: a tap when its button
    // takes taps, an until whose wait may run out (what the day's missions or a round's chests decide).
    void Tour(const std::string& player, const std::string& script, int rounds = 0, int cards = 2) {
        RunSettings settings;
        settings.baseUrl = server.BaseUrl();
        settings.dataDir = (folder / player / "data").string();
        settings.cacheDir = (folder / player / "cache").string();
        settings.deviceId = player;
        settings.seed = 7;
        settings.rounds = rounds;
        settings.cards = cards;
        GameApp app(settings);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        FrameDriver driver(app, {});
        RunnerSession session(driver, settings, "bingo");
        LayoutLooker looker(app);
        ASSERT_TRUE(session.ReachLobby());
        session.PrepareRounds();
        ASSERT_EQ(session.PlayRounds(rounds), 0);
        ScriptRunner runner(session, &looker);
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            const bool optional = line.rfind("? ", 0) == 0;
            const ParsedScript parsed = ParseScript(optional ? line.substr(2) : line, {true, 60});
            ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error;
            if (parsed.actions.empty()) continue;
            const ScriptAction& action = parsed.actions.front();
            if (optional && action.verb == ScriptVerb::Tap && !Takes(app, action.target)) continue;
            const int code = runner.Run(parsed.actions);
            if (optional) continue;
            ASSERT_EQ(code, 0) << player << ": " << line;
        }
        session.Finish();
        std::string report;
        for (const auto& [fault, where] : looker.faults) report += "  " + fault + "\n    (" + where + ")\n";
        EXPECT_TRUE(looker.faults.empty()) << looker.faults.size() << " layout faults on " << player << "'s tour:\n"
                                           << report;
    }
    static bool Takes(GameApp& app, const std::string& label) {
        const std::string wanted = NormalisedLabel(label);
        for (const UiItem& b : TakeUiSnapshot(app.engine(), &app.popups()).buttons)
            if (b.interactable && NormalisedLabel(b.label) == wanted) return true;
        return false;
    }
};

TEST_F(LayoutTourTest, ANewPlayersLobbyAndFirstRound) {
    Tour("newcomer", R"(
shot lobby
until Close
shot bundle
tap Close
shot lobby
tap PLAY
until-screen IntroductorySlidesScene
wait 2
shot slides
tap NEXT
wait 1
tap NEXT
wait 1
tap NEXT
wait 1
tap NEXT
wait 1.5
tap START
until-screen bingoScreenScene
wait 3
shot round
until-screen CollectionsRoomScreen 900
shot lobby after the round
)");
}

TEST_F(LayoutTourTest, ThePreRoundPagesAndARoundOnFourCards) {
    Tour("four-cards", R"(
until OPEN ALL
wait 3
shot rewards with chests
tap OPEN ALL
wait 4
until CONTINUE
wait 2
shot chests opened
tap CONTINUE
wait 3
shot missions summary
? tap Claim
wait 2
? tap Claim
wait 2
? tap Claim
? until Continue 10
wait 2
? tap Continue
wait 3
? tap CLOSE
wait 3
? tap Not Now
wait 2
tap PLAY
wait 1
shot bet and cards
tap DAUB SPEED
shot daub speed
tap BET & CARDS
tap 4
wait 1
shot power-ups
tap PLAY WITHOUT POWERUPS
until-screen bingoScreenScene
wait 8
shot round on four cards
tap @BingoScreen/called_numbers_button
shot called numbers
tap SWAP
shot cards 3 and 4
until-screen CollectionsRoomScreen 900
shot rewards
)",
         3, 2);
}

}  // namespace
