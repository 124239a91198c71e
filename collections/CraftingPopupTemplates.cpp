/*
 * Builds the crafting popups, the crafting row, the piece flight and the collection selector in
 * code. Each public builder returns a prefab, a function that fills a given root with objects and
 * components, so nothing exists until the prefab is run. While building, it stores pointers to the
 * new parts in the fields of the screen's script, which then works on them. Child names and child
 * order matter as well: the flight script, for one, expects piece k as child k - 1 with an image
 * at "mask/poster". Click handlers hold weak handles to their scripts and do nothing once the
 * script is gone.
 */
#include "collections/CraftingPopupTemplates.h"

#include <string>

#include "collections/CollectionCardPanelScript.h"
#include "collections/CollectionCardScript.h"
#include "collections/CollectionCompletedPopupScript.h"
#include "collections/CollectionSelectorPanel.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CollectionsTabManager.h"
#include "collections/CraftedPieceAnimationScript.h"
#include "collections/MaterialsTabManager.h"
#include "collections/MilestoneAndInventoryPopupManager.h"
#include "collections/MilestoneNodesPanelScript.h"
#include "collections/MilestoneTabManager.h"
#include "collections/RecyclableCollectionCraftingPanelScript.h"
#include "collections/RecyclableScrollViewPanel.h"
#include "core/widgets/ButtonLook.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace CraftingPopupTemplates {

