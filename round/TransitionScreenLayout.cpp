/*
 * Builds the screen shown before a round: a root, a sliding container with the countdown, tips,
 * arrows and page dots, and a separate canvas for the popup. Build does no timing itself. It hands
 * the objects and templates to one TransitionScreenManager, which makes the panels from the
 * templates and runs the animations.
 */
#include "round/TransitionScreenLayout.h"

#include <string>

#include "core/widgets/ButtonLook.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/ui.h"
#include "round/TransitionScreenManager.h"

namespace {

using look::kButton;
using look::kPanel;

// The returned function runs later, when the manager instantiates the tip, so title and text are
// captured by copy; references to the arguments could be dangling by then.
engine::Prefab TipPanel(const std::string& title, const std::string& text) {
    return [title, text](engine::ScreenObject& root) {
        root.rect.sizeDelta = {900, 900};
        root.AddComponent<engine::Image>()->color = kPanel;
        engine::MakeText(&root, "Title", {0, 330}, {840, 100}, title, 52)->color = engine::Color::White();
        engine::MakeText(&root, "Text", {0, 0}, {840, 500}, text, 38)->color = engine::Color::White();
    };
}

}  // namespace

void TransitionScreenLayout::Build(engine::Screen& screen) {
    engine::ScreenObject* root = screen.CreateRoot("TransitionScreen");
    root->rect.Stretch();
    root->AddComponent<engine::Image>()->color = {0.1f, 0.12f, 0.25f, 1};
    GameCanvasScaler::AddToCanvas(*root);
    // The tips, arrows and countdown keep out of a notch; a tip sliding in waits out of sight.
    SafeAreaUIFixer::AddToCanvasRegion(*root);
    root->AddComponent<engine::Mask>();
    auto* manager = root->AddComponent<TransitionScreenManager>();

    // What has to slide in and out with the screen belongs under this container, since the manager
    // animates its x position and not the root's.
    engine::ScreenObject* container = root->AddChild("Container");
    container->rect.Stretch();
    manager->containerTransform = container;
    manager->countdownTitle =
        engine::MakeText(container, "CountdownTitle", {0, 700}, {900, 120}, "Your round starts in", 56);
    // Left empty because the manager's Start writes the countdown duration into it.
    manager->countdownText = engine::MakeText(container, "CountdownText", {0, 560}, {600, 140}, "", 96);
    // Light on the dark screen.
    manager->countdownTitle->color = manager->countdownText->color = engine::Color::White();
    manager->tipsParent = engine::MakeObject(container, "Tips", {0, -20}, {900, 900});
    // The click handlers hold a weak handle, so a click that comes after the manager is gone does
    // nothing and no dead pointer is used.
    engine::Weak<TransitionScreenManager> handle(manager);
    engine::MakeButton(container, "LeftArrow", {-490, -20}, {90, 160}, "<", kButton)->onClick.AddListener([handle] {
        if (auto* m = handle.get()) m->OnLeftArrowButtonClicked();
    });
    engine::MakeButton(container, "RightArrow", {490, -20}, {90, 160}, ">", kButton)->onClick.AddListener([handle] {
        if (auto* m = handle.get()) m->OnRightArrowButtonClicked();
    });
    engine::ScreenObject* dots = engine::MakeObject(container, "Dots", {0, -560}, {600, 60});
    auto* layout = dots->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    // Under the tip, whatever number of tips the player's level and purchases give.
    layout->align = engine::LayoutGroup::Align::Centre;
    layout->spacing = 20;
    auto* marker = dots->AddComponent<NavigationMarkerPanelScript>();
    marker->dotTemplate = [](engine::ScreenObject& dot) {
        dot.rect.sizeDelta = {40, 40};
        dot.AddComponent<engine::Image>()->color = {1, 1, 1, 0.4f};
        engine::MakeImage(&dot, "highlight", {0, 0}, {40, 40}, engine::Color::White())->raycastTarget = false;
    };
    manager->navigationMarkerPanel = marker;

    // The ids must match those in the configured tips list: Start logs and drops an id that has no
    // template here. The last member stays null, as the panels made from these templates are kept
    // in the manager's currentPanels.
    manager->tipsPanelsTemplates = {
        {"tip_daub", TipPanel("DAUB FAST", "Tap the called numbers on your cards before the next ball."), nullptr},
        {"tip_powerups", TipPanel("POWERUPS", "Daubs charge the power-up bar. A full bar fires your power-up."),
         nullptr},
        {"tip_chests", TipPanel("CHESTS", "Daub a chest cell to win its chest and the materials inside."), nullptr},
        {"tip_jackpot", TipPanel("JACKPOT", "Play 4 cards at a high bet and collect gems for the jackpot."), nullptr},
        {"tip_store", TipPanel("STORE", "Visit the store for gems, coins and tickets."), nullptr},
    };

    // A sibling of the container, so the bingo letters stay in place while the container slides
    // out; the sorting order is there to draw them above it.
    engine::ScreenObject* popupCanvas = root->AddChild("PopupCanvas");
    popupCanvas->rect.Stretch();
    popupCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    manager->popupCanvas = popupCanvas;
    // Instantiated by the manager half a second after the countdown ends.
    manager->bingoLettersAnimationTemplate = [](engine::ScreenObject& letters) {
        letters.rect.sizeDelta = {900, 240};
        engine::MakeText(&letters, "Letters", {0, 0}, {900, 240}, "B I N G O", 140)->color = engine::Color::White();
    };
}
