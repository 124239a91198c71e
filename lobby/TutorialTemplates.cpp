/*
 * Builds the tutorial overlay and its pieces in code: each function returns a prefab, a callable
 * that furnishes the root object it is given. The overlay gets a tap catcher and containers for
 * the dim layer and the spotlights. The other pieces get a zero-sized root with an inner panel,
 * which their script keeps a pointer to. With that split the root can sit exactly on a target
 * while the panel is shifted beside it.
 */
#include "lobby/TutorialTemplates.h"

#include "lobby/GameTutorialsManager.h"
#include "lobby/TutorialHandScript.h"
#include "lobby/TutorialScreenManager.h"
#include "lobby/TutorialSpotlightScript.h"
#include "lobby/TutorialTooltipScript.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace TutorialTemplates {

namespace {

constexpr engine::Color kBubble{0.13f, 0.09f, 0.32f, 0.97f};
constexpr engine::Color kBubbleEdge{1.0f, 0.8f, 0.25f, 1};
constexpr engine::Color kButton{0.32f, 0.78f, 0.36f, 1};
constexpr float kBubbleWidth = 600;
// The border is the edge image showing around a smaller bubble: 600 wide outside and 600 - 2 * 5 =
// 590 inside.
constexpr float kEdge = 5;

enum class Side { Left, Right, Top };

void Stretch(engine::ScreenObject* o) { o->rect.Stretch(); }

}  // namespace

engine::Prefab Overlay() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        auto* group = root.AddComponent<engine::CanvasGroup>();
        auto* canvas = root.AddComponent<engine::Canvas>();
        // Needed for the canvas to use its own sorting order instead of its parent's.
        canvas->overrideSorting = true;
        canvas->sortingOrder = TutorialScreenManager::SORTING_ORDER;
        auto* screen = root.AddComponent<TutorialScreenManager>();
        screen->fadingCanvas = engine::Weak<engine::CanvasGroup>(group);
        // Clear, over the whole screen: the taps that no lifted control takes end here.
        engine::Image* catcher = engine::MakeImage(&root, "TapCatcher", {}, {}, engine::Color::Clear());
        Stretch(catcher->objectPtr());
        // Added before the spotlight container, so the dim pieces lie beneath it.
        screen->dimParent = root.AddChild("Dim");
        Stretch(screen->dimParent);
        screen->spotlightParent = root.AddChild("Spotlights");
        Stretch(screen->spotlightParent);
    };
}

engine::Prefab Spotlight() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {0, 0};
        auto* spot = root.AddComponent<TutorialSpotlightScript>();
        spot->panelTransform = root.AddChild("Panel");
        spot->panelTransform->rect.sizeDelta = {0, 0};
        engine::ScreenObject* mask = spot->panelTransform->AddChild("Mask");
        mask->rect.sizeDelta = {TutorialSpotlightScript::MASK_HEIGHT, TutorialSpotlightScript::MASK_HEIGHT};
        engine::ScreenObject* hole = mask->AddChild("Hole");
        // Centres the hole in the mask: (1 - 0.45) * 0.5 = 0.275, so the anchors run from 0.275 to
        // 0.725. Being anchors, they keep that share when Init resizes the mask.
        const float edge = (1 - TutorialSpotlightScript::HOLE_SHARE) * 0.5f;
        hole->rect.anchorMin = {edge, edge};
        hole->rect.anchorMax = {1 - edge, 1 - edge};
        // With the anchors apart, a zero size delta makes the hole fill exactly the area between
        // them.
        hole->rect.sizeDelta = {0, 0};
    };
}

engine::Prefab Hand() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {0, 0};
        auto* hand = root.AddComponent<TutorialHandScript>();
        hand->panelTransform = root.AddChild("Panel");
        hand->panelTransform->rect.sizeDelta = {0, 0};
        // The fingertip at the panel's origin, the hand below it; it taps towards the target.
        engine::Image* finger = engine::MakeImage(hand->panelTransform, "Finger", {0, -6}, {96, 124},
                                                  engine::Color::White(), "tutorial_hand");
        finger->raycastTarget = false;
        // The pivot at the top centre puts the fingertip, not the middle of the image, at the
        // given position.
        finger->object().rect.pivot = {0.5f, 1};
        auto s = engine::Engine::Current().sequencer().CreateSequence();
        // Loops back and forth without end, so the sequence is given the root as its owner.
        s->SetOwner(&root).SetLoops(-1, engine::LoopType::Yoyo);
        s->Append(engine::tween::MoveY(finger->objectPtr(), -34, 0.45f));
    };
}

