#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/RunSettings.h"
#include "build_paths.h"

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

// The window's and the pictures' sizes, in pixels.
TEST(RunSettings, WindowAndShotSizes) {
    const RunSettings defaults = ParseRunSettings({}).settings;
    EXPECT_EQ(defaults.windowWidth, 0);  // as the display allows
    EXPECT_EQ(defaults.shotWidth, 1080);
    EXPECT_EQ(defaults.shotHeight, 1920);
    const auto sized = ParseRunSettings({"--window-size", "540x960", "--shot-size=720x1280"});
    ASSERT_TRUE(sized.ok()) << sized.error;
    EXPECT_EQ(sized.settings.windowWidth, 540);
    EXPECT_EQ(sized.settings.windowHeight, 960);
    EXPECT_EQ(sized.settings.shotWidth, 720);
    EXPECT_EQ(sized.settings.shotHeight, 1280);
    for (const char* bad : {"540", "540x", "x960", "0x960", "540x9000", "-5x10", "axb", "540x960x2"})
        EXPECT_NE(ParseRunSettings({"--shot-size", bad}).error.find("--shot-size takes WIDTHxHEIGHT"),
                  std::string::npos)
            << bad;
}

// A device id other than the default gets folders of its own, so that a new id is a new player; an id
// cannot name a folder outside them.
TEST(RunSettings, EachDeviceHasFoldersOfItsOwn) {
    struct Case {
        std::vector<std::string> args;
        std::string data, cache;
    };
    const Case cases[] = {
        {{}, "run-data/data", "run-data/cache"},
        {{"--device-id", "newcomer-2"}, "run-data/data/devices/newcomer-2", "run-data/cache/devices/newcomer-2"},
        {{"--device-id", "../x y"}, "run-data/data/devices/%2E%2E%2Fx%20y", "run-data/cache/devices/%2E%2E%2Fx%20y"},
        {{"--device-id", "newcomer-2", "--data-dir", "/tmp/mine"}, "/tmp/mine", "run-data/cache/devices/newcomer-2"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRunSettings(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.settings.dataDir, c.data);
        EXPECT_EQ(parsed.settings.cacheDir, c.cache);
    }
    // The window runner's preferences folder takes the same place.
    EXPECT_EQ(DeviceFolder("/home/me/.local/share/Bingo/bingo", "newcomer-2"),
              "/home/me/.local/share/Bingo/bingo/devices/newcomer-2");
}