namespace {

using engine::Color;
using engine::Vec2;

// The fourth number is the opacity: at 0.6 the screen behind the popup stays faintly visible.
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kPanel{0.16f, 0.12f, 0.36f, 1};
constexpr Color kRow{0.24f, 0.19f, 0.45f, 1};
using look::kButton;
constexpr Color kClose{0.85f, 0.3f, 0.3f, 1};
constexpr Color kTab{0.3f, 0.25f, 0.55f, 1};
constexpr Color kNotCrafted{0.45f, 0.45f, 0.5f, 1};
constexpr Color kCrafted{1, 0.8f, 0.3f, 1};
constexpr Color kSelected{0.3f, 0.9f, 1, 1};
constexpr Color kDark{0, 0, 0, 0.55f};
// Indexed by rarity in the order of MaterialType. The names go into both object names ("rare
// counter") and sprite names ("material_rare"), so changing one here changes both.
constexpr const char* kRarityNames[] = {"common", "uncommon", "rare", "legendary", "unique"};
// Four titles, without one for unique materials, which have a grid of their own. A loop over these
// must stop at index 3.
constexpr const char* kRarityTitles[] = {"Common", "Uncommon", "Rare", "Legendary"};

// Returns the text so that a builder can store it in a script field; for fixed captions the result
// is dropped.
engine::Text* Label(engine::ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = engine::MakeText(parent, name, position, size, text, fontSize);
    t->color = Color::White();
    t->alignment = alignment;
    return t;
}

// The dim backdrop, a child of its own so that the panel stays when it is switched off.
void Backdrop(engine::ScreenObject& root) {
    root.rect.Stretch();
    engine::ScreenObject* back = root.AddChild("Background");
    back->rect.Stretch();
    back->AddComponent<engine::Image>()->color = kDim;
}

// The panel is centred, and its children are placed by their distance from its middle with y
// upwards. In a panel 1800 high the top edge is at 900, so a title at 840 sits 60 below it.
engine::ScreenObject* PopupPanel(engine::ScreenObject& root, Vec2 size) {
    engine::ScreenObject* panel = engine::MakeObject(&root, "Panel", {0, 0}, size);
    panel->AddComponent<engine::Image>()->color = kPanel;
    return panel;
}

// Two toggles that act as tabs: one is always on, and a change calls `changed`.
void WireTabs(engine::Toggle* first, engine::Toggle* second, const std::function<void()>& changed) {
    // Set without a notification, so `changed` does not run while the popup is still being built.
    first->SetIsOnWithoutNotify(true);
    auto wire = [changed](engine::Toggle* self, engine::Toggle* other) {
        // The listeners outlive this call, so they hold weak handles to the toggles and a copy of
        // `changed`.
        engine::Weak<engine::Toggle> me(self), them(other);
        self->onValueChanged.AddListener([me, them, changed](bool on) {
            engine::Toggle* t = me.get();
            engine::Toggle* o = them.get();
            if (!t || !o) return;
            // Tapping the open tab keeps it open.
            if (!on) {
                // A tap on the open tab has just switched it off. If the other tab is off too,
                // this one is put back on silently and `changed` is not called.
                if (!o->isOn()) t->SetIsOnWithoutNotify(true);
                return;
            }
            // The other tab goes off before `changed` runs, so the callee finds exactly one toggle
            // on. Tapping the second tab thus turns the first off silently and calls `changed`
            // once.
            o->SetIsOnWithoutNotify(false);
            changed();
        });
    };
    // Wired in both directions, because a listener handles taps on its own toggle alone.
    wire(first, second);
    wire(second, first);
}

// Hands back two things: the toggle as the result and its caption through `titleText`, so a caller
// can pass a field of its popup script there.
engine::Toggle* TabToggle(engine::ScreenObject* parent, const std::string& name, Vec2 position,
                          const std::string& title, engine::Text*& titleText) {
    engine::ScreenObject* o = engine::MakeObject(parent, name, position, {440, 90});
    o->AddComponent<engine::Image>()->color = kTab;
    auto* toggle = o->AddComponent<engine::Toggle>();
    titleText = Label(o, "Label", {0, 0}, {440, 90}, title, 40);
    // Stretched so that the caption keeps filling the tab if the tab's size changes.
    titleText->object().rect.Stretch();
    return toggle;
}

template <class Popup>
engine::Button* CloseButton(engine::ScreenObject* panel, Vec2 position, Popup* popup) {
    // A template because the popups are separate classes: it asks of `Popup` just an
    // OnCloseButtonClicked method and support for a weak handle.
    engine::Button* close = engine::MakeButton(panel, "CloseButton", position, {360, 100}, "CLOSE", kClose);
    engine::Weak<Popup> handle(popup);
    close->onClick.AddListener([handle] {
        if (Popup* p = handle.get()) p->OnCloseButtonClicked();
    });
    return close;
}

engine::ScreenObject* Check(engine::ScreenObject* parent, Vec2 position, float size) {
    engine::Image* check =
        engine::MakeImage(parent, "completed icon", position, {size, size}, {0.3f, 0.85f, 0.35f, 1}, "check_mark");
    check->raycastTarget = false;
    // Starts hidden; a script switches it on when the thing it marks is done. It takes no taps, so
    // it does not block what lies under it.
    check->object().SetActive(false);
    return &check->object();
}

engine::Prefab Effect(const std::string& sprite, Vec2 size) {
    // Sprite and size are captured by value because the prefab runs long after Effect has
    // returned.
    return [sprite, size](engine::ScreenObject& root) {
        root.rect.sizeDelta = size;
        engine::Image* glow = engine::MakeImage(&root, "glow", {0, 0}, size, {1, 0.95f, 0.6f, 0.5f}, sprite);
        glow->raycastTarget = false;
        root.AddComponent<engine::ParticleSystem>()->playOnAwake = true;
    };
}

// A row's material counter: "material icon", "amount/current", "amount/required", "completed icon".
engine::ScreenObject* RowCounter(engine::ScreenObject* parent, int rarity) {
    // The position is left at zero because the row's layout group spreads the counters. Five of
    // them at 96 with four gaps of 8 take 512 of the grid's 520.
    engine::ScreenObject* counter =
        engine::MakeObject(parent, std::string(kRarityNames[rarity]) + " counter", {0, 0}, {96, 150});
    engine::MakeImage(counter, "material icon", {0, 30}, {80, 80}, Color::White(),
                      std::string("material_") + kRarityNames[rarity])
        ->raycastTarget = false;
    engine::ScreenObject* amount = engine::MakeObject(counter, "amount", {0, -45}, {96, 40});
    // Room on both sides of the slash, so that two-figure counts keep clear of it.
    Label(amount, "current", {-30, 0}, {48, 40}, "0", 28, engine::TextAnchor::MiddleRight);
    // The boxes meet without overlapping: "current" ends at -30 + 24 = -6, the slash covers -6 to
    // 6, and "required" begins at 30 - 24 = 6. Both numbers are aligned towards the slash.
    Label(amount, "slash", {0, 0}, {12, 40}, "/", 28);
    Label(amount, "required", {30, 0}, {48, 40}, "0", 28, engine::TextAnchor::MiddleLeft);
    Check(counter, {34, 62}, 34);
    return counter;
}

// Nine pieces in a 3 x 3 grid under `parent`, named "piece 1" .. "piece 9".
void PieceLayer(engine::ScreenObject* layer, Vec2 size, Color color, const std::string& sprite, bool numbered) {
    for (int k = 1; k <= 9; ++k) {
        // Column is (k - 1) % 3 and row is (k - 1) / 3, divided as integers before the cast. Piece
        // 5 is in column 1, row 1, at (-270, -60); piece 9 in column 2, row 2, at (-150, -180).
        const Vec2 at{-390.0f + 120.0f * static_cast<float>((k - 1) % 3),
                      60.0f - 120.0f * static_cast<float>((k - 1) / 3)};
        // Nothing else is added to the layer, so piece k is its child k - 1. CraftingRow relies on
        // that when it places the buttons.
        engine::Image* look = engine::MakeImage(layer, "piece " + std::to_string(k), at, size, color, sprite);
        look->raycastTarget = false;
        if (numbered) Label(&look->object(), "number", {0, 0}, size, std::to_string(k), 36);
    }
}

}  // namespace

