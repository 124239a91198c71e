/*
 * Runs the six bet buttons and the preview of the chest a bet can win. Lock state comes from the
 * player's level measured against the configured unlock levels; LockBet stores it in
 * lockedBetsMap, where IsBetLocked reads it. Colour comes from UpdateChestReward, which keeps the
 * chest's colour in currentBetColor, and Init and SetCurrentBet paint the buttons up to the
 * selected bet with it. Those two only read the colour, so UpdateChestReward has to run before
 * them for the buttons to match the new chest. Bets and chests count from 1, the arrays from 0.
 */
#include "round/PreBingoBetPanelScript.h"

#include "core/GameConfig.h"
#include "core/PlayerDataFields.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "round/RoundServices.h"
#include "round/TutorialLift.h"

namespace {

bool CanCollectChests() { return RoundServices::Current().CanCollectChests(); }

// A null parent or a child that is not found is skipped, so a button may lack some of its
// decorations.
void SetChildActive(engine::ScreenObject* parent, const char* child, bool active) {
    if (!parent) return;
    if (engine::ScreenObject* o = parent->Find(child)) o->SetActive(active);
}

}  // namespace

int PreBingoBetPanelScript::UnlockLevel(int tier) {
    GameConfig* config = GameConfig::Instance();
    const BetTierUnlockLevels* levels = config ? config->BetTierUnlockLevels() : nullptr;
    // Without configuration every tier reports 0, and UpdateBetLock then locks none of them for a
    // player of level 1 or more.
    if (!levels) return 0;
    switch (tier) {
        case 1: return levels->tier_1;
        case 2: return levels->tier_2;
        case 3: return levels->tier_3;
        case 4: return levels->tier_4;
        case 5: return levels->tier_5;
        case 6: return levels->tier_6;
        default: return 0;
    }
}

// Marks one button and clears the rest; a bet outside 1 to 6 clears them all.
void PreBingoBetPanelScript::ShowSelection(int selectedBet) {
    for (int i = 0; i < BET_PANELS_COUNT; ++i) {
        SetChildActive(betPanels[i], "selected border", i + 1 == selectedBet);
        SetChildActive(betPanels[i], "selected icon", i + 1 == selectedBet);
    }
}

void PreBingoBetPanelScript::Init(int preSelectedBet) {
    ShowSelection(preSelectedBet);
    // Colours are set at once here, without the tween of SetCurrentBet. With bet 3 preselected,
    // buttons 1 to 3 get currentBetColor and 4 to 6 turn gray.
    for (int i = 0; i < BET_PANELS_COUNT; ++i)
        if (betPanelsImages[i]) betPanelsImages[i]->color = i + 1 > preSelectedBet ? grayColor : currentBetColor;
    for (int i = 0; i < BET_PANELS_COUNT; ++i) LockBet(i, false);
    UpdateBetLock();
}

// The stored flag, the button's response to taps and the lock decorations change together here;
// writing lockedBetsMap directly would let them drift apart.
void PreBingoBetPanelScript::LockBet(int index, bool locked) {
    if (index < 0 || index >= BET_PANELS_COUNT) return;
    lockedBetsMap[index] = locked;
    // A locked bet takes no taps, so it does not look (or list) as a choice.
    if (auto* button = betPanels[index] ? betPanels[index]->GetComponent<engine::Button>() : nullptr)
        button->interactable = !locked;
    SetChildActive(betPanels[index], "locked icon", locked);
    SetChildActive(betPanels[index], "locked layer", locked);
}

void PreBingoBetPanelScript::UpdateBetLock() {
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    // Without a player record the bets are locked as for level 1. The comparison below is strict:
    // a tier unlocking at level 5 is locked at level 4 and open at level 5.
    const int level = player ? player->level : 1;
    for (int i = 0; i < BET_PANELS_COUNT; ++i) LockBet(i, level < UnlockLevel(i + 1));
}

bool PreBingoBetPanelScript::IsBetLocked(int betIndex) const {
    if (betIndex < 1 || betIndex > BET_PANELS_COUNT) return true;
    // Answers from the flag LockBet last stored, so a gained level counts only after UpdateBetLock
    // has run again.
    return lockedBetsMap[betIndex - 1];
}

void PreBingoBetPanelScript::SetCurrentBet(int selectedBet) {
    ShowSelection(selectedBet);
    auto& sequencer = engine::Engine::Current().sequencer();
    for (int i = 0; i < BET_PANELS_COUNT; ++i) {
        if (!betPanelsImages[i]) continue;
        // A colour tween still running from a quick earlier change would compete with the new one
        // for the same image, so it is ended first.
        sequencer.KillTweensOf(betPanelsImages[i]);
        sequencer
            .Play(engine::tween::Color(betPanelsImages[i], i + 1 > selectedBet ? grayColor : currentBetColor, 0.15f))
            ->SetOwner(this);
    }
}

