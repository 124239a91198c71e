/*
 * Builds a grid of avatar buttons and moves a highlight ring between them. MakeGrid creates the
 * grid object with its selector, and Init adds one button per avatar and highlights the starting
 * one. A tap goes through OnAvatarClicked, which animates the rings, and then to
 * avatarSelectedCallback. The link between them is the index: a button's place in avatarTransforms
 * is its avatar's place in the catalogue.
 */
#include "lobby/PlayerAvatarSelectorScript.h"

#include <string>

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

PlayerAvatarSelectorScript* PlayerAvatarSelectorScript::MakeGrid(engine::ScreenObject* container) {
    engine::ScreenObject* grid = engine::MakeObject(container, "AvatarGrid", {0, -40}, {840, 900});
    auto* layout = grid->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->columns = 4;
    layout->cellSize = {190, 190};
    layout->spacing = 20;
    auto* selector = grid->AddComponent<PlayerAvatarSelectorScript>();
    selector->gridParent = engine::Weak<engine::ScreenObject>(grid);
    selector->containerRectTransform = engine::Weak<engine::ScreenObject>(grid);
    return selector;
}

// The ring is made before the picture and is 180 wide against 150, so 15 units show on each side.
// It starts inactive because OnAvatarClicked turns it on. The child names are the ones Init and
// Selection look up.
engine::Prefab PlayerAvatarSelectorScript::DefaultButtonTemplate() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {180, 180};
        engine::Image* ring = engine::MakeImage(&root, "selection", {0, 0}, {180, 180}, {1, 0.85f, 0.2f, 1});
        ring->raycastTarget = false;
        ring->object().SetActive(false);
        engine::Image* picture = engine::MakeImage(&root, "avatar image", {0, 0}, {150, 150});
        picture->object().AddComponent<engine::Button>();
    };
}

// Meant to run once per grid: it appends to avatarTransforms without clearing it, so after a
// second run the low indexes would still lead to the first set of buttons.
void PlayerAvatarSelectorScript::Init(const std::vector<PlayerAvatarSpritesManager::AvatarSprite>& avatarSprites,
                                      int selectedAvatarIndex) {
    engine::ScreenObject* grid = gridParent ? gridParent.get() : &object();
    // The conditional yields a temporary in both cases, and binding it to a const reference keeps
    // it alive to the end of the method.
    const engine::Prefab& button = avatarButtonTemplate ? avatarButtonTemplate : DefaultButtonTemplate();
    engine::Weak<PlayerAvatarSelectorScript> self(this);
    for (std::size_t i = 0; i < avatarSprites.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::ScreenObject* o = grid->Instantiate(button, "Avatar " + std::to_string(index));
        o->SetActive(true);
        if (engine::ScreenObject* picture = o->Find("avatar image")) {
            if (auto* image = picture->GetComponent<engine::Image>()) {
                image->sprite = avatarSprites[i].profileSprite;
                image->color = avatarSprites[i].avatarColor;
            }
            auto* tap = picture->GetComponent<engine::Button>();
            if (!tap) tap = picture->AddComponent<engine::Button>();
            tap->onClick.AddListener([self, index] {
                PlayerAvatarSelectorScript* selector = self.get();
                if (!selector) return;
                selector->OnAvatarClicked(index);
                // The callback also fires for a tap on the avatar already chosen, although
                // OnAvatarClicked returns early then. The first highlight from Init calls
                // OnAvatarClicked directly and so reports nothing.
                if (std::function<void(int)> callback = selector->avatarSelectedCallback) callback(index);
            });
        }
        // Added even when the button has no "avatar image" child, so that list positions keep
        // matching avatar indexes.
        avatarTransforms.emplace_back(o);
    }
    // With 8 avatars, 0 to 7 are kept, while -1 or 8 becomes 0.
    const bool inside = selectedAvatarIndex >= 0 && selectedAvatarIndex < static_cast<int>(avatarSprites.size());
    OnAvatarClicked(inside ? selectedAvatarIndex : 0);
}

