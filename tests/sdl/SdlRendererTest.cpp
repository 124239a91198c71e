// What the renderer makes of the widget tree, probed pixel by pixel on a 540x960 software target
// (half the canvas, no letterbox) over a black canvas.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "build_paths.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/ui.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;

namespace {

constexpr Vec2 kMid{540, 960};

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(target.renderer, nullptr) << SDL_GetError(); }

    SdlRendererOptions Options() {
        SdlRendererOptions o;
        o.background = Color::Black();
        o.spritesFolder = sprites.string();
        return o;
    }
    Image* Box(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
        return MakeImage(parent, name, position, size, color);
    }
    ScreenObject* Root(const std::string& name, int sortingOrder = 0) {
        ScreenObject* root = engine.CreateObject(name);
        root->rect.Stretch();
        root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return root;
    }
    void Draw(SdlRenderer& renderer) {
        renderer.Render(engine);
        SDL_RenderFlush(target.renderer);
    }

    Engine engine;
    SoftwareTarget target{540, 960};
    std::filesystem::path sprites = std::filesystem::path(BINGO_BINARY_DIR) / "sdl-test-sprites";
};

TEST_F(RendererTest, SortingOrderThenHierarchyDecidesWhatIsOnTop) {
    ScreenObject* high = Root("High", 5);
    Box(high, "Red", {0, 0}, {300, 300}, {1, 0, 0, 1});
    ScreenObject* low = Root("Low", 0);  // later in the hierarchy, lower order: underneath
    Box(low, "Blue", {0, 0}, {300, 300}, {0, 0, 1, 1});
    Box(low, "Green", {200, 0}, {300, 300}, {0, 1, 0, 1});  // later sibling over Blue, still under Red
    // A nested canvas that overrides sorting lifts its subtree above the other root.
    ScreenObject* lifted = low->AddChild("Lifted");
    lifted->rect.Stretch();
    auto* canvas = lifted->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 10;
    Box(lifted, "White", {0, -400}, {100, 100}, Color::White());
    Box(high, "Under", {0, -400}, {300, 300}, {1, 0, 0, 1});

    SdlRenderer renderer(target.renderer, Options());
    Draw(renderer);
    EXPECT_TRUE(Near(target.At(kMid), 255, 0, 0)) << Describe(target.At(kMid));
    EXPECT_TRUE(Near(target.At(kMid + Vec2{250, 0}), 0, 255, 0)) << Describe(target.At(kMid + Vec2{250, 0}));
    EXPECT_TRUE(Near(target.At(kMid + Vec2{0, -400}), 255, 255, 255));
}

TEST_F(RendererTest, MaskAlphaFillRotationAndScale) {
    ScreenObject* root = Root("Root");
    // Mask: only the part of the child inside the 200x200 parent shows.
    Image* maskImage = Box(root, "Mask", {-300, 600}, {200, 200}, {0.2f, 0.2f, 0.2f, 1});
    maskImage->object().AddComponent<Mask>()->showMaskGraphic = false;
    Box(&maskImage->object(), "Clipped", {250, 0}, {600, 600}, {0, 1, 0, 1});
    // Fading group: alpha multiplies down the tree.
    ScreenObject* group = MakeObject(root, "Group", {300, 600}, {200, 200});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(group, "Half", {0, 0}, {200, 200}, {1, 1, 1, 1});
    // Horizontal fill: the left half only.
    Box(root, "Fill", {-300, 200}, {400, 200}, Color::White())->fillAmount = 0.5f;
    // Radial fill from the bottom, clockwise: a quarter covers the bottom-left quadrant.
    Image* pie = Box(root, "Pie", {300, 200}, {300, 300}, Color::White());
    pie->fillMethod = FillMethod::Radial360;
    pie->fillAmount = 0.25f;
    // Rotation: a tall bar turned a quarter lies flat.
    Box(root, "Bar", {-300, -300}, {40, 400}, {0, 0, 1, 1})->object().rect.rotation = 90;
    // Scale: the parent's scale doubles the child.
    ScreenObject* scaled = MakeObject(root, "Scaled", {300, -300}, {100, 100});
    scaled->rect.localScale = {2, 2};
    Box(scaled, "Small", {0, 0}, {100, 100}, {1, 1, 0, 1});

    SdlRenderer renderer(target.renderer, Options());
    Draw(renderer);
    struct Probe {
        const char* what;
        Vec2 at;
        int r, g, b;
    };
    const Probe probes[] = {
        {"mask inside", kMid + Vec2{-300 + 50, 600}, 0, 255, 0},
        {"mask outside", kMid + Vec2{-300 + 50, 760}, 0, 0, 0},
        {"mask graphic hidden", kMid + Vec2{-300 - 80, 600}, 0, 0, 0},
        {"group alpha", kMid + Vec2{300, 600}, 128, 128, 128},
        {"fill kept", kMid + Vec2{-450, 200}, 255, 255, 255},
        {"fill cut", kMid + Vec2{-150, 200}, 0, 0, 0},
        {"pie bottom-left", kMid + Vec2{300 - 60, 200 - 60}, 255, 255, 255},
        {"pie top-right", kMid + Vec2{300 + 60, 200 + 60}, 0, 0, 0},
        {"pie bottom-right", kMid + Vec2{300 + 60, 200 - 60}, 0, 0, 0},
        {"pie top-left", kMid + Vec2{300 - 60, 200 + 60}, 0, 0, 0},
        {"rotated along", kMid + Vec2{-300 + 150, -300}, 0, 0, 255},
        {"rotated across", kMid + Vec2{-300, -300 + 150}, 0, 0, 0},
        {"scaled", kMid + Vec2{300 + 85, -300 + 85}, 255, 255, 0},
    };
    for (const Probe& p : probes) {
        SDL_Color c = target.At(p.at);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b, 6)) << p.what << " " << Describe(c);
    }
}

