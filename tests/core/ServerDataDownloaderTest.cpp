// The settings download and cache against the local backend: what is downloaded on each start-up, what
// the cache and the stored dates hold afterwards, and what a failed or broken reply leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "build_paths.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "core/StartupFixture.h"
#include "core/StartupStepNotice.h"
#include "platform/json.h"

namespace fs = std::filesystem;

namespace {

// Later than any date of the sample index.
constexpr const char* kLaterDate = "2099-12-05 12:00:00";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The date the sample index gives a file (raised whenever the sample file changes).
std::string SampleDate(const std::string& id) {
    auto index = engine::json::Parse(ReadFile(fs::path(BINGO_SOURCE_DIR) / "data" / "settings" / "index.json"));
    return index ? (*index)["info"][id].value("lastSaveDate", "") : std::string();
}

class ServerDataDownloaderTest : public StartupFixture {
  protected:
    fs::path settingsDir;
    ServerDataDownloader* downloader = nullptr;

    void SetUp() override {
        StartupFixture::SetUp();
        settingsDir = root / "server-settings";
        fs::create_directories(settingsDir);
        fs::copy(fs::path(BINGO_SOURCE_DIR) / "data" / "settings", settingsDir, fs::copy_options::recursive);
        UseDevServer(settingsDir.string());
        // The store carries the splash status line.
        auto* store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        store->LoadingStateListener = [this](const std::string& line) { statusLines.push_back(line); };
    }

    fs::path CacheFile(const std::string& id) const {
        return root / "data" / ServerDataDownloader::GAME_SETTINGS_FOLDER / (id + ".json");
    }
    std::string StoredDate(const std::string& id) { return settings.GetString(ServerDataDownloader::DateKey(id)); }

    // The server saves a newer copy of one file.
    void SetServerDate(const std::string& id, const std::string& date) {
        const fs::path index = settingsDir / "index.json";
        auto j = engine::json::Parse(ReadFile(index));
        ASSERT_TRUE(j);
        (*j)["info"][id]["lastSaveDate"] = date;
        std::ofstream(index, std::ios::binary) << engine::json::Dump(*j, 2);
    }

    // One start-up of the downloader, until it has loaded or a step failed with nothing in flight.
    void Run() {
        if (downloader) {
            downloader->object().Destroy();
            engine.Step(0.016f);
        }
        ClearRequests();
        statusLines.clear();
        downloader = engine.CreateObject("ServerDataDownloader")->AddComponent<ServerDataDownloader>();
        ASSERT_TRUE(StepUntil([&] {
            return downloader->dataLoadCompleted || (!downloader->startupStepFailed.empty() && http->Pending() == 0);
        })) << "still downloading: "
            << downloader->downloadList.size();
    }
    int Downloads() { return Requests("GET /settings/"); }
};

TEST_F(ServerDataDownloaderTest, CacheIsFilledOnceAndKeptWhileEveryDateMatches) {
    Run();
    ASSERT_TRUE(downloader->dataLoadCompleted);
    EXPECT_EQ(Downloads(), 19);
    EXPECT_EQ(Requests("/Api_2//game_data_fetch"), 1);
    EXPECT_TRUE(downloader->pendingDownloads);
    for (const std::string& id : SettingsIds::CheckOrder()) {
        EXPECT_TRUE(fs::exists(CacheFile(id))) << id;
        EXPECT_EQ(StoredDate(id), SampleDate(id)) << id;
        // Written, not only set: the dates of the files that arrive together are saved together.
        EXPECT_EQ(settings.Saved().count(ServerDataDownloader::DateKey(id)), 1u) << id;
    }
    EXPECT_EQ(ReadFile(CacheFile("chests")).rfind("{\"chests\":[", 0), 0u);
    EXPECT_EQ(ReadFile(CacheFile("collections")).rfind("{\"collections\":[", 0), 0u);
    EXPECT_EQ(ReadFile(CacheFile("gameplay")).front(), '{');
    EXPECT_TRUE(downloader->gameplayData && downloader->chestsDataObject && downloader->storeData &&
                downloader->free_tickets_rewvideo);
    ASSERT_TRUE(downloader->xpLevelVariablesData);
    EXPECT_TRUE(downloader->xpLevelVariablesData->updatedToday);

    Run();
    ASSERT_TRUE(downloader->dataLoadCompleted);
    EXPECT_EQ(Downloads(), 0);
    EXPECT_FALSE(downloader->pendingDownloads);
    EXPECT_TRUE(downloader->gameplayData.has_value());
    ASSERT_TRUE(downloader->xpLevelVariablesData);
    EXPECT_FALSE(downloader->xpLevelVariablesData->updatedToday);
    EXPECT_EQ(statusLines, std::vector<std::string>{"Loading config values"});
}

struct RefreshCase {
    const char* name;
    const char* id;
    bool deleteCachedFile;  // else: the server saved it later
};

class RefreshTest : public ServerDataDownloaderTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, OnlyThatFileIsDownloadedAgain) {
    Run();
    const RefreshCase& c = GetParam();
    if (c.deleteCachedFile) fs::remove(CacheFile(c.id));
    else SetServerDate(c.id, kLaterDate);

