/*
 * Builds and runs the carousel. Init loads the unlocked power-ups of the slot's rarity, makes a
 * card for each and brings one into focus. Cards and records share an index, so entry i of one
 * list belongs to entry i of the other. Arrows and card taps change selectedPowerUpIndex and then
 * call SetFocusedPanel, which refreshes the description and slides the cards. selectedPowerUpId
 * keeps the slot's own power-up meanwhile, because equipping passes both it and the chosen one to
 * the catalogue.
 */
#include "round/PowerUpSelectorScreenManager.h"

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/NumberText.h"
#include "round/PowerUpSelectorCardScript.h"
#include "round/PowerUpsDataManager.h"
#include "round/TutorialLift.h"

namespace {
using Rarity = PowerUpsDataManager::Rarity;
}

void PowerUpSelectorScreenManager::Init(PowerUpType powerUpId) {
    selectedPowerUpId = powerUpId;
    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const Rarity rarity = catalogue ? catalogue->GetPowerUpRarity(powerUpId) : Rarity::None;
    // This is the screen's own copy: clearing newUnlocked in it does not change the catalogue,
    // which is told through SetNewPowerUpFocused.
    rarityPowerUpsData =
        catalogue ? catalogue->GetUnlockedPowerUpsDataByRarity(rarity) : std::vector<PowerUpsData::PowerUpData>{};
    // The regular colour also serves a rarity that none of the tests below match; white is used
    // only without a catalogue.
    engine::Color color = catalogue ? catalogue->regularRarityColor : engine::Color::White();
    if (catalogue) {
        if (rarity == Rarity::Good) color = catalogue->goodRarityColor;
        else if (rarity == Rarity::Great) color = catalogue->greatRarityColor;
        else if (rarity == Rarity::Epic) color = catalogue->epicRarityColor;
    }
    if (descriptionPanelColorImage) descriptionPanelColorImage->color = color;
    // The slot's power-up not being listed focuses the first card.
    selectedPowerUpIndex = 0;
    for (int i = 0; i < static_cast<int>(rarityPowerUpsData.size()); ++i) {
        const auto& entry = rarityPowerUpsData[i];
        // Without a template or parent no card is made, but the records stay, so the description
        // and the equip button still work.
        if (!powerUpCardTemplate || !cardsParent) break;
        engine::ScreenObject* cardObject =
            cardsParent->Instantiate(powerUpCardTemplate, "powerup card " + std::to_string(i + 1));
        auto* card = cardObject->GetComponent<PowerUpSelectorCardScript>();
        if (!card) card = cardObject->AddComponent<PowerUpSelectorCardScript>();
        // Appending in list order keeps card i matched to record i. The list is not emptied first,
        // so this relies on Init running once per screen.
        powerUpsPanels.push_back(card);
        // The catalogue needs no check in this loop, since the list is empty without one. Unlocked
        // is passed as true because only unlocked power-ups were fetched.
        card->Init(i, entry.powerup_enum, entry.name, catalogue->GetPowerUpIconSprite(entry.powerup_enum),
                   catalogue->GetPowerUpLockedIconSprite(entry.powerup_enum),
                   catalogue->IsPowerUpEquipped(entry.powerup_enum), true, color, false);
        card->SetFocused(true);
        // A tap that arrives after the selector is gone finds the weak handle empty and is
        // ignored.
        engine::Weak<PowerUpSelectorScreenManager> self(this);
        card->SetOnClickedCallback([self](int index) {
            if (auto* selector = self.get()) selector->OnCardClicked(index);
        });
        if (entry.powerup_enum == selectedPowerUpId) {
            selectedPowerUpIndex = i;
            if (entry.newUnlocked) catalogue->SetNewPowerUpFocused(entry.powerup_enum);
        }
    }
    if (rarityPowerUpsData.empty()) {
        // Nothing to choose from: no card, no description, nothing to equip.
        engine::Log::Warning("Power-up selector: no unlocked power-up of the slot's rarity");
        if (equipButton) equipButton->SetActive(false);
        if (demoButton) demoButton->SetActive(false);
        if (powerUpDescriptionPanel) powerUpDescriptionPanel->SetActive(false);
    } else {
        SetFocusedPanel(selectedPowerUpIndex);
    }
    AnimateEnter();
}

