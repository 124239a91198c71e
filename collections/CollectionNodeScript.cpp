/*
 * Moves one node between four states by showing and hiding its parts, switching the reward icon's
 * clip and playing short tweens. Init puts the node in a state without animation and builds its
 * reward icon; the setters change the state later and, except for locking, add a pop and a flash.
 * The parent's materials update and the delayed hide after crafting both read currentState, so it
 * has to change together with the look. Sequences and delayed calls name the node as their owner,
 * and callbacks that return to it go through a weak handle.
 */
#include "collections/CollectionNodeScript.h"

#include "collections/CollectionNodeRewardScript.h"
#include "collections/MilestoneRewardTypes.h"
#include "collections/TutorialTapMode.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

using engine::Seq;
using engine::Show;

}  // namespace

void CollectionNodeScript::Init(int index, int state, const MilestoneReward& rewardData,
                                const std::string& rewardSprite) {
    nodeIndex = index;
    currentState = state;
    // Init can run again on the same node, so the old icon goes first. Clearing the pointer
    // matters when the new reward type has no template: it would otherwise still point at the
    // destroyed icon's script.
    if (rewardScript) rewardScript->object().Destroy();
    rewardScript = nullptr;
    const engine::Prefab* reward = nullptr;
    // Another reward type, an empty template or a missing rewardParent leaves the node without an
    // icon, which is why each later use of rewardScript checks for null.
    if (rewardData.reward_type == MilestoneRewardTypes::COINS) reward = &coinRewardTemplate;
    else if (MilestoneRewardTypes::IsChest(rewardData.reward_type)) reward = &chestRewardTemplate;
    if (reward && *reward && rewardParent) {
        engine::ScreenObject* icon = rewardParent->Instantiate(*reward, "Reward");
        rewardScript = icon->GetComponent<CollectionNodeRewardScript>();
        if (!rewardScript) rewardScript = icon->AddComponent<CollectionNodeRewardScript>();
        // Has to come before the state is applied below: it finds the animator, and a clip asked
        // for without one is remembered but not played.
        rewardScript->Init();
        if (reward == &chestRewardTemplate) rewardScript->SetRewardSprite(rewardSprite);
    }
    // Init plays no flash, so a light still showing from an earlier one is put out.
    Show(buttonLight, false);
    switch (state) {
        case STATE_LOCKED:
            ShowParts(true, false, false, true, false, false, false, true);
            Show(craftedShadow, false);
            if (rewardScript) rewardScript->SetRewardIdle();
            break;
        case STATE_UNLOCKED:
            ShowParts(false, true, false, false, false, true, false, true);
            Show(craftedShadow, false);
            if (rewardScript) rewardScript->SetRewardIdle();
            break;
        case STATE_CRAFTABLE:
            ShowParts(false, false, false, false, true, false, true, true);
            Show(craftedShadow, false);
            if (rewardScript) rewardScript->SetRewardActive(false);
            break;
        case STATE_CRAFTED:
            // Here the reward panel is hidden at once, so the icon gets no claimed clip;
            // SetCrafted keeps the panel up for a moment to show it.
            ShowParts(false, false, true, false, false, false, false, false);
            Show(craftedShadow, true);
            break;
        default: break;
    }
}

// The flags cover eight parts; the shadow and the light are handled by the callers. The craftable
// call, with craft, button and reward true, leaves just craftPanel, craftButton and rewardPanel
// showing.
void CollectionNodeScript::ShowParts(bool locked, bool unlocked, bool crafted, bool marker, bool craft, bool open,
                                     bool button, bool reward) {
    Show(lockedImage, locked);
    Show(unlockedImage, unlocked);
    Show(craftedImage, crafted);
    Show(rewardMarker, marker);
    Show(craftPanel, craft);
    Show(openPanel, open);
    Show(craftButton, button);
    Show(rewardPanel, reward);
}

void CollectionNodeScript::SetNodeSprites(engine::Color levelColor, const std::string& lockedSprite,
                                          const std::string& unlockedSprite, const std::string& craftedSprite) {
    nodeColor = levelColor;
    if (lockedImage) lockedImage->sprite = lockedSprite;
    if (unlockedImage) unlockedImage->sprite = unlockedSprite;
    if (craftedImage) craftedImage->sprite = craftedSprite;
}

// The light grows from scale 0.5 to 0.9 over 0.45 seconds, fades out between 0.2 and 0.4, and is
// switched off at 0.45.
void CollectionNodeScript::Flash(engine::Color color) {
    if (!buttonLight) return;
    engine::ScreenObject* light = &buttonLight->object();
    // Scale and colour are set afresh each time, because the previous flash ended at scale 0.9
    // with no opacity left.
    light->rect.localScale = {0.5f, 0.5f};
    buttonLight->color = color;
    light->SetActive(true);
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->Insert(0.2f, engine::tween::Fade(buttonLight, 0, 0.2f));
    seq->Insert(0, engine::tween::Scale(light, 0.9f, 0.45f));
    engine::Weak<CollectionNodeScript> self(this);
    seq->InsertCallback(0.45f, [self] {
        if (CollectionNodeScript* node = self.get())
            if (node->buttonLight) node->buttonLight->object().SetActive(false);
    });
}

