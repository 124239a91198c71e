// Frame time of the four-card test scene and of the real bingo screen with four cards (the game against
// the local backend in-process, played to its first called balls) on SDL's software renderer (no
// display): the draw alone, and a whole engine frame with the draw in its last phase.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "devserver/DevServer.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/http.h"
#include "platform/screens.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTestScene.h"
#include "round/BallMovementManager.h"
#include "round/GameController.h"
#include "tests/support/GameHarness.h"

namespace {

// The destructor body runs before the engine member is destroyed, so it must undo what the engine
// may still call. Width and height are in pixels, 32 bits each.
struct Scene {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    engine::Engine engine;
    engine::SdlRenderer* renderer = nullptr;

    Scene(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = new engine::SdlRenderer(sdl);
        engine::RegisterSdlTestScene(engine.screens());
        engine.screens().LoadScreen(engine::kSdlTestScene);
        // The first frame after the screen is loaded is stepped here, outside the timed loops of
        // the benchmarks.
        engine.Step(1.0f / 60);
    }
    ~Scene() {
        // The hook set by BM_SdlEngineFrameFourCards uses the renderer, so it goes first. Then
        // each object is released before the one it draws on: renderer, SDL renderer, surface.
        engine.drawHook = nullptr;
        delete renderer;
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

void BM_SdlRenderFourCards(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.renderer->Render(scene.engine);
        // SDL may hold draw calls in a queue; the flush makes those still waiting run inside the
        // iteration that issued them.
        SDL_RenderFlush(scene.sdl);
    }
    // The count is that of the last Render, not a sum over the iterations.
    state.counters["draws"] = scene.renderer->lastDrawCount();
}
BENCHMARK(BM_SdlRenderFourCards)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_SdlEngineFrameFourCards(benchmark::State& state) {
    Scene scene(540, 960);
    // Set only after the constructor has stepped its frame. The loop below never calls Render
    // itself: the draw happens because Step calls this hook.
    scene.engine.drawHook = [&] {
        scene.renderer->Render(scene.engine);
        SDL_RenderFlush(scene.sdl);
    };
    for (auto _ : state) scene.engine.Step(1.0f / 60);
}
BENCHMARK(BM_SdlEngineFrameFourCards)->Unit(benchmark::kMillisecond);

// The real game on the bingo screen with four cards and power-ups, a few balls into the round.
struct BingoScreen {
    GameHarness game{"bingo-render-bench"};
    // A reference to the harness's own pointer, so it shows the app once the harness has made it,
    // and resetting it here empties the harness too. It must be declared after game.
    std::unique_ptr<GameApp>& app = game.app;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    // Stays false on each early return of the constructor. The benchmarks check it before they use
    // the renderer, which may still be null.
    bool ready = false;

    BingoScreen(int width, int height) {
        // The last argument makes setenv replace a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        if (!sdl || !game.Start(error)) return;
        renderer = std::make_unique<engine::SdlRenderer>(sdl);
        // The frame benchmark below only steps the app; its drawing comes from this installation.
        renderer->Install(app->engine());
        auto frame = [this] { game.Frame(); };
        if (!game.RunUntil([this] { return game.InLobby(); }, 120)) return;
        for (int i = 0; i < 30; ++i) frame();
        // The step length RoundPlayer passes is ignored: frames go through the harness. The lambda
        // refers to the local frame, which is fine as the player ends with this constructor.
        RoundPlayer player(app->engine(), [&frame](float) { frame(); });
        if (!player.StartRound({4, 1, DaubSpeed::Regular, true})) return;
        // The limit is 120 seconds on the engine's clock, not on the wall clock; when it passes,
        // ready stays false.
        const double until = app->engine().time() + 120;
        while (app->engine().time() < until) {
            frame();
            GameController* c = GameController::instance.get();
            // The controller may not exist yet, so it is tested first. Three called numbers mean
            // there are balls to draw.
            if (c && c->setUpCompleted && BallMovementManager::GetCalledNumbersList().size() >= 3) {
                ready = true;
                break;
            }
        }
    }
    // The constructor may have stopped at several points, hence the checks. Uninstall needs a
    // living engine, and the app goes before the renderer its engine was drawing with.
    ~BingoScreen() {
        if (app) engine::SdlRenderer::Uninstall(app->engine());
        app.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

void BM_SdlRenderBingoScreenFourCards(benchmark::State& state) {
    BingoScreen scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.ready) {
        state.SkipWithError("the bingo screen was not reached");
        return;
    }
    // Nothing steps the engine here, so each iteration draws the same moment of the round.
    for (auto _ : state) {
        scene.renderer->Render(scene.app->engine());
        SDL_RenderFlush(scene.sdl);
    }
    state.counters["draws"] = scene.renderer->lastDrawCount();
}
BENCHMARK(BM_SdlRenderBingoScreenFourCards)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The round runs on while measured: balls are called and moved, the draw follows.
void BM_SdlEngineFrameBingoScreenFourCards(benchmark::State& state) {
    BingoScreen scene(540, 960);
    if (!scene.ready) {
        state.SkipWithError("the bingo screen was not reached");
        return;
    }
    // Each iteration moves the game on by 1/60 s, so 600 iterations cover 10 seconds of the round
    // and the cost is an average over changing frames.
    for (auto _ : state) scene.app->Step(1.0f / 60);
}
BENCHMARK(BM_SdlEngineFrameBingoScreenFourCards)->Unit(benchmark::kMillisecond);

}  // namespace