// Gives null for an index outside the list, including the initial -1, so the first highlight has
// no old ring to fade.
engine::ScreenObject* PlayerAvatarSelectorScript::Selection(int index) const {
    if (index < 0 || index >= static_cast<int>(avatarTransforms.size())) return nullptr;
    engine::ScreenObject* button = avatarTransforms[static_cast<std::size_t>(index)].get();
    return button ? button->Find("selection") : nullptr;
}

// Shrinks and fades out the old ring while the new one grows and fades in, each over
// HIGHLIGHT_SECONDS. Choosing the current avatar again returns early, so its animation does not
// restart.
void PlayerAvatarSelectorScript::OnAvatarClicked(int index) {
    if (index == lastSelectedAvatarIndex) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    if (engine::ScreenObject* old = Selection(lastSelectedAvatarIndex)) {
        // Scale tweens are tied to the object and fade tweens to its image, so both are stopped
        // before new ones start; otherwise two tweens could drive the same value.
        sequencer.KillTweensOf(old);
        auto* ring = old->GetComponent<engine::Image>();
        if (ring) sequencer.KillTweensOf(ring);
        engine::Weak<engine::ScreenObject> gone(old);
        auto fade = sequencer.CreateSequence();
        fade->SetOwner(this).Append(engine::tween::Scale(old, 0.5f, HIGHLIGHT_SECONDS));
        if (ring) fade->Join(engine::tween::Fade(ring, 0, HIGHLIGHT_SECONDS));
        fade->AppendCallback([gone] {
            if (engine::ScreenObject* o = gone.get()) o->SetActive(false);
        });
    }
    if (engine::ScreenObject* now = Selection(index)) {
        sequencer.KillTweensOf(now);
        now->SetActive(true);
        // Half size and fully transparent is the start of the growth, whatever state an earlier
        // fade left the ring in.
        now->rect.localScale = {0.5f, 0.5f};
        auto* ring = now->GetComponent<engine::Image>();
        if (ring) {
            sequencer.KillTweensOf(ring);
            ring->SetAlpha(0);
        }
        auto grow = sequencer.CreateSequence();
        grow->SetOwner(this).Append(engine::tween::Scale(now, 1, HIGHLIGHT_SECONDS));
        if (ring) grow->Join(engine::tween::Fade(ring, 1, HIGHLIGHT_SECONDS));
    }
    lastSelectedAvatarIndex = index;
}

// Slides the panel in from x 2500 past its place to -45 in 0.25 s, waits 0.02 s, then settles at 0
// in 0.1 s: 0.37 s after the delay.
void PlayerAvatarSelectorScript::AnimatePanelEnter(float delay) {
    engine::ScreenObject* panel = containerRectTransform.get();
    if (!panel) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(panel);
    panel->SetActive(true);
    panel->rect.anchoredPosition.x = OFF_SCREEN_X;
    auto move = sequencer.CreateSequence();
    move->SetOwner(this)
        .AppendInterval(delay)
        .Append(engine::tween::MoveX(panel, BOUNCE_X, MOVE_DURATION))
        .AppendInterval(0.02f)
        .Append(engine::tween::MoveX(panel, 0, MOVE_BOUNCE_DURATION));
}

// The entrance in reverse: a short pull to -45, then out to 2500. The panel is deactivated only at
// the end, and AnimatePanelEnter activates it again.
void PlayerAvatarSelectorScript::AnimatePanelExit() {
    engine::ScreenObject* panel = containerRectTransform.get();
    if (!panel) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(panel);
    engine::Weak<engine::ScreenObject> handle(panel);
    auto move = sequencer.CreateSequence();
    move->SetOwner(this)
        .Append(engine::tween::MoveX(panel, BOUNCE_X, MOVE_BOUNCE_DURATION))
        .AppendInterval(0.02f)
        .Append(engine::tween::MoveX(panel, OFF_SCREEN_X, MOVE_DURATION))
        .AppendCallback([handle] {
            if (engine::ScreenObject* o = handle.get()) o->SetActive(false);
        });
}
