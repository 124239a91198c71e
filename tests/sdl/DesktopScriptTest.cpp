// The desktop runner playing a script with SDL's dummy video driver against the local backend
// in-process: `shot` writes what the window shows, and --shots leaves a numbered picture story.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "build_paths.h"
#include "devserver/DevServer.h"
#include "platform/json.h"
#include "sdl/SdlTestSupport.h"

namespace fs = std::filesystem;

namespace {

int RunDesktop(const std::string& arguments, std::string& out, const std::string& environment = {}) {
    const fs::path program = fs::path(BINGO_BINARY_DIR) / "app" / "bingo-desktop";
    FILE* pipe = popen((environment + program.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopScriptTest, ShotWritesTheWindowAsAPictureAndShotsTellTheStory) {
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path folder = fs::temp_directory_path() / ("bingo-desktop-script-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path lobby = folder / "lobby.png";
    std::string out;
    const int code =
        RunDesktop("--base-url " + server.BaseUrl() + " --data-dir " + (folder / "data").string() + " --cache-dir " +
                       (folder / "cache").string() + " --shots " + (folder / "story").string() + " --do 'shot " +
                       lobby.string() + "; until Close; tap Close; tap PLAY'",
                   out);
    server.Stop();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("no display: nothing is shown"), std::string::npos) << out;

    SDL_Surface* loaded = IMG_Load(lobby.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError() << "\n" << out;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    // The whole canvas, whatever the window's size, so that its smallest labels can be read.
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    std::set<Uint32> colours;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) colours.insert(row[x]);
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 2u) << "the lobby came out in one colour";

    // The start-up's screens, then the taps: the day's bundle closed, a new player's first play goes to the
    // introductory slides, which load within the second the tap's picture waits for.
    std::set<std::string> story;
    for (const auto& entry : fs::directory_iterator(folder / "story")) story.insert(entry.path().filename().string());
    EXPECT_EQ(story, (std::set<std::string>{"001-screen-splashScreen.png", "002-screen-CollectionsRoomScreen.png",
                                            "003-tap-Close.png", "004-screen-IntroductorySlidesScene.png",
                                            "005-tap-PLAY.png"}));
    fs::remove_all(folder);
}

// The window and the pictures take the sizes asked for; a picture lands in the caller's folder.
TEST(DesktopScriptTest, PicturesTakeTheShotSizeWhateverTheWindowsSize) {
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path folder = fs::temp_directory_path() / ("bingo-desktop-sizes-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Named as the caller named it: from the caller's folder.
    const fs::path lobby = folder / "lobby.png";
    fs::create_directories(folder);
    std::string out;
    const int code =
        RunDesktop("--base-url " + server.BaseUrl() + " --data-dir " + (folder / "data").string() + " --cache-dir " +
                       (folder / "cache").string() + " --window-size 300x400 --shot-size 270x480 --do 'shot lobby.png'",
                   out, "BINGO_CALLER_DIR=" + folder.string() + " ");
    server.Stop();
    EXPECT_EQ(code, 0) << out;
    SDL_Surface* picture = IMG_Load(lobby.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError() << "\n" << out;
    EXPECT_EQ(picture->w, 270);
    EXPECT_EQ(picture->h, 480);
    SDL_FreeSurface(picture);
    fs::remove_all(folder);
}

// The round a person watches in the window is the round the headless runner plays with the same seed.
TEST(DesktopScriptTest, PlaysTheRoundsTheHeadlessRunnerPlays) {
    devserver::DevServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path folder = fs::temp_directory_path() / ("bingo-desktop-rounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    auto args = [&](const std::string& player) {
        return "--base-url " + server.BaseUrl() + " --data-dir " + (folder / player / "data").string() +
               " --cache-dir " + (folder / player / "cache").string() + " --device-id " + player +
               " --rounds 1 --cards 2 --seed 7";
    };
    std::string window;
    EXPECT_EQ(RunDesktop(args("window"), window), 0) << window;
    std::string headless;
    {
        const fs::path program = fs::path(BINGO_BINARY_DIR) / "app" / "bingo";
        FILE* pipe = popen((program.string() + " " + args("headless") + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) headless += buffer.data();
        EXPECT_EQ(pclose(pipe), 0);
    }
    server.Stop();
    fs::remove_all(folder);
    auto roundLine = [](const std::string& out) {
        const auto at = out.find("\nround: ");
        return at == std::string::npos
                   ? engine::Json()
                   : engine::json::Parse(out.substr(at + 8, out.find('\n', at + 1) - at - 8)).value_or(engine::Json());
    };
    engine::Json shown = roundLine(window);
    engine::Json played = roundLine(headless);
    ASSERT_TRUE(shown.is_object()) << window;
    ASSERT_TRUE(played.is_object()) << headless;
    EXPECT_GT(played["nDaubsTotal"].get<int>(), 0);
    for (const char* key : {"nBingos", "nDaubsTotal", "daubs", "nXps", "nCoins", "powerUpsUsed"})
        EXPECT_EQ(shown[key], played[key]) << key;
}

}  // namespace
