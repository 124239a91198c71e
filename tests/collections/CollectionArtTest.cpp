/*
 * Checks how collection pictures are found by id, downloaded into persistent storage and loaded
 * from the shipped folder. The fixture registers disk files, a scripted HTTP client and a headless
 * picture store as services, then steps the engine by hand, since downloads advance with the
 * frames and report through callbacks that the fixture counts. A typical test scripts replies,
 * queues addresses, starts a task, runs some frames and then reads back the saved file, the
 * counters and the recent log. The last test swaps the scripted client for a curl one and talks to
 * a server it starts itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "collections/AssetsDownloadManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "devserver/ArtPictures.h"
#include "devserver/DevServer.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/frame.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessPictures.h"
#include "platform/log.h"
#include "platform/services.h"

using namespace engine;
namespace fs = std::filesystem;
using Category = CollectionsSpritesManager::FileCategory;

namespace {

// The steps are fractions from 0 to 1 that the fake client reports for this one file; the manager
// turns them into progress over the whole queue.
FakeReply Body(std::string bytes, std::vector<float> steps) {
    FakeReply r = FakeReply::Text(std::move(bytes));
    r.progressSteps = std::move(steps);
    return r;
}

// The body stays empty and the length stands in the header alone, as in a HEAD reply. The header
// name is in lower case here and spelled Content-Length in the background test, and a size is
// expected from both.
FakeReply Length(std::string contentLength) {
    FakeReply r = FakeReply::Text({});
    r.headers = {{"content-length", std::move(contentLength)}};
    return r;
}

class CollectionArt : public ::testing::Test {
  protected:
    Engine engine;
    FakeHttpClient fake;
    // The process id keeps test programs that run at the same time out of each other's
    // directories. SetUp still empties the directory, because an id can come round again after a
    // run that did not reach TearDown.
    fs::path root = fs::temp_directory_path() / ("bingo-art-" + std::to_string(::getpid()));
    // Optional because it is built in SetUp, once root has been emptied and the shipped folder
    // created.
    std::optional<DiskFiles> files;
    HeadlessPictures pictures;
    AssetsDownloadManager* downloads = nullptr;
    std::vector<float> progress;
    // Both counters count tasks, not files: two files saved by one task give finished = 1.
    int errors = 0;
    int finished = 0;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "shipped" / "collection_cards");
        files.emplace(root / "data", root / "cache", root / "shipped");
        Services::Set<Files>(&*files);
        Services::Set<HttpClient>(&fake);
        Services::Set<Pictures>(&pictures);
        // Set before the GlobalVars component is created. The value is static and would carry over
        // into later tests, which is why TearDown puts it back to its default.
        GlobalVars::configured.DEBUG = true;
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        downloads = engine.CreateObject("AssetsDownloadManager")->AddComponent<AssetsDownloadManager>();
        engine.Step(0.016f);
        downloads->SetDownloadProgressListener([this](float p) { progress.push_back(p); });
        downloads->SetOnErrorCallback([this] { ++errors; });
        downloads->SetOnDownloadFinishedCallback([this] { ++finished; });
        // Has to come last: Log::Contains looks through recent lines, and one written during
        // set-up could otherwise satisfy a test.
        Log::ClearRecent();
    }
    void TearDown() override {
        // The services hold the addresses of fixture members, so they are cleared here, while
        // those members still exist.
        Services::Clear();
        GlobalVars::configured = {};
        fs::remove_all(root);
    }
    // Passes 16 ms of engine time per step without sleeping in between. The counts the tests give
    // are upper bounds, not a measure of how many frames a download takes.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.016f);
    }
    // An empty optional means that there is no such file, which keeps a missing file apart from
    // one saved with no bytes.
    std::optional<std::string> Saved(const std::string& name, const char* folder = "collection_cards") const {
        return files->Read(Folder::PersistentData, folder, name);
    }
    void Ship(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the loader can read the file straight away. Binary mode keeps the PNG bytes free of
        // newline translation.
        std::ofstream(root / "shipped" / "collection_cards" / name, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST(CollectionsSpritesTest, LookupsWithTheirFallbacks) {
    CollectionsSpritesManager sprites;
    // Each row holds a collection id and two pictures. The round list uses both, as card and icon,
    // while the unique list leaves the second blank.
    sprites.circleCardSpritesList = {{"collection_1", "c1/card", "c1/icon"}, {"collection_2", "c2/card", "c2/icon"}};
    sprites.uniqueMaterialSpritesList = {{"collection_1", "c1/unique", ""}, {"collection_2", "c2/unique", ""}};
    EXPECT_EQ(sprites.GetCollectionCircleCardSprite("collection_2"), "c2/card");
    EXPECT_EQ(sprites.GetCollectionBingoIconSprite("collection_2"), "c2/icon");
    EXPECT_EQ(sprites.GetCollectionUniqueMaterialSprite("collection_1"), "c1/unique");
    // Not listed: the first round picture and icon, the last unique picture.
    EXPECT_EQ(sprites.GetCollectionCircleCardSprite("collection_9"), "c1/card");
    EXPECT_EQ(sprites.GetCollectionBingoIconSprite("collection_9"), "c1/icon");
    EXPECT_EQ(sprites.GetCollectionUniqueMaterialSprite("collection_9"), "c2/unique");
    EXPECT_EQ(sprites.GetCollectionCardSprite("collection_1"), "");
    // Both lists hold collections 1 and 2. The id collection_3 is well formed but not listed, and
    // collection_x has no number at all.
    EXPECT_TRUE(sprites.IsCollectionCardSpriteInGameData("collection_2"));
    EXPECT_FALSE(sprites.IsCollectionCardSpriteInGameData("collection_3"));
    EXPECT_FALSE(sprites.IsCollectionCardSpriteInGameData("collection_x"));

    // The count follows the shorter list: 5 round rows against 3 unique ones give 3.
    sprites.circleCardSpritesList.resize(5);
    sprites.uniqueMaterialSpritesList.resize(3);
    EXPECT_EQ(sprites.GetAvailableCollectionsCount(), 3);

    // With no rows there is no first or last one to fall back on, so the lookups must give an
    // empty string instead of reaching into an empty list.
    sprites.circleCardSpritesList.clear();
    sprites.uniqueMaterialSpritesList.clear();
    EXPECT_EQ(sprites.GetCollectionCircleCardSprite("collection_1"), "");
    EXPECT_EQ(sprites.GetCollectionBingoIconSprite("collection_1"), "");
    EXPECT_EQ(sprites.GetCollectionUniqueMaterialSprite("collection_1"), "");
    EXPECT_EQ(sprites.GetAvailableCollectionsCount(), 0);
}

TEST(CollectionsSpritesTest, BuiltInListsNamePicturesByCollectionAndKind) {
    CollectionsSpritesManager sprites;
    EXPECT_EQ(sprites.GetCollectionCircleCardSprite("collection_3"), "collections/collection_3/card");
    EXPECT_EQ(sprites.GetCollectionBingoIconSprite("collection_3"), "collections/collection_3/icon");
    EXPECT_EQ(sprites.GetCollectionUniqueMaterialSprite("collection_3"), "collections/collection_3/unique_material");
    // Since the count is that of the shorter list, this also requires the built-in unique list to
    // be at least as long as the round one.
    EXPECT_EQ(sprites.GetAvailableCollectionsCount(), static_cast<int>(sprites.circleCardSpritesList.size()));
}

TEST(AssetsDownloadNamesTest, FileNameFromTheAddressAndUnsafeNamesRefused) {
    // The query is dropped and %20 decoded, so My%20Card.png?v=3 becomes My Card.png, and a
    // fragment such as #top goes as well. An address without a path, or one that ends in a slash,
    // has no last segment and gives an empty name.
    EXPECT_EQ(AssetsDownloadManager::GetFilenameFromURL("https://cdn.example.org/assets/cards/My%20Card.png?v=3"),
              "My Card.png");
    EXPECT_EQ(AssetsDownloadManager::GetFilenameFromURL("https://cdn.example.org/a/b.png#top"), "b.png");
    EXPECT_EQ(AssetsDownloadManager::GetFilenameFromURL("https://cdn.example.org"), "");
    EXPECT_EQ(AssetsDownloadManager::GetFilenameFromURL("https://cdn.example.org/cards/"), "");

    Engine engine;
    auto* downloads = engine.CreateObject("AssetsDownloadManager")->AddComponent<AssetsDownloadManager>();
    EXPECT_TRUE(
        downloads->AddSpriteDownloadToQueue("https://cdn.example.org/assets/My%20Card.png", Category::CollectionCard));
    // Names are judged after decoding: %2e%2e is "..", and a%2Fb.png holds a slash. Decoding
    // before the last segment is cut would turn the first entry into plain gameplay.json and let
    // it pass. The last name is 97 + 4 = 101 characters long, which is over the limit.
    const std::vector<std::string> unsafe = {
        "..%2F..%2Fgameplay.json", "a%2Fb.png", "%00.png", ".", "%2e%2e", ".hidden.png", std::string(97, 'n') + ".png"};
    for (const std::string& name : unsafe)
        EXPECT_FALSE(
            downloads->AddSpriteDownloadToQueue("https://cdn.example.org/cards/" + name, Category::CollectionCard))
            << name;
    // An empty name is refused too. The list is still one long afterwards, so a refusal leaves no
    // entry behind.
    EXPECT_FALSE(downloads->AddSpriteDownloadToQueue("https://cdn.example.org", Category::CollectionCard));
    ASSERT_EQ(downloads->fileDownloadList.size(), 1u);
    EXPECT_EQ(downloads->fileDownloadList[0].fileName, "My Card.png");

    // https passes with a public host, and the case of the scheme does not matter. Plain http
    // passes for the loopback hosts, with or without a port.
    for (const char* allowed : {"https://cdn.example.org/a.png", "HTTPS://cdn.example.org/a.png",
                                "http://127.0.0.1:8080/art/a.png", "http://localhost/a.png", "http://[::1]:9/a.png"})
        EXPECT_TRUE(AssetsDownloadManager::IsAllowedAddress(allowed)) << allowed;
    // The host has to match as a whole: 127.0.0.1.example.org merely begins like a loopback
    // address. Plain http to a public host, other schemes, a missing scheme and an empty host are
    // refused as well.
    for (const char* refused :
         {"http://cdn.example.org/a.png", "file:///etc/a.png", "ftp://cdn.example.org/a.png",
          "http://127.0.0.1.example.org/a.png", "http://user@evil.example/a.png", "a.png", "https:///a.png"})
        EXPECT_FALSE(AssetsDownloadManager::IsAllowedAddress(refused)) << refused;
}

TEST_F(CollectionArt, ProgressAcrossTwoFilesThenFinished) {
    // Overall progress is (files done + fraction of the current file) / 2. The first file gives
    // 0.002, 0.1, 0.1025 and 0.3, the second (1 + 0.1) / 2 = 0.55 and (1 + 0.7) / 2 = 0.85. Of
    // these six, 0.002 and 0.1025 are too small a move from the value before and are not reported,
    // which leaves four.
    fake.Script("https://cdn.example.org/cards/card1.png", Body("one", {0.004f, 0.2f, 0.205f, 0.6f}));
    fake.Script("https://cdn.example.org/cards/card2.png", Body("two", {0.1f, 0.7f}));
    downloads->AddSpriteDownloadToQueue("https://cdn.example.org/cards/card1.png", Category::CollectionCard);
    downloads->AddSpriteDownloadToQueue("https://cdn.example.org/cards/card2.png", Category::CollectionCard);
    downloads->StartDownload();
    Frames(20);
    ASSERT_EQ(progress.size(), 4u);
    const float expected[] = {0.1f, 0.3f, 0.55f, 0.85f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
    EXPECT_EQ(Saved("card1.png"), "one");
    EXPECT_EQ(Saved("card2.png"), "two");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Log::Contains("File saved in " + (root / "data" / "collection_cards" / "card2.png").string()));
    EXPECT_EQ(downloads->fileDownloadList.size(), 2u);  // the queue is kept
}

TEST_F(CollectionArt, FirstFailureEndsTheTask) {
    fake.Script("https://cdn.example.org/cards/card1.png", Body("one", {0.5f}));
    // The failing reply stands between two good ones, so both sides of a failure can be seen: what
    // was saved earlier stays on disk, and the task ends with one error and no finished callback.
    fake.Script("https://cdn.example.org/cards/card2.png", FakeReply::Status(404, "missing"));
    fake.Script("https://cdn.example.org/cards/card3.png", Body("three", {}));
    for (const char* name : {"card1.png", "card2.png", "card3.png"})
        downloads->AddSpriteDownloadToQueue(std::string("https://cdn.example.org/cards/") + name,
                                            Category::CollectionCard);
    downloads->StartDownload();
    Frames(20);
    EXPECT_EQ(Saved("card1.png"), "one");
    EXPECT_FALSE(Saved("card2.png"));
    EXPECT_FALSE(Saved("card3.png"));
    EXPECT_EQ(fake.CountSent("card3.png"), 0);  // later files are not asked for
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(
        Log::Contains("Error downloading sprite from url https://cdn.example.org/cards/card2.png: HTTP/1.1 404"));
}

TEST_F(CollectionArt, RefusedAddressesAndOversizedBodiesFailWithoutWriting) {
    struct Case {
        std::string url;
        std::string body;
        // The number of requests that must reach the client: 0 where the address itself is
        // refused, 1 where the reply has to arrive before its size can fail it.
        int requests;
    };
    const Case cases[] = {
        {"file:///etc/card.png", "", 0},
        {"http://cdn.example.org/card.png", "", 0},
        {"ftp://cdn.example.org/card.png", "", 0},
        {"https://cdn.example.org/big.png", std::string(AssetsDownloadManager::kMaxAssetBytes + 1, 'x'), 1},
    };
    for (const Case& c : cases) {
        fake.ClearSent();
        fake.Script(c.url, FakeReply::Text(c.body));
        // The list outlives a task. Without this the refused address of the case before would come
        // first again and end the task before the new one is tried.
        downloads->fileDownloadList.clear();
        // Queueing accepts these addresses because their file names are fine; the rule on
        // addresses takes effect when the task runs.
        ASSERT_TRUE(downloads->AddSpriteDownloadToQueue(c.url, Category::CollectionCard)) << c.url;
        const int errorsBefore = errors;
        downloads->StartDownload();
        Frames(5);
        EXPECT_EQ(errors, errorsBefore + 1) << c.url;
        EXPECT_EQ(static_cast<int>(fake.Sent().size()), c.requests) << c.url;
        // Not even the folder may appear, since it comes into being with the first saved file.
        EXPECT_FALSE(files->FolderExists(Folder::PersistentData, "collection_cards")) << c.url;
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(CollectionArt, SizeTaskSumsContentLengths) {
    struct Case {
        std::vector<FakeReply> replies;
        float total;
        const char* logged;
    };
    // A size that cannot be had counts as 0 and the sum goes on: 1000 + 0 = 1000 for a refused
    // connection or a reply without a length, 0 + 2500 = 2500 for a length that is not a number.
    // The download task differs, as it stops at its first failure.
    const Case cases[] = {
        {{Length("1000"), Length("2500")}, 3500, "File size b.png: 2500 bytes"},
        {{Length("1000"), FakeReply::ConnectionError("refused")},
         1000,
         "Error getting file size https://cdn.example.org/b.png: refused"},
        {{Length("1000"), FakeReply::Text("")}, 1000, "counted as 0 bytes"},
        {{Length("abc"), Length("2500")}, 2500, "counted as 0 bytes"},
    };
    for (const Case& c : cases) {
        Log::ClearRecent();
        downloads->fileDownloadList.clear();
        // Each case scripts the same two addresses, so the replies of the case before have to go
        // first.
        fake.ClearScripts();
        fake.Script("https://cdn.example.org/a.png", c.replies[0]);
        fake.Script("https://cdn.example.org/b.png", c.replies[1]);
        downloads->AddSpriteDownloadToQueue("https://cdn.example.org/a.png", Category::CollectionCard);
        downloads->AddSpriteDownloadToQueue("https://cdn.example.org/b.png", Category::CollectionCard);
        std::vector<float> totals;
        downloads->FetchDownloadData([&](float total) { totals.push_back(total); });
        Frames(6);
        ASSERT_EQ(totals.size(), 1u) << c.logged;
        EXPECT_EQ(totals[0], c.total) << c.logged;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
        EXPECT_EQ(downloads->fileDownloadList.size(), 2u);  // a failed size keeps the file queued
    }
    // The requests are not cleared between the cases, so this covers all four. HEAD gets the
    // length without transferring the picture.
    for (const SentRequest& r : fake.Sent()) EXPECT_EQ(r.method, HttpMethod::Head);

    // Refused addresses are not asked at all.
    fake.ClearSent();
    downloads->fileDownloadList.clear();
    downloads->AddSpriteDownloadToQueue("file:///etc/a.png", Category::CollectionCard);
    // Starts at -1 so that a reported total of 0 can be told from a callback that never came.
    float total = -1;
    downloads->FetchDownloadData([&](float t) { total = t; });
    Frames(2);
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(fake.Sent().empty());
}

TEST_F(CollectionArt, CategoryOutsideTheThreeWritesAndLoadsNothing) {
    // One past the three categories that have folders. A cast can put such a value into the enum,
    // so both saving and loading have to cope with it.
    const auto other = static_cast<Category>(3);
    AssetsDownloadManager::FileData file{"https://cdn.example.org/a.png", "a.png", 0, other};
    downloads->SaveAssetToLocalData("bytes", file);
    EXPECT_TRUE(files->List(Folder::PersistentData, "").empty());
    for (const char* folder : {"collection_cards", "collection_icon", "collection_material_icon"})
        EXPECT_FALSE(files->FolderExists(Folder::PersistentData, folder));

    // Nothing but the category changes, and the same file is now saved, so the category was what
    // stopped it before.
    file.fileCategory = Category::MaterialIcon;
    EXPECT_TRUE(downloads->SaveAssetToLocalData("bytes", file));
    EXPECT_EQ(Saved("a.png", "collection_material_icon"), "bytes");

    // The picture is there to be loaded, so the silent callback below is due to the category and
    // not to a missing file.
    Ship("collection_1.png", devserver::ArtPictures::MakePng(1, 2, 3));
    CollectionsSpritesManager sprites;
    int calls = 0;
    sprites.LoadSprite("collection_1", other, [&](const Picture&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(pictures.Loaded().empty());
}

TEST_F(CollectionArt, LoaderReadsTheShippedFolderByCollectionId) {
    Ship("collection_2.png", devserver::ArtPictures::MakePng(10, 20, 30));
    Ship("collection_3.png", "<html>not a picture</html>");
    CollectionsSpritesManager sprites;
    std::vector<Picture> got;
    auto keep = [&](const Picture& p) { got.push_back(p); };

    // The picture is found as the id plus .png in the shipped card folder. The callback has run by
    // the time LoadSprite returns; no frame is stepped here.
    sprites.LoadSprite("collection_2", Category::CollectionCard, keep);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].width, 64);
    EXPECT_EQ(got[0].height, 64);
    EXPECT_EQ(pictures.Loaded().count(got[0].name), 1u);

    // A failed load does not call back at all, so the log line is the one sign of it and got stays
    // at 1.
    sprites.LoadSprite("collection_3", Category::CollectionCard, keep);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(Log::Contains("Error loading sprite: not a PNG file, file://" +
                              (root / "shipped" / "collection_cards" / "collection_3.png").string()));

    // The id collection_4 is well formed but was not shipped. The others are not "collection_"
    // followed by digits alone, some of them with path parts inside, and none may load a picture
    // or call back.
    for (const char* id : {"collection_4", "../collection_2", "collection_2/../collection_2", "collection_",
                           "collection_2a", "Collection_2"})
        sprites.LoadSprite(id, Category::CollectionCard, keep);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(pictures.Loaded().size(), 1u);
}

TEST_F(CollectionArt, CardSpriteLoadWaitsForTheDownloadThenReadsById) {
    // The download is saved under the address's name; the loader reads the shipped picture by id.
    Ship("collection_2.png", devserver::ArtPictures::MakePng(10, 20, 30));
    // This body is not a PNG, so the width of 64 seen in the callback can come from the shipped
    // picture alone.
    fake.Script("https://cdn.example.org/cards/c2.png", Body("downloaded", {0.5f}));
    downloads->AddSpriteDownloadToQueue("https://cdn.example.org/cards/c2.png", Category::CollectionCard);
    auto* sprites = engine.CreateObject("CollectionsSpritesManager")->AddComponent<CollectionsSpritesManager>();
    engine.Step(0.016f);
    int calls = 0;
    // The test does not call StartDownload itself: this call has to set the queue going, and the
    // picture follows once that task is over.
    sprites->LoadCollectionCardSprite("collection_2", [&](const Picture& p) {
        ++calls;
        EXPECT_EQ(p.width, 64);
    });
    EXPECT_EQ(calls, 0);
    Frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Saved("c2.png"), "downloaded");
}

TEST_F(CollectionArt, BackgroundDownloadOfTheGameplayAssetsLogsItsSteps) {
    auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
    GameplayData gameplay;
    gameplay.downloadable_collection_assets_data.collection_assets = {
        {1, "https://cdn.example.org/art/collection_cards/collection_1.png"},
        {2, "https://cdn.example.org/art/collection_cards/collection_2.png"}};
    config->SetGameConfig(gameplay);
    FakeReply one = Body("one", {0.5f});
    // Three bytes for each file, so the size task logs 3 + 3 = 6. The half-way steps then give (0
    // + 0.5) / 2 = 0.25 and (1 + 0.5) / 2 = 0.75.
    one.headers = {{"Content-Length", "3"}};
    FakeReply two = Body("two", {0.5f});
    two.headers = {{"Content-Length", "3"}};
    // A script is matched on part of the address, here the file name, while the gameplay data
    // holds the full one.
    fake.Script("collection_1.png", one);
    fake.Script("collection_2.png", two);
    auto* data = engine.CreateObject("CollectionsDataManager")->AddComponent<CollectionsDataManager>();
    engine.Step(0.016f);
    Log::ClearRecent();

    data->StartBackgroundDownload();
    Frames(20);
    EXPECT_TRUE(Log::Contains(":: :: task size: 6"));
    EXPECT_TRUE(Log::Contains(":: :: task progress: 0.25"));
    EXPECT_TRUE(Log::Contains(":: :: task progress: 0.75"));
    EXPECT_TRUE(Log::Contains(":: :: task completed"));
    EXPECT_FALSE(Log::Contains(":: :: task error"));
    EXPECT_EQ(Saved("collection_1.png"), "one");
    EXPECT_EQ(Saved("collection_2.png"), "two");

    // Takes the place of the good reply for the second file. The log still holds the lines of the
    // first run, and the check above that it had no error ties the error below to this run.
    fake.Script("collection_2.png", FakeReply::ConnectionError("gone"));
    data->StartBackgroundDownload();  // queues both again: each task walks the whole queue
    Frames(30);
    EXPECT_TRUE(Log::Contains(":: :: task error"));
    // Two entries from each start make 2 + 2 = 4: entries stay after a finished or failed task,
    // and a repeated address is queued again.
    EXPECT_EQ(AssetsDownloadManager::Instance()->fileDownloadList.size(), 4u);
}

// The whole road against the local backend, with real HTTP.
TEST_F(CollectionArt, DownloadsFromTheLocalBackend) {
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    CurlHttpClient curl;
    Services::Set<HttpClient>(&curl);
    const std::string url = server.BaseUrl() + "art/collection_cards/collection_1.png";
    // The real client answers in its own time, so a fixed number of frames will not do. Frames run
    // with 2 ms pauses until the condition holds or ten seconds have passed, on a clock that
    // changes to the system time do not move. Calling done() once more at the end makes a time-out
    // come back as false.
    auto runUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };

    downloads->AddSpriteDownloadToQueue(url, Category::CollectionCard);
    float total = -1;
    downloads->FetchDownloadData([&](float t) { total = t; });
    ASSERT_TRUE(runUntil([&] { return total >= 0; }));
    downloads->StartDownload();
    // Waiting for either callback ends the wait at once on an error too; the next line then tells
    // which of them came.
    ASSERT_TRUE(runUntil([&] { return finished + errors > 0; }));
    EXPECT_EQ(finished, 1);
    auto saved = Saved("collection_1.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(static_cast<float>(saved->size()), total);  // HEAD's length is the body's
    EXPECT_EQ(downloads->fileDownloadList[0].fileSize, static_cast<std::int64_t>(saved->size()));
    PictureLoad load = pictures.Load(Folder::PersistentData, "collection_cards", "collection_1.png", "downloaded");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.picture->width, 64);
    EXPECT_EQ(load.picture->height, 64);

    for (const std::string& bad :
         {server.BaseUrl() + "art/other/collection_2.png", server.BaseUrl() + "art/collection_cards/collection_2.txt",
          std::string("file://") + (root / "shipped" / "collection_cards" / "x.png").string()}) {
        // The good download above left this folder behind, and the check at the end of the loop
        // would find it.
        fs::remove_all(root / "data" / "collection_cards");
        downloads->fileDownloadList.clear();
        ASSERT_TRUE(downloads->AddSpriteDownloadToQueue(bad, Category::CollectionCard)) << bad;
        const int errorsBefore = errors;
        downloads->StartDownload();
        EXPECT_TRUE(runUntil([&] { return errors > errorsBefore; })) << bad;
        EXPECT_FALSE(files->FolderExists(Folder::PersistentData, "collection_cards")) << bad;
    }
    // Still the 1 from the good download: the failed tasks did not report themselves as finished.
    EXPECT_EQ(finished, 1);
    // curl is a local and is gone before TearDown clears the services, so the scripted client is
    // put back while both exist.
    Services::Set<HttpClient>(&fake);
}
