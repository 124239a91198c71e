/*
 * Checks how pictures are found, measured and named. Hand-made PNG heads go to ReadPngHeader
 * directly and, written to disk, through the Files service into HeadlessPictures, which registers
 * a picture under the name the caller gives. The last two tests cover the two sources of resource
 * pictures, a fixed list and a folder on disk, which should give the same kind of names and refuse
 * paths that climb out. The tests that touch the disk build a tree below the temporary folder and
 * remove it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/DiskFiles.h"
#include "platform/headless/HeadlessPictures.h"
#include "platform/pictures.h"
#include "platform/services.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// PNG stores its integers with the most significant byte first: 64 becomes 00 00 00 40, whatever
// the byte order of the machine.
std::string Be32(std::uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    return out;
}

// The signature and a header chunk (its CRC is not checked here, the decoder's job).
std::string PngHead(std::uint32_t width, std::uint32_t height) {
    // The explicit lengths matter: without the 5, the second literal would end at its first zero
    // byte. The chunk length 13 is width (4), height (4) and those 5 bytes, which makes the whole
    // head 33 bytes long.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
           std::string("\x08\x02\0\0\0", 5) + Be32(0);
}

}  // namespace

TEST(PngHeaderTest, SizeFromTheHeaderWithinLimits) {
    struct Case {
        std::string bytes;
        int width;  // 0: refused
        int height;
    };
    // A side may be at most 4096 and at least 1, so 4097 and 0 fall just outside. 1u << 31 does
    // not fit a signed int and would turn negative if converted unchecked. The cut at 20 bytes
    // ends right after the width (8 signature, 4 length, 4 type, 4 width), leaving no height to
    // read.
    const Case cases[] = {
        {PngHead(64, 64), 64, 64},
        {PngHead(4096, 1), 4096, 1},
        {PngHead(4097, 10), 0, 0},
        {PngHead(10, 5000), 0, 0},
        {PngHead(0, 10), 0, 0},
        {PngHead(1u << 31, 1u << 31), 0, 0},
        {"GIF89a not a png at all, long enough", 0, 0},
        {PngHead(64, 64).substr(0, 20), 0, 0},  // cut short
        {std::string(), 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto size = ReadPngHeader(c.bytes, &error);
        // A refusal must also give a reason, so the error text is checked along with the empty
        // result.
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.bytes.size();
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }
}

TEST(HeadlessPicturesTest, FileBecomesAWholePictureUnderItsName) {
    // The process id keeps test runs going on at the same time out of each other's folders;
    // removing the folder first clears what an earlier run with the same id left behind.
    const fs::path root = fs::temp_directory_path() / ("bingo-pictures-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "shipped" / "collection_cards");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything loads it. It holds no pixel data, just the head.
    std::ofstream(root / "shipped" / "collection_cards" / "collection_2.png", std::ios::binary) << PngHead(48, 32);
    std::ofstream(root / "shipped" / "collection_cards" / "text.png") << "plain text";
    DiskFiles files(root / "data", root / "cache", root / "shipped");
    Services::Set<Files>(&files);

    HeadlessPictures pictures;
    PictureLoad load = pictures.Load(Folder::ShippedData, "collection_cards", "collection_2.png", "cards/2");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.picture->name, "cards/2");
    EXPECT_EQ(load.picture->width, 48);
    EXPECT_EQ(load.picture->height, 32);
    EXPECT_EQ(load.picture->rect.min.x, 0);
    EXPECT_EQ(load.picture->rect.max.x, 48);
    EXPECT_EQ(load.picture->rect.max.y, 32);
    EXPECT_EQ(load.picture->pivot.x, 0);
    EXPECT_EQ(load.picture->pivot.y, 0);
    EXPECT_EQ(pictures.Loaded().count("cards/2"), 1u);

    // Not a PNG, not there, and a name that climbs out of its folder. The last one would lead to
    // an existing, valid file, so it is the path itself that must be refused.
    for (const char* bad : {"text.png", "missing.png", "../collection_cards/collection_2.png"}) {
        PictureLoad refused = pictures.Load(Folder::ShippedData, "collection_cards", bad, "bad");
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_FALSE(refused.error.empty()) << bad;
    }
    EXPECT_EQ(pictures.Loaded().count("bad"), 0u);
    // The service holds the address of the local files object, so it is cleared before that object
    // is gone.
    Services::Clear();
    fs::remove_all(root);
}

// ---- Resource pictures ----

TEST(ResourcePictures, AListGivesAFoldersOwnEntriesAndDropsUnsafeOnes) {
    // Two good folders, one of them nested and with a space in its name, then three entries to
    // drop: one that climbs upwards, one without a folder and one without a picture name.
    engine::ListedResourcePictures list({"Card_Patterns/pattern_1", "Card_Patterns/pattern_2",
                                         "5_Collection_Collected/Miami Beach/a", "Card_Patterns/../../etc/passwd",
                                         "no_folder", "Card_Patterns/"});
    EXPECT_EQ(list.LoadAll("Card_Patterns"),
              (std::vector<std::string>{"Card_Patterns/pattern_1", "Card_Patterns/pattern_2"}));
    EXPECT_EQ(list.LoadAll("5_Collection_Collected/Miami Beach"),
              std::vector<std::string>{"5_Collection_Collected/Miami Beach/a"});
    EXPECT_TRUE(list.LoadAll("5_Collection_Collected").empty()) << "only a folder's own pictures";
    // The folder must match whole: "Card" is a mere prefix of "Card_Patterns" and gives nothing.
    EXPECT_TRUE(list.LoadAll("Card").empty());
    EXPECT_EQ(engine::ResourcePictureName("5_Collection_Collected/Miami Beach/a"), "a");
    EXPECT_EQ(engine::ResourcePictureName("plain"), "plain");
}

TEST(ResourcePictures, AFolderOfFilesListsItsPngsByNameAndNeverLeavesItsRoot) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("bingo-resource-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Card_Patterns");
    std::filesystem::create_directories(root / "5_Collection_Collected" / "Santa's World");
    // Written with pattern_2 first, so the sorted result below cannot come from the order of
    // creation.
    for (const char* name : {"pattern_2.png", "pattern_1.png", "notes.txt"})
        std::ofstream(root / "Card_Patterns" / name) << "x";
    std::ofstream(root / "5_Collection_Collected" / "Santa's World" / "b.png") << "x";
    // Lies directly in the root, where an accepted "" or "Card_Patterns/.." would bring it into
    // the result.
    std::ofstream(root / "secret.png") << "x";
    engine::FolderResourcePictures pictures(root.string());
    EXPECT_EQ(pictures.LoadAll("Card_Patterns"),
              (std::vector<std::string>{"Card_Patterns/pattern_1", "Card_Patterns/pattern_2"}));
    EXPECT_EQ(pictures.LoadAll("5_Collection_Collected/Santa's World"),
              std::vector<std::string>{"5_Collection_Collected/Santa's World/b"});
    EXPECT_TRUE(pictures.LoadAll("Missing").empty());
    for (const char* unsafe : {"Card_Patterns/..", "../Card_Patterns", "", "Card_Patterns//", "a\\b"})
        EXPECT_TRUE(pictures.LoadAll(unsafe).empty()) << unsafe;
    // An empty root gives nothing, rather than being taken as the current directory.
    EXPECT_TRUE(engine::FolderResourcePictures("").LoadAll("Card_Patterns").empty());
    std::filesystem::remove_all(root);
}
