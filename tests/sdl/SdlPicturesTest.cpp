// Pictures loaded at run time: the local backend's generated PNG decoded into the window's sprite cache
// and drawn by its registered name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "devserver/ArtPictures.h"
#include "platform/headless/DiskFiles.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

// Loads a generated PNG and a text file with a .png name through SdlPictures, and checks that only
// the real picture lands in the sprite cache. SdlPictures is given the cache of the renderer that
// draws later, so an Image can find the picture by its registered name alone. The Files service is
// registered before the loads.
TEST(SdlPicturesTest, ShippedPngIsDecodedIntoTheCacheAndDrawnByName) {
    // The process id keeps parallel runs apart, and the removal clears what an earlier run with
    // the same id left behind.
    const fs::path root = fs::temp_directory_path() / ("bingo-sdl-pictures-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "shipped" / "collection_cards");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "shipped" / "collection_cards" / "collection_1.png", std::ios::binary)
        << devserver::ArtPictures::MakePng(200, 40, 10);
    std::ofstream(root / "shipped" / "collection_cards" / "collection_2.png") << "not a picture";
    DiskFiles files(root / "data", root / "cache", root / "shipped");
    Services::Set<Files>(&files);

    SoftwareTarget target{540, 960};
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    SdlRendererOptions options;
    options.background = Color::Black();
    SdlRenderer renderer(target.renderer, options);
    SdlPictures pictures(renderer.sprites());

    PictureLoad load = pictures.Load(Folder::ShippedData, "collection_cards", "collection_1.png", "shipped/card_1");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.picture->width, 64);
    EXPECT_EQ(load.picture->height, 64);
    EXPECT_NE(renderer.sprites().Get("shipped/card_1"), nullptr);

    PictureLoad refused = pictures.Load(Folder::ShippedData, "collection_cards", "collection_2.png", "shipped/card_2");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(renderer.sprites().Get("shipped/card_2"), nullptr);

    Engine engine;
    ScreenObject* canvas = engine.CreateObject("Canvas");
    canvas->rect.Stretch();
    canvas->AddComponent<Canvas>();
    MakeImage(canvas, "card", {0, 0}, {400, 400})->sprite = "shipped/card_1";
    renderer.Render(engine);
    // The canvas centre, well inside the 400x400 card.
    const SDL_Color middle = target.At({540, 960});
    EXPECT_TRUE(Near(middle, 200, 40, 10, 4)) << Describe(middle);

    // Drops the pointer to the local files object before it is destroyed.
    Services::Clear();
    fs::remove_all(root);
}