// Callers set selectedPowerUpIndex first: the description and the new mark follow that field,
// while the argument decides which card slides to the centre.
void PowerUpSelectorScreenManager::SetFocusedPanel(int selectedPanelIndex) {
    if (selectedPowerUpIndex < 0 || selectedPowerUpIndex >= static_cast<int>(rarityPowerUpsData.size())) return;
    auto& focused = rarityPowerUpsData[selectedPowerUpIndex];
    // The local flag is cleared so that coming back to this card does not report it again.
    if (focused.newUnlocked) {
        focused.newUnlocked = false;
        if (auto* catalogue = PowerUpsDataManager::Instance()) catalogue->SetNewPowerUpFocused(focused.powerup_enum);
    }
    UpdateFocusedPowerUp(focused);
    auto& sequencer = engine::Engine::Current().sequencer();
    for (int i = 0; i < static_cast<int>(powerUpsPanels.size()); ++i) {
        engine::ScreenObject& card = powerUpsPanels[i]->object();
        // Place 3 is the centre. With card 5 in focus, card 5 gets place 3 and x 0, card 4 gets
        // place 2 and x -401, and card 1 gets place -1, which is off the left end.
        const int place = i - selectedPanelIndex + 3;
        float x, scale;
        // Cards beyond the seven places gather one margin outside the last one, at -1360 or 1360
        // with the default values, and keep the end scale.
        if (place < 0) {
            x = panelsPositions[0] - lastVisibleCardMargin;
            scale = panelsScales[0];
        } else if (place > 6) {
            x = panelsPositions[6] + lastVisibleCardMargin;
            scale = panelsScales[6];
        } else {
            x = panelsPositions[place];
            scale = panelsScales[place];
        }
        // A slide still running from the previous focus would pull the card towards its old place.
        sequencer.KillTweensOf(&card);
        auto s = sequencer.CreateSequence();
        s->SetOwner(this).Append(engine::tween::MoveX(&card, x, 0.25f)).Join(engine::tween::Scale(&card, scale, 0.25f));
    }
}

void PowerUpSelectorScreenManager::UpdateFocusedPowerUp(const PowerUpsData::PowerUpData& data) {
    if (equipButton) equipButton->SetActive(true);
    if (powerUpDescriptionPanel) powerUpDescriptionPanel->SetActive(true);
    if (powerUpLockedPanel) powerUpLockedPanel->SetActive(false);
    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    // Both times are asked of the catalogue by id, not read from the record, and show as 0 without
    // a catalogue.
    const float deactivation = catalogue ? catalogue->GetPowerUpDeactivationTime(data.powerup_enum) : 0;
    const float cooldown = catalogue ? catalogue->GetPowerUpCooldownTime(data.powerup_enum) : 0;
    if (descriptionText) descriptionText->text = "<b>Effect: </b>" + data.description;
    if (activationText) activationText->text = "<b>Activation: </b>" + data.activation_name;
    if (deactivationText)
        deactivationText->text = "<b>Deactivation: </b>" + NumberText::Shortest(deactivation) + " seconds";
    if (cooldownText) cooldownText->text = "<b>Cooldown: </b>" + NumberText::Shortest(cooldown) + " seconds";
    if (demoButton) demoButton->SetActive(data.powerup_enum == PowerUpType::bees_powerup);
}

void PowerUpSelectorScreenManager::OnLeftArrowClicked() {
    // The list does not wrap round: at the first card the arrow only logs.
    if (selectedPowerUpIndex <= 0) {
        engine::Log::Info("end of list (" + std::to_string(selectedPowerUpIndex) + ")");
        return;
    }
    --selectedPowerUpIndex;
    SetFocusedPanel(selectedPowerUpIndex);
}

