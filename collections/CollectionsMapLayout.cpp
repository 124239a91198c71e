/*
 * Builds the object tree of the scrolling collections map and the templates from which its panels,
 * nodes, tooltips and reward pictures are made. Build creates the root, the viewport and the
 * content, then puts three layers into the content (panel row, clouds, player marker) and hands
 * each layer's script to the map script. The row receives PanelTemplate, which calls BuildNode for
 * its three milestones, and the tooltip templates share one shell. Templates are functions that
 * run later on a root object given to them, so they keep copies of what they need. Taps reach the
 * scripts through weak handles.
 */
#include "collections/CollectionsMapLayout.h"

#include "collections/CloudsContainerScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeRewardScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsContainerScript.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PowerUpTooltipPanelScript.h"
#include "collections/PowerupRevealAnimationController.h"
#include "collections/RewardSequenceTemplates.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "collections/TooltipPanelScript.h"
#include "core/widgets/PressedButtonStateScript.h"
#include "platform/ui.h"

namespace CollectionsMapLayout {

namespace {

// With alpha 0 the image is not seen but can still take touches, which the nodes' hit areas and
// the map's viewport rely on.
constexpr engine::Color kPanelBack{1, 1, 1, 0};
constexpr engine::Color kCraft{0.35f, 0.80f, 0.30f, 1};
constexpr engine::Color kPlay{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color kTooltip{0.12f, 0.12f, 0.20f, 0.92f};
constexpr engine::Color kCloud{0.92f, 0.94f, 0.98f, 1};
// Counted in map units, before MAP_SCALE: 800 here covers 400 on the canvas. Heights are placed
// from the middle, so a panel's parts have the range -400 to 400.
constexpr float kContentHeight = 800;
constexpr float kFont = 44;

// Anchored at the vertical middle of the parent's left edge, pivot at the object's own left middle.
void LeftMiddle(engine::ScreenObject* o) {
    // With anchor and pivot both on a left edge, x is the distance between the two left edges, and
    // a wider object grows to the right only.
    o->rect.anchorMin = o->rect.anchorMax = {0, 0.5f};
    o->rect.pivot = {0, 0.5f};
}
// Anchored at the vertical middle of the parent's left edge, placed by its centre.
void LeftAnchored(engine::ScreenObject* o) {
    // The pivot is the centre here, so x runs from the parent's left edge to the object's middle.
    // NODE_X and CIRCLE_CENTRE are measured this way.
    o->rect.anchorMin = o->rect.anchorMax = {0, 0.5f};
    o->rect.pivot = {0.5f, 0.5f};
}

engine::Text* WhiteText(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                        float font = kFont) {
    engine::Text* t = engine::MakeText(parent, name, at, size, "", font);
    t->color = engine::Color::White();
    return t;
}

engine::Image* Picture(engine::ScreenObject* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                       const std::string& sprite, engine::Color colour = engine::Color::White()) {
    engine::Image* image = engine::MakeImage(parent, name, at, size, colour, sprite);
    // Pictures let touches through, so a tap on one reaches the button area behind it. An image
    // that must take or stop touches is made with MakeImage directly, as the hit area and the
    // clouds are.
    image->raycastTarget = false;
    return image;
}

engine::Prefab RewardIconTemplate(const std::string& sprite) {
    return [sprite](engine::ScreenObject& root) {
        root.rect.sizeDelta = {90, 90};
        auto* script = root.AddComponent<CollectionNodeRewardScript>();
        script->iconImage = Picture(&root, "Icon", {0, 0}, {90, 90}, sprite);
    };
}

engine::Prefab CollectedAmountTemplate() {
    return [](engine::ScreenObject& root) {
        // The template brings its own offset. Over a parent centred on the node, the 70-high
        // amount starts at 110 - 35 = 75, exactly the upper edge of the 150-high node.
        root.rect.anchoredPosition = {0, 110};
        root.rect.sizeDelta = {220, 70};
        WhiteText(&root, "Amount", {0, 0}, {220, 70}, 52);
    };
}

CollectionNodeScript* BuildNode(engine::ScreenObject* nodes, int index) {
    // The index is the milestone number, 1 to 3, while the position arrays start at 0. Any other
    // index would read outside them. Node 2, for example, lands at (970, 90).
    engine::ScreenObject* o =
        engine::MakeObject(nodes, "Node" + std::to_string(index), {NODE_X[index - 1], NODE_Y[index - 1]}, {150, 150});
    LeftAnchored(o);
    auto* node = o->AddComponent<CollectionNodeScript>();
    // The first child holds the floating amount.
    engine::ScreenObject* body = engine::MakeObject(o, "Body", {0, 0}, {150, 150});
    // One square takes the taps for the whole node, whichever of the state pictures above it is
    // showing.
    engine::Image* hit = engine::MakeImage(body, "Hit", {0, 0}, {150, 150}, kPanelBack);
    // The listeners hold this handle instead of the raw pointer, so a click that comes after the
    // script is gone does nothing.
    engine::Weak<CollectionNodeScript> handle(node);
    auto* tap = hit->object().AddComponent<engine::Button>();
    tap->onClick.AddListener([handle] {
        if (CollectionNodeScript* n = handle.get()) n->OnMilestoneClicked();
    });
    // The three state pictures share one place and size, so switching between them moves nothing.
    // All three are left active here.
    node->lockedImage = Picture(body, "Locked", {0, 0}, {150, 150}, "");
    node->unlockedImage = Picture(body, "Unlocked", {0, 0}, {150, 150}, "");
    node->craftedImage = Picture(body, "Crafted", {0, 0}, {150, 150}, "");
    node->craftedShadow =
        Picture(body, "CraftedShadow", {0, -80}, {130, 30}, "map/node_crafted_shadow", {0, 0, 0, 0.3f})->objectPtr();
    node->rewardMarker = Picture(body, "RewardMarker", {55, 55}, {40, 40}, "map/node_reward_marker");
    node->buttonLight = Picture(body, "Light", {0, 0}, {190, 190}, "map/node_light");
    // The light is 190 wide and shows 20 beyond the node on each side. It starts switched off.
    node->buttonLight->object().SetActive(false);
    node->rewardPanel = engine::MakeObject(body, "RewardPanel", {0, 0}, {100, 100});
    node->rewardParent = engine::MakeObject(node->rewardPanel, "RewardParent", {0, 0}, {90, 90});
    // The open label and the craft button are both centred 110 below the node, so they would cover
    // each other if shown together. Neither is switched off here.
    node->openPanel = engine::MakeObject(body, "OpenPanel", {0, -110}, {170, 60});
    WhiteText(node->openPanel, "Label", {0, 0}, {170, 60}, 36)->text = "OPEN";
    node->craftPanel = engine::MakeObject(body, "CraftPanel", {0, -110}, {190, 90});
    engine::Button* craft = engine::MakeButton(node->craftPanel, "CraftButton", {0, 0}, {190, 90}, "CRAFT", kCraft);
    // A button without a child named "Label" simply keeps its default font size; the play button
    // is treated the same way.
    if (auto* label = craft->object().Find("Label")) label->GetComponent<engine::Text>()->fontSize = 40;
    craft->onClick.AddListener([handle] {
        if (CollectionNodeScript* n = handle.get()) n->OnCraftButtonClicked();
    });
    node->craftButton = &craft->object();
    node->coinRewardTemplate = RewardIconTemplate("map/reward_coins");
    node->chestRewardTemplate = RewardIconTemplate("");
    node->collectedAmountAnimationTemplate = CollectedAmountTemplate();
    return node;
}

engine::Prefab TooltipShell(const std::function<void(engine::ScreenObject&)>& fill, engine::Vec2 size) {
    // The fill function is copied into the template, because the reference passed in need not
    // outlive this call. It runs last, when the root has its size and background, so what it adds
    // lies over the background.
    return [fill, size](engine::ScreenObject& root) {
        LeftAnchored(&root);
        root.rect.sizeDelta = size;
        // Neither the tooltip nor its contents block touches, so the map beneath it can still be
        // dragged and tapped.
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        engine::Image* back = Picture(&root, "Background", {0, 0}, size, "map/tooltip", kTooltip);
        // Once stretched, the background follows the root if the tooltip's size is changed later.
        back->object().rect.Stretch();
        fill(root);
    };
}

// The detail lines are as wide as "Effect: Grand Fireworks power-up." and "Activation: multicelltrigger x3"
// need on one line each, and stay inside the panel.
void FillPowerUp(engine::ScreenObject& root, PowerUpTooltipPanelScript& t, float top) {
    // The value `top` is the upper edge of the 300-high panel, measured from the tooltip's centre,
    // and everything hangs down from it. The text boxes, 540 wide around 85, reach from -185 to
    // 355: they start 10 to the right of the card (edge at -195) and end 5 inside the panel (edge
    // at 360).
    t.powerUpPanelImage = Picture(&root, "PowerUpPanel", {0, top - 150}, {720, 300}, "map/powerup_panel");
    t.powerUpCardImage = Picture(&root, "PowerUpCard", {-270, top - 150}, {150, 200}, "map/powerup_card");
    t.powerUpImage = Picture(&root, "PowerUpIcon", {-270, top - 150}, {110, 110}, "");
    t.powerUpCategoryText = WhiteText(&root, "Category", {85, top - 35}, {540, 40}, 30);
    t.powerUpNameText = WhiteText(&root, "Name", {85, top - 78}, {540, 44}, 36);
    // The detail lines are 40 high and 42 apart, so they do not touch. The last one is centred at
    // top - 251 and ends at top - 271, which leaves 29 of the panel below it.
    t.powerUpEffectText = WhiteText(&root, "Effect", {85, top - 125}, {540, 40}, 26);
    t.powerUpActivationText = WhiteText(&root, "Activation", {85, top - 167}, {540, 40}, 26);
    t.powerUpDeactivationText = WhiteText(&root, "Deactivation", {85, top - 209}, {540, 40}, 26);
    t.powerUpCooldownText = WhiteText(&root, "Cooldown", {85, top - 251}, {540, 40}, 26);
}

}  // namespace

float RowPadding(float canvasWidth) {
    // Only this part depends on the canvas, so a canvas wider by 100 adds 50 to the padding. The
    // rest is fixed at 790 - 1265 - 455 = -930. Changes to NODE_X[0] or PANEL_WIDTH are followed
    // automatically, but the 455 is a plain number and has to change together with the marker
    // formula.
    const float lm = canvasWidth * 0.5f - ScrollableCollectionsPanelScript::COLLECTION_PANEL_WIDTH * 0.5f;
    // Node 1 of collection 1 at content x W + 310 + 145 (the marker formula with the marker layer at 0):
    // Lm - Pc + NODE_X[0] = W + 455.
    return lm + NODE_X[0] - PANEL_WIDTH - 455;
}

engine::Prefab TooltipTemplate() {
    return TooltipShell(
        [](engine::ScreenObject& root) {
            auto* t = root.AddComponent<TooltipPanelScript>();
            // The text box leaves a margin of 20 at each side and 10 above and below.
            t->messageText = WhiteText(&root, "Message", {0, 0}, {540, 130}, 34);
        },
        {580, 150});
}

engine::Prefab GoldStarTooltipTemplate() {
    return TooltipShell(
        [](engine::ScreenObject& root) {
            auto* t = root.AddComponent<GoldStarTooltipPanelScript>();
            // The star line reaches from 195 down to 105. With its top at 100, the power-up block
            // starts 5 below that and ends at -200, 10 inside the 420-high tooltip.
            t->starText = WhiteText(&root, "StarText", {0, 150}, {720, 90}, 34);
            FillPowerUp(root, *t, 100);
        },
        {760, 420});
}

engine::Prefab PowerUpTooltipTemplate() {
    return TooltipShell(
        [](engine::ScreenObject& root) {
            auto* t = root.AddComponent<PowerUpTooltipPanelScript>();
            // Without a star line the block starts higher, from 160 down to -140, in a tooltip
            // that reaches from 170 to -170.
            FillPowerUp(root, *t, 160);
        },
        {760, 340});
}

engine::Prefab PanelTemplate() {
    return [](engine::ScreenObject& root) {
        LeftMiddle(&root);
        root.rect.sizeDelta = {PANEL_WIDTH, kContentHeight};
        auto* panel = root.AddComponent<CollectionCirclePanelScript>();
        engine::Weak<CollectionCirclePanelScript> handle(panel);
        const float cx = CollectionCirclePanelScript::CIRCLE_CENTRE;

        engine::ScreenObject* circle = engine::MakeObject(&root, "Circle", {cx, 0}, {615, 615});
        LeftAnchored(circle);
        // Made before the border, the animated ring lies behind it. At 640 against 615 it stands
        // out by 12.5 all round once it is switched on.
        panel->borderAnimationImage = Picture(circle, "BorderAnimation", {0, 0}, {640, 640}, "map/collection_border");
        panel->borderAnimationImage->object().SetActive(false);
        panel->borderImage = Picture(circle, "Border", {0, 0}, {615, 615}, "map/collection_border");
        panel->collectionImage = Picture(circle, "Picture", {0, 0}, {560, 560}, "");
        panel->collectionNameText = WhiteText(circle, "Name", {0, -220}, {560, 70}, 48);

        engine::ScreenObject* stars = engine::MakeObject(circle, "Stars", {0, 150}, {400, 120});
        // These arrays hold the addresses of the panel's fields, so that the loop can fill them by
        // index. All three arrays must keep the same order: 1 bronze, 2 silver, 3 gold.
        engine::ScreenObject** places[3] = {&panel->starTransform1, &panel->starTransform2, &panel->starTransform3};
        engine::Image** images[3] = {&panel->starImage1, &panel->starImage2, &panel->starImage3};
        const char* sprites[3] = {"map/star_bronze", "map/star_silver", "map/star_gold"};
        for (int i = 0; i < 3; ++i) {
            engine::ScreenObject* holder =
                engine::MakeObject(stars, "StarPlace" + std::to_string(i + 1), {}, {100, 100});
            engine::MakeImage(holder, "Holder", {0, 0}, {100, 100}, {0.2f, 0.2f, 0.25f, 1}, "map/star_holder");
            auto* tap = holder->AddComponent<engine::Button>();
            // Each listener keeps its own copy of the number, counted from 1, while the loop
            // counts from 0.
            const int star = i + 1;
            tap->onClick.AddListener([handle, star] {
                if (CollectionCirclePanelScript* p = handle.get()) p->OnPanelStarClicked(star);
            });
            *places[i] = holder;
            *images[i] = Picture(holder, "Star", {0, 0}, {90, 90}, sprites[i]);
        }
        panel->rewardTransform = engine::MakeObject(circle, "PowerUpReward", {160, -31}, {220, 80});
        panel->rewardImage = Picture(panel->rewardTransform, "Bar", {0, 0}, {220, 80}, "");
        panel->rewardShadowImage = Picture(panel->rewardTransform, "LockedBar", {0, 0}, {220, 80}, "");
        auto* reveal = engine::MakeObject(panel->rewardTransform, "PowerUpReveal", {0, 0}, {220, 80})
                           ->AddComponent<PowerupRevealAnimationController>();
        // The reveal script refers to the reward bar, so the bar has to be made before this point.
        reveal->powerupIconParent = engine::Weak<engine::ScreenObject>(panel->rewardImage->objectPtr());
        reveal->powerupIconImage = engine::Weak<engine::Image>(panel->rewardImage);
        // The effect has the bar's own size, 220 by 80, so it covers the bar exactly when placed
        // on its centre.
        reveal->revealEffectTemplate = [](engine::ScreenObject& effect) {
            effect.rect.sizeDelta = {220, 80};
            engine::ScreenObject* parent = engine::MakeObject(&effect, "parent", {0, 0}, {220, 80});
            engine::MakeImage(parent, "icon", {0, 0}, {220, 80}, engine::Color::White(), "")->raycastTarget = false;
        };
        panel->powerupRevealAnimationController = reveal;

        // The button belongs to the panel root, not to the circle, but shares the circle's centre
        // line. It reaches from -270 to -390: over the circle's lower edge at -307.5 and still
        // inside the panel's -400.
        panel->playButton = engine::MakeButton(&root, "PlayButton", {cx, -330}, {320, 120}, "PLAY", kPlay);
        LeftAnchored(&panel->playButton->object());
        if (auto* label = panel->playButton->object().Find("Label")) label->GetComponent<engine::Text>()->fontSize = 56;
        PressedButtonStateScript::AddTo(*panel->playButton);
        panel->playButton->onClick.AddListener([handle] {
            if (CollectionCirclePanelScript* p = handle.get()) p->OnPlayButtonClicked();
        });

        engine::ScreenObject* nodesObject = engine::MakeObject(&root, "Nodes", {0, 0}, {PANEL_WIDTH, kContentHeight});
        // The nodes' layer starts at the panel's left edge, so NODE_X applies inside it unchanged.
        LeftMiddle(nodesObject);
        auto* nodes = nodesObject->AddComponent<CollectionMilestonesNodesScript>();
        nodes->node1 = BuildNode(nodesObject, 1);
        nodes->node2 = BuildNode(nodesObject, 2);
        nodes->node3 = BuildNode(nodesObject, 3);
        panel->nodesPanelScript = nodes;
    };
}

ScrollableCollectionsPanelScript* Build(engine::ScreenObject* parent, engine::ScreenObject* popupCanvas,
                                        float canvasWidth) {
    // The root is drawn at MAP_SCALE, so the width is divided by it first: a canvas of 1080 gives
    // 2160 map units, which fill 1080 again. The height of 1150 is already in map units and covers
    // 575 of the canvas.
    const float viewportWidth = canvasWidth / MAP_SCALE;
    engine::ScreenObject* root = engine::MakeObject(parent, "CollectionsMap", {0, -60}, {viewportWidth, 1150});
    root->rect.localScale = {MAP_SCALE, MAP_SCALE};
    auto* map = root->AddComponent<ScrollableCollectionsPanelScript>();
    map->popupCanvas = popupCanvas;

    // The scroll view takes drags on the map's empty places; the mask keeps taps to what is in view.
    engine::Image* viewport = engine::MakeImage(root, "Viewport", {0, 0}, {viewportWidth, 1150}, kPanelBack);
    viewport->object().rect.Stretch();
    viewport->object().AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = viewport->object().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    map->scrollRect = scroll;

    engine::ScreenObject* content =
        engine::MakeObject(&viewport->object(), "Content", {0, 0}, {viewportWidth, kContentHeight});
    // The row, the clouds and the marker layer all start at the content's x 0, so positions in the
    // three layers can be compared directly.
    LeftMiddle(content);
    scroll->content = content;
    map->contentParent = content;

    // A width of 0 does no harm: the panels are anchored to the row's left edge, so its width does
    // not affect where they land.
    engine::ScreenObject* row = engine::MakeObject(content, "Row", {0, 0}, {0, kContentHeight});
    LeftMiddle(row);
    auto* container = row->AddComponent<CollectionsContainerScript>();
    container->scrollRect = scroll;
    container->panelTemplate = PanelTemplate();
    // This must equal the width PanelTemplate gives its root, or the panels would overlap or leave
    // gaps.
    container->panelWidth = PANEL_WIDTH;
    container->contentTransform = row;
    container->leftPadding = RowPadding(canvasWidth);
    map->collectionsContainerScript = container;
    engine::Weak<CollectionsContainerScript> rowHandle(container);
    scroll->onValueChanged.AddListener([rowHandle](engine::Vec2) {
        if (CollectionsContainerScript* c = rowHandle.get()) c->OnScrollValueChanged();
    });

    // The order of the layers matters, as later siblings are drawn on top: the clouds cover the
    // panels, and the marker stays visible above both.
    engine::ScreenObject* cloudsLayer = engine::MakeObject(content, "Clouds", {0, 0}, {0, kContentHeight});
    LeftMiddle(cloudsLayer);
    auto* clouds = cloudsLayer->AddComponent<CloudsContainerScript>();
    clouds->scrollRect = scroll;
    clouds->contentTransform = cloudsLayer;
    clouds->panelWidth = CLOUD_WIDTH;
    clouds->panelTemplate = [](engine::ScreenObject& cloud) {
        LeftMiddle(&cloud);
        cloud.rect.sizeDelta = {CLOUD_WIDTH, kContentHeight};
        // Clouds hide what lies beyond; they take the touches on it too.
        engine::MakeImage(&cloud, "Cloud", {0, 0}, {CLOUD_WIDTH, kContentHeight}, kCloud, "map/clouds")
            ->object()
            .rect.Stretch();
    };
    map->cloudsContainerScript = clouds;

    engine::ScreenObject* markerLayer = engine::MakeObject(content, "MarkerLayer", {0, 0}, {0, kContentHeight});
    LeftMiddle(markerLayer);
    engine::ScreenObject* markerObject = engine::MakeObject(markerLayer, "PlayerMarker", {0, 105}, {120, 140});
    markerObject->rect.anchorMin = markerObject->rect.anchorMax = {0, 0.5f};
    // The pivot is the middle of the lower edge, so the marker's position is the foot of the pin
    // and the 140-high picture rises from it.
    markerObject->rect.pivot = {0.5f, 0};
    auto* marker = markerObject->AddComponent<PlayerMarkerScript>();
    Picture(markerObject, "Pin", {0, 0}, {120, 140}, "map/player_marker_pin")->object().rect.Stretch();
    marker->avatarImage = Picture(markerObject, "Avatar", {0, 20}, {96, 96}, "");
    map->playerMarkerScript = marker;

    // These calls only hand over the recipes; no tooltip or reward panel exists until the map
    // script runs one.
    map->tooltipPanelTemplate = TooltipTemplate();
    map->goldStarTooltipPanelTemplate = GoldStarTooltipTemplate();
    map->powerUpTooltipPanelTemplate = PowerUpTooltipTemplate();
    map->starCollectedPanelTemplate = RewardSequenceTemplates::StarCollectedPanel(false);
    map->starAndPowerUpCollectedPanelTemplate = RewardSequenceTemplates::StarCollectedPanel(true);
    map->chestCollectedPanelTemplate = RewardSequenceTemplates::ChestCollectedPanel();
    return map;
}

}  // namespace CollectionsMapLayout
