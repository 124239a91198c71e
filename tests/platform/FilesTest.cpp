/*
 * Runs DiskFiles against a real directory tree, built afresh for each fixture test, and checks the
 * file name rule and the bounded reader beside it. Calls give a Folder, a subfolder and a file
 * name, which DiskFiles maps to a path under one of three roots. Where a refusal matters, the
 * tests also look at the disk or read the file again, so a call that reports failure but still
 * changes something is caught.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/DiskFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DiskFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at once apart. The tree is cleared first
        // because an id can be reused after a run that never reached TearDown.
        root_ = fs::temp_directory_path() / ("bingo-files-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "shipped" / "collection_cards");
        // The unnamed stream closes at the end of the statement, so the picture is on disk before
        // DiskFiles is built.
        std::ofstream(root_ / "shipped" / "collection_cards" / "collection_1.png") << "picture";
        files_.emplace(root_ / "data", root_ / "cache", root_ / "shipped");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    // Optional because the paths it is built from are known only once SetUp runs.
    std::optional<DiskFiles> files_;
};

}  // namespace

TEST(FileNameTest, OnlyPlainNamesAreSafe) {
    for (const char* good : {"gameplay.json", "log_file_12262026.log", "a", ".hidden", "name with spaces"})
        EXPECT_TRUE(IsSafeFileName(good)) << good;
    // These are std::string because a plain C string would end at the null: "a\0b" would be tested
    // as "a", which is a good name. Two dots in a row are refused even inside "x..y", while one
    // leading dot is fine.
    for (std::string bad : {std::string(), std::string("."), std::string(".."), std::string("../x"), std::string("a/b"),
                            std::string("a\\b"), std::string("/etc"), std::string("x..y"), std::string("a\0b", 3),
                            std::string("line\nbreak")})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
}

TEST_F(DiskFilesTest, WriteReadListDelete) {
    DiskFiles& f = *files_;
    EXPECT_FALSE(f.FolderExists(Folder::PersistentData, "GameSettings"));
    ASSERT_TRUE(f.Write(Folder::PersistentData, "GameSettings", "gameplay.json", "{\"a\":1}"));
    ASSERT_TRUE(f.Write(Folder::PersistentData, "GameSettings", "chests.json", std::string("\0bin", 4)));
    EXPECT_TRUE(f.FolderExists(Folder::PersistentData, "GameSettings"));
    EXPECT_EQ(f.Read(Folder::PersistentData, "GameSettings", "gameplay.json"), "{\"a\":1}");
    EXPECT_EQ(f.Read(Folder::PersistentData, "GameSettings", "chests.json"), std::string("\0bin", 4));
    EXPECT_FALSE(f.Read(Folder::TemporaryCache, "GameSettings", "gameplay.json"));  // folders are apart

    // The new text is shorter than the old, so a write that did not truncate would leave the old
    // tail behind.
    ASSERT_TRUE(f.Write(Folder::PersistentData, "GameSettings", "gameplay.json", "{}"));  // replaces
    EXPECT_EQ(f.Read(Folder::PersistentData, "GameSettings", "gameplay.json"), "{}");

    const auto list = f.List(Folder::PersistentData, "GameSettings");
    ASSERT_EQ(list.size(), 2u);  // no temporary files left behind
    // The order is by name, not by time of writing: gameplay.json was written first.
    EXPECT_EQ(list[0].name, "chests.json");
    EXPECT_EQ(list[0].size, 4u);
    EXPECT_EQ(list[1].name, "gameplay.json");
    const double age = DateTime::FromUnixSeconds(static_cast<double>(::time(nullptr))).ToUnixSeconds() -
                       list[1].modified.ToUnixSeconds();
    // Two minutes leaves room for a slow run, yet a time zone mix-up of one hour would be 3600
    // seconds off and fail.
    EXPECT_LT(std::abs(age), 120.0);

    EXPECT_TRUE(f.Delete(Folder::PersistentData, "GameSettings", "chests.json"));
    EXPECT_FALSE(f.Exists(Folder::PersistentData, "GameSettings", "chests.json"));
    EXPECT_FALSE(f.Delete(Folder::PersistentData, "GameSettings", "chests.json"));

    // An empty folder name means the root of that Folder itself.
    ASSERT_TRUE(f.Write(Folder::TemporaryCache, "", "log_file_12262026.log", "line"));
    EXPECT_EQ(f.PathOf(Folder::TemporaryCache, "", "log_file_12262026.log"),
              (root_ / "cache" / "log_file_12262026.log").string());
    EXPECT_TRUE(fs::exists(root_ / "cache" / "log_file_12262026.log"));
}

TEST_F(DiskFilesTest, UnsafeNamesNeverTouchTheFileSystem) {
    DiskFiles& f = *files_;
    {
        // The decoy sits one level above the data root, where "../outside.txt" would lead. The
        // block closes the stream, so the text is written out before the calls below.
        std::ofstream outside(root_ / "outside.txt");
        outside << "secret";
    }
    EXPECT_FALSE(f.Read(Folder::PersistentData, "", "../outside.txt"));
    EXPECT_FALSE(f.Read(Folder::PersistentData, "..", "outside.txt"));
    EXPECT_FALSE(f.Exists(Folder::PersistentData, "..", "outside.txt"));
    EXPECT_FALSE(f.Write(Folder::PersistentData, "", "../escaped.txt", "x"));
    // The folder must be a single plain name too, so a nested one is refused.
    EXPECT_FALSE(f.Write(Folder::PersistentData, "a/b", "x.json", "x"));
    EXPECT_FALSE(f.Delete(Folder::PersistentData, "..", "outside.txt"));
    EXPECT_FALSE(f.CreateFolder(Folder::PersistentData, "../up"));
    EXPECT_TRUE(f.List(Folder::PersistentData, "..").empty());
    EXPECT_EQ(f.PathOf(Folder::PersistentData, "", "../outside.txt"), "");
    EXPECT_TRUE(fs::exists(root_ / "outside.txt"));
    EXPECT_FALSE(fs::exists(root_ / "escaped.txt"));
    EXPECT_FALSE(fs::exists(root_ / "up"));
}

TEST_F(DiskFilesTest, AppendCreatesTheFileThenAddsAtItsEnd) {
    DiskFiles& f = *files_;
    ASSERT_TRUE(f.Append(Folder::PersistentData, "", "table.txt", "head\n"));
    ASSERT_TRUE(f.Append(Folder::PersistentData, "", "table.txt", "1\t2\n"));
    EXPECT_EQ(f.Read(Folder::PersistentData, "", "table.txt"), "head\n1\t2\n");
    // Append makes a missing folder as well as a missing file.
    ASSERT_TRUE(f.Append(Folder::PersistentData, "logs", "run.txt", "x"));
    EXPECT_EQ(f.Read(Folder::PersistentData, "logs", "run.txt"), "x");
    EXPECT_FALSE(f.Append(Folder::PersistentData, "", "../escape.txt", "x"));
    EXPECT_FALSE(f.Append(Folder::ShippedData, "collection_cards", "collection_1.png", "more"));
    EXPECT_EQ(f.Read(Folder::ShippedData, "collection_cards", "collection_1.png"), "picture");
}

TEST_F(DiskFilesTest, ShippedDataIsReadOnly) {
    DiskFiles& f = *files_;
    EXPECT_EQ(f.Read(Folder::ShippedData, "collection_cards", "collection_1.png"), "picture");
    EXPECT_TRUE(f.Exists(Folder::ShippedData, "collection_cards", "collection_1.png"));
    EXPECT_EQ(f.List(Folder::ShippedData, "collection_cards").size(), 1u);
    EXPECT_FALSE(f.Write(Folder::ShippedData, "collection_cards", "collection_1.png", "changed"));
    EXPECT_FALSE(f.Write(Folder::ShippedData, "new", "x.png", "x"));
    EXPECT_FALSE(f.Delete(Folder::ShippedData, "collection_cards", "collection_1.png"));
    EXPECT_FALSE(f.CreateFolder(Folder::ShippedData, "new"));
    EXPECT_EQ(f.Read(Folder::ShippedData, "collection_cards", "collection_1.png"), "picture");
    EXPECT_FALSE(fs::exists(root_ / "shipped" / "new"));
    EXPECT_FALSE(f.Read(Folder::PersistentData, "collection_cards", "collection_1.png"));  // folders are apart

    DiskFiles none(root_ / "data", root_ / "cache");  // no shipped folder: nothing to read
    EXPECT_FALSE(none.Read(Folder::ShippedData, "collection_cards", "collection_1.png"));
    EXPECT_TRUE(none.PathOf(Folder::ShippedData, "collection_cards", "collection_1.png").empty());
}

// A file the runner's user names is read whole up to its limit; a larger one, a device that never ends
// or a folder is refused with a reason that names the path.
TEST_F(DiskFilesTest, BoundedReadsStopAtTheirLimit) {
    const fs::path small = root_ / "small.txt";
    std::ofstream(small) << std::string(100, 'a');
    std::string text;
    // An empty return means success, and the limit is inclusive: 100 bytes pass at 100 and fail at
    // 99.
    EXPECT_EQ(ReadFileUpTo(small.string(), 100, text), "");
    EXPECT_EQ(text.size(), 100u);
    text = "kept";
    EXPECT_EQ(ReadFileUpTo(small.string(), 99, text), small.string() + " is larger than 99 bytes");
    EXPECT_EQ(text, "kept");
    // This device never ends and reports no useful size, so the limit has to be applied while
    // reading; a size check beforehand would let it through.
    EXPECT_EQ(ReadFileUpTo("/dev/zero", 1024 * 1024, text), "/dev/zero is larger than 1 MB");
    EXPECT_EQ(ReadFileUpTo(root_.string(), 10, text), root_.string() + " is a folder, not a file");
    // rfind from position 0 gives 0 only when the text starts with that prefix; whatever follows
    // the path is left open.
    EXPECT_EQ(ReadFileUpTo((root_ / "none").string(), 10, text).rfind("cannot read " + (root_ / "none").string(), 0),
              0u);
    EXPECT_EQ(ByteCountText(64 * 1024), "64 KB");
}
