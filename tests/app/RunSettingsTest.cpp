#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/common/RunSettings.h"

TEST(RunSettings, OptionsConfigFileAndErrors) {
    auto ok = ParseRunSettings({"--env", "dev", "--base-url=http://127.0.0.1:9000", "--debug", "--cards", "4"});
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.settings.env, "dev");
    EXPECT_EQ(ok.settings.baseUrl, "http://127.0.0.1:9000/");
    EXPECT_TRUE(ok.settings.debug);
    EXPECT_EQ(ok.settings.cards, 4);

    struct Bad {
        std::vector<std::string> args;
    };
    const Bad bad[] = {{{"--env", "prod"}},       {{"--cards", "5"}},  {{"--bet", "0"}},
                       {{"--speed", "turbo"}},    {{"--nope", "1"}},   {{"--base-url", "ftp://x/"}},
                       {{"--max-game-seconds"}},  {{"stray"}},         {{"--config", "/nonexistent/file"}}};
    for (const Bad& b : bad) EXPECT_FALSE(ParseRunSettings(b.args).ok()) << b.args.front();

    std::string path = std::string(BINGO_BINARY_DIR) + "/run-settings-test.cfg";
    std::ofstream(path) << "# a run\nenv = live\ndevice-id = abc  # trailing comment\ncards=2\n";
    auto fromFile = ParseRunSettings({"--config", path, "--cards", "3"});
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_EQ(fromFile.settings.env, "live");
    EXPECT_EQ(fromFile.settings.deviceId, "abc");
    EXPECT_EQ(fromFile.settings.cards, 3);  // the command line wins
    std::remove(path.c_str());
}