// Swells the target to 1.1 in 0.1 seconds and settles it at 1.0 in 0.15. With a delay of 0.2 the
// peak is at 0.3 and the rest at 0.45.
void CollectionNodeScript::Pop(engine::ScreenObject* target, float delay) {
    if (!target) return;
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->Insert(delay, engine::tween::Scale(target, 1.1f, 0.1f));
    seq->Insert(delay + 0.1f, engine::tween::Scale(target, 1.0f, 0.15f));
}

void CollectionNodeScript::SetLocked() {
    currentState = STATE_LOCKED;
    ShowParts(true, false, false, true, false, false, false, true);
    if (rewardScript) rewardScript->SetRewardIdle();
}

void CollectionNodeScript::SetUnlocked() {
    currentState = STATE_UNLOCKED;
    ShowParts(false, true, false, false, false, true, false, true);
    if (rewardScript) rewardScript->SetRewardIdle();
    Pop(unlockedImage ? &unlockedImage->object() : nullptr, 0.2f);
    engine::Weak<CollectionNodeScript> self(this);
    // Copied now, so the flash 0.2 seconds later keeps this colour even if SetNodeSprites changes
    // nodeColor meanwhile.
    const engine::Color color = nodeColor;
    Seq()
        .DelayedCall(0.2f,
                     [self, color] {
                         if (CollectionNodeScript* node = self.get()) node->Flash(color);
                     })
        ->SetOwner(this);
}

void CollectionNodeScript::SetCraftable() {
    currentState = STATE_CRAFTABLE;
    ShowParts(false, false, false, false, true, false, true, true);
    // Blends into the active clip, where Init cuts to it.
    if (rewardScript) rewardScript->SetRewardActive(true);
    Pop(craftButton, 0);
    Flash(craftableColor);
}

void CollectionNodeScript::SetCrafted() {
    currentState = STATE_CRAFTED;
    Show(lockedImage, false);
    Show(unlockedImage, false);
    Show(rewardMarker, false);
    Show(craftedImage, true);
    Show(craftedShadow, true);
    Show(craftPanel, false);
    Show(openPanel, false);
    Show(craftButton, false);
    // The reward panel is deliberately not among the parts hidden above, so the claimed clip can
    // be seen while the light flashes.
    if (rewardScript) rewardScript->SetRewardClaimed();
    Pop(craftedImage ? &craftedImage->object() : nullptr, 0);
    Flash(nodeColor);
    // The reward panel goes with the light, at the flash's end.
    engine::Weak<CollectionNodeScript> self(this);
    Seq()
        .DelayedCall(0.45f,
                     [self] {
                         CollectionNodeScript* node = self.get();
                         // The state is checked again because the node may have been given another
                         // state within the 0.45 seconds, and that look needs its reward panel.
                         if (node && node->currentState == STATE_CRAFTED) Show(node->rewardPanel, false);
                     })
        ->SetOwner(this);
}

void CollectionNodeScript::OnMilestoneClicked() {
    if (milestoneClickCallback) milestoneClickCallback(nodeIndex);
}

void CollectionNodeScript::OnCraftButtonClicked() {
    if (craftButtonCallback) craftButtonCallback(nodeIndex);
}

void CollectionNodeScript::ShowCollectedRewardAmountAnimation(int rewardAmount) {
    engine::ScreenObject* parent = object().child(0);
    if (!parent || !collectedAmountAnimationTemplate) return;
    engine::ScreenObject* amount = parent->Instantiate(collectedAmountAnimationTemplate, "CollectedAmount");
    if (engine::ScreenObject* first = amount->child(0))
        if (auto* text = first->GetComponent<engine::Text>()) text->text = "x" + std::to_string(rewardAmount);
    // The amount can be destroyed with its parent before the 2 seconds are over, so the raw
    // pointer is used only while this token is alive.
    engine::WeakToken token = amount->Token();
    Seq()
        .DelayedCall(2.0f,
                     [amount, token] {
                         if (!token.expired()) amount->Destroy();
                     })
        ->SetOwner(this);
}

void CollectionNodeScript::AnimateExit() {
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->Append(engine::tween::Scale(&object(), 1.05f, 0.1f));
    // The node ends at scale 0 but stays active; AnimateEnter brings it back.
    seq->Append(engine::tween::Scale(&object(), 0.0f, 0.25f));
}

// Grows from whatever scale the node has, without setting 0 first, so it suits a node that
// AnimateExit has shrunk. With a delay of 0.2 it settles at 0.2 + 0.25 + 0.1 = 0.55 seconds.
void CollectionNodeScript::AnimateEnter(float delay) {
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->AppendInterval(delay);
    seq->Append(engine::tween::Scale(&object(), 1.05f, 0.25f));
    seq->Append(engine::tween::Scale(&object(), 1.0f, 0.1f));
}

void CollectionNodeScript::SetTutorialTapModeActive(bool active) { TutorialTapMode::Set(object(), active); }
