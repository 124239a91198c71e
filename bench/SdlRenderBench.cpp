// Frame time of the four-card test scene on SDL's software renderer (no display): the draw alone, and a
// whole engine frame with the draw in its last phase.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/screens.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTestScene.h"

namespace {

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
        engine.Step(1.0f / 60);
    }
    ~Scene() {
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
        SDL_RenderFlush(scene.sdl);
    }
    state.counters["draws"] = scene.renderer->lastDrawCount();
}
BENCHMARK(BM_SdlRenderFourCards)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_SdlEngineFrameFourCards(benchmark::State& state) {
    Scene scene(540, 960);
    scene.engine.drawHook = [&] {
        scene.renderer->Render(scene.engine);
        SDL_RenderFlush(scene.sdl);
    };
    for (auto _ : state) scene.engine.Step(1.0f / 60);
}
BENCHMARK(BM_SdlEngineFrameFourCards)->Unit(benchmark::kMillisecond);

}  // namespace
