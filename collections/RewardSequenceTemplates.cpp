/*
 * Builds the reward screens in code: each public function returns a prefab, a function that later
 * fills an empty root with objects, components and a script. The scripts receive weak handles to
 * the parts they work on, so the parts must exist before the matching fields are set. The chest
 * panel is also given chest and icon prefabs to instantiate later, while the two unlock popups
 * start from one shared frame and add their own texts and card. Parts that a screen shows only at
 * some point are built at once and switched off.
 */
#include "collections/RewardSequenceTemplates.h"

#include "collections/ChestCollectedPanelScript.h"
#include "collections/CollectionUnlockedPopupScript.h"
#include "collections/CollectionUnlockedWithPowerupPopupScript.h"
#include "collections/StarCollectedPanelScript.h"
#include "core/widgets/ButtonLook.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace RewardSequenceTemplates {

namespace {

using engine::Color;

// Black at three quarters opacity. The unlock popups replace both this colour and the empty
// sprite.
constexpr Color kBackdrop{0, 0, 0, 0.75f};
constexpr Color kPanel{0.16f, 0.12f, 0.3f, 0.95f};
using look::kButton;

// The image gets no size of its own because stretching fits it to the root, which FullScreen has
// stretched beforehand.
engine::Image* Backdrop(engine::ScreenObject& root) {
    engine::Image* image = engine::MakeImage(&root, "background", {0, 0}, {0, 0}, kBackdrop);
    image->object().rect.Stretch();
    return image;
}

// The chest panel, the star panel and both unlock popups go through here, so a new sorting order
// moves all four against other canvases.
void FullScreen(engine::ScreenObject& root) {
    root.rect.Stretch();
    root.AddComponent<engine::Canvas>()->sortingOrder = 11;
}

}  // namespace

// The sprite name is captured by copy because the prefab runs after this call has returned. The
// open picture's name is derived from it: "milestone_chest_regular" needs a matching
// "milestone_chest_regular_open".
engine::Prefab ChestTemplate(const std::string& chestSprite) {
    return [chestSprite](engine::ScreenObject& root) {
        root.rect.sizeDelta = {700, 900};
        engine::ScreenObject* parent = engine::MakeObject(&root, "parent", {0, 0}, {700, 900});
        parent->AddComponent<engine::Animator>();
        engine::MakeText(parent, "reward name text", {0, 330}, {640, 80}, "CHEST", 48);
        // Both looks of the chest and its particles share this parent and its group, so they can
        // fade as one while the name text and the rewards panel, which are siblings, stay
        // unaffected.
        engine::ScreenObject* chest = engine::MakeObject(parent, "chest", {0, 0}, {420, 420});
        chest->AddComponent<engine::CanvasGroup>();
        engine::MakeImage(chest, "closed icon glow", {0, 0}, {480, 480}, {1, 0.95f, 0.6f, 0.5f}, "glow");
        engine::MakeImage(chest, "closed icon", {0, 0}, {420, 420}, Color::White(), chestSprite);
        // The open glow and open icon start switched off, so a new chest appears closed. They have
        // the same places and sizes as the closed pair, so swapping the pairs does not shift the
        // chest.
        engine::MakeImage(chest, "open icon glow", {0, 0}, {480, 480}, {1, 0.95f, 0.6f, 0.5f}, "glow")
            ->object()
            .SetActive(false);
        engine::MakeImage(chest, "open icon", {0, 0}, {420, 420}, Color::White(), chestSprite + "_open")
            ->object()
            .SetActive(false);
        engine::ScreenObject* particles = engine::MakeObject(chest, "reward chest particles", {0, 0}, {420, 420});
        particles->AddComponent<engine::ParticleSystem>();
        // Inactive until the chest's effect is wanted; otherwise the object would be live from the
        // moment the chest is created.
        particles->SetActive(false);
        engine::ScreenObject* rewardsPanel = engine::MakeObject(parent, "Rewards Panel", {0, 24}, {660, 220});
        engine::Image* container = engine::MakeImage(rewardsPanel, "container", {0, 0}, {660, 220}, kPanel);
        engine::ScreenObject* grid = engine::MakeObject(&container->object(), "grid", {0, 0}, {640, 200});
        // Three reward icons of 180 with gaps of 20 take 580 of the grid's 640 width; a fourth
        // would need 780.
        auto* layout = grid->AddComponent<engine::LayoutGroup>();
        layout->kind = engine::LayoutGroup::Kind::Horizontal;
        layout->spacing = 20;
    };
}

