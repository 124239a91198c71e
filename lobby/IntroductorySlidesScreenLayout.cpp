#include "lobby/IntroductorySlidesScreenLayout.h"

#include <array>
#include <string>

#include "core/widgets/NavigationMarkerPanelScript.h"
#include "lobby/IntroductorySlidesScreenManager.h"
#include "platform/ui.h"

namespace {

constexpr engine::Color kPanel{0.16f, 0.2f, 0.38f, 1};
constexpr engine::Color kButton{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color kWhite = engine::Color::White();

struct Slide {
    const char* title;
    const char* text;
    const char* picture;
};

constexpr std::array<Slide, IntroductorySlidesScreenManager::EVENT_SLIDES> kSlides{{
    {"WELCOME TO BINGO!", "Numbers are called one by one. Tap them on your cards to daub them.", "intro_slide_1"},
    {"SCORE BINGOS", "Complete a row, a column, a diagonal or the four corners to score a bingo.", "intro_slide_2"},
    {"POWER-UPS", "Daubs charge your power-up bar. A full bar fires a power-up that daubs for you.", "intro_slide_3"},
    {"CHESTS AND COLLECTIONS", "Win chests in your rounds and open them for materials to craft collections.",
     "intro_slide_4"},
    {"READY?", "Your first round: two cards with power-ups. Good luck!", "intro_slide_5"},
}};

engine::CanvasGroup* FadingButton(engine::ScreenObject* parent, const char* name, const char* label,
                                  engine::Weak<IntroductorySlidesScreenManager> screen,
                                  void (IntroductorySlidesScreenManager::*handler)()) {
    engine::Button* button = engine::MakeButton(parent, name, {0, 115}, {520, 130}, label, kButton);
    engine::ScreenObject* o = button->objectPtr();
    o->rect.anchorMin = o->rect.anchorMax = {0.5f, 0};
    button->onClick.AddListener([screen, handler] {
        if (IntroductorySlidesScreenManager* s = screen.get()) (s->*handler)();
    });
    return o->AddComponent<engine::CanvasGroup>();
}

}  // namespace

void IntroductorySlidesScreenLayout::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("IntroductorySlides");
    root->rect.Stretch();
    root->AddComponent<engine::Image>()->color = {0.1f, 0.12f, 0.25f, 1};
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
        engine::ScreenObject* slide =
            engine::MakeObject(container, "Slide " + std::to_string(i + 1), {0, 120}, {900, 1200});
        slide->AddComponent<engine::Image>()->color = kPanel;
        engine::MakeImage(slide, "Picture", {0, 150}, {700, 600}, {0.45f, 0.75f, 0.98f, 1}, kSlides[i].picture)
            ->raycastTarget = false;
        engine::MakeText(slide, "Title", {0, 525}, {840, 100}, kSlides[i].title, 56)->color = kWhite;
        engine::MakeText(slide, "Text", {0, -280}, {820, 300}, kSlides[i].text, 40)->color = kWhite;
        manager->panels.push_back(slide);
    }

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
    marker->dotTemplate = [](engine::ScreenObject& dot) {
        dot.rect.sizeDelta = {40, 40};
        dot.AddComponent<engine::Image>()->color = {1, 1, 1, 0.4f};
        engine::MakeImage(&dot, "highlight", {0, 0}, {40, 40}, kWhite)->raycastTarget = false;
    };
    manager->navigationMarkerPanel = marker;

    manager->nextButton =
        FadingButton(container, "NextButton", "NEXT", handle, &IntroductorySlidesScreenManager::OnNextButtonClicked);
    manager->startButton =
        FadingButton(container, "StartButton", "START", handle, &IntroductorySlidesScreenManager::OnStartButtonClicked);
}