// The template for one collection's row. It knows no collection: names, progress and rewards start
// empty, and the row script fills them in.
engine::Prefab CraftingRow() {
    return [](engine::ScreenObject& root) {
        // Anchored and pivoted at the top centre, so the row's y position is measured from the top
        // edge of the list content.
        root.rect.anchorMin = root.rect.anchorMax = {0.5f, 1};
        root.rect.pivot = {0.5f, 1};
        root.rect.sizeDelta = {940, ROW_HEIGHT};
        auto* row = root.AddComponent<RecyclableCollectionCraftingPanelScript>();
        // The body is 20 lower than the row. With rows one ROW_HEIGHT apart, this leaves a gap of
        // 20 between two neighbours.
        engine::ScreenObject* body = engine::MakeObject(&root, "Body", {0, 0}, {940, ROW_HEIGHT - 20});
        body->AddComponent<engine::Image>()->color = kRow;
        row->collectionImage =
            engine::MakeImage(body, "CollectionImage", {-350, 240}, {200, 200}, Color::White(), "collection_card");
        // The lock and the completed badge share one spot, so the row script should show no more
        // than one of them.
        row->lockedCollectionIcon =
            &engine::MakeImage(body, "LockedIcon", {-280, 310}, {80, 80}, Color::White(), "lock")->object();
        row->completedCollectionIcon =
            &engine::MakeImage(body, "CompletedIcon", {-280, 310}, {80, 80}, kCrafted, "completed_badge")->object();
        row->collectionNameText = Label(body, "Name", {110, 290}, {680, 60}, "", 44, engine::TextAnchor::MiddleLeft);
        row->collectionProgressText =
            Label(body, "Progress", {110, 225}, {680, 50}, "", 34, engine::TextAnchor::MiddleLeft);
        row->collectionRewardIcon =
            engine::MakeImage(body, "CollectionRewardIcon", {330, 160}, {60, 60}, Color::White(), "reward_coins");
        row->collectionRewardText = Label(body, "CollectionReward", {410, 160}, {100, 50}, "", 32);

        // Three layers hold the same nine positions: highlight, not crafted and crafted. The
        // script can thus change the look of a piece by switching child k - 1 in a layer. The
        // highlight squares are 128 against 110, so they reach 9 past each edge of a piece.
        engine::ScreenObject* selected = engine::MakeObject(body, "SelectedPieces", {0, 0}, {940, 720});
        // Plain squares: the number says which piece it is, the colour whether it is crafted.
        PieceLayer(selected, {128, 128}, kSelected, "", false);
        engine::ScreenObject* notCrafted = engine::MakeObject(body, "LockedPieces", {0, 0}, {940, 720});
        PieceLayer(notCrafted, {110, 110}, kNotCrafted, "", true);
        engine::ScreenObject* crafted = engine::MakeObject(body, "CraftedPieces", {0, 0}, {940, 720});
        PieceLayer(crafted, {110, 110}, kCrafted, "", true);
        row->selectedPiecesParent = selected;
        row->lockedPiecesParent = notCrafted;
        row->unlockedPiecesParent = crafted;
        // The buttons form a layer of their own, clear and as large as the pieces. A piece can
        // therefore be tapped whichever of its looks is showing, and the looks themselves take no
        // taps.
        engine::ScreenObject* buttons = engine::MakeObject(body, "Pieces", {0, 0}, {940, 720});
        engine::Weak<RecyclableCollectionCraftingPanelScript> handle(row);
        for (int k = 1; k <= 9; ++k) {
            // The position is copied from the crafted look, so the grid arithmetic stays in
            // PieceLayer alone.
            engine::ScreenObject* look = crafted->child(static_cast<std::size_t>(k - 1));
            engine::Button* b = engine::MakeButton(buttons, "piece " + std::to_string(k), look->rect.anchoredPosition,
                                                   {110, 110}, "", Color::Clear());
            // `k` is captured by value, which gives each button its own piece number from 1 to 9.
            b->onClick.AddListener([handle, k] {
                if (auto* r = handle.get()) r->OnPieceClicked(k);
            });
        }

        engine::ScreenObject* craft = engine::MakeObject(body, "CraftArea", {200, 0}, {520, 720});
        row->craftArea = craft;
        row->craftingTitle = Label(craft, "CraftingTitle", {0, 130}, {520, 50}, "Craft the next piece", 34);
        row->nextPieceIcon = engine::MakeImage(craft, "NextPieceIcon", {-160, 20}, {130, 130}, kCrafted, "piece_1");
        // Index k - 1 holds the sprite of piece k.
        for (int k = 1; k <= 9; ++k) row->nextPieceIconSprites.push_back("piece_" + std::to_string(k));
        row->pieceRewardIcon =
            engine::MakeImage(craft, "PieceRewardIcon", {60, 20}, {60, 60}, Color::White(), "reward_coins");
        row->pieceRewardText = Label(craft, "PieceReward", {150, 20}, {100, 50}, "", 32);
        engine::ScreenObject* grid = engine::MakeObject(craft, "Materials", {0, -110}, {520, 150});
        auto* layout = grid->AddComponent<engine::LayoutGroup>();
        layout->kind = engine::LayoutGroup::Kind::Horizontal;
        layout->spacing = 8;
        grid->AddComponent<engine::CanvasGroup>();
        row->materialsGridParent = grid;
        // `c` picks both the name in kRarityNames and the slot in materialsCounter, so slot 4 is
        // the unique material.
        for (int c = 0; c < 5; ++c) row->materialsCounter[static_cast<std::size_t>(c)] = RowCounter(grid, c);
        row->craftButton = engine::MakeButton(craft, "CraftButton", {0, -280}, {320, 100}, "CRAFT", kButton);
        row->craftButton->onClick.AddListener([handle] {
            if (auto* r = handle.get()) r->OnCraftButtonClicked();
        });
        engine::ScreenObject* done = engine::MakeObject(body, "CompletedArea", {200, -60}, {520, 300});
        Label(done, "Text", {0, 0}, {520, 80}, "Collection complete!", 44);
        // Overlaps the craft area, so it starts hidden; the row script shows it once the
        // collection is complete.
        done->SetActive(false);
        row->completedArea = done;
        // Kept as prefabs: building the row creates no effect, the script makes one when it needs
        // it.
        row->completedCollectionEffectTemplate = Effect("collection_completed_effect", {360, 360});
        row->confettiEffectTemplate = Effect("confetti", {520, 300});
    };
}