// Gives null for an id outside 1 to 6 as well as for a particle object that is not set, so callers
// check the result.
engine::ScreenObject* PreBingoBetPanelScript::ParticlesOf(int chestId) const {
    switch (chestId) {
        case 1: return woodenChestParticles;
        case 2: return bronzeChestParticles;
        case 3: return silverChestParticles;
        case 4: return goldenChestParticles;
        case 5: return platinumChestParticles;
        case 6: return uniqueChestParticles;
        default: return nullptr;
    }
}

// An unknown id gives an empty name, which UpdateChestReward takes as a sign to keep the sprite
// already shown.
std::string PreBingoBetPanelScript::SpriteOf(int chestId) const {
    switch (chestId) {
        case 1: return woodenChestSprite;
        case 2: return bronzeChestSprite;
        case 3: return silverChestSprite;
        case 4: return goldenChestSprite;
        case 5: return platinumChestSprite;
        case 6: return uniqueChestSprite;
        default: return {};
    }
}

// Switches the preview to another chest: the old icon slides and fades out, the sprite is swapped
// while it is out of view, and the new icon slides and fades in. The particles are hidden at once
// and their parent returns only at the swap.
void PreBingoBetPanelScript::UpdateChestReward(int chestRewardID) {
    if (particlesParent) particlesParent->SetActive(false);
    for (int id = 1; id <= 6; ++id)
        if (engine::ScreenObject* p = ParticlesOf(id)) p->SetActive(false);
    // Ordered by chest id, so id 4 takes colors[3], the golden one. An id outside 1 to 6 leaves
    // currentBetColor as it was and turns no particles on.
    const engine::Color colors[] = {woodenChestColor, bronzeChestColor,   silverChestColor,
                                    goldenChestColor, platinumChestColor, uniqueChestColor};
    if (chestRewardID >= 1 && chestRewardID <= 6) {
        if (engine::ScreenObject* p = ParticlesOf(chestRewardID)) p->SetActive(true);
        currentBetColor = colors[chestRewardID - 1];
    }
    auto& sequencer = engine::Engine::Current().sequencer();
    if (panelBorderImage) {
        auto border = sequencer.CreateSequence();
        border->SetOwner(this).AppendInterval(0.15f).Append(
            engine::tween::Color(panelBorderImage, currentBetColor, 0.35f));
    }
    // Ends a preview still in progress; otherwise its pending callback could put the former
    // chest's sprite over the new one.
    if (previewSequence_) previewSequence_->Kill();
    previewSequence_ = sequencer.CreateSequence();
    previewSequence_->SetOwner(this).AppendInterval(0.15f);
    engine::ScreenObject* icon = chestRewardIconImage ? &chestRewardIconImage->object() : nullptr;
    if (icon) {
        previewSequence_->Append(engine::tween::MoveY(icon, -25, 0.12f));
        previewSequence_->Join(engine::tween::Fade(chestRewardIconImage, 0, 0.15f));
    }
    previewSequence_->AppendInterval(0.13f);
    const std::string sprite = SpriteOf(chestRewardID);
    // The callback runs after the slide-out, when the panel may be gone, so it holds a weak
    // reference. The sprite name is captured by value and stays the one chosen in this call.
    engine::Weak<PreBingoBetPanelScript> self(this);
    previewSequence_->AppendCallback([self, sprite] {
        PreBingoBetPanelScript* panel = self.get();
        if (!panel) return;
        if (panel->chestRewardIconImage) {
            // The icon left towards -25 and is moved to 25 while faded out, so the new one comes
            // back to 0 from the opposite side.
            panel->chestRewardIconImage->object().rect.anchoredPosition.y = 25;
            if (!sprite.empty()) panel->chestRewardIconImage->sprite = sprite;
        }
        // Whether chests can be collected is asked when the swap happens, not when the preview was
        // queued.
        if (panel->particlesParent && CanCollectChests()) panel->particlesParent->SetActive(true);
    });
    if (icon) {
        previewSequence_->Append(engine::tween::MoveY(icon, 0, 0.12f));
        previewSequence_->Join(engine::tween::Fade(chestRewardIconImage, 1, 0.12f));
    }
}

// Switches only the common parent; which chest's particles appear under it was settled by the last
// UpdateChestReward.
void PreBingoBetPanelScript::SetChestRewardAvailable(bool active) {
    if (particlesParent) particlesParent->SetActive(active);
}

void PreBingoBetPanelScript::SetIncreaseTutorialActive(bool active) { TutorialLift::Set(increaseButton, active, 12); }

// Takes the tier, as IsBetLocked does, while LockBet takes the array index: tier 1 lifts
// betPanels[0].
void PreBingoBetPanelScript::SetBetTutorialActive(int betIndex, bool active) {
    if (betIndex < 1 || betIndex > BET_PANELS_COUNT) return;
    TutorialLift::Set(betPanels[betIndex - 1], active, 12);
}
