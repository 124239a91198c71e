/*
 * Operates the log screen through taps and search input and checks which rows it shows, what it
 * counts and which text it copies, exports and shares. The base fixture fills the screen with six
 * entries before the first frame; LogExportTest adds a temporary folder, a fixed clock, player and
 * config objects and a share sheet. The last test opens the screen through the log viewer instead,
 * which feeds it entries and reacts to its clear and exit buttons.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/LogDebuggerScreenScript.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessLogViewer.h"
#include "platform/headless/HeadlessShareSheet.h"
#include "platform/log.h"
#include "platform/services.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

LogViewerEntry Entry(LogType type, const std::string& message, const std::string& stack = {}) {
    return {1, type, message, stack, 0};
}

// The log screen over a recorded list: info, warning, error, exception and assert entries.
class LogDebuggerScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Services::Set<Clipboard>(&clipboard);
        root = engine.CreateObject("LogScreen");
        screen = LogDebuggerScreenScript::Build(*root);
        screen->Init({Entry(LogType::Log, "Loading lobby"), Entry(LogType::Warning, "Lobby reply slow"),
                      Entry(LogType::Warning, "Disk almost full"), Entry(LogType::Error, "Request failed", "at Sync()"),
                      Entry(LogType::Exception, "NullReference in lobby", "at Lobby.Open()"),
                      Entry(LogType::Assert, "Assertion failed: cards > 0")});
        engine.Step(0.016f);  // first frame
    }
    void TearDown() override { Services::Clear(); }

    // Filtered rows stay in logRows and are merely switched off, so an index into logRows keeps
    // matching the order in which entries arrived. Tests can therefore address hidden rows too.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* row : screen->logRows)
            if (row->object().activeSelf()) out.push_back(row->logData.condition);
        return out;
    }
    // The step after the tap lets the engine handle it, so callers can check the outcome at once.
    void Tap(ScreenObject* o) {
        ASSERT_TRUE(engine.PostTap(o)) << o->name;
        engine.Step(0.016f);
    }
    void TapNamed(const std::string& name) { Tap(root->FindDeep(name)); }

    Engine engine;
    HeadlessClipboard clipboard;
    ScreenObject* root = nullptr;
    LogDebuggerScreenScript* screen = nullptr;
};

TEST_F(LogDebuggerScreenTest, ExceptionsAndAssertsCountAndShowAsErrors) {
    EXPECT_EQ(screen->infoLogCountText->text, "1");
    EXPECT_EQ(screen->warningLogCountText->text, "2");
    // Three is the sum of one Error, one Exception and one Assert entry; the screen has no
    // separate counters for the last two.
    EXPECT_EQ(screen->errorLogCountText->text, "3");
    EXPECT_EQ(screen->logRows[4]->iconImage->sprite, screen->logRows[4]->errorSprite);
    // Row backgrounds alternate by index: even rows take rowColor2 and odd rows rowColor1.
    EXPECT_EQ(screen->logRows[0]->backgroundImage->color, screen->logRows[0]->rowColor2);
    EXPECT_EQ(screen->logRows[1]->backgroundImage->color, screen->logRows[1]->rowColor1);
    EXPECT_FLOAT_EQ(screen->scrollRect->normalizedPosition.y, 0.0f);
    EXPECT_TRUE(screen->infoLogToggle->isOn() && screen->warningLogToggle->isOn() && screen->errorLogToggle->isOn());
}

TEST_F(LogDebuggerScreenTest, TheLastFilterActionDecidesWhichRowsShow) {
    TapNamed("WarningLogToggle");
    EXPECT_FALSE(screen->warningLogsEnabled);
    EXPECT_EQ(screen->warningLogToggle->object().GetComponent<Image>()->color, screen->inactiveToggleColor);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Loading lobby", "Request failed", "NullReference in lobby",
                                                 "Assertion failed: cards > 0"}));

    // The search shows its matches whatever the type filters say, warnings included.
    screen->searchInputField->SetText("  LOBBY ");
    // The search text is trimmed and compared without regard to case, so "  LOBBY " finds both
    // "lobby" and "Lobby". The slow reply is a warning and shows although warnings are off.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Loading lobby", "Lobby reply slow", "NullReference in lobby"}));

    // A toggle afterwards re-applies all three type filters and drops the search's effect.
    TapNamed("ErrorLogToggle");
    // Warnings were switched off at the start and errors just now, which leaves the info row. The
    // search text is still in its field but no longer decides what shows.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Loading lobby"}));

    // A blank search matches all entries, so the six rows come back even though the warning and
    // error toggles are still off.
    screen->searchInputField->SetText(" ");
    EXPECT_EQ(Shown().size(), 6u);
}

TEST_F(LogDebuggerScreenTest, LaterEntriesFollowTheFiltersAndTheSearch) {
    TapNamed("InfoLogToggle");
    screen->OnLogAdded(Entry(LogType::Log, "Info while off"));
    screen->OnLogAdded(Entry(LogType::Exception, "Late exception"));
    EXPECT_EQ(screen->errorLogCountText->text, "4");
    // The six initial entries fill indexes 0 to 5, so the two late ones are rows 6 and 7. With
    // info off the first is hidden, while the exception follows the error filter, which is still
    // on.
    EXPECT_FALSE(screen->logRows[6]->object().activeSelf());
    EXPECT_TRUE(screen->logRows[7]->object().activeSelf());

    screen->searchInputField->SetText("info");
    screen->OnLogAdded(Entry(LogType::Log, "Another INFO line"));  // matches: shown though info is off
    screen->OnLogAdded(Entry(LogType::Error, "Not matching"));
    EXPECT_TRUE(screen->logRows[8]->object().activeSelf());
    // Errors are switched on, yet this row stays hidden: while a search is active, a new entry is
    // judged by the search text and not by its type.
    EXPECT_FALSE(screen->logRows[9]->object().activeSelf());
    EXPECT_FLOAT_EQ(screen->scrollRect->normalizedPosition.y, 0.0f);
}

TEST_F(LogDebuggerScreenTest, EntriesBeforeInitAreIgnored) {
    ScreenObject* other = engine.CreateObject("Other");
    auto* fresh = LogDebuggerScreenScript::Build(*other);
    fresh->OnLogAdded(Entry(LogType::Error, "too early"));
    // Init with an empty list must not bring back the early entry: it was neither stored for later
    // nor counted.
    fresh->Init({});
    EXPECT_TRUE(fresh->logsData.empty());
    EXPECT_EQ(fresh->errorLogCountText->text, "0");
}

// The export applies type filters and search together, unlike the rows on screen, where the last
// action wins. With errors off and "lobby" searched, "NullReference in lobby" is left out for its
// type and "Disk almost full" for its text, so two lines remain.
TEST_F(LogDebuggerScreenTest, ExportTextFollowsFiltersAndSearch) {
    EXPECT_EQ(screen->LogToString(),
              "[I]: Loading lobby\n[W]: Lobby reply slow\n[W]: Disk almost full\n[E]: Request failed\n"
              "[E]: NullReference in lobby\n[E]: Assertion failed: cards > 0\n");
    TapNamed("ErrorLogToggle");
    screen->searchInputField->SetText("lobby");
    EXPECT_EQ(screen->LogToString(), "[I]: Loading lobby\n[W]: Lobby reply slow\n");

    TapNamed("CopyAllButton");
    EXPECT_EQ(clipboard.GetText(), "[I]: Loading lobby\n[W]: Lobby reply slow\n");
}

TEST_F(LogDebuggerScreenTest, TappedRowShowsItsDetailAndCopies) {
    TapNamed("CopyButton");  // nothing tapped yet
    EXPECT_TRUE(clipboard.texts.empty());

    Tap(&screen->logRows[3]->object());
    Tap(&screen->logRows[4]->object());
    // Selection is exclusive: tapping row 4 takes the highlight off row 3, and the detail text and
    // the copy button follow the newly tapped row.
    EXPECT_FALSE(screen->logRows[3]->clickedBackgroundImage->object().activeSelf());
    EXPECT_TRUE(screen->logRows[4]->clickedBackgroundImage->object().activeSelf());
    EXPECT_EQ(screen->detailText->text, "<b>NullReference in lobby</b>     at Lobby.Open()");

    TapNamed("CopyButton");
    // The copied text names the displayed kind, so an Exception entry is reported as "Error", the
    // same grouping the counters use.
    EXPECT_EQ(clipboard.GetText(), "Log type: Error\nLog message: NullReference in lobby\nStacktrace: at Lobby.Open()");
    Tap(&screen->logRows[0]->object());
    TapNamed("CopyButton");
    // An entry without a stack trace keeps its "Stacktrace: " label with nothing after it.
    EXPECT_EQ(clipboard.GetText(), "Log type: Info\nLog message: Loading lobby\nStacktrace: ");
}

// Export and share, with real files in a temporary folder and a device clock at a fixed local date.
class LogExportTest : public LogDebuggerScreenTest {
  protected:
    void SetUp() override {
        // The base SetUp comes first, since it builds the screen. The services added below are in
        // place before a test taps the send button.
        LogDebuggerScreenTest::SetUp();
        // The process id in the folder name keeps test processes running side by side apart;
        // remove_all then clears what an aborted run with the same id may have left.
        dir = fs::temp_directory_path() / ("bingo-logexport-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        files.emplace(dir / "data", dir / "cache");
        fs::create_directories(dir / "cache");
        device.UseManualClock(*DateTime::FromParts(2026, 3, 7, 23, 30));
        Services::Set<Files>(&*files);
        Services::Set<Device>(&device);
        Services::Set<ShareSheet>(&share);
        auto* store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        store->playerUsername = "tester";
        store->playerID = "P-42";
        auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        GameplayData g;
        g.log_submit_email_address = "qa@example.org";
        config->SetGameConfig(g);
        // Cleared last, so that Log::Contains in a test cannot be satisfied by a line logged
        // during setup.
        Log::ClearRecent();
    }
    void TearDown() override {
        // Services are cleared before the folder goes, so nothing reaches the file service through
        // them while its files are being deleted.
        LogDebuggerScreenTest::TearDown();
        fs::remove_all(dir);
    }

    fs::path dir;
    // Optional because its folders are known only in SetUp. Services points at the object inside,
    // so it must not be reset or replaced before TearDown has cleared Services.
    std::optional<DiskFiles> files;
    HeadlessDevice device;
    HeadlessShareSheet share;
};

TEST_F(LogExportTest, SendWritesTheDaysFileAndSharesIt) {
    // The date in the name is month, day, year with leading zeros: 1 December 2026 gives 12012026,
    // and the fixture's clock, at 7 March 2026, gives 03072026.
    EXPECT_EQ(LogDebuggerScreenScript::ExportFileName(*DateTime::FromParts(2026, 12, 1)), "log_file_12012026.log");

    TapNamed("SendButton");
    fs::path file = dir / "cache" / "log_file_03072026.log";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // No filter or search is set yet, so the file holds all six entries, exactly as LogToString
    // gives them.
    EXPECT_EQ(content, screen->LogToString());
    std::string path = files->PathOf(Folder::TemporaryCache, "", "log_file_03072026.log");
    EXPECT_TRUE(Log::Contains("Log file exported to " + path));

    ASSERT_EQ(share.requests.size(), 1u);
    const ShareRequest r = share.requests[0];  // a copy: the list grows below
    EXPECT_EQ(r.subject, "Bug Report - tester");
    EXPECT_EQ(r.text, "Player Username: tester\nPlayer ID: P-42 log dump");
    EXPECT_EQ(r.emailRecipient, "qa@example.org");
    EXPECT_EQ(r.files, std::vector<std::string>{file.string()});
    EXPECT_TRUE(Log::Contains("Share result: Shared, selected app: headless-mail"));

    // A second export the same day overwrites the same file.
    screen->searchInputField->SetText("request");
    TapNamed("SendButton");
    std::ifstream again(file);
    std::string second((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // The file is replaced and not appended to: the six lines of the first export are gone, and
    // only the entry matching the new search is left.
    EXPECT_EQ(second, "[E]: Request failed\n");
    EXPECT_EQ(share.requests.size(), 2u);
    EXPECT_EQ(share.requests[1].files, r.files);
}

TEST_F(LogExportTest, AFailedWriteIsLoggedAndNothingIsShared) {
    fs::remove_all(dir / "cache");
    // A regular file now sits where the cache folder should be, so creating the log file beneath
    // it fails, whatever rights the test runs with. The temporary stream closes at the end of the
    // statement, before the tap.
    std::ofstream(dir / "cache") << "not a folder";
    TapNamed("SendButton");
    EXPECT_TRUE(Log::Contains("Error exporting log file: "));
    EXPECT_FALSE(Log::Contains("Log file exported to"));
    // The share step depends on a successful write; after a failure the share sheet must not be
    // offered a file that does not exist.
    EXPECT_TRUE(share.requests.empty());
}

TEST(LogViewerScreenTest, TheViewerFeedsTheScreenAndClearAndExitReachIt) {
    Engine engine;
    auto* viewer = engine.CreateObject("Reporter")->AddComponent<HeadlessLogViewer>();
    viewer->SetScreenTemplate(LogDebuggerScreenScript::Template());
    // Logged before the screen exists, so the screen can only learn of it from the entries the
    // viewer hands over on opening.
    Log::Info("before open");
    ASSERT_TRUE(viewer->Open());
    engine.Step(0.016f);
    auto* screen = engine.FindObjectOfType<LogDebuggerScreenScript>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logsData.back().condition, "before open");
    Log::Exception("thrown later", "at Somewhere()");
    // No frame is stepped in between: a log call reaches the open screen directly, and its
    // counters are already up to date.
    EXPECT_EQ(screen->logsData.back().condition, "thrown later");
    EXPECT_EQ(screen->errorLogCountText->text, "1");

    ScreenObject* clear = screen->object().FindDeep("ClearButton");
    ASSERT_TRUE(engine.PostTap(clear));
    engine.Step(0.016f);
    EXPECT_TRUE(screen->logRows.empty());
    // The clear button has to empty the viewer's list as well as the screen's rows, otherwise the
    // two would disagree about what has been logged.
    EXPECT_TRUE(viewer->Entries().empty());
    EXPECT_EQ(screen->infoLogCountText->text, "0");

    ASSERT_TRUE(engine.PostTap(screen->object().FindDeep("ExitButton")));
    engine.Step(0.016f);
    EXPECT_FALSE(viewer->IsOpen());
    // Closing also removes the screen object within that one frame; it is not kept hidden for the
    // next opening.
    EXPECT_EQ(engine.FindObjectOfType<LogDebuggerScreenScript>(), nullptr);
    EXPECT_EQ(viewer->opens, 1);
    EXPECT_EQ(viewer->closes, 1);
}

}  // namespace