// The icon and its label are laid out to touch without overlapping: 140 high around 20, the icon
// ends at -50, where the 50-high label around -75 begins. The label's lower edge at -100 is also
// that of the 200-high root. "x0" stands in until a real amount is written.
engine::Prefab RewardIconTemplate(const std::string& iconSprite) {
    return [iconSprite](engine::ScreenObject& root) {
        root.rect.sizeDelta = {180, 200};
        root.AddComponent<engine::Animator>();
        engine::ScreenObject* parent = engine::MakeObject(&root, "parent", {0, 0}, {180, 200});
        engine::MakeImage(parent, "glow", {0, 20}, {200, 200}, {1, 0.95f, 0.6f, 0.4f}, "glow");
        engine::MakeImage(parent, "icon", {0, 20}, {140, 140}, Color::White(), iconSprite);
        // White: the icons sit on the chest's dark rewards panel and on the dimmed screen.
        engine::MakeText(parent, "amount text", {0, -75}, {180, 50}, "x0", 36)->color = Color::White();
    };
}

engine::Prefab ChestCollectedPanel() {
    return [](engine::ScreenObject& root) {
        FullScreen(root);
        engine::Image* backdrop = Backdrop(root);
        // Left empty, and as large as a chest template's root, because the chest is not built
        // here; the script holds the two chest prefabs and three icon prefabs instead.
        engine::ScreenObject* rewards = engine::MakeObject(&root, "rewards", {0, 0}, {700, 900});
        auto* panel = root.AddComponent<ChestCollectedPanelScript>();
        panel->backgroundImage = engine::Weak<engine::Image>(backdrop);
        panel->rewardParent = engine::Weak<engine::ScreenObject>(rewards);
        panel->regularChestTemplate = ChestTemplate("milestone_chest_regular");
        panel->goldStarChestTemplate = ChestTemplate("milestone_chest_gold_star");
        panel->coinsIconTemplate = RewardIconTemplate("reward_coins");
        panel->ticketsIconTemplate = RewardIconTemplate("reward_tickets");
        panel->gemsIconTemplate = RewardIconTemplate("reward_gems");
    };
}

// The flag only decides whether the power-up panel starts active. Its card, icon and texts are
// built either way, so the script's handles are filled in both cases.
engine::Prefab StarCollectedPanel(bool withPowerUp) {
    return [withPowerUp](engine::ScreenObject& root) {
        FullScreen(root);
        engine::Image* backdrop = Backdrop(root);
        auto* panel = root.AddComponent<StarCollectedPanelScript>();
        panel->backgroundImage = engine::Weak<engine::Image>(backdrop);
        engine::ScreenObject* starPanel = engine::MakeObject(&root, "star panel", {0, 200}, {800, 700});
        starPanel->AddComponent<engine::Animator>();
        panel->starPanel = engine::Weak<engine::ScreenObject>(starPanel);
        // The bronze sprite is only the starting picture; the script holds the image and can
        // replace it.
        engine::Image* star = engine::MakeImage(starPanel, "star", {0, 80}, {360, 360}, Color::White(), "star_bronze");
        panel->starImage = engine::Weak<engine::Image>(star);
        panel->starTransform = engine::Weak<engine::ScreenObject>(&star->object());
        panel->starText = engine::Weak<engine::Text>(
            engine::MakeText(starPanel, "star text", {0, -200}, {800, 90}, "You win a star!", 56));
        engine::ScreenObject* powerup = engine::MakeObject(&root, "powerup panel", {0, -400}, {700, 500});
        panel->powerupPanel = engine::Weak<engine::ScreenObject>(powerup);
        engine::Image* card = engine::MakeImage(powerup, "card", {0, 60}, {260, 320}, Color::White());
        panel->powerUpCardColorImage = engine::Weak<engine::Image>(card);
        // The icon is a child of the card, so it moves and scales with it. Neither has a sprite
        // yet.
        panel->powerUpIconImage =
            engine::Weak<engine::Image>(engine::MakeImage(&card->object(), "icon", {0, 0}, {200, 200}));
        panel->powerUpNameText =
            engine::Weak<engine::Text>(engine::MakeText(powerup, "name", {0, -150}, {700, 70}, "", 44));
        panel->powerupText =
            engine::Weak<engine::Text>(engine::MakeText(powerup, "unlocked text", {0, -220}, {700, 60}, "", 36));
        powerup->SetActive(withPowerUp);
        // Occupies the same spot as the power-up panel, centred on -400, so the two would overlap
        // if both were active. It therefore starts hidden.
        engine::ScreenObject* unique = engine::MakeObject(&root, "unique materials panel", {0, -400}, {700, 300});
        engine::MakeText(unique, "text", {0, 0}, {700, 60}, "Unique materials turned into coins", 36);
        unique->SetActive(false);
        panel->uniqueMaterialsPanel = engine::Weak<engine::ScreenObject>(unique);
    };
}

