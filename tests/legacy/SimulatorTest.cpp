// The debug simulator: its level table and statistics file in the data folder, the card counts by
// level, the slide to the highest unlocked room with its timings, the stop button, and nothing at all
// without the debug switch.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/LobbyController.h"
#include "legacy/OlderScreenParts.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/simulatorScript.h"
#include "platform/frame.h"
#include "platform/headless/DiskFiles.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tests/legacy/LegacyFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the simulator on real files in a temporary folder and replaces the lobby with a screen that
// counts its loads. A finished play therefore shows up as one more in lobbyLoads.
class SimulatorTest : public LegacyFixture {
  protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path root = fs::temp_directory_path() / ("bingo-simulator-" + std::to_string(::getpid()));
    // Built in SetUp, after leftovers of an earlier run are removed. Services holds a plain
    // pointer to it, so it has to outlive the base TearDown.
    std::optional<engine::DiskFiles> files;
    int lobbyLoads = 0;

    void SetUp() override {
        LegacyFixture::SetUp();
        fs::remove_all(root);
        files.emplace(root / "data", root / "cache");
        engine::Services::Set<engine::Files>(&*files);
        RoomScreensBuilder::Register(engine.screens());
        engine.screens().Register("CollectionsRoomScreen", [this](engine::Screen& s) {
            ++lobbyLoads;
            s.CreateRoot("lobby");
        });
        engine.screens().Register("simulatorHome", [](engine::Screen& s) { OlderScreenParts::BuildSimulator(s); });
    }
    void TearDown() override {
        LegacyFixture::TearDown();
        fs::remove_all(root);
    }
    std::string Read(const std::string& name) {
        // The marker tells an absent file from an empty one.
        return files->Read(engine::Folder::PersistentData, "", name).value_or("(missing)");
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        // getline drops the line ends, which is why the comparisons with LevelXpLine add one back.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    simulatorScript* MakeSimulator() {
        engine.screens().LoadScreen("simulatorHome");
        Step();
        Step();
        // Null when the debug switch is off, so callers check it before use.
        return simulatorScript::Instance();
    }
    void OpenClassicSelector() {
        // The room type is set before the load, so that the selector opens on the classic rooms.
        GameState::RoomType = RoomTypes::Classic;
        engine.screens().LoadScreen("levelSelectionScene");
        Step();
    }
    engine::ScreenObject* Overlay() { return engine.FindAny("SimulatorOverlay"); }
};

TEST_F(SimulatorTest, TheLevelTableHasAHeaderOnceAndAHundredLinesACall) {
    // At level 10 the first amount is 10*10*10 + 90*10 + 40 = 1940, the second is 1.2 times that
    // cut to tens, 2320, and the third is 15*10*10 + 105*10 + 40 = 2590. The last four columns are
    // the four amounts divided by 60 and cut to whole numbers: 1940 gives 32.
    EXPECT_EQ(legacy::LevelXpLine(10), "10\t1940\t2320\t2590\t2590\t32\t38\t43\t43\n");
    EXPECT_EQ(legacy::LevelXpLine(100), "100\t109040\t130840\t160540\t160540\t1817\t2180\t2675\t2675\n");
    // The third and fourth amounts agree at levels 10 and 100 and part here, 193090 against
    // 191440, so this line and the next pin the separate rule for higher levels.
    EXPECT_EQ(legacy::LevelXpLine(110), "110\t130940\t157120\t193090\t191440\t2182\t2618\t3218\t3190\n");
    EXPECT_EQ(legacy::LevelXpLine(1000),
              "1000\t10090040\t12108040\t15105040\t2941540\t168167\t201800\t251750\t49025\n");
    LobbyController lobby;
    lobby.Simu();
    auto lines = Lines(Read(LobbyController::LEVEL_XP_FILE));
    // A hundred levels from 10 to 1000 in steps of ten, plus the header. The second call appends
    // its hundred without a header, so level 10 returns at index 101.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "level\told-Xp\tnew-xp");
    EXPECT_EQ(lines[1] + "\n", legacy::LevelXpLine(10));
    EXPECT_EQ(lines[100] + "\n", legacy::LevelXpLine(1000));
    lobby.Simu();
    lines = Lines(Read(LobbyController::LEVEL_XP_FILE));
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[101] + "\n", legacy::LevelXpLine(10));
    // The table belongs in the data folder and must not land in the working directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / LobbyController::LEVEL_XP_FILE));
}

TEST_F(SimulatorTest, TheCardCountFollowsTheLevel) {
    struct Case {
        int level;
        std::set<int> counts;
    };
    for (const Case& c : {Case{1, {1}}, Case{2, {2}}, Case{3, {2, 3}}, Case{4, {3, 4}}, Case{40, {3, 4}}}) {
        std::set<int> seen;
        // The count is random. Two hundred draws make it very likely that both values of a pair
        // turn up, and comparing whole sets also catches a value outside the pair.
        for (int i = 0; i < 200; ++i) seen.insert(simulatorScript::GetRandomUnlockedCards(c.level));
        EXPECT_EQ(seen, c.counts) << c.level;
    }
}

