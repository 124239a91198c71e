/*
 * Builds the introductory slides screen in code and wires it to its manager. Build creates the
 * root, then one container with the slides, arrows, page dots and the Next and Start buttons, so
 * the manager can move the lot in and out as one piece. The manager's fields are filled as the
 * objects are made, so its Start has to run after Build: with no panels it would leave for the
 * next screen at once. Click handlers hold the manager by weak handle and do nothing once it is
 * gone.
 */
#include "lobby/IntroductorySlidesScreenLayout.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/widgets/AnimationManager.h"
#include "core/widgets/BingoLinesPanelScript.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "core/widgets/PressedButtonStateScript.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "lobby/IntroductorySlidesScreenManager.h"
#include "platform/ui.h"

namespace {

using look::kButton;
using look::kPanel;

struct Slide {
    const char* title;
    const char* text;
    const char* picture;
};

// One row per slide, in the order shown. The size is tied to EVENT_SLIDES, so a row too many does
// not compile, while a row too few would leave null texts. Build gives the second row the example
// card by its index, so moving rows means changing that index.
constexpr std::array<Slide, IntroductorySlidesScreenManager::EVENT_SLIDES> kSlides{{
    {"WELCOME TO BINGO!", "Numbers are called one by one. Tap them on your cards to daub them.", "intro_slide_1"},
    // Its picture is the live example card of the bingo lines.
    {"SCORE BINGOS", "Complete a row, a column, a diagonal or the four corners to score a bingo.", ""},
    {"POWER-UPS", "Daubs charge your power-up bar. A full bar fires a power-up that daubs for you.", "intro_slide_3"},
    {"CHESTS AND COLLECTIONS", "Win chests in your rounds and open them for materials to craft collections.",
     "intro_slide_4"},
    {"READY?", "Your first round: two cards with power-ups. Good luck!", "intro_slide_5"},
}};

// Makes a button the manager can fade through its CanvasGroup. Next and Start share this place,
// since Start takes over from Next on the last slide. The height of 115 is also where the
// manager's BringButtonIn lets a button come to rest, so the two numbers must change together.
engine::CanvasGroup* FadingButton(engine::ScreenObject* parent, const char* name, const char* label,
                                  engine::Weak<IntroductorySlidesScreenManager> screen,
                                  void (IntroductorySlidesScreenManager::*handler)()) {
    engine::Button* button = engine::MakeButton(parent, name, {0, 115}, {520, 130}, label, kButton);
    engine::ScreenObject* o = button->objectPtr();
    o->rect.anchorMin = o->rect.anchorMax = {0.5f, 0};
    button->onClick.AddListener([screen, handler] {
        if (IntroductorySlidesScreenManager* s = screen.get()) (s->*handler)();
    });
    PressedButtonStateScript::AddTo(*button);
    return o->AddComponent<engine::CanvasGroup>();
}

// The example lines of the bingo slide on a small card: a row, a column, a diagonal and the four corners,
// one after another.
void BingoLines(engine::ScreenObject* picture) {
    constexpr float kCell = 100;
    engine::ScreenObject* card = engine::MakeObject(picture, "BingoLines", {0, 0}, {5 * kCell, 5 * kCell});
    // Offsets from the card's centre with y upwards: column 0, row 0 gives (-200, 200), the top
    // left cell, and column 4, row 4 gives (200, -200).
    auto cellAt = [](int column, int row) { return engine::Vec2{(column - 2) * kCell, (2 - row) * kCell}; };
    // Cells are numbered from 1 along the rows, so column 2 of row 2 is cell 13.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            engine::MakeImage(card, "cell " + std::to_string(row * 5 + column + 1), cellAt(column, row),
                              {kCell - 8, kCell - 8}, engine::Color::White())
                ->raycastTarget = false;
    // Pairs are column then row, counted from 0.
    const std::vector<std::vector<std::pair<int, int>>> lines{
        {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
        {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
        {{0, 0}, {4, 0}, {0, 4}, {4, 4}},
    };
    auto* panel = card->AddComponent<BingoLinesPanelScript>();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::ScreenObject* line = engine::MakeObject(card, "line " + std::to_string(i + 1), {0, 0}, {0, 0});
        // Stretched over the card, the line keeps the card's centre as its origin, so cellAt puts
        // a daub exactly on its cell. Lines share cells, such as (0, 0), so each has daubs of its
        // own to be shown apart from the others.
        line->rect.Stretch();
        for (auto [column, row] : lines[i])
            engine::MakeImage(line, "daub", cellAt(column, row), {kCell - 24, kCell - 24}, kButton, "daub")
                ->raycastTarget = false;
        panel->linesList.emplace_back(line);
    }
}

}  // namespace