// Used by both popups. The tab must have its size before the call, because the contents are placed
// from its top edge, height / 2: the title is at 690 in a tab 1500 high and at 570 in one of 1260.
MaterialsTabManager* BuildMaterialsTab(engine::ScreenObject& tab) {
    auto* materials = tab.AddComponent<MaterialsTabManager>();
    const float height = tab.rect.sizeDelta.y;
    Label(&tab, "Title", {0, height / 2 - 60}, {900, 60}, "Materials held", 44);
    engine::ScreenObject* shared = engine::MakeObject(&tab, "Shared", {0, height / 2 - 230}, {960, 220});
    // Pointers to the script's fields, so that the loop can fill them by index. Their order must
    // match kRarityTitles and kRarityNames.
    engine::ScreenObject** entries[] = {&materials->commonMaterialsIcon, &materials->uncommonMaterialsIcon,
                                        &materials->rareMaterialsIcon, &materials->legendaryMaterialsIcon};
    for (int r = 0; r < 4; ++r) {
        // The entries stand at -330, -110, 110 and 330, evenly around the middle.
        engine::ScreenObject* entry =
            engine::MakeObject(shared, kRarityTitles[r], {-330.0f + 220.0f * static_cast<float>(r), 0}, {200, 220});
        engine::MakeImage(entry, "icon", {0, 30}, {140, 140}, Color::White(),
                          std::string("material_") + kRarityNames[r]);
        Label(entry, "name", {0, -62}, {200, 40}, kRarityTitles[r], 28);
        Label(entry, "amount", {0, -98}, {200, 44}, "x0", 38);
        *entries[r] = entry;
    }
    Label(&tab, "UniqueTitle", {0, height / 2 - 400}, {900, 56}, "Unique materials", 40);
    // The top edge of the area is 440 below that of the tab, and the centre lies half its height
    // of 800 further down. In a tab 1260 high the centre is at -210 and the lower edge at -610,
    // just above the tab's own at -630.
    engine::ScreenObject* unique = engine::MakeObject(&tab, "Unique", {0, height / 2 - 440 - 400}, {960, 800});
    auto* grid = unique->AddComponent<engine::LayoutGroup>();
    grid->kind = engine::LayoutGroup::Kind::Grid;
    // Four columns of 230 with three gaps of 10 take 950 of the 960 width; three rows of 260 with
    // two gaps fill the height of 800 exactly.
    grid->columns = 4;
    grid->cellSize = {230, 260};
    grid->spacing = 10;
    materials->uniqueMaterialsParent = unique;
    // Run later for each unique material to show. It captures nothing, so it does not depend on
    // the tab that stores it.
    materials->uniqueMaterialTemplate = [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {230, 260};
        engine::MakeImage(&root, "background", {0, 0}, {230, 260}, kRow)->raycastTarget = false;
        engine::MakeImage(&root, "picture", {0, 40}, {140, 140}, Color::White(), "material_unique")->raycastTarget =
            false;
        Label(&root, "title", {0, -62}, {220, 40}, "", 26);
        Label(&root, "amount", {0, -102}, {220, 44}, "x0", 36);
    };
    return materials;
}

