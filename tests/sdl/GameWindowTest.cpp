// The real game drawn on the software renderer against the local backend in-process: from the splash
// screen through the lobby and the pre-round screen to the bingo screen, each written as a PNG under the
// build folder; the cards' numbers show on their cells, and a mouse click through the input code daubs
// a called number.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "build_paths.h"
#include "core/MasterDataSaver.h"
#include "devserver/ArtPictures.h"
#include "devserver/DevServer.h"
#include "lobby/CollectionsRoomManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenCollectionPanelScript.h"
#include "round/GameController.h"
#include "round/PreBingoScreenManager.h"
#include "round/SummaryManager.h"
#include "sdl/SdlTestSupport.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

SDL_Color Bytes(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

SDL_Rect PixelsOf(const Engine& engine, const ScreenObject& o, const CanvasViewport& vp) {
    Rect r = engine.WorldRect(o);
    Vec2 a = vp.ToPixels({r.min.x, r.max.y}), b = vp.ToPixels({r.max.x, r.min.y});
    return {static_cast<int>(std::ceil(a.x)), static_cast<int>(std::ceil(a.y)), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The cells of the cards on screen that carry a number (not the free middle one).
std::vector<BingoCardCellScript*> ShownNumberCells(GameController& controller) {
    std::vector<BingoCardCellScript*> cells;
    for (BingoCardScript* card : controller.cardsPanelManager->cardsList) {
        if (!card || !card->object().activeInHierarchy()) continue;
        for (const auto& column : card->cardCells)
            for (BingoCardCellScript* cell : column)
                if (cell && cell->numberText && cell->numberText->object().activeInHierarchy()) cells.push_back(cell);
    }
    return cells;
}

class GameWindowTest : public ::testing::TestWithParam<int> {
  protected:
    static constexpr SDL_Color kIcon{30, 200, 90, 255};
    GameHarness game{"bingo-window"};
    std::unique_ptr<GameApp>& app = game.app;
    std::vector<std::string>& screens = game.screens;
    fs::path pictures = fs::path(BINGO_BINARY_DIR) / "sdl-game";
    // Half the reference canvas, as a small phone window.
    SoftwareTarget target{540, 960};
    std::unique_ptr<SdlRenderer> renderer;

    void SetUp() override {
        ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
        std::string error;
        fs::create_directories(pictures);
        ASSERT_TRUE(game.Start(error)) << error;
        const fs::path& folder = game.folder;
        // A sprites folder with the collections' round icons, as the window runner's --sprites gives it.
        for (int n = 1; n <= 3; ++n) {
            const fs::path icon = folder / "sprites" / "collections" / ("collection_" + std::to_string(n)) / "icon.png";
            fs::create_directories(icon.parent_path());
            std::ofstream(icon, std::ios::binary) << devserver::ArtPictures::MakePng(kIcon.r, kIcon.g, kIcon.b);
        }
        SdlRendererOptions options;
        options.spritesFolder = (folder / "sprites").string();
        renderer = std::make_unique<SdlRenderer>(target.renderer, options);
        if (!renderer->HasFont()) GTEST_SKIP() << "no font installed (fonts-dejavu-core)";
        renderer->Install(app->engine());
    }
    void TearDown() override {
        if (app) SdlRenderer::Uninstall(app->engine());
        app.reset();
        renderer.reset();
    }

    // One frame as the runner makes it; the draw hook renders into the target in its last phase.
    void Frame(bool acceptTerms = true) { game.Frame(kDt, acceptTerms); }
    std::function<void()>& afterFrame = game.afterFrame;
    bool RunUntil(const std::function<bool()>& done, double gameSeconds) { return game.RunUntil(done, gameSeconds); }
    void Save(const std::string& name) {
        const std::string path = (pictures / (name + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(target.surface, path.c_str()), 0) << IMG_GetError();
    }
    bool InLobby() const { return game.InLobby(); }
};

TEST_P(GameWindowTest, SplashToBingoScreenDrawsTheCardsAndAClickDaubs) {
    const int cards = GetParam();
    const std::string suffix = "-" + std::to_string(cards) + (cards == 1 ? "card" : "cards");

    // The splash screen's first frames, before the backend has answered.
    for (int i = 0; i < 20; ++i) Frame(false);
    ASSERT_EQ(app->engine().screens().ActiveScreenName(), GameApp::kSplashScreen);
    Save("splash" + suffix);
    // A new player is asked to accept the terms first.
    auto termsUp = [&] {
        ScreenObject* prompt = app->engine().FindAny("TermsOfServicePopup");
        return prompt && prompt->activeInHierarchy();
    };
    for (int i = 0; i < 600 && !termsUp(); ++i) Frame(false);
    ASSERT_TRUE(termsUp());
    for (int i = 0; i < 30; ++i) Frame(false);
    Save("terms" + suffix);

    ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 90));
    for (int i = 0; i < 60; ++i) Frame();
    Save("lobby" + suffix);

    // The pre-round screen, its transition and the bingo screen photographed as the player passes them.
    PreBingoScreenManager* pre = nullptr;
    if (auto* lobby = app->engine().FindObjectOfType<CollectionsRoomManager>(true)) pre = lobby->preBingoScreenManager;
    ASSERT_NE(pre, nullptr);
    Weak<PreBingoScreenManager> preRound(pre);
    int preFrames[3] = {0, 0, 0};
    int transitionFrames = 0;
    afterFrame = [&] {
        if (PreBingoScreenManager* p = preRound.get();
            p && p->object().activeInHierarchy() && p->activeScreen >= 1 && p->activeScreen <= 2) {
            // The player's next tap comes 0.8 s (first part) or 0.7 s (second part) after it opened.
            if (++preFrames[p->activeScreen] == 40) Save("preround" + std::to_string(p->activeScreen) + suffix);
        }
        if (!screens.empty() && screens.back() == "loadingGui" && ++transitionFrames == 20) Save("transition" + suffix);
    };
    RoundPlayer player(app->engine(), [&](float) { Frame(); });
    // Past the fixed first round, so that the player chooses on the pre-round screen.
    MasterDataSaver::Instance()->roundsPlayed = 1;
    // The four-card round with power-ups, when the coins reach them, so the bar shows.
    ASSERT_TRUE(player.StartRound({cards, 1, DaubSpeed::Regular, cards == 4}));

    // Until a called number waits on a card on screen.
    BingoCardCellScript* target_ = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            GameController* c = GameController::instance.get();
            if (!c || !c->setUpCompleted || !c->cardsPanelManager) return false;
            for (BingoCardCellScript* cell : ShownNumberCells(*c))
                if (!cell->daubedCell && BallMovementManager::CheckIfBallCalled(cell->cellNumber)) target_ = cell;
            return target_ != nullptr;
        },
        120));
    // The ball's move and the cards' openings settle.
    for (int i = 0; i < 30; ++i) Frame();
    Save("bingo" + suffix);

    GameController* controller = GameController::instance.get();
    ASSERT_NE(controller, nullptr);
    const CanvasViewport viewport = renderer->Viewport();
    // The round's collection icon comes from the sprites folder by collection id.
    ASSERT_TRUE(controller->collectionIconScript && controller->collectionIconScript->collectionMarkerImage);
    const Image* marker = controller->collectionIconScript->collectionMarkerImage;
    EXPECT_EQ(marker->sprite.rfind("collections/collection_", 0), 0u) << marker->sprite;
    {
        const SDL_Rect px = PixelsOf(app->engine(), marker->object(), viewport);
        const SDL_Color middle = target.Pixel(px.x + px.w / 2, px.y + px.h / 2);
        EXPECT_TRUE(Near(middle, kIcon.r, kIcon.g, kIcon.b, 8)) << Describe(middle);
    }
    // Every number of the cards on screen is drawn in its text colour on its cell's colour.
    auto checkNumbersDrawn = [&](int shownCards) {
        const std::vector<BingoCardCellScript*> cells = ShownNumberCells(*controller);
        ASSERT_EQ(static_cast<int>(cells.size()), shownCards * 24);
        for (BingoCardCellScript* cell : cells) {
            if (cell->daubedCell) continue;
            const SDL_Color ink = Bytes(cell->numberText->color);
            const SDL_Color paper = Bytes(cell->cellButton->object().GetComponent<Image>()->color);
            ASSERT_FALSE(Near(ink, paper.r, paper.g, paper.b, 60)) << "number and cell share a colour";
            SDL_Rect px = PixelsOf(app->engine(), cell->object(), viewport);
            ASSERT_GE(px.w, 20) << cell->object().Path();
            int inkPixels = 0, paperPixels = 0;
            for (int y = px.y; y < px.y + px.h; ++y)
                for (int x = px.x; x < px.x + px.w; ++x) {
                    SDL_Color c = target.Pixel(x, y);
                    if (Near(c, ink.r, ink.g, ink.b, 40)) ++inkPixels;
                    else if (Near(c, paper.r, paper.g, paper.b, 16)) ++paperPixels;
                }
            EXPECT_GE(inkPixels, 12) << cell->object().Path() << " number " << cell->cellNumber;
            EXPECT_GE(paperPixels, px.w * px.h / 3) << cell->object().Path();
        }
    };
    SdlInput input(app->engine(), &app->device());
    input.SetViewport(viewport, target.surface->w, target.surface->h);
    auto click = [&](const ScreenObject& o) {
        SDL_Rect px = PixelsOf(app->engine(), o, viewport);
        const int cx = px.x + px.w / 2, cy = px.y + px.h / 2;
        input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, cx, cy));
        input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, cx, cy));
        Frame();
    };
    // A phone shows two cards at a time; the swap button brings the other two.
    checkNumbersDrawn(std::min(cards, 2));
    if (cards > 2) {
        ScreenObject* swap = controller->cardsPanelManager->swapCardsButton;
        ASSERT_TRUE(swap && swap->activeInHierarchy());
        std::vector<BingoCardCellScript*> before = ShownNumberCells(*controller);
        click(*swap);
        for (int i = 0; i < 60; ++i) Frame();
        Save("bingo-swapped" + suffix);
        std::vector<BingoCardCellScript*> after = ShownNumberCells(*controller);
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after.front()->cardNumber, before.front()->cardNumber);
        checkNumbersDrawn(cards - 2);
        click(*swap);
        for (int i = 0; i < 60; ++i) Frame();
    }

    // A click at the called number's cell, as the window delivers it.
    ASSERT_FALSE(target_->daubedCell);
    ASSERT_TRUE(target_->object().activeInHierarchy());
    click(target_->object());
    EXPECT_TRUE(target_->daubedCell) << target_->object().Path();
    for (int i = 0; i < 20; ++i) Frame();
    Save("bingo-daubed" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Cards, GameWindowTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return std::to_string(testCase.param) + (testCase.param == 1 ? "Card" : "Cards");
                         });