TEST_F(SimulatorTest, AtLevelNineItSlidesTwiceASecondApartAndPlaysAfterwards) {
    ASSERT_NE(MakeSimulator(), nullptr);
    store->level = 9;
    simulatorScript::isSimulating = true;
    OpenClassicSelector();
    // The steps are timed from the selector's first frame.
    std::vector<int> pages;
    for (int second = 0; second < 4; ++second) {
        // Sampling at 0.5, 1.5, 2.5 and 3.5 s stays half a second away from the slides at about 1
        // and 2 s. The loop ends at 4 s, after the play at 3.5 s.
        StepSeconds(0.5);
        pages.push_back(ScrollSystem4LevelUnlock::currentPage);
        StepSeconds(0.5);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(simulatorScript::curRoomIdx, 2);
    EXPECT_EQ(lobbyLoads, 1);  // played at 3.5 s: the play loads the current lobby
    // The room played is saved, and that is what the next opening starts from.
    EXPECT_EQ(settings.GetInt(ScrollSystem4LevelUnlock::LAST_CLASSIC_ROOM_KEY), 2);

    // The next round opens on that room: no slide, play after 1.5 s.
    OpenClassicSelector();
    // 1.4 s and 1.6 s lie on either side of the play at 1.5 s, and the count goes from 1 to 2.
    StepSeconds(1.4);
    EXPECT_EQ(lobbyLoads, 1);
    StepSeconds(0.2);
    EXPECT_EQ(lobbyLoads, 2);
    EXPECT_EQ(simulatorScript::curRoomIdx, 2);
}

TEST_F(SimulatorTest, StopEndsARunningSlideAndHidesTheOverlay) {
    simulatorScript* simulator = MakeSimulator();
    ASSERT_NE(simulator, nullptr);
    EXPECT_FALSE(Overlay()->activeSelf());
    // The statistics file starts with just its header, before any round is played.
    EXPECT_EQ(Read(SaveSimulatorData::path), std::string(SaveSimulatorData::HEADER) + "\n");
    store->level = 20;
    simulatorScript::isSimulating = true;
    OpenClassicSelector();
    StepSeconds(1.5);
    EXPECT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(engine.FindAny("iteration")->GetComponentInChildren<engine::Text>()->text, "iteration 0");
    // From the top-left corner, y up on the canvas: the stop button at 2, 5, 250 by 50.
    const engine::Rect stop = engine.WorldRect(*engine.FindAny("stopSimulation"));
    EXPECT_EQ(stop.min.x, 2);
    EXPECT_EQ(stop.max.y, engine::Engine::kReferenceResolution.y - 5);
    EXPECT_EQ(stop.Size().x, 250);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 1);
    engine.FindAny("stopSimulation")->GetComponent<engine::Button>()->onClick.Invoke();
    // Six seconds is longer than the slide and play at level 9, which took 3.5 s. A page still at
    // 1 and no lobby load show that the stop ended both.
    StepSeconds(6);
    EXPECT_FALSE(simulatorScript::isSimulating);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 1);
    EXPECT_EQ(lobbyLoads, 0);
    EXPECT_FALSE(Overlay()->activeSelf());

    // The summary's step writes the round's line and counts the iteration.
    simulatorScript::isSimulating = true;
    ScrollSystem4LevelUnlock::levelName = "Washington DC";
    simulator->part5_summeryScene();
    StepSeconds(3.1);
    EXPECT_EQ(simulator->simulator_iterationNumber, 1);
    const auto lines = Lines(Read(SaveSimulatorData::path));
    ASSERT_EQ(lines.size(), 2u);
    // Position 0 makes rfind a test of the start of the line: the room name, two tabs and the
    // level 20. The values after that are left open.
    EXPECT_EQ(lines[1].rfind("Washington DC\t\t20\t", 0), 0u) << lines[1];
}

TEST_F(SimulatorTest, WithoutTheDebugSwitchThereIsNoSimulatorAndNoFile) {
    // Switched off before the screen loads, since the simulator decides there whether to exist.
    // The direct calls below must then also leave the flag and both files alone.
    engine.FindAny("GlobalVars")->GetComponent<GlobalVars>()->DEBUG = false;
    EXPECT_EQ(MakeSimulator(), nullptr);
    LobbyController lobby;
    lobby.StartSimulation();
    lobby.Simu();
    SaveSimulatorData::AddScoresToFile();
    EXPECT_FALSE(simulatorScript::isSimulating);
    EXPECT_FALSE(files->Exists(engine::Folder::PersistentData, "", SaveSimulatorData::path));
    EXPECT_FALSE(files->Exists(engine::Folder::PersistentData, "", LobbyController::LEVEL_XP_FILE));
}

}  // namespace
