// The window runner: the same game as the headless runner, drawn in a portrait window at 60 frames per
// second, with mouse and touch input, the back key on Escape, sound, and pause on minimise. Given
// --rounds or a script it plays them as the headless runner does, paced so that a person can watch;
// `shot` and --shots write what the window shows as PNG files.
//
// Exit codes as the headless runner's: 0 done, 1 the run could not start or do what was asked, 2 bad
// options or a malformed script, 3 a script's target was not on screen or its wait ran out.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/GameApp.h"
#include "app/common/RunLines.h"
#include "app/common/RunSettings.h"
#include "app/common/RunnerSession.h"
#include "app/common/ScriptRunner.h"
#include "app/desktop/DesktopNotifications.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlPrefFolders.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTestScene.h"
#include "platform/services.h"
#include "round/CardChestsAnimationScreenScript.h"
#include "round/GameController.h"

namespace {

// The bingo screen opens under its dimming layer and then the chests' drop, whose veil stays as long as
// the round's chests take to fly to their cells: the screen is not seen as it plays until both are gone.
bool BingoScreenVeiled() {
    const GameController* round = GameController::instance.get();
    if (!round || round->roundOverStarted) return false;
    if (!round->setUpCompleted) return true;
    if (round->darkBackgroundLayerCanvas && round->darkBackgroundLayerCanvas->activeInHierarchy()) return true;
    const CardChestsAnimationScreenScript* chests = round->cardChestsAnimationInstance;
    return chests && chests->object().activeInHierarchy();
}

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

// A name part of a picture file from a screen name or a label: letters, digits, '-' and '_' only.
std::string FilePart(const std::string& text) {
    std::string out;
    for (char c : text.substr(text.find_last_of('/') + 1)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out.push_back(plain ? c : '_');
        if (out.size() >= 40) break;
    }
    return out;
}

// What the window adds to each frame: its events, the canvas placement, sound, and the pictures.
class WindowFrames : public FramePlatform, public ScriptPictures {
  public:
    WindowFrames(GameApp& app, SDL_Window* window, SDL_Renderer* renderer, engine::SdlRenderer& painter,
                 engine::SdlInput& input, engine::SdlAudio& audio, float dpi, std::string shots, int shotWidth,
                 int shotHeight)
        : app_(app),
          window_(window),
          renderer_(renderer),
          painter_(painter),
          input_(input),
          audio_(audio),
          dpi_(dpi),
          shots_(std::move(shots)),
          shotWidth_(shotWidth),
          shotHeight_(shotHeight) {
        listener_ = app_.engine().screens().AddLoadedListener([this](const std::string& name) { newScreen_ = name; });
    }
    ~WindowFrames() override { app_.engine().screens().RemoveLoadedListener(listener_); }
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    void BeforeStep(float dt) override {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        engine::CanvasViewport viewport = painter_.Viewport();
        input_.SetViewport(viewport, windowW, windowH);
        engine::HeadlessDevice& device = app_.device();
        if (viewport.outputWidth != device.ScreenWidth() || viewport.outputHeight != device.ScreenHeight())
            device.SetScreen(viewport.outputWidth, viewport.outputHeight, dpi_);
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.HandleEvent(event);
        audio_.Update(dt);
    }
    void AfterStep() override {
        pauseDelivered_ = input_.inBackground();
        if (!newScreen_.empty()) {
            // A new screen shows after its first frames have laid it out; a screen that leaves sooner
            // is taken as it was.
            TakeScreenPicture();
            screenPicture_ = "screen-" + FilePart(newScreen_);
            screenFrames_ = kScreenSettleFrames;
            veiledFrames_ = 0;
            newScreen_.clear();
        } else if (screenFrames_ > 0 && --screenFrames_ == 0) {
            if (BingoScreenVeiled() && ++veiledFrames_ < kVeiledFramesAtMost) screenFrames_ = 1;
            else TakeScreenPicture();
        }
    }
    bool Closed() const override { return input_.quitRequested(); }

