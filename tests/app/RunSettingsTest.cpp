#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/common/RunSettings.h"

TEST(RunSettings, OptionsConfigFileAndErrors) {
    auto ok = ParseRunSettings({"--env", "dev", "--base-url=https://127.0.0.1:9000", "--debug", "--cards", "4"});
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.settings.env, "dev");
    EXPECT_EQ(ok.settings.baseUrl, "https://127.0.0.1:9000/");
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

// The addresses the player's data travels to, and the values that size or steer the run: each bad one
// is refused with its reason (the runner exits 2 with it).
TEST(RunSettings, AddressesAndBoundsAreCheckedWithTheirReason) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bingo-run-settings-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string big = (folder / "big.cfg").string();
    std::ofstream(big) << "# " << std::string(1024 * 1024, 'x') << "\n";

    struct Case {
        std::vector<std::string> args;
        const char* reason;  // nullptr: accepted
    };
    const Case cases[] = {
        {{"--env", "live", "--base-url", "http://backend.test"}, "https"},
        {{"--env", "dev", "--base-url", "http://backend.test"}, "https"},
        {{"--env", "live", "--base-url", "https://b.test", "--prod-base-url", "http://backend.test"}, "https"},
        {{"--prod-base-url", "javascript:alert(1)"}, "--prod-base-url must be an http or https address"},
        {{"--base-url", "https://"}, "--base-url must be an http or https address"},
        {{"--max-game-seconds", "nan"}, "positive number"},
        {{"--max-game-seconds", "inf"}, "positive number"},
        {{"--config", "/dev/zero"}, "not a regular file"},
        {{"--config", folder.string()}, "not a regular file"},
        {{"--config", big}, "larger than 1 MB"},
        {{"--env", "live", "--prod-base-url", "https://backend.test"}, nullptr},
        {{"--env", "dev", "--base-url", "https://backend.test"}, nullptr},
        {{"--env", "local", "--base-url", "http://127.0.0.1:9000"}, nullptr},
        {{"--max-game-seconds", "12.5"}, nullptr},
    };
    for (const Case& c : cases) {
        const ParsedRunSettings parsed = ParseRunSettings(c.args);
        if (!c.reason) {
            EXPECT_TRUE(parsed.ok()) << c.args.back() << ": " << parsed.error;
            continue;
        }
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.args.back() << ": '" << parsed.error << "'";
    }
    fs::remove_all(folder);
}