TEST_F(RendererTest, SpritesByNameAndPlaceholdersWhereThereIsNoFile) {
    std::filesystem::create_directories(sprites / "ui");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(red, (sprites / "ui" / "red.png").string().c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(red, (sprites / "outside.png").string().c_str()), 0);
    SDL_FreeSurface(red);

    ScreenObject* root = Root("Root");
    MakeImage(root, "Sprite", {-300, 0}, {200, 200}, Color::White(), "ui/red");
    MakeImage(root, "Tinted", {0, 0}, {200, 200}, {1, 1, 1, 0.5f}, "ui/red");
    MakeImage(root, "Missing", {300, 0}, {200, 200}, {0, 0, 1, 1}, "ui/none");
    // A name that climbs out of the folder is no picture: the placeholder is drawn.
    MakeImage(root, "Escape", {0, -400}, {200, 200}, {0, 1, 0, 1}, "ui/../outside");

    SdlSpriteCache names(nullptr, "/pictures");
    EXPECT_EQ(names.PathFor("ui/red"), "/pictures/ui/red.png");
    EXPECT_EQ(names.PathFor("ui/../outside"), "");
    EXPECT_EQ(names.PathFor("/etc/passwd"), "");

    SdlRenderer renderer(target.renderer, Options());
    Draw(renderer);
    EXPECT_TRUE(Near(target.At(kMid + Vec2{-300, 0}), 255, 0, 0, 4));
    EXPECT_TRUE(Near(target.At(kMid), 128, 0, 0, 4)) << Describe(target.At(kMid));
    // The placeholder keeps its colour around the name's words written in its middle.
    EXPECT_TRUE(Near(target.At(kMid + Vec2{300, 75}), 0, 0, 255, 4)) << Describe(target.At(kMid + Vec2{300, 75}));
    // The placeholder's outline: a lighter edge around a dark fill.
    SDL_Color edge = target.At(kMid + Vec2{300 - 99, 75});
    EXPECT_GT(edge.r, 100) << Describe(edge);
    EXPECT_TRUE(Near(target.At(kMid + Vec2{0, -400 + 75}), 0, 255, 0, 4));
    std::filesystem::remove_all(sprites);
}

TEST_F(RendererTest, RichTextColoursAndTheWidgetColour) {
    ScreenObject* root = Root("Root");
    Text* text = MakeText(root, "Rich", {0, 0}, {1000, 200}, "<color=#FF0000>RED</color> <b>GREEN</b>", 120);
    text->color = {0, 1, 0, 1};
    Text* plain = MakeText(root, "Plain", {0, -400}, {1000, 200}, "<color=#FF0000>X</color>", 120);
    plain->richText = false;
    plain->color = Color::White();

    SdlRenderer renderer(target.renderer, Options());
    if (!renderer.HasFont()) GTEST_SKIP() << "no font installed";
    Draw(renderer);
    auto count = [&](Vec2 centre, Vec2 size, int r, int g, int b) {
        int n = 0;
        Vec2 a = CanvasViewport::Fit(540, 960).ToPixels({centre.x - size.x / 2, centre.y + size.y / 2});
        for (int y = static_cast<int>(a.y); y < a.y + size.y / 2; ++y)
            for (int x = static_cast<int>(a.x); x < a.x + size.x / 2; ++x)
                if (Near(target.Pixel(x, y), r, g, b, 10)) ++n;
        return n;
    };
    EXPECT_GT(count(kMid, {1000, 200}, 255, 0, 0), 50);
    EXPECT_GT(count(kMid, {1000, 200}, 0, 255, 0), 50);
    // Without rich text the tags are text, in the widget's colour.
    EXPECT_GT(count(kMid + Vec2{0, -400}, {1000, 200}, 255, 255, 255), 200);
    EXPECT_EQ(count(kMid + Vec2{0, -400}, {1000, 200}, 255, 0, 0), 0);
}

TEST_F(RendererTest, ABoldOrSpacedTextIsLaidOutInItsOwnStyle) {
    SdlTextRenderer text(target.renderer);
    if (!text.HasFont()) GTEST_SKIP() << "no font installed";
    auto width = [&](bool bold, float spacing) {
        return text.Render("Ann 1,234", false, 40, 1, Color::White(), 0, TextAnchor::MiddleLeft, bold, spacing).width;
    };
    const int plain = width(false, 0);
    ASSERT_GT(plain, 0);
    EXPECT_GT(width(true, 0), plain);
    // -8 hundredths of 40 pixels: about 3 pixels less per character, 9 characters.
    EXPECT_NEAR(width(false, -8), plain - 9 * 3, 9);
    EXPECT_NEAR(width(false, 20), plain + 9 * 8, 9);
    // Each style is a texture of its own.
    EXPECT_EQ(text.CachedTextures(), 4u);
}

TEST(RichText, SpansStylesAndUnknownTags) {
    auto spans = ParseRichText("a<b>b<color=#00FF0080>c</color></b><size=50%>d</size><x>e", 40);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_FALSE(spans[0].bold);
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "c");
    EXPECT_TRUE(spans[2].bold && spans[2].hasColor);
    EXPECT_NEAR(spans[2].color.a, 0.5f, 0.01f);
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_FLOAT_EQ(spans[3].size, 20);
    EXPECT_EQ(spans[4].text, "<x>e");  // not one of the simple tags: it stays text
    EXPECT_FLOAT_EQ(spans[4].size, 0);
    spans = ParseRichText("Welcome!<br>Let's play", 40);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "Welcome!\nLet's play");
}

}  // namespace
