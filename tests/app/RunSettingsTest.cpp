/*
 * Turns argument lists and small config files into run settings and checks both the values that
 * come out and the words of each refusal. A test hands its arguments to ParseRunSettings, then
 * reads either the settings, once ok() holds, or the error. Most refusals are matched by a part of
 * their text, so the wording around it may change, while a few must match whole. The parser looks
 * at the disk for config files and asset folders, so some tests create real ones and remove them
 * at the end. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/RunSettings.h"
#include "build_paths.h"

namespace fs = std::filesystem;

TEST(RunSettings, OptionsConfigFileAndErrors) {
    // Mixes the two spellings, a value after a space and a value after an equals sign. --debug
    // takes no value, so --cards right after it must still be read as an option.
    auto ok = ParseRunSettings({"--env", "dev", "--base-url=https://127.0.0.1:9000", "--debug", "--cards", "4"});
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.settings.env, "dev");
    // The address comes back with a slash at its end although none was given.
    EXPECT_EQ(ok.settings.baseUrl, "https://127.0.0.1:9000/");
    EXPECT_TRUE(ok.settings.debug);
    EXPECT_EQ(ok.settings.cards, 4);

    std::string path = std::string(BINGO_BINARY_DIR) + "/run-settings-test.cfg";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // parser opens it. Its lines cover a comment line, spaces around the equals sign, none at all,
    // and a comment after a value.
    std::ofstream(path)
        << "# a run\nenv = live\nprod-base-url = https://live.example/\ndevice-id = abc  # trailing comment\ncards=2\n";
    auto fromFile = ParseRunSettings({"--config", path, "--cards", "3"});
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_EQ(fromFile.settings.env, "live");
    EXPECT_EQ(fromFile.settings.deviceId, "abc");
    EXPECT_EQ(fromFile.settings.cards, 3);  // the command line wins
    // In the live environment the backend address is the one from prod-base-url.
    EXPECT_EQ(BackendUrl(fromFile.settings), "https://live.example/");
    std::remove(path.c_str());
}

// The addresses the player's data travels to, and the values that size or steer the run: each bad one
// is refused with its reason (the runner exits 2 with it).
TEST(RunSettings, AddressesAndBoundsAreCheckedWithTheirReason) {
    const fs::path folder = fs::temp_directory_path() / ("bingo-run-settings-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string big = (folder / "big.cfg").string();
    // Two characters, 1048576 x's and a newline make 1048579 bytes, just over 1 MB. It is all one
    // comment line, so only the size can be the reason for refusing it.
    std::ofstream(big) << "# " << std::string(1024 * 1024, 'x') << "\n";

    struct Case {
        std::vector<std::string> args;
        const char* reason;  // nullptr: accepted
    };
    // Many refusals have a close neighbour that is accepted: plain http fails for dev and live but
    // passes for local, and 4294967295, the largest unsigned 32-bit number, passes where one more
    // fails. An https --base-url does not make up for an http --prod-base-url. nan and inf have
    // rows because standard number parsing accepts both as floating-point values.
    const Case cases[] = {
        {{"--env", "live", "--prod-base-url", "http://backend.test"}, "https"},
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
        {{"--culture", "de-DE"}, nullptr},
        // Every seed a start line names can be given back.
        {{"--seed", "4294967295"}, nullptr},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        // The pages opened in the browser: web addresses, and https outside the local backend.
        {{"--privacy-policy-url", "file:///etc/passwd"}, "--privacy-policy-url must be an http or https address"},
        {{"--env", "dev", "--base-url", "https://b.test", "--terms-url", "http://pages.test/terms"},
         "--env dev needs an https --terms-url"},
        {{"--env", "live", "--prod-base-url", "https://b.test", "--store-page-url", "http://store.test/app"},
         "--env live needs an https --store-page-url"},
        {{"--env", "live", "--prod-base-url", "https://b.test", "--store-page-url", "https://store.test/app"}, nullptr},
        {{"--store-page-url", "http://127.0.0.1:9000/pages/store"}, nullptr},
    };
    for (const Case& c : cases) {
        const ParsedRunSettings parsed = ParseRunSettings(c.args);
        // This has to come before the search below, since passing a null pointer to find is
        // undefined.
        if (!c.reason) {
            EXPECT_TRUE(parsed.ok()) << c.args.back() << ": " << parsed.error;
            continue;
        }
        // An empty error contains none of the reasons, so a bad value that is let through without
        // a message fails here too.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.args.back() << ": '" << parsed.error << "'";
    }
    fs::remove_all(folder);
}

// Each refusal with the words that tell the person what was wrong.
TEST(RunSettings, RefusalsSayWhatWasWrong) {
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // Every row here must be refused. What follows an option decides the message: --cards before
    // the unknown --foo reports --foo, but --cards before the known --debug reports that --cards
    // lacks its value.
    const Bad bad[] = {
        {{"--env", "prod"}, "--env must be local, dev or live"},
        {{"--cards", "5"}, "--cards takes 1 to 4"},
        {{"--bet", "0"}, "--bet takes 1 to 6"},
        {{"--speed", "turbo"}, "--speed must be"},
        {{"--nope", "1"}, "unknown option --nope"},
        // The misspelt name is the mistake, not the value it seems to lack.
        {{"--foo"}, "unknown option --foo"},
        {{"--cards", "2", "--foo"}, "unknown option --foo"},
        {{"--cards", "--foo"}, "unknown option --foo"},
        {{"--cards", "--debug"}, "--cards needs a value"},
        {{"--base-url", "ftp://x/"}, "--base-url must be"},
        {{"--max-game-seconds"}, "--max-game-seconds needs a value"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--config", "/nonexistent/file"}, "cannot read config file /nonexistent/file"},
        // Live without its own address would quietly play against the base address.
        {{"--env", "live", "--base-url", "http://127.0.0.1:9/"}, "--env live needs --prod-base-url"},
        {{"--sprites", "/nonexistent/pictures"}, "--sprites: no folder /nonexistent/pictures"},
        {{"--sounds=/nonexistent/clips"}, "--sounds: no folder /nonexistent/clips"},
        {{"--culture", "xx-YY"}, "--culture must be one of en-US"},
    };
    for (const Bad& b : bad) {
        ParsedRunSettings parsed = ParseRunSettings(b.args);
        EXPECT_NE(parsed.error.find(b.says), std::string::npos) << b.args.front() << ": " << parsed.error;
    }
}

TEST(RunSettings, TheSafeAreaAndTheOrientationAreCheckedWhole) {
    // The order is top, bottom, left, right. The four numbers all differ, so two swapped sides
    // would show.
    const auto notched = ParseRunSettings({"--safe-area", "90,34,0,12", "--orientation", "LandscapeLeft"});
    ASSERT_TRUE(notched.ok()) << notched.error;
    EXPECT_EQ(notched.settings.safeAreaTop, 90);
    EXPECT_EQ(notched.settings.safeAreaBottom, 34);
    EXPECT_EQ(notched.settings.safeAreaLeft, 0);
    EXPECT_EQ(notched.settings.safeAreaRight, 12);
    EXPECT_EQ(notched.settings.orientation, "LandscapeLeft");
    EXPECT_EQ(ParseRunSettings({}).settings.orientation, "Portrait");
    // Exactly four plain numbers are taken. The rows try too few, too many, an empty one, a
    // negative, a letter, a trailing comma, a leading space and a number that is too large.
    for (const char* bad :
         {"90", "90,0,0", "90,0,0,0,0", "90,,0,0", "-5,0,0,0", "a,0,0,0", "90,0,0,0,", " 90,0,0,0", "5000,0,0,0"})
        EXPECT_NE(ParseRunSettings({"--safe-area", bad}).error.find("--safe-area takes TOP,BOTTOM,LEFT,RIGHT"),
                  std::string::npos)
            << bad;
    // The names must match in full, so a general Landscape without its side is refused, and so is
    // an empty value.
    for (const char* bad : {"landscape", "Landscape", "FaceUp", ""})
        EXPECT_EQ(ParseRunSettings({"--orientation", bad}).error,
                  "--orientation must be Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight")
            << bad;
}

TEST(RunSettings, HelpFlags) {
    for (const char* flag : {"-h", "--help"}) {
        // The help flag comes after a valid option and still parses without error; it only sets a
        // flag for the caller to act on.
        ParsedRunSettings parsed = ParseRunSettings({"--cards", "2", flag});
        ASSERT_TRUE(parsed.ok()) << flag << ": " << parsed.error;
        EXPECT_TRUE(parsed.settings.help) << flag;
    }
    EXPECT_TRUE(ParseRunSettings({"--check-options"}).settings.checkOptions);
}

// Paths are the caller's: a script that changes folder passes the folder it was started in.
TEST(RunSettings, RelativePathsAreTakenFromTheCallersFolder) {
    const fs::path caller = fs::path(BINGO_BINARY_DIR) / "run-settings-caller";
    // Both folders must exist before parsing, because --sprites and --sounds refuse a folder that
    // is not there.
    fs::create_directories(caller / "art" / "sprites");
    fs::create_directories(caller / "art" / "sounds");
    // A relative path inside the config file is resolved as well: saves becomes the saves folder
    // under the caller's.
    std::ofstream(caller / "run.cfg") << "data-dir = saves\n";

    auto parsed = ParseRunSettings(
        {"--config", "run.cfg", "--cache-dir", "tmp/../cache", "--sprites", "art/sprites", "--sounds", "art/sounds"},
        caller.string());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.settings.configFile, (caller / "run.cfg").string());
    EXPECT_EQ(parsed.settings.dataDir, (caller / "saves").string());
    // The path is tidied as text: tmp/../cache becomes cache, although no tmp folder was created.
    EXPECT_EQ(parsed.settings.cacheDir, (caller / "cache").string());
    EXPECT_EQ(parsed.settings.sprites, (caller / "art" / "sprites").string());
    EXPECT_EQ(parsed.settings.sounds, (caller / "art" / "sounds").string());

    // Absolute paths stay; the defaults stay where the runner runs.
    auto plain = ParseRunSettings({"--data-dir", "/var/tmp/bingo"}, caller.string());
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.settings.dataDir, "/var/tmp/bingo");
    // The default is relative too, yet it is not joined to the caller's folder, unlike a relative
    // path that was given.
    EXPECT_EQ(plain.settings.cacheDir, "run-data/cache");
    fs::remove_all(caller);
}

// --legacy takes an earlier screen's name or stands alone for the earlier lobby.
TEST(RunSettings, LegacyTakesAnOptionalScreen) {
    struct Case {
        std::vector<std::string> args;
        const char* screen;
    };
    // A following word that is itself an option is not taken as the screen, so --legacy before
    // --debug falls back to Lobby. Without --legacy the screen is empty, which tells the two
    // apart.
    const Case cases[] = {
        {{"--legacy"}, "Lobby"},
        {{"--legacy", "--debug"}, "Lobby"},
        {{"--legacy", "cardSelection", "--debug"}, "cardSelection"},
        {{"--legacy=summeryScene"}, "summeryScene"},
        {{"--debug"}, ""},
    };
    for (const Case& c : cases) {
        auto parsed = ParseRunSettings(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.settings.legacyScreen, c.screen);
    }
    // --debug must still take effect after a bare --legacy and not be swallowed as its value.
    EXPECT_TRUE(ParseRunSettings({"--legacy", "--debug"}).settings.debug);
    EXPECT_EQ(ParseRunSettings({"--probe-url", "https://probe.example/"}).settings.probeUrl, "https://probe.example/");
    EXPECT_EQ(ParseRunSettings({"--probe-url", "ftp://x"}).error, "--probe-url must be an http or https address");
}

TEST(RunSettings, TheStandInStoresOptions) {
    // The purchase outcomes are a comma-separated list kept in order, and the space after the
    // comma is trimmed.
    auto ok = ParseRunSettings({"--purchases", "pending, success", "--purchase-delay", "2.5", "--store-init", "fail",
                                "--store-catalogue", "/tmp/catalogue.json"});
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.settings.purchases, (std::vector<std::string>{"pending", "success"}));
    EXPECT_DOUBLE_EQ(ok.settings.purchaseDelay, 2.5);
    EXPECT_EQ(ok.settings.storeInit, "fail");
    EXPECT_EQ(ok.settings.storeCatalogue, "/tmp/catalogue.json");
    // With no option given, the list holds a single success and is not empty.
    EXPECT_EQ(ParseRunSettings({}).settings.purchases, (std::vector<std::string>{"success"}));
    // The first row spells out its type so that the compiler can deduce the list's type; the bare
    // braces after it cannot supply one. Each row needs two entries, since the failure message
    // prints both. A lone comma names no outcome and is refused.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--purchases", "refund"},
                                         {"--purchases", ","},
                                         {"--purchase-delay", "-1"},
                                         {"--store-init", "later"}})
        EXPECT_FALSE(ParseRunSettings(bad).ok()) << bad[0] << " " << bad[1];
}
