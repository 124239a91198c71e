/*
 * Fills the power-up slots from the equipped stack and keeps the rating bar, the marks for new
 * power-ups and the play button's extras up to date. UpdatePowerUpsStack copies the stack into
 * selectedPowerUpsIdList, and taps are answered from that copy, so it has to run again whenever
 * the stack changes. The unlock tutorial picks a card in StartPowerUpUnlockedTapTutorial and keeps
 * its index for the position getter and for FinishPowerUpUnlockedTapTutorial.
 */
#include "round/PreBingoPowerupsPanelScript.h"

#include "core/GameConfig.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/PowerUpPanelScript.h"
#include "round/PreBingoPowerUpProgressbarScript.h"
#include "round/RoundServices.h"
#include "round/TutorialLift.h"

namespace {

using Rarity = PowerUpsDataManager::Rarity;

using engine::CentreOf;

}  // namespace

// Looks the manager up on first use and tries again while it is null, so methods that run before
// Init, such as OnEnable, can still find it.
PowerUpsDataManager* PreBingoPowerupsPanelScript::Catalogue() {
    if (!powerUpsDataManager) powerUpsDataManager = PowerUpsDataManager::Instance();
    return powerUpsDataManager;
}

void PreBingoPowerupsPanelScript::Init() {
    powerUpsDataManager = PowerUpsDataManager::Instance();
    UpdatePowerUpsStack();
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    // The debug text needs both development mode and the video feature; debuggerActive then lets
    // Update refresh it.
    if (gameplay && gameplay->development_mode && RoundServices::Current().IsPlayWithPowerupsVideoAvailable()) {
        debuggerActive = true;
        if (debuggerText) debuggerText->object().SetActive(true);
        RefreshDebugger();
    } else if (debuggerText) {
        debuggerText->object().SetActive(false);
    }
    CheckNewPowerUps();
}

void PreBingoPowerupsPanelScript::RefreshDebugger() {
    if (debuggerText) debuggerText->text = RoundServices::Current().PlayWithPowerupsVideoDebugText();
}

void PreBingoPowerupsPanelScript::UpdatePowerUpsStack() {
    PowerUpsDataManager* catalogue = Catalogue();
    // Without a catalogue the list becomes empty, and every tap then ends in the warning of
    // OnPowerUpCardClicked.
    selectedPowerUpsIdList = catalogue ? catalogue->selectedPowerUpStackData : std::vector<PowerUpsData::PowerUpData>{};
    if (selectedPowerUpsIdList.size() < powerUpPanels.size())
        engine::Log::Warning("Pre-round power-ups: the equipped stack holds " +
                             std::to_string(selectedPowerUpsIdList.size()) + " power-ups for " +
                             std::to_string(powerUpPanels.size()) + " slots");
    // Stops at the shorter of the two lists: with 3 power-ups for 5 slots, the last two panels
    // keep what they showed before.
    for (std::size_t i = 0; i < powerUpPanels.size() && i < selectedPowerUpsIdList.size(); ++i) {
        const auto& entry = selectedPowerUpsIdList[i];
        if (!powerUpPanels[i]) continue;
        powerUpPanels[i]->Init(catalogue ? catalogue->GetPowerUpIconSprite(entry.powerup_enum) : std::string(),
                               GetPowerUpBackgroundSprite(PowerUpsDataManager::RarityNameToEnum(entry.rarity)),
                               entry.name, entry.rarity);
    }
    // Init puts the bar back to its minimum height, so it stays empty until UpdatePowerUpRating
    // fills it again.
    if (powerUpProgressbarScript) powerUpProgressbarScript->Init();
    CheckNewPowerUps();
}

std::string PreBingoPowerupsPanelScript::GetPowerUpBackgroundSprite(Rarity rarity) {
    PowerUpsDataManager* catalogue = Catalogue();
    // The multi background appears once a rarity has more than one unlocked power-up: with two
    // Good ones unlocked, the Good slot gets goodMultiPowerUpBackground.
    const bool multi = catalogue && catalogue->GetUnlockedPowerUpsDataByRarity(rarity).size() > 1;
    switch (rarity) {
        case Rarity::Good: return multi ? goodMultiPowerUpBackground : goodPowerUpBackground;
        case Rarity::Great: return multi ? greatMultiPowerUpBackground : greatPowerUpBackground;
        case Rarity::Epic: return multi ? epicMultiPowerUpBackground : epicPowerUpBackground;
        default: return multi ? regularMultiPowerUpBackground : regularPowerUpBackground;
    }
}

