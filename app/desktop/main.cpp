// The window runner: the same game as the headless runner, drawn in a portrait window at 60 frames per
// second, with mouse and touch input, the back key on Escape, sound, and pause on minimise.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/RoundWiring.h"
#include "app/common/RunSettings.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlPrefFolders.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTestScene.h"
#include "platform/stored_settings.h"

namespace {

// SDL's window and renderer, released in the right order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

struct SdlSession {
    bool video = false;
    bool image = false;
    ~SdlSession() {
        if (image) IMG_Quit();
        if (video) SDL_Quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedRunSettings parsed = ParseRunSettings(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo-desktop: %s\n%s", parsed.error.c_str(), RunSettingsUsage().c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s", RunSettingsUsage().c_str());
        return 0;
    }
    RunSettings settings = parsed.settings;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr, "bingo-desktop: --base-url is needed (./run --window starts the local backend and passes it)\n");
        return 2;
    }
    engine::Log::SetEcho(settings.debug);

    SdlSession session;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bingo-desktop: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    session.video = true;
    session.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    engine::SdlPrefFolders pref = engine::GetSdlPrefFolders();
    if (!settings.dataDirGiven && !pref.data.empty()) settings.dataDir = pref.data;
    if (!settings.cacheDirGiven && !pref.cache.empty()) settings.cacheDir = pref.cache;

    // Portrait, as tall as the display allows.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = std::max(480, static_cast<int>(usable.h * 0.9));
    int width = height * 9 / 16;
    Window win;
    win.window = SDL_CreateWindow("Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        std::fprintf(stderr, "bingo-desktop: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "bingo-desktop: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }

    // Sound outlives the game: objects destroyed with the engine still stop their channels.
    engine::SdlAudio audio(settings.sounds);
    GameApp app(settings);
    bool lobbyReached = false;
    app.onScreen = [&lobbyReached](const std::string& name) {
        if (name == GameApp::kLobbyScreen) lobbyReached = true;
        std::printf("screen: %s\n", name.c_str());
        std::fflush(stdout);
    };
    app.onStatus = [](const std::string& text) {
        std::printf("status: %s\n", text.c_str());
        std::fflush(stdout);
    };
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "bingo-desktop: %s\n", error.c_str());
        return 1;
    }
    engine::Services::Set<engine::Audio>(&audio);
    engine::Engine& engine = app.engine();
    if (!engine.screens().IsRegistered(GameApp::kSplashScreen)) {
        // Nothing of the game to show yet: the platform's own scene proves the window works.
        engine::RegisterSdlTestScene(engine.screens());
        engine.screens().LoadScreen(engine::kSdlTestScene);
    }

    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(win.renderer, &outputW, &outputH);
    float dpi = 96;
    SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr);
    app.device().SetScreen(outputW, outputH, dpi);
    app.device().SetOperatingSystem(SDL_GetPlatform());
    app.device().SetModel("Desktop");

    engine::SdlRendererOptions options;
    options.spritesFolder = settings.sprites;
    engine::SdlRenderer renderer(win.renderer, options);
    renderer.Install(engine);
    // Pictures loaded at run time are decoded into the window's sprite cache.
    engine::SdlPictures pictures(renderer.sprites());
    engine::Services::Set<engine::Pictures>(&pictures);
    engine::SdlInput input(engine, &app.device());
    input.onBackground = [&audio](bool background) { audio.SetInBackground(background); };
    input.InstallEventFilter();

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool pauseDelivered = false;
    bool roundsWired = false;
    while (!input.quitRequested() && !engine.quitRequested() && !app.device().QuitRequested()) {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(win.window, &windowW, &windowH);
        engine::CanvasViewport viewport = renderer.Viewport();
        input.SetViewport(viewport, windowW, windowH);
        if (viewport.outputWidth != app.device().ScreenWidth() || viewport.outputHeight != app.device().ScreenHeight())
            app.device().SetScreen(viewport.outputWidth, viewport.outputHeight, dpi);

        SDL_Event event;
        if (input.inBackground() && pauseDelivered) {
            // Away: no frames, as on a phone; wake for the event that brings the app back.
            if (SDL_WaitEventTimeout(&event, 200)) input.HandleEvent(event);
            while (SDL_PollEvent(&event)) input.HandleEvent(event);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        while (SDL_PollEvent(&event)) input.HandleEvent(event);

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(0.25f, static_cast<float>(now - last) / static_cast<float>(frequency));
        last = now;
        audio.Update(dt);
        app.Step(dt);  // draws and presents in its last phase
        // The round's managers and neighbours, once the start-up has made the long-lived ones, as the
        // headless runner does before its rounds.
        if (lobbyReached && !roundsWired) {
            WireRoundServices(engine);
            roundsWired = true;
        }
        pauseDelivered = input.inBackground();

        int fps = app.device().TargetFrameRate() > 0 ? app.device().TargetFrameRate() : 60;
        double frameSeconds = 1.0 / fps;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
    }

    // The game hears that it ends, and what it changed is written.
    engine.PostQuit();
    app.Step(0);
    if (auto* stored = engine::Services::Get<engine::StoredSettings>()) stored->Save();
    engine::SdlRenderer::Uninstall(engine);
    engine::Services::Set<engine::Pictures>(nullptr);  // the window's loader goes before the game
    return 0;
}