engine::Prefab PowerupRevealEffect() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {220, 220};
        // Playing during construction starts the reveal as soon as the prefab is instantiated,
        // with no further call. The icon below has no sprite, so whoever creates the effect has to
        // supply one.
        root.AddComponent<engine::Animator>()->Play("powerup reveal");
        engine::ScreenObject* parent = engine::MakeObject(&root, "parent", {0, 0}, {220, 220});
        engine::MakeImage(parent, "glow", {0, 0}, {260, 260}, {1, 0.95f, 0.6f, 0.5f}, "glow");
        engine::MakeImage(parent, "icon", {0, 0}, {180, 180});
    };
}

namespace {

// The popup frame both unlock popups share: backdrop, panel, image, continue button.
template <class Popup>
Popup* UnlockPopupFrame(engine::ScreenObject& root) {
    FullScreen(root);
    engine::Image* backdrop = Backdrop(root);
    // The dimmer picture brings its own shading, so the tint becomes white; the default black
    // would darken it to plain black.
    backdrop->color = Color::White();
    backdrop->sprite = PopupAnimator::DIMMER_PICTURE;
    engine::ScreenObject* container = engine::MakeObject(&root, "container", {0, 0}, {900, 1100});
    engine::MakeImage(container, "panel", {0, 0}, {900, 1100}, kPanel);
    engine::MakeText(container, "title", {0, 450}, {860, 90}, "NEW COLLECTION UNLOCKED!", 52);
    // Popup can be any component with the four handle fields filled below and an
    // OnContinueButtonClicked method; a type lacking one fails to compile.
    auto* popup = root.AddComponent<Popup>();
    popup->backgroundImage = engine::Weak<engine::Image>(backdrop);
    popup->containerRectTransform = engine::Weak<engine::ScreenObject>(container);
    popup->collectionImage =
        engine::Weak<engine::Image>(engine::MakeImage(container, "collection image", {0, 180}, {380, 380}));
    // The clip is assigned but not played here; the popup gets the source and decides when it
    // sounds.
    auto* sound = root.AddChild("unlocked sfx")->AddComponent<engine::AudioSource>();
    sound->clip = "collection_unlocked";
    popup->collectionUnlockedSfx = engine::Weak<engine::AudioSource>(sound);
    // The button's listener holds a weak handle rather than the raw pointer, so a click that
    // arrives after the popup is destroyed does nothing.
    engine::Weak<Popup> handle(popup);
    engine::MakeButton(container, "ContinueButton", {0, -440}, {500, 140}, "CONTINUE", kButton)
        ->onClick.AddListener([handle] {
            if (Popup* p = handle.get()) p->OnContinueButtonClicked();
        });
    return popup;
}

}  // namespace

engine::Prefab CollectionUnlockedPopup() {
    return [](engine::ScreenObject& root) {
        // The frame has to be built first, since it sets the container handle read on the next
        // line. The handle cannot be empty here because the root still owns the container.
        auto* popup = UnlockPopupFrame<CollectionUnlockedPopupScript>(root);
        engine::ScreenObject* container = popup->containerRectTransform.get();
        popup->collectionNameText =
            engine::Weak<engine::Text>(engine::MakeText(container, "collection name", {0, -120}, {860, 80}, "", 48));
    };
}

engine::Prefab CollectionUnlockedWithPowerupPopup() {
    return [](engine::ScreenObject& root) {
        auto* popup = UnlockPopupFrame<CollectionUnlockedWithPowerupPopupScript>(root);
        engine::ScreenObject* container = popup->containerRectTransform.get();
        popup->collectionUnlockedText =
            engine::Weak<engine::Text>(engine::MakeText(container, "unlocked text", {0, -60}, {860, 120}, "", 38));
        // The card spans -350 to -110, which leaves 20 above the continue button, whose top is at
        // -370. Making the card taller or moving it down soon covers the button.
        engine::Image* card = engine::MakeImage(container, "powerup card", {0, -230}, {200, 240});
        popup->powerupCardImage = engine::Weak<engine::Image>(card);
        popup->powerupIconImage =
            engine::Weak<engine::Image>(engine::MakeImage(&card->object(), "icon", {0, 10}, {150, 150}));
        // On the 240-high card, which reaches 120 either way from its centre, the 40-high category
        // and name labels around 100 and -100 end exactly at the top and bottom edges.
        popup->powerupCategoryText =
            engine::Weak<engine::Text>(engine::MakeText(&card->object(), "category", {0, 100}, {200, 40}, "", 26));
        popup->powerupNameText =
            engine::Weak<engine::Text>(engine::MakeText(&card->object(), "name", {0, -100}, {200, 40}, "", 26));
    };
}

}  // namespace RewardSequenceTemplates