    // Away: the pause has reached the game; no frames until the window comes back, as on a phone.
    bool Away() const { return input_.inBackground() && pauseDelivered_; }
    void WaitWhileAway() {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 200)) input_.HandleEvent(event);
        while (SDL_PollEvent(&event)) input_.HandleEvent(event);
    }

    bool Shot(const std::string& file, std::string& error) override {
        // Drawn again for the picture, at its own size, into a texture of that size: the window's back
        // buffer is left alone.
        SDL_Texture* target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, shotWidth_, shotHeight_);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shotWidth_, shotHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = target && surface && SDL_SetRenderTarget(renderer_, target) == 0;
        if (ok) {
            painter_.Render(app_.engine());
            ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) ==
                 0;
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        if (!ok) error = std::string("cannot draw the picture: ") + SDL_GetError();
        if (ok && IMG_SavePNG(surface, file.c_str()) != 0) {
            ok = false;
            error = "cannot write " + file + ": " + IMG_GetError();
        }
        if (surface) SDL_FreeSurface(surface);
        if (target) SDL_DestroyTexture(target);
        return ok;
    }
    void AfterTap(const std::string& what) override {
        TakeScreenPicture();
        Story("tap-" + FilePart(what));
    }

    // The last screen's picture, when the run ends before it has settled.
    void EndStory() { TakeScreenPicture(); }

  private:
    static constexpr int kScreenSettleFrames = 60;
    static constexpr int kVeiledFramesAtMost = 600;  // a veil that never lifts still gets its picture

    void TakeScreenPicture() {
        if (screenPicture_.empty()) return;
        Story(screenPicture_);
        screenPicture_.clear();
        screenFrames_ = 0;
    }

    // The --shots story: one numbered picture per screen change and tap.
    void Story(const std::string& what) {
        if (shots_.empty()) return;
        char number[16];
        std::snprintf(number, sizeof number, "%03d-", ++shotNumber_);
        const std::string file = (std::filesystem::path(shots_) / (number + what + ".png")).string();
        std::string error;
        if (!Shot(file, error)) std::fprintf(stderr, "bingo-desktop: --shots: %s\n", error.c_str());
    }

    GameApp& app_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    engine::SdlRenderer& painter_;
    engine::SdlInput& input_;
    engine::SdlAudio& audio_;
    float dpi_;
    std::string shots_;
    int shotWidth_, shotHeight_;
    int listener_ = 0;
    std::string newScreen_;
    std::string screenPicture_;  // the --shots picture of the screen that has just loaded
    int screenFrames_ = 0;
    int veiledFrames_ = 0;
    int shotNumber_ = 0;
    bool pauseDelivered_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* caller = std::getenv("BINGO_CALLER_DIR");
    ParsedRunSettings parsed = ParseRunSettings(args, caller ? caller : "");
    if (!parsed.ok()) {
        std::fprintf(stderr, "bingo-desktop: %s\n(bingo-desktop --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::printf("%s\n%s", RunSettingsUsage().c_str(), RunLinesReference().c_str());
        return 0;
    }
    if (parsed.settings.checkOptions) return 0;
    RunSettings settings = parsed.settings;
    if (settings.baseUrl.empty()) {
        std::fprintf(stderr,
                     "bingo-desktop: --base-url is needed (./run --window starts the local backend and passes it)\n");
        return 2;
    }
    const ParsedScript script = RunnerSession::LoadScript(settings, true);
    if (!script.ok()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 2;
    }
    const bool driven = settings.rounds > 0 || !settings.script.empty() || !settings.doActions.empty();
    if (!settings.shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(settings.shots, ec);
        if (ec) {
            std::fprintf(stderr, "bingo-desktop: cannot create the --shots folder %s: %s\n", settings.shots.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    engine::Log::SetEcho(settings.debug);

    SdlSession session;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bingo-desktop: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    session.video = true;
    session.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noDisplay = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    if (noDisplay) std::fprintf(stderr, "bingo-desktop: no display: nothing is shown; use `shot`/--shots\n");

    engine::SdlPrefFolders pref = engine::GetSdlPrefFolders();
    if (!settings.dataDirGiven && !pref.data.empty()) settings.dataDir = DeviceFolder(pref.data, settings.deviceId);
    if (!settings.cacheDirGiven && !pref.cache.empty()) settings.cacheDir = DeviceFolder(pref.cache, settings.deviceId);

    // Portrait, as tall as the display allows.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = std::max(480, static_cast<int>(usable.h * 0.9));
    int width = height * 9 / 16;
    if (settings.windowWidth > 0) {
        width = settings.windowWidth;
        height = settings.windowHeight;
    }
    Window win;
    win.window = SDL_CreateWindow("Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        std::fprintf(stderr, "bingo-desktop: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Without a display only the pictures asked for are drawn: in software, straight into the window's
    // memory, without a GL driver under it (a software GL brings some 50 MB of compiler along).
    if (noDisplay) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!noDisplay) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "bingo-desktop: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }

    // Sound outlives the game: objects destroyed with the engine still stop their channels.
    engine::SdlAudio audio(settings.sounds);
    // Reminders the game schedules as the window is minimised show on the desktop when they fall due.
    DesktopNotifications reminders(NotificationsSettingsOf(settings), "Bingo");
    GameAppOverrides overrides;
    overrides.notifications = &reminders;
    GameApp app(settings, overrides);
    app.onScreen = [](const std::string& name) {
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
    std::printf("%s\n", StartLine(settings).c_str());
    std::fflush(stdout);
    if (settings.clear) std::fprintf(stderr, "bingo-desktop: %s\n", ClearNotice(settings).c_str());
    engine::Services::Set<engine::Audio>(&audio);
    engine::SdlBrowser browser;
    engine::Services::Set<engine::Browser>(&browser);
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
    // Without a display nothing is drawn but the pictures asked for.
    if (!noDisplay) renderer.Install(engine);
    // Pictures loaded at run time are decoded into the window's sprite cache.
    engine::SdlPictures pictures(renderer.sprites());
    engine::Services::Set<engine::Pictures>(&pictures);
    // The earlier flow's picture folders are the sprites folder's subfolders, drawn by the same names.
    engine::FolderResourcePictures resourcePictures(settings.sprites);
    if (!settings.sprites.empty()) engine::Services::Set<engine::ResourcePictures>(&resourcePictures);
    engine::SdlInput input(engine, &app.device());
    input.onBackground = [&audio](bool background) { audio.SetInBackground(background); };
    input.InstallEventFilter();

    WindowFrames frames(app, win.window, win.renderer, renderer, input, audio, dpi, settings.shots, settings.shotWidth,
                        settings.shotHeight);
    // Played for a person to watch, or as fast as the backend allows when nothing is shown; a person
    // at the window answers the start-up's prompts themselves.
    FrameDriverOptions pace;
    pace.realtime = !driven || !noDisplay || settings.realtime;
    pace.tapPrompts = driven;
    FrameDriver frameDriver(app, pace, &frames);
    RunnerSession run(frameDriver, settings, "bingo-desktop");
    int code = 0;
    if (driven) {
        code = run.Run(script.actions, &frames);
    } else {
        while (!frameDriver.Stopped()) {
            if (frames.Away()) {
                frames.WaitWhileAway();
                reminders.ShowDue(app.device().LocalNow());
                continue;
            }
            const int fps = app.device().TargetFrameRate() > 0 ? app.device().TargetFrameRate() : 60;
            frameDriver.Frame(1.0f / static_cast<float>(fps));
            // The round's managers and neighbours, once the start-up has made the long-lived ones.
            if (run.lobbyReached()) run.PrepareRounds();
        }
    }
    frames.EndStory();
    run.Finish();
    engine::SdlRenderer::Uninstall(engine);
    engine::Services::Set<engine::Pictures>(nullptr);  // the window's loader goes before the game
    engine::Services::Set<engine::ResourcePictures>(nullptr);
    return code;
}