engine::Prefab CraftedPieceAnimation() {
    return [](engine::ScreenObject& root) {
        root.rect.Stretch();
        // A canvas of its own, so that the flight is drawn over canvases with a lower sorting
        // order.
        root.AddComponent<engine::Canvas>()->sortingOrder = 11;
        auto* animation = root.AddComponent<CraftedPieceAnimationScript>();
        engine::Image* back = engine::MakeImage(&root, "background", {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
        back->object().rect.Stretch();
        // The backdrop takes no taps, so the screen below stays usable while the piece flies.
        back->raycastTarget = false;
        animation->backgroundImage = back;
        engine::ScreenObject* pieces = engine::MakeObject(&root, "pieces", {0, 0}, {400, 400});
        // The group sits on the common parent, so the script can fade whichever piece is showing
        // with one alpha value.
        animation->piecesCanvasGroup = pieces->AddComponent<engine::CanvasGroup>();
        animation->piecesParent = pieces;
        for (int k = 1; k <= 9; ++k) {
            // All nine lie on the same spot and start switched off; the script shows the crafted
            // one. They must be added in order, as it finds piece k at child k - 1.
            engine::ScreenObject* piece = engine::MakeObject(pieces, "piece " + std::to_string(k), {0, 0}, {300, 300});
            engine::ScreenObject* mask = engine::MakeObject(piece, "mask", {0, 0}, {300, 300});
            mask->AddComponent<engine::Mask>();
            // The names "mask" and "poster" are the path by which the script finds this image.
            engine::MakeImage(mask, "poster", {0, 0}, {300, 300}, kCrafted, "piece_" + std::to_string(k))
                ->raycastTarget = false;
            piece->SetActive(false);
        }
        engine::ScreenObject* particles = engine::MakeObject(&root, "particles", {0, 0}, {500, 500});
        particles->AddComponent<engine::ParticleSystem>()->playOnAwake = true;
        // Off until the script switches it on for the flight.
        particles->SetActive(false);
        animation->particles = particles;
    };
}

// The crafting popup: a recycled list of collection rows on one tab, the held materials on the
// other.
engine::Prefab CollectionsCraftingPopup() {
    return [](engine::ScreenObject& root) {
        Backdrop(root);
        auto* popup = root.AddComponent<CollectionsAndMaterialsPopupManager>();
        engine::ScreenObject* panel = PopupPanel(root, {1020, 1800});
        popup->containerRectTransform = engine::Weak<engine::ScreenObject>(panel);
        Label(panel, "Title", {0, 840}, {900, 70}, "CRAFTING", 52);
        // TabToggle writes the caption into the popup's text field, while the toggle itself is its
        // result.
        popup->collectionsTabToggle =
            TabToggle(panel, "CollectionsTab", {-240, 750}, "Collections", popup->collectionsTabText);
        popup->materialsTabToggle = TabToggle(panel, "MaterialsTab", {240, 750}, "Materials", popup->materialsTabText);
        engine::Weak<CollectionsAndMaterialsPopupManager> handle(popup);
        // The handler says only that the tab changed; WireTabs has already set both toggles, so
        // the popup can read which one is on.
        WireTabs(popup->collectionsTabToggle, popup->materialsTabToggle, [handle] {
            if (auto* p = handle.get()) p->OnTabChanged();
        });

        // Both tab contents have the same place and size, so one at a time is shown. This one
        // stays on, to match the first toggle, which WireTabs switched on.
        engine::ScreenObject* tab1 = engine::MakeObject(panel, "CollectionsTabContent", {0, -40}, {1000, 1500});
        popup->tab1Content = tab1;
        popup->tab1CanvasGroup = tab1->AddComponent<engine::CanvasGroup>();
        engine::ScreenObject* view = engine::MakeObject(tab1, "ScrollView", {0, 0}, {960, 1480});
        // The mask cuts the rows off at the edges of the view without painting a shape itself, and
        // the image next to it is fully clear.
        view->AddComponent<engine::Mask>()->showMaskGraphic = false;
        view->AddComponent<engine::Image>()->color = Color::Clear();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        engine::ScreenObject* viewport = engine::MakeObject(view, "Viewport", {0, 0}, {960, 1480});
        viewport->rect.Stretch();
        engine::ScreenObject* content = viewport->AddChild("Content");
        // The content is tied to the whole top edge of the viewport: a width delta of 0 makes it
        // equally wide, and the pivot at the top makes added height grow downwards, so the first
        // row stays in place.
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, 1480};
        content->rect.anchoredPosition = {0, 0};
        scroll->content = content;
        scroll->viewport = viewport;
        popup->collectionsScrollRect = scroll;
        auto* list = tab1->AddComponent<RecyclableScrollViewPanel>();
        list->scrollRect = scroll;
        list->contentTransform = content;
        list->panelTemplate = CraftingRow();
        // Must equal the height that CraftingRow gives its root, or the list would space the rows
        // wrongly; both take it from ROW_HEIGHT.
        list->panelHeight = ROW_HEIGHT;
        auto* tab = tab1->AddComponent<CollectionsTabManager>();
        tab->recyclableView = list;
        popup->collectionsTabManager = tab;

        engine::ScreenObject* tab2 = engine::MakeObject(panel, "MaterialsTabContent", {0, -40}, {1000, 1500});
        popup->materialsTabManager = BuildMaterialsTab(*tab2);
        popup->tab2Content = tab2;
        // Switched off after it was built, so its script's fields are filled already when the tab
        // is first opened.
        tab2->SetActive(false);

        CloseButton(panel, {0, -830}, popup);
        // The popup keeps the prefab, not an object: a flight removes its object at the end, so
        // the next one needs a new copy.
        popup->craftedPieceAnimationTemplate = CraftedPieceAnimation();
        popup->pieceCraftedSfx = "piece_crafted";
        popup->pieceCollectedSfx = "piece_collected";
    };
}

namespace {

// A milestone popup counter: "material background" (unique only), "material icon", "material dark
// layer", "completed icon", "amount".
engine::ScreenObject* MilestoneCounter(engine::ScreenObject* parent, int rarity, float x) {
    // Placed by `x`, as the milestone panel has no layout group for its counters.
    engine::ScreenObject* counter =
        engine::MakeObject(parent, std::string(kRarityNames[rarity]) + " counter", {x, -20}, {170, 220});
    // Index 4 is "unique" in kRarityNames.
    if (rarity == 4)
        engine::MakeImage(counter, "material background", {0, 20}, {150, 150}, kTab)->raycastTarget = false;
    engine::MakeImage(counter, "material icon", {0, 20}, {120, 120}, Color::White(),
                      std::string("material_") + kRarityNames[rarity])
        ->raycastTarget = false;
    // Covers the icon exactly and starts hidden; the tab script can switch it on to darken the
    // icon.
    engine::Image* dark = engine::MakeImage(counter, "material dark layer", {0, 20}, {120, 120}, kDark);
    dark->raycastTarget = false;
    dark->object().SetActive(false);
    Check(counter, {52, 72}, 44);
    Label(counter, "amount", {0, -78}, {170, 44}, "0/0", 36);
    return counter;
}

// One tappable node of the milestone path. The highlight is 160 wide against 120 for the button,
// so it reaches 20 past each edge.
engine::ScreenObject* MilestoneNode(engine::ScreenObject* parent, const std::string& name, float x,
                                    const std::string& sprite, const std::function<void()>& tapped, bool withLock) {
    engine::ScreenObject* node = engine::MakeObject(parent, name, {x, 0}, {150, 150});
    engine::MakeImage(node, "selected", {0, 0}, {160, 160}, kSelected, "node_selected")->raycastTarget = false;
    engine::Button* button = engine::MakeButton(node, "milestone", {0, 0}, {120, 120}, "", Color::White());
    // The button is made without a picture, so its sprite is set on the image component, if it has
    // one.
    if (auto* image = button->object().GetComponent<engine::Image>()) image->sprite = sprite;
    button->onClick.AddListener(tapped);
    // The star is built without these two parts, so code that looks for "lock layer" or "crafted
    // icon" must not expect them there.
    if (withLock) {
        engine::MakeImage(node, "lock layer", {0, 0}, {120, 120}, kDark, "lock")->raycastTarget = false;
        // Check names its object "completed icon" and hides it; here it gets the name used for
        // nodes and stays hidden.
        Check(node, {45, -45}, 50)->name = "crafted icon";
    }
    return node;
}

}  // namespace

// Built like the crafting popup, with a milestone page in place of the list and the same materials
// page as its inventory.
engine::Prefab MilestoneAndInventoryPopup() {
    return [](engine::ScreenObject& root) {
        Backdrop(root);
        auto* popup = root.AddComponent<MilestoneAndInventoryPopupManager>();
        engine::ScreenObject* panel = PopupPanel(root, {1020, 1560});
        popup->containerRectTransform = engine::Weak<engine::ScreenObject>(panel);
        Label(panel, "Title", {0, 720}, {900, 70}, "MILESTONE", 52);
        // The fields keep the names of the crafting popup: collectionsTabToggle is the milestone
        // tab here and materialsTabToggle the inventory tab.
        popup->collectionsTabToggle =
            TabToggle(panel, "MilestoneTab", {-240, 630}, "Milestone", popup->collectionsTabText);
        popup->materialsTabToggle = TabToggle(panel, "InventoryTab", {240, 630}, "Inventory", popup->materialsTabText);
        engine::Weak<MilestoneAndInventoryPopupManager> handle(popup);
        WireTabs(popup->collectionsTabToggle, popup->materialsTabToggle, [handle] {
            if (auto* p = handle.get()) p->OnTabChanged();
        });

        engine::ScreenObject* tab1 = engine::MakeObject(panel, "MilestoneTabContent", {0, -70}, {1000, 1260});
        popup->tab1Content = tab1;
        auto* tab = tab1->AddComponent<MilestoneTabManager>();
        popup->milestoneTabManager = tab;
        engine::Weak<MilestoneTabManager> tabHandle(tab);
        // Makes the tap handler for node `m`: 1 to 3 are the milestones, 4 is the star. The inner
        // function has its own copies of the handle and the number, so it can outlive the build.
        auto clicked = [tabHandle](int m) {
            return [tabHandle, m] {
                if (auto* t = tabHandle.get()) t->OnMilestoneClicked(m);
            };
        };
        engine::ScreenObject* nodes = engine::MakeObject(tab1, "Nodes", {0, 450}, {960, 260});
        auto* nodesPanel = nodes->AddComponent<MilestoneNodesPanelScript>();
        tab->nodesPanelScript = nodesPanel;
        // The nodes are 200 apart, at -360, -160, 40 and 240. The links in the loop below take the
        // midpoints: -260, -60 and 140.
        nodesPanel->nodeParent1 = MilestoneNode(nodes, "node 1", -360, "milestone_node", clicked(1), true);
        nodesPanel->nodeParent2 = MilestoneNode(nodes, "node 2", -160, "milestone_node", clicked(2), true);
        nodesPanel->nodeParent3 = MilestoneNode(nodes, "node 3", 40, "milestone_node", clicked(3), true);
        nodesPanel->starParent = MilestoneNode(nodes, "star", 240, "star", clicked(4), false);
        // Pointers to the fields, so that index m fills the link after node m + 1.
        engine::ScreenObject** arrows[] = {&nodesPanel->arrowParent1, &nodesPanel->arrowParent2,
                                           &nodesPanel->arrowParent3};
        for (int m = 0; m < 3; ++m) {
            engine::ScreenObject* arrow = engine::MakeObject(nodes, "link " + std::to_string(m + 1),
                                                             {-260.0f + 200.0f * static_cast<float>(m), 0}, {50, 16});
            // Two bars of the same size on one spot, one in the not crafted and one in the crafted
            // colour; the panel script picks between them.
            engine::MakeImage(arrow, "before", {0, 0}, {50, 16}, kNotCrafted)->raycastTarget = false;
            engine::MakeImage(arrow, "after", {0, 0}, {50, 16}, kCrafted)->raycastTarget = false;
            *arrows[m] = arrow;
        }
        engine::ScreenObject* slot = engine::MakeObject(nodes, "powerup slot", {400, 0}, {130, 160});
        engine::ScreenObject* powerup = engine::MakeObject(slot, "powerup", {0, 0}, {130, 160});
        engine::MakeImage(powerup, "card color", {0, 0}, {130, 160}, Color::White())->raycastTarget = false;
        engine::MakeImage(powerup, "powerup icon", {0, 0}, {100, 100}, Color::White())->raycastTarget = false;
        // The clear button belongs to the slot and covers the whole card, whose images take no
        // taps.
        engine::Button* powerupButton =
            engine::MakeButton(slot, "PowerUpButton", {0, 0}, {130, 160}, "", Color::Clear());
        powerupButton->onClick.AddListener([tabHandle] {
            if (auto* t = tabHandle.get()) t->OnPowerUpIconClicked();
        });
        nodesPanel->powerupPanelParent = slot;
        // A child of node 1, so its position is counted from that node: 110 above the centre.
        // Under another parent the same offset would place it above that one.
        engine::Image* marker =
            engine::MakeImage(nodesPanel->nodeParent1, "marker", {0, 110}, {70, 70}, Color::White(), "player_marker");
        marker->raycastTarget = false;
        nodesPanel->marker = &marker->object();

        // This panel and the locked, star and power-up panels below share one place and size. None
        // is switched off here, so the tab script has to choose which one shows.
        engine::ScreenObject* crafting = engine::MakeObject(tab1, "CraftingPanel", {0, 130}, {960, 320});
        Label(crafting, "Title", {0, 130}, {900, 50}, "Materials needed", 36);
        // The counters stand 192 apart from -384 to 384; at 170 wide they leave gaps of 22.
        for (int c = 0; c < 5; ++c)
            tab->materialsCounter[static_cast<std::size_t>(c)] =
                MilestoneCounter(crafting, c, -384.0f + 192.0f * static_cast<float>(c));
        tab->craftingPanel = crafting;
        engine::ScreenObject* locked = engine::MakeObject(tab1, "MilestoneLockedPanel", {0, 130}, {960, 320});
        Label(locked, "Text", {0, 0}, {900, 120}, "Craft the milestones before this one to unlock it", 38);
        tab->milestoneLockedPanel = locked;
        engine::ScreenObject* star = engine::MakeObject(tab1, "StarLockedPanel", {0, 130}, {960, 320});
        Label(star, "Text", {0, 100}, {900, 100}, "Craft the three milestones of this level to win its star", 36);
        engine::ScreenObject* starNodes = engine::MakeObject(star, "Milestone Panel", {0, -60}, {700, 140});
        // The small nodes stand at -240, -80 and 80, and the star follows at 240 with the same
        // step of 160.
        for (int m = 1; m <= 3; ++m) {
            engine::ScreenObject* n = engine::MakeObject(starNodes, "node " + std::to_string(m),
                                                         {-240.0f + 160.0f * static_cast<float>(m - 1), 0}, {100, 100});
            engine::MakeImage(n, "milestone color", {0, 0}, {100, 100}, Color::White(), "milestone_node")
                ->raycastTarget = false;
        }
        engine::ScreenObject* starNode = engine::MakeObject(starNodes, "star", {240, 0}, {120, 120});
        engine::MakeImage(starNode, "star color", {0, 0}, {120, 120}, Color::White(), "star")->raycastTarget = false;
        tab->starLockedPanel = star;

        engine::ScreenObject* card = engine::MakeObject(tab1, "PowerUpPanel", {0, 130}, {960, 320});
        // The panel object carries its own background image, which the tab script can recolour
        // through this field.
        tab->powerUpPanelImage = card->AddComponent<engine::Image>();
        tab->powerUpPanelImage->color = kTab;
        tab->powerUpCardImage = engine::MakeImage(card, "card", {-360, 0}, {180, 240}, Color::White());
        tab->powerUpImage = engine::MakeImage(&tab->powerUpCardImage->object(), "icon", {0, 10}, {140, 140});
        tab->powerUpCategoryText = Label(&tab->powerUpCardImage->object(), "category", {0, 100}, {180, 36}, "", 26);
        // Captures by reference, which is enough because it is called during this build and not
        // stored.
        const auto line = [&](const std::string& name, float y) {
            return Label(card, name, {100, y}, {700, 44}, "", 30, engine::TextAnchor::MiddleLeft);
        };
        tab->powerUpNameText = line("name", 110);
        tab->powerUpEffectText = line("effect", 55);
        tab->powerUpActivationText = line("activation", 0);
        tab->powerUpDeactivationText = line("deactivation", -55);
        tab->powerUpCooldownText = line("cooldown", -110);
        tab->powerUpPanel = card;

        engine::ScreenObject* reward = engine::MakeObject(tab1, "Reward", {0, -250}, {600, 300});
        Label(reward, "Title", {0, 110}, {600, 50}, "Reward", 38);
        tab->rewardImage = engine::MakeImage(reward, "icon", {0, 0}, {150, 150}, Color::White(), "reward_coins");
        tab->rewardAmountText = Label(reward, "amount", {0, -110}, {300, 50}, "", 40);

        // Lies exactly over the milestone page and is switched off below, in step with the first
        // toggle being on.
        engine::ScreenObject* tab2 = engine::MakeObject(panel, "InventoryTabContent", {0, -70}, {1000, 1260});
        popup->materialsTabManager = BuildMaterialsTab(*tab2);
        popup->tab2Content = tab2;
        tab2->SetActive(false);
        CloseButton(panel, {0, -700}, popup);
    };
}

// A popup with a single page. Name, reward picture and amount are left blank for the script to
// fill.
engine::Prefab CollectionCompletedPopup() {
    return [](engine::ScreenObject& root) {
        Backdrop(root);
        auto* popup = root.AddComponent<CollectionCompletedPopupScript>();
        engine::ScreenObject* panel = PopupPanel(root, {900, 1100});
        popup->containerRectTransform = engine::Weak<engine::ScreenObject>(panel);
        Label(panel, "Title", {0, 450}, {860, 80}, "COLLECTION COMPLETE!", 52);
        popup->collectionIconImage =
            engine::MakeImage(panel, "CollectionIcon", {0, 180}, {380, 380}, Color::White(), "collection_card");
        popup->collectionNameText = Label(panel, "CollectionName", {0, -80}, {860, 120}, "", 40);
        popup->rewardImage = engine::MakeImage(panel, "RewardIcon", {-60, -230}, {100, 100}, Color::White());
        popup->rewardAmount = Label(panel, "RewardAmount", {60, -230}, {200, 60}, "", 44);
        // The sound source sits on a child object of its own, directly under the root and not
        // inside the panel.
        auto* sound = root.AddChild("completed sfx")->AddComponent<engine::AudioSource>();
        sound->clip = "collection_completed";
        popup->collectionCompletedSfx = sound;
        engine::Weak<CollectionCompletedPopupScript> handle(popup);
        engine::MakeButton(panel, "OkButton", {0, -440}, {400, 120}, "OK", kButton)->onClick.AddListener([handle] {
            if (auto* p = handle.get()) p->OnOKButtonClicked();
        });
    };
}

namespace {

// Builds one card and returns its script with the fields filled, so the caller has nothing left to
// look up. The name and the piece count start empty.
CollectionCardScript* Card(engine::ScreenObject* parent, const std::string& name) {
    engine::ScreenObject* o = engine::MakeObject(parent, name, {0, 0}, {600, 700});
    o->AddComponent<engine::Image>()->color = kRow;
    auto* card = o->AddComponent<CollectionCardScript>();
    card->cardImage = engine::MakeImage(o, "picture", {0, 100}, {400, 400}, Color::White(), "collection_card");
    card->lockedIcon = &engine::MakeImage(o, "lock", {220, 300}, {90, 90}, Color::White(), "lock")->object();
    card->nameText = Label(o, "name", {0, -160}, {580, 60}, "", 44);
    card->craftedPiecesText = Label(o, "pieces", {0, -240}, {580, 50}, "", 36);
    return card;
}

}  // namespace

// Has a fixed size and no backdrop, unlike the popups above, so it can be placed inside another
// screen.
engine::Prefab CollectionSelector() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {1000, 1000};
        auto* selector = root.AddComponent<CollectionSelectorPanel>();
        engine::ScreenObject* cards = engine::MakeObject(&root, "Cards", {0, 100}, {600, 700});
        auto* panel = cards->AddComponent<CollectionCardPanelScript>();
        // Both cards are built alike on the same spot, so the panel script has to move or hide one
        // of them to show the other.
        panel->secondaryCardScript = Card(cards, "SecondaryCard");
        panel->mainCardScript = Card(cards, "MainCard");
        panel->playButton = engine::MakeButton(&root, "PlayButton", {0, -380}, {360, 110}, "Play", kButton);
        // MakeButton creates the caption itself, so it is looked up by its name. If there is none,
        // playButtonText keeps its initial value.
        if (engine::ScreenObject* label = panel->playButton->object().Find("Label"))
            panel->playButtonText = label->GetComponent<engine::Text>();
        selector->cardPanelScript = panel;
        engine::Weak<CollectionSelectorPanel> handle(selector);
        // The arrows just pass the tap on to the selector, which holds the card panel and the
        // slide sound set below.
        engine::MakeButton(&root, "LeftArrow", {-420, 100}, {120, 160}, "<", kTab)->onClick.AddListener([handle] {
            if (auto* s = handle.get()) s->OnLeftArrowClicked();
        });
        engine::MakeButton(&root, "RightArrow", {420, 100}, {120, 160}, ">", kTab)->onClick.AddListener([handle] {
            if (auto* s = handle.get()) s->OnRightArrowClicked();
        });
        selector->cardSlideSfx = "card_slide";
        selector->audioSource = root.AddComponent<engine::AudioSource>();
    };
}

}  // namespace CraftingPopupTemplates