void PreBingoPowerupsPanelScript::CheckNewPowerUps() {
    PowerUpsDataManager* catalogue = Catalogue();
    // The rarity of each slot is fixed by position, with two Regular slots first.
    // StartPowerUpUnlockedTapTutorial relies on the same layout, so change both together.
    const Rarity slots[] = {Rarity::Regular, Rarity::Regular, Rarity::Good, Rarity::Great, Rarity::Epic};
    // Without a catalogue the marks are switched off rather than left as they were.
    for (std::size_t i = 0; i < powerUpPanels.size() && i < 5; ++i)
        if (powerUpPanels[i])
            powerUpPanels[i]->SetNotificationIconActive(catalogue &&
                                                        catalogue->HasNewUnlockedPowerUpInRarity(slots[i]));
}

// Replays the bar's growth and checks the marks again each time the panel is enabled.
void PreBingoPowerupsPanelScript::OnEnable() {
    UpdatePowerUpRating();
    CheckNewPowerUps();
}

void PreBingoPowerupsPanelScript::Update(float dt) {
    if (!debuggerActive) return;
    debuggerTimer -= dt;
    if (debuggerTimer <= 0) {
        RefreshDebugger();
        // Adding 1 instead of setting it keeps the overshoot: a timer at -0.02 goes to 0.98, so
        // refreshes average one per second. After a frame of several seconds it refreshes on
        // consecutive frames until it has caught up.
        debuggerTimer += 1;
    }
}

void PreBingoPowerupsPanelScript::UpdatePowerUpRating() {
    if (!powerUpProgressbarScript) return;
    powerUpProgressbarScript->ResetProgressBar();
    PowerUpsDataManager* catalogue = Catalogue();
    // The rating counts as 0 without a catalogue. The last argument is the delay of one second
    // before the bar grows.
    powerUpProgressbarScript->SetProgressBarPercent(catalogue ? catalogue->GePowerUpStackRatingPercent() : 0, 1);
}

void PreBingoPowerupsPanelScript::UpdatePowerUpCost(int playWithPowerupsCost) {
    if (powerupsCostText) powerupsCostText->text = std::to_string(playWithPowerupsCost);
}

void PreBingoPowerupsPanelScript::SetRewardedVideoAvailable(bool rewardedVideoAvailable) {
    if (!watchVideoButton) return;
    RoundServices& services = RoundServices::Current();
    // The caller's flag alone does not show the button; both service checks have to agree.
    watchVideoButton->SetActive(rewardedVideoAvailable && services.IsPlayWithPowerupsVideoAvailable() &&
                                services.HasPlayWithPowerupsVideosLeft());
}

void PreBingoPowerupsPanelScript::OnPowerUpCardClicked(int cardIndex) {
    // One shot: the handler is taken out before it runs.
    if (tutorialCardClickedCallback) {
        auto once = std::move(tutorialCardClickedCallback);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly.
        // Clearing before the call also means that a new handler installed by the running one
        // survives.
        tutorialCardClickedCallback = nullptr;
        once();
    }
    // Slots count from 1, so slot 5 reads element 4. A waiting tutorial handler has already run by
    // now, even when the slot turns out to be empty.
    if (cardIndex < 1 || cardIndex > static_cast<int>(selectedPowerUpsIdList.size())) {
        engine::Log::Warning("Pre-round power-ups: no power-up in slot " + std::to_string(cardIndex));
        return;
    }
    if (powerUpClickedCallback) powerUpClickedCallback(selectedPowerUpsIdList[cardIndex - 1].powerup_enum);
}

