// The four-card scene drawn on the software renderer: every cell's number shows, and a mouse click fed
// through the input code taps the cell under it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>

#include "build_paths.h"
#include "platform/screens.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTestScene.h"
#include "platform/ui.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;

namespace {

constexpr int kNumber[3] = {26, 36, 125};  // kTestSceneNumberColor in bytes

SDL_Rect CellPixels(const Engine& engine, const ScreenObject& cell, const CanvasViewport& vp) {
    Rect r = engine.WorldRect(cell);
    Vec2 a = vp.ToPixels({r.min.x, r.max.y}), b = vp.ToPixels({r.max.x, r.min.y});
    return {static_cast<int>(std::ceil(a.x)), static_cast<int>(std::ceil(a.y)), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class FourCardScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
        RegisterSdlTestScene(engine.screens());
        engine.screens().LoadScreen(kSdlTestScene);
        renderer.Install(engine);
        if (!renderer.HasFont()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
        engine.Step(1.0f / 60);
        viewport = renderer.Viewport();
    }

    Engine engine;
    // Wider than the canvas's shape: the canvas is letterboxed left and right.
    SoftwareTarget target{600, 960};
    SdlRenderer renderer{target.renderer};
    CanvasViewport viewport;
};

TEST_F(FourCardScene, EveryCellShowsItsNumberOnItsColour) {
    std::string png = std::string(BINGO_BINARY_DIR) + "/sdl-four-card-scene.png";
    ASSERT_EQ(IMG_SavePNG(target.surface, png.c_str()), 0) << IMG_GetError();

    EXPECT_FLOAT_EQ(viewport.scale, 0.5f);
    EXPECT_FLOAT_EQ(viewport.offsetX, 30.0f);
    EXPECT_TRUE(Near(target.Pixel(10, 480), 0, 0, 0, 0)) << "letterbox " << Describe(target.Pixel(10, 480));

    for (int card = 0; card < 4; ++card)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                ScreenObject* cell = engine.Find(SdlTestSceneCellPath(card, row, column));
                ASSERT_NE(cell, nullptr);
                SDL_Rect px = CellPixels(engine, *cell, viewport);
                int numberPixels = 0;
                for (int y = px.y; y < px.y + px.h; ++y)
                    for (int x = px.x; x < px.x + px.w; ++x)
                        if (Near(target.Pixel(x, y), kNumber[0], kNumber[1], kNumber[2], 30)) ++numberPixels;
                EXPECT_GE(numberPixels, 12) << cell->Path() << " number " << SdlTestSceneNumber(card, row, column);
                SDL_Color edge = target.Pixel(px.x + 3, px.y + px.h / 2);
                EXPECT_TRUE(Near(edge, 255, 255, 255, 8)) << cell->Path() << " " << Describe(edge);
            }
    // No number colour outside the cards' grids, e.g. in a card's header row.
    ScreenObject* header = engine.Find("TestScene/Card0/Letter_N");
    ASSERT_NE(header, nullptr);
    SDL_Rect hp = CellPixels(engine, *header, viewport);
    for (int y = hp.y; y < hp.y + hp.h; ++y)
        for (int x = hp.x; x < hp.x + hp.w; ++x)
            ASSERT_FALSE(Near(target.Pixel(x, y), kNumber[0], kNumber[1], kNumber[2], 30)) << x << "," << y;
}

TEST_F(FourCardScene, MouseAndTouchTapTheCellUnderThem) {
    SdlInput input(engine, nullptr);
    input.SetViewport(viewport, 600, 960);  // the window is as big as the output here

    ScreenObject* cell = engine.Find(SdlTestSceneCellPath(2, 3, 1));
    ScreenObject* other = engine.Find(SdlTestSceneCellPath(3, 0, 4));
    ASSERT_TRUE(cell && other);
    int clicks = 0, otherClicks = 0;
    cell->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    other->GetComponent<Button>()->onClick.AddListener([&] { ++otherClicks; });

    SDL_Rect px = CellPixels(engine, *cell, viewport);
    int cx = px.x + px.w / 2, cy = px.y + px.h / 2;
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, cx, cy));
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // The scene marks a tapped cell; the next frame draws it so.
    SDL_Color marked = target.Pixel(px.x + 3, cy);
    EXPECT_TRUE(Near(marked, 255, 214, 79, 8)) << Describe(marked);

    // A finger on the other cell; SDL's mouse copy of the same touch must not tap a second time.
    SDL_Rect opx = CellPixels(engine, *other, viewport);
    float fx = (opx.x + opx.w / 2.0f) / 600, fy = (opx.y + opx.h / 2.0f) / 960;
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.fingerId = 77;
        f.tfinger.x = fx;
        f.tfinger.y = fy;
        input.HandleEvent(f);
        input.HandleEvent(MouseButton(type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                                      opx.x + opx.w / 2, opx.y + opx.h / 2, SDL_TOUCH_MOUSEID));
    }
    engine.Step(1.0f / 60);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off the cell and released elsewhere: no tap.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 5;
    move.motion.y = 5;
    input.HandleEvent(move);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