    Run();
    ASSERT_TRUE(downloader->dataLoadCompleted);
    EXPECT_EQ(Downloads(), 1);
    EXPECT_EQ(Requests(std::string("/settings/") + c.id + ".json"), 1);
    EXPECT_TRUE(fs::exists(CacheFile(c.id)));
    EXPECT_EQ(StoredDate(c.id), c.deleteCachedFile ? SampleDate(c.id) : kLaterDate);
    EXPECT_EQ(std::count(statusLines.begin(), statusLines.end(), "Updating config values"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, RefreshTest,
                         ::testing::Values(RefreshCase{"newerGameplay", "gameplay", false},
                                           RefreshCase{"newerCollections", "collections", false},
                                           RefreshCase{"deletedStore", "store", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct BrokenReply {
    const char* name;
    const char* failure;
};

class BrokenReplyTest : public ServerDataDownloaderTest, public ::testing::WithParamInterface<BrokenReply> {};

// Two newer files, the second download goes wrong: the first is cached with its new date, the second
// keeps its old file and date, and the load waits until a retry brings the second.
TEST_P(BrokenReplyTest, SecondDownloadKeepsTheOldFileAndDateAndTheLoadWaits) {
    Run();
    const std::string oldStore = ReadFile(CacheFile("store"));
    SetServerDate("gameplay", kLaterDate);
    SetServerDate("store", kLaterDate);
    ASSERT_TRUE(server->SetFailure(std::string("store.json=") + GetParam().failure));

    Run();
    EXPECT_FALSE(downloader->dataLoadCompleted);
    EXPECT_EQ(StoredDate("gameplay"), kLaterDate);
    EXPECT_EQ(StoredDate("store"), SampleDate("store"));
    EXPECT_EQ(ReadFile(CacheFile("store")), oldStore);
    EXPECT_EQ(downloader->downloadList, std::vector<std::string>{"store"});
    EXPECT_EQ(downloader->startupStepFailed, StartupStepNotice::STEP_SETTINGS_DOWNLOAD);
    EXPECT_EQ(statusLines.back(), "Waiting to retry: settings download");
    StepFrames(10);
    EXPECT_FALSE(downloader->dataLoadCompleted);

    server->ClearFailures();
    downloader->RetryFailedStep();
    ASSERT_TRUE(StepUntil([&] { return downloader->dataLoadCompleted; }));
    EXPECT_EQ(StoredDate("store"), kLaterDate);
}

INSTANTIATE_TEST_SUITE_P(Replies, BrokenReplyTest,
                         ::testing::Values(BrokenReply{"serverError", "500"}, BrokenReply{"notJson", "notjson"},
                                           BrokenReply{"nullBody", "null"}, BrokenReply{"dropped", "drop"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SettingsAddress, FilesComeOverHttpsOrTheIndexsOwnScheme) {
    EXPECT_TRUE(ServerDataDownloader::SettingsAddressAllowed("https://b.test/Api_2//x", "https://cdn.test/a.json"));
    EXPECT_FALSE(ServerDataDownloader::SettingsAddressAllowed("https://b.test/Api_2//x", "http://cdn.test/a.json"));
    EXPECT_TRUE(
        ServerDataDownloader::SettingsAddressAllowed("http://127.0.0.1:9/Api_2//x", "http://127.0.0.1:9/a.json"));
    EXPECT_TRUE(ServerDataDownloader::SettingsAddressAllowed("http://127.0.0.1:9/Api_2//x", "https://cdn.test/a.json"));
    EXPECT_FALSE(ServerDataDownloader::SettingsAddressAllowed("http://127.0.0.1:9/Api_2//x", "file:///etc/passwd"));
}

TEST_F(ServerDataDownloaderTest, ReplyThatIsNotJsonIsNeverCachedOnAFirstRun) {
    ASSERT_TRUE(server->SetFailure("chests.json=notjson"));
    Run();
    EXPECT_FALSE(downloader->dataLoadCompleted);
    EXPECT_FALSE(fs::exists(CacheFile("chests")));
    EXPECT_FALSE(settings.HasKey(ServerDataDownloader::DateKey("chests")));
    EXPECT_TRUE(fs::exists(CacheFile("gameplay")));
}

// A cached file that no longer parses is loaded empty and loses its date, so the next start-up fetches it.
TEST_F(ServerDataDownloaderTest, CachedFileThatFailsToParseIsDownloadedNextTime) {
    Run();
    std::ofstream(CacheFile("store"), std::ios::binary) << "{\"store\": [trunc";

    Run();
    ASSERT_TRUE(downloader->dataLoadCompleted);
    EXPECT_FALSE(downloader->storeData.has_value());
    EXPECT_FALSE(settings.HasKey(ServerDataDownloader::DateKey("store")));

    Run();
    ASSERT_TRUE(downloader->dataLoadCompleted);
    EXPECT_EQ(Downloads(), 1);
    EXPECT_TRUE(downloader->storeData.has_value());
}

// The gameplay file is what the start-up cannot go on without: a broken cached copy is fetched again
// through the retry instead of leaving the splash screen waiting.
TEST_F(ServerDataDownloaderTest, BrokenCachedGameplayIsFetchedAgainByTheRetry) {
    Run();
    std::ofstream(CacheFile("gameplay"), std::ios::binary) << "not json";
    Run();
    EXPECT_FALSE(downloader->dataLoadCompleted);
    EXPECT_EQ(downloader->startupStepFailed, StartupStepNotice::STEP_SETTINGS_LOAD);
    downloader->RetryFailedStep();
    ASSERT_TRUE(StepUntil([&] { return downloader->dataLoadCompleted; }));
    EXPECT_EQ(Requests("/settings/gameplay.json"), 1);
}

TEST_F(ServerDataDownloaderTest, FailedIndexShowsThePopupWhoseRetryRunsTheIndexAgain) {
    engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
    ASSERT_TRUE(server->SetFailure("game_data_fetch=500:1"));
    Run();
    EXPECT_FALSE(downloader->dataLoadCompleted);
    EXPECT_EQ(downloader->startupStepFailed, StartupStepNotice::STEP_SETTINGS_INDEX);
    EXPECT_EQ(Downloads(), 0);
    engine::ScreenObject* popup = engine.FindAny("NoInternetConnectionPopup");
    ASSERT_NE(popup, nullptr);

    StepFrames(40);
    ASSERT_TRUE(engine.PostTap(popup->FindDeep("ContinueButton")));
    ASSERT_TRUE(StepUntil([&] { return downloader->dataLoadCompleted; }));
    EXPECT_EQ(Requests("game_data_fetch"), 2);
    EXPECT_EQ(Downloads(), 19);
}

}  // namespace