// Hides the price parts of the play button. UpdatePowerUpCost only writes text, so calling it
// later does not bring them back.
void PreBingoPowerupsPanelScript::SetFreePowerUps() {
    if (!playButton) return;
    for (const char* child : {"container/divider", "container/coin icon", "container/coins cost text"})
        if (auto* o = playButton->Find(child)) o->SetActive(false);
}

void PreBingoPowerupsPanelScript::StartPowerUpUnlockedTapTutorial() {
    tutorialActive = true;
    PowerUpsDataManager* catalogue = Catalogue();
    if (catalogue) {
        // Each later match overwrites the earlier one, so the highest rarity wins: with a new Good
        // and a new Epic power-up the focus goes to index 4. Regular focuses index 1, the second
        // of its two slots.
        if (catalogue->HasNewUnlockedPowerUpInRarity(Rarity::Regular)) tutorialFocusedCardIndex = 1;
        if (catalogue->HasNewUnlockedPowerUpInRarity(Rarity::Good)) tutorialFocusedCardIndex = 2;
        if (catalogue->HasNewUnlockedPowerUpInRarity(Rarity::Great)) tutorialFocusedCardIndex = 3;
        if (catalogue->HasNewUnlockedPowerUpInRarity(Rarity::Epic)) tutorialFocusedCardIndex = 4;
    }
    // When nothing is new the index keeps its earlier value, hence the range check before it is
    // used.
    if (tutorialFocusedCardIndex >= 0 && tutorialFocusedCardIndex < static_cast<int>(powerUpPanels.size()) &&
        powerUpPanels[tutorialFocusedCardIndex])
        powerUpPanels[tutorialFocusedCardIndex]->SetTutorialTapModeActive(true);
}

void PreBingoPowerupsPanelScript::FinishPowerUpUnlockedTapTutorial() {
    if (tutorialFocusedCardIndex >= 0 && tutorialFocusedCardIndex < static_cast<int>(powerUpPanels.size()) &&
        powerUpPanels[tutorialFocusedCardIndex])
        powerUpPanels[tutorialFocusedCardIndex]->SetTutorialTapModeActive(false);
    // Drops a handler that was never triggered, so that a later ordinary tap does not run it. The
    // focused index stays, and the position getter still answers for that card.
    tutorialCardClickedCallback = nullptr;
}

// Gives a default Vec2 when no valid card is focused, so callers cannot tell that case from a real
// position with the same value.
engine::Vec2 PreBingoPowerupsPanelScript::GetTutorialFocusedCardPosition() const {
    if (tutorialFocusedCardIndex < 0 || tutorialFocusedCardIndex >= static_cast<int>(powerUpPanels.size()) ||
        !powerUpPanels[tutorialFocusedCardIndex])
        return {};
    return CentreOf(&powerUpPanels[tutorialFocusedCardIndex]->object());
}

engine::Vec2 PreBingoPowerupsPanelScript::GetPlayButtonPosition() const { return CentreOf(playButton); }

engine::Vec2 PreBingoPowerupsPanelScript::GetMiddlePowerUpCardScreenPositions() const {
    // Index 2 is the middle of the five slots that CheckNewPowerUps lays out.
    return powerUpPanels.size() > 2 && powerUpPanels[2] ? CentreOf(&powerUpPanels[2]->object()) : engine::Vec2{};
}

void PreBingoPowerupsPanelScript::SetUsePowerUpsTutorialActive(bool active) {
    engine::ScreenObject* parent = playButton ? playButton->parent() : nullptr;
    if (!parent) return;
    if (!active) {
        TutorialLift::Set(parent, false, 0);
        return;
    }
    // The lift comes first and the canvas gets its sortingOrder of 12 in a separate call 0.05 s
    // later. The canvas is looked up only then, and nothing happens if the parent has none.
    TutorialLift::Set(parent, true, 0);
    engine::Weak<PreBingoPowerupsPanelScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(0.05f,
                     [self, parent] {
                         // The panel may be destroyed during the delay; the captured parent
                         // pointer is not touched in that case.
                         if (!self.get()) return;
                         if (auto* canvas = parent->GetComponent<engine::Canvas>()) canvas->sortingOrder = 12;
                     })
        ->SetOwner(this);
}