// The pixels of a widget's rectangle that are near a colour.
int PixelsNear(const SoftwareTarget& target, const SDL_Rect& px, SDL_Color colour, int tolerance) {
    int n = 0;
    for (int y = px.y; y < px.y + px.h; ++y)
        for (int x = px.x; x < px.x + px.w; ++x)
            if (Near(target.Pixel(x, y), colour.r, colour.g, colour.b, tolerance)) ++n;
    return n;
}

// A whole round played as a player would, photographed when its first bingo shows and at its end: the
// bingo banner can be seen, and a daubed number is a mark with the number on it, not a blank like the
// free centre.
class RoundEndWindowTest : public GameWindowTest {};

TEST_P(RoundEndWindowTest, ARoundAtItsEndShowsDaubsBingosAndTheFreeCentreApart) {
    ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 90));
    for (int i = 0; i < 60; ++i) Frame();
    RoundPlayer player(app->engine(), [&](float) { Frame(); });
    // Past the fixed first round, so that the card count is the one asked for.
    MasterDataSaver::Instance()->roundsPlayed = 1;
    // Four cards with power-ups: a bingo comes in every round the seeds give.
    engine::Random::InitState(7);
    ASSERT_TRUE(player.StartRound({GetParam(), 1, DaubSpeed::Regular, true}));
    const CanvasViewport viewport = renderer->Viewport();
    // The round's frames go undrawn (software drawing is slow); the photographs are drawn when taken.
    SdlRenderer::Uninstall(app->engine());
    auto photograph = [&](const std::string& name) {
        renderer->Render(app->engine());
        SDL_RenderPresent(target.renderer);
        Save(name);
    };
    const std::string suffix = "-" + std::to_string(GetParam()) + (GetParam() == 1 ? "card" : "cards");

    auto firstCard = []() -> BingoCardScript* {
        GameController* c = GameController::instance.get();
        if (!c || !c->setUpCompleted || !c->cardsPanelManager) return nullptr;
        for (BingoCardScript* card : c->cardsPanelManager->cardsList)
            if (card && card->object().activeInHierarchy()) return card;
        return nullptr;
    };
    bool bannerChecked = false;
    const double until = app->engine().time() + 400;
    while (app->engine().time() < until && !SummaryManager::isGameOver) {
        player.TapCalledNumbers();
        Frame();
        BingoCardScript* card = firstCard();
        if (bannerChecked || !card || !card->bingoAnimationObject || !card->bingoAnimationObject->activeInHierarchy())
            continue;
        for (int i = 0; i < 20; ++i) Frame();
        photograph("round-bingo" + suffix);
        // The banner's picture fills most of its place in its own colour, with its word on it.
        ScreenObject* banner = card->bingoAnimationObject->Find("banner");
        ASSERT_NE(banner, nullptr);
        const SDL_Rect px = PixelsOf(app->engine(), *banner, viewport);
        EXPECT_GE(px.w, PixelsOf(app->engine(), card->object(), viewport).w * 9 / 10) << "as wide as the card";
        EXPECT_GE(PixelsNear(target, px, {242, 92, 26, 255}, 40), px.w * px.h / 3) << "the bingo banner is drawn";
        EXPECT_GE(PixelsNear(target, px, {255, 255, 255, 255}, 30), 50) << "its word";
        bannerChecked = true;
    }
    ASSERT_TRUE(SummaryManager::isGameOver) << "the round did not end";
    EXPECT_TRUE(bannerChecked) << "no bingo in the round";
    for (int i = 0; i < 10; ++i) Frame();
    photograph("round-end" + suffix);

    GameController* controller = GameController::instance.get();
    ASSERT_NE(controller, nullptr);
    BingoCardScript* card = nullptr;
    for (BingoCardScript* c : controller->cardsPanelManager->cardsList)
        if (c && c->object().activeInHierarchy() && !card) card = c;
    ASSERT_NE(card, nullptr);
    // The free centre shows its cell's own colour (unless a bingo runs through it).
    BingoCardCellScript* centre = card->cardCells[2][2];
    ASSERT_NE(centre, nullptr);
    const SDL_Color free = Bytes(centre->cellButton->object().GetComponent<Image>()->color);
    int daubedSeen = 0;
    for (const auto& column : card->cardCells)
        for (BingoCardCellScript* cell : column) {
            if (!cell || cell == centre || !cell->daubedCell) continue;
            const SDL_Rect px = PixelsOf(app->engine(), cell->object(), viewport);
            const SDL_Color middle = target.Pixel(px.x + px.w / 2 - px.w / 4, px.y + px.h / 2);
            EXPECT_FALSE(Near(middle, free.r, free.g, free.b, 40))
                << "daubed " << cell->cellNumber << " looks like the free centre " << Describe(free);
            // The number is written on the mark, in ink that stands out from it.
            const SDL_Color ink = cell->bingoedCell ? SDL_Color{20, 20, 31, 255} : SDL_Color{255, 255, 255, 255};
            EXPECT_GE(PixelsNear(target, px, ink, 60), 8) << "daubed " << cell->cellNumber << " shows no number";
            ++daubedSeen;
        }
    EXPECT_GT(daubedSeen, 5);
}

INSTANTIATE_TEST_SUITE_P(Cards, RoundEndWindowTest, ::testing::Values(4),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return std::to_string(testCase.param) + "Cards";
                         });

}  // namespace