void PowerUpSelectorScreenManager::OnRightArrowClicked() {
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and index 0 stops
    // here. Unsigned arithmetic would wrap to a huge value instead.
    if (selectedPowerUpIndex >= static_cast<int>(rarityPowerUpsData.size()) - 1) {
        engine::Log::Info("end of list (" + std::to_string(selectedPowerUpIndex) + ")");
        return;
    }
    ++selectedPowerUpIndex;
    SetFocusedPanel(selectedPowerUpIndex);
}

void PowerUpSelectorScreenManager::OnCardClicked(int clickedCardIndex) {
    // The card lifted for the tutorial moves it on even when it is the focused one already.
    const bool tutorialCard = tutorialCardClickedCallback && clickedCardIndex >= 0 &&
                              clickedCardIndex < static_cast<int>(powerUpsPanels.size()) &&
                              powerUpsPanels[clickedCardIndex] && tutorialPowerUpId != PowerUpType::none &&
                              powerUpsPanels[clickedCardIndex]->powerUpId == tutorialPowerUpId;
    if (clickedCardIndex == selectedPowerUpIndex && !tutorialCard) return;
    // A repeated tap on the tutorial card skips this step and goes straight to the callback. For
    // another card the focus moves first, so the callback finds the new selection in place.
    if (clickedCardIndex != selectedPowerUpIndex) {
        selectedPowerUpIndex = clickedCardIndex;
        SetFocusedPanel(selectedPowerUpIndex);
    }
    // A copy runs: the handler may clear itself.
    if (auto callback = tutorialCardClickedCallback) callback();
}

void PowerUpSelectorScreenManager::OnEquipButtonClicked() {
    // With an empty list index 0 fails this test, so nothing is equipped and the popup just
    // closes.
    if (selectedPowerUpIndex >= 0 && selectedPowerUpIndex < static_cast<int>(rarityPowerUpsData.size()))
        if (auto* catalogue = PowerUpsDataManager::Instance())
            catalogue->SetPowerUpInStack(selectedPowerUpId, rarityPowerUpsData[selectedPowerUpIndex].powerup_enum);
    AnimateExit();
}

void PowerUpSelectorScreenManager::OnBackButtonClicked() { AnimateExit(); }

void PowerUpSelectorScreenManager::OnDemoButtonClicked() {
    if (demoButtonClickedCallback) demoButtonClickedCallback();
}

// Returns the first match in card order, or null if no card shows this power-up.
PowerUpSelectorCardScript* PowerUpSelectorScreenManager::FirstCardOf(PowerUpType id) const {
    for (auto* card : powerUpsPanels)
        if (card && card->powerUpId == id) return card;
    return nullptr;
}

void PowerUpSelectorScreenManager::SetNewPowerUpTutorialActive(PowerUpType powerUpId, bool active) {
    // Switching off clears the id, yet the caller must still pass the same power-up, as that is
    // how the lifted card is found again.
    tutorialPowerUpId = active ? powerUpId : PowerUpType::none;
    if (auto* card = FirstCardOf(powerUpId)) card->SetTutorialTapModeActive(active);
}

engine::Vec2 PowerUpSelectorScreenManager::GetTutorialCardScreenPosition(PowerUpType powerUpId) const {
    auto* card = FirstCardOf(powerUpId);
    // A zero vector stands for no such card; HasCardOf tells that case apart from a real position.
    return card ? engine::Engine::Current().WorldRect(card->object()).Center() : engine::Vec2{};
}

engine::Vec2 PowerUpSelectorScreenManager::GetTutorialCardScreenPosition(int cardNumber) const {
    // Card numbers count from 1, so 3 reads entry 2; numbers out of range give the zero vector.
    if (cardNumber < 1 || cardNumber > static_cast<int>(powerUpsPanels.size())) return {};
    return engine::Engine::Current().WorldRect(powerUpsPanels[cardNumber - 1]->object()).Center();
}

void PowerUpSelectorScreenManager::SetTutorialEquipButtonActive(bool active) {
    TutorialLift::Set(equipButton, active, 13);
}

void PowerUpSelectorScreenManager::SetTapLocked(bool locked) {
    engine::CanvasGroup* group = object().GetComponent<engine::CanvasGroup>();
    // The group is made on the first call, even an unlocking one, and reused afterwards.
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->interactable = !locked;
}