engine::Prefab Tooltip(int tooltipType) {
    // A type outside the known range yields an empty prefab, which the caller has to test for
    // before running it.
    if (tooltipType < GameTutorialsManager::LEFT_TOOLTIP_WITH_BUTTON ||
        tooltipType > GameTutorialsManager::TOP_TOOLTIP_WITH_BUTTON)
        return {};
    const bool withButton = tooltipType == GameTutorialsManager::LEFT_TOOLTIP_WITH_BUTTON ||
                            tooltipType == GameTutorialsManager::RIGHT_TOOLTIP_WITH_BUTTON ||
                            tooltipType == GameTutorialsManager::TOP_TOOLTIP_WITH_BUTTON;
    // Compares ranges, so the type constants must stay grouped by side: left first, then right,
    // then top.
    const Side side = tooltipType <= GameTutorialsManager::LEFT_TOOLTIP_WITHOUT_BUTTON ? Side::Left
                      : tooltipType <= GameTutorialsManager::RIGHT_TOOLTIP_WITH_BUTTON ? Side::Right
                                                                                       : Side::Top;
    // Captured by value because the prefab runs after this function has returned.
    return [withButton, side](engine::ScreenObject& root) {
        root.rect.sizeDelta = {0, 0};
        auto* tooltip = root.AddComponent<TutorialTooltipScript>();
        const float height = withButton ? 250.0f : 160.0f;
        engine::Image* edge = engine::MakeImage(&root, "Panel", {}, {kBubbleWidth, height}, kBubbleEdge);
        edge->raycastTarget = false;
        tooltip->panelTransform = edge->objectPtr();
        // The bubble grows away from its point: to the right of it, to the left of it, or above it.
        edge->object().rect.pivot = side == Side::Left    ? engine::Vec2{0, 0.5f}
                                    : side == Side::Right ? engine::Vec2{1, 0.5f}
                                                          : engine::Vec2{0.5f, 0};
        // The pointer on the side that faces the target.
        const engine::Vec2 pointerAt = side == Side::Left    ? engine::Vec2{-kBubbleWidth * 0.5f, 0}
                                       : side == Side::Right ? engine::Vec2{kBubbleWidth * 0.5f, 0}
                                                             : engine::Vec2{0, -height * 0.5f};
        engine::Image* pointer = engine::MakeImage(edge->objectPtr(), "Pointer", pointerAt, {34, 34}, kBubbleEdge);
        pointer->raycastTarget = false;
        // Turns the square into a diamond centred on the panel's edge. The bubble is added after
        // it and covers the inner half, leaving a triangle that points at the target.
        pointer->object().rect.rotation = 45;
        engine::Image* bubble =
            engine::MakeImage(edge->objectPtr(), "Bubble", {}, {kBubbleWidth - 2 * kEdge, height - 2 * kEdge}, kBubble);
        bubble->raycastTarget = false;
        // Raised to make room for the button. In the 250 high panel the text spans -25 to 115 from
        // the centre, and the button, centred at -125 + 50 = -75, spans -109 to -41, which leaves
        // a gap of 16.
        const float textTop = withButton ? 45 : 0;
        tooltip->tooltipText = engine::MakeText(edge->objectPtr(), "Text", {0, textTop},
                                                {kBubbleWidth - 40, withButton ? 140.0f : 144.0f}, "", 34);
        tooltip->tooltipText->color = engine::Color::White();  // on the dark bubble
        // Without a button, buttonText is never set here, so code that uses it has to allow for
        // that.
        if (!withButton) return;
        engine::Button* button =
            engine::MakeButton(edge->objectPtr(), "TooltipButton", {0, -height * 0.5f + 50}, {230, 68}, "", kButton);
        tooltip->buttonText = engine::MakeText(button->objectPtr(), "Label", {0, 0}, {230, 68}, "", 34);
        tooltip->buttonText->object().rect.Stretch();
        // The listener holds a weak handle, so a click that arrives after the tooltip is gone does
        // nothing.
        engine::Weak<TutorialTooltipScript> self(tooltip);
        button->onClick.AddListener([self] {
            if (TutorialTooltipScript* t = self.get()) t->OnButtonClicked();
        });
    };
}

}  // namespace TutorialTemplates
