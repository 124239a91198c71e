#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/common/RunSettings.h"

namespace fs = std::filesystem;

// The window runner moves the folders to the preferences area only when none were given, on the command
// line or in a config file.
TEST(RunSettings, WindowOptionsAndGivenFolders) {
    const fs::path art = fs::path(BINGO_BINARY_DIR) / "run-settings-window-art";
    fs::create_directories(art / "pictures");
    fs::create_directories(art / "sounds");
    auto plain = ParseRunSettings({"--sprites", "pictures", "--sounds=sounds"}, art.string());
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.settings.sprites, (art / "pictures").string());
    EXPECT_EQ(plain.settings.sounds, (art / "sounds").string());
    EXPECT_FALSE(plain.settings.dataDirGiven);
    EXPECT_FALSE(plain.settings.cacheDirGiven);
    fs::remove_all(art);

    std::string path = std::string(BINGO_BINARY_DIR) + "/run-settings-window-test.cfg";
    std::ofstream(path) << "data-dir = run-data/data\n";
    auto fromFile = ParseRunSettings({"--config", path, "--cache-dir", "c"});
    std::remove(path.c_str());
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_TRUE(fromFile.settings.dataDirGiven);  // even with the default's value
    EXPECT_TRUE(fromFile.settings.cacheDirGiven);
}