void IntroductorySlidesScreenLayout::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("IntroductorySlides");
    root->rect.Stretch();
    root->AddComponent<engine::Image>()->color = {0.1f, 0.12f, 0.25f, 1};
    GameCanvasScaler::AddToCanvas(*root);
    // The slides and their arrows keep out of a notch; a slide sliding in waits out of sight.
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    root->AddComponent<engine::Mask>();
    auto* manager = root->AddComponent<IntroductorySlidesScreenManager>();
    engine::Weak<IntroductorySlidesScreenManager> handle(manager);

    engine::ScreenObject* dark = root->AddChild("DarkBackgroundLayer");
    dark->rect.Stretch();
    auto* darkImage = dark->AddComponent<engine::Image>();
    darkImage->color = {0, 0, 0, 0.6f};
    darkImage->raycastTarget = false;
    manager->darkBackgroundLayerCanvas = dark->AddComponent<engine::CanvasGroup>();

    engine::ScreenObject* container = root->AddChild("Container");
    container->rect.Stretch();
    manager->containerTransform = container;
    for (std::size_t i = 0; i < kSlides.size(); ++i) {
        // The slides lie on the same spot, as the manager shows one at a time; the order of panels
        // gives the slide numbers, index 0 being slide 1.
        engine::ScreenObject* slide =
            engine::MakeObject(container, "Slide " + std::to_string(i + 1), {0, 120}, {900, 1200});
        slide->AddComponent<engine::Image>()->color = kPanel;
        engine::Image* picture =
            engine::MakeImage(slide, "Picture", {0, 150}, {700, 600}, {0.45f, 0.75f, 0.98f, 1}, kSlides[i].picture);
        picture->raycastTarget = false;
        if (i == 1) BingoLines(picture->objectPtr());
        // Each slide's picture pops in as the slide comes.
        auto* entrance = slide->AddComponent<AnimationManager>();
        ButtonAnimation pop;
        pop.objectToAnim = engine::Weak<engine::ScreenObject>(picture->objectPtr());
        pop.StateName = ButtonAnimation::states::CentrePunch;
        pop.duration = 0.3f;
        entrance->objectsToAnimate.push_back(pop);
        engine::MakeText(slide, "Title", {0, 525}, {840, 100}, kSlides[i].title, 56)->color = engine::Color::White();
        engine::MakeText(slide, "Text", {0, -280}, {820, 300}, kSlides[i].text, 40)->color = engine::Color::White();
        manager->panels.push_back(slide);
    }

    // An arrow 90 wide at 490 spans 445 to 535: it overlaps the edge of the 900 wide slide by 5
    // and stays inside the canvas's half width of 540.
    engine::Button* left = engine::MakeButton(container, "LeftArrow", {-490, 120}, {90, 160}, "<", kButton);
    left->onClick.AddListener([handle] {
        if (auto* m = handle.get()) m->OnLeftArrowButtonClicked();
    });
    manager->leftButton = left->objectPtr();
    engine::Button* right = engine::MakeButton(container, "RightArrow", {490, 120}, {90, 160}, ">", kButton);
    right->onClick.AddListener([handle] {
        if (auto* m = handle.get()) m->OnRightArrowButtonClicked();
    });
    manager->rightButton = right->objectPtr();

    // Five dots of 40 with 20 between them, centred.
    engine::ScreenObject* dots = engine::MakeObject(container, "Dots", {0, -580}, {280, 60});
    auto* layout = dots->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->spacing = 20;
    auto* marker = dots->AddComponent<NavigationMarkerPanelScript>();
    // A dot is a faint square with a full white child over it. The number of dots is not fixed
    // here: the manager passes its slide count to Init.
    marker->dotTemplate = [](engine::ScreenObject& dot) {
        dot.rect.sizeDelta = {40, 40};
        dot.AddComponent<engine::Image>()->color = {1, 1, 1, 0.4f};
        engine::MakeImage(&dot, "highlight", {0, 0}, {40, 40}, engine::Color::White())->raycastTarget = false;
    };
    manager->navigationMarkerPanel = marker;

    manager->nextButton =
        FadingButton(container, "NextButton", "NEXT", handle, &IntroductorySlidesScreenManager::OnNextButtonClicked);
    manager->startButton =
        FadingButton(container, "StartButton", "START", handle, &IntroductorySlidesScreenManager::OnStartButtonClicked);
}
