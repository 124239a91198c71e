/*
 * Runs the power-ups of a round. Daubs charge a bar, firing the loaded kind either daubs cells at
 * once or puts marks on the cards, and a later daub, a neighbouring daub or a called number sets
 * the marks off. Cells marked by one activation are tied together in activePowerUps, while
 * activeDestroyablePowerUps runs the life time of each mark that expires; both must be kept in
 * step with what the card shows. Effects that take time finish in callbacks holding weak
 * references and go through SetCellDaubed, which checks the cell again. Update drives the
 * cooldown, the balloon explosion and the life times.
 */
#include "round/GameplayPowerUpsManager.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/HapticFeedbackManager.h"
#include "core/SaturatingMath.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoCellsStateController.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/PowerUpTriggerMarkerScript.h"
#include "round/PowerupBarScript.h"
#include "round/RoundServices.h"
#include "round/SummaryManager.h"

using Activation = PowerUpsDataManager::Activation;
using Category = PowerUpsDataManager::Category;
using Clip = GameplaySoundManager::ClipType;

namespace {

using engine::Seq;
// Fetched anew at each use, so a callback that runs later sees the manager present at that moment,
// or null, rather than a pointer kept from launch time.
BingoScreenParticlesManager* Particles() { return BingoScreenParticlesManager::Instance(); }
std::string Name(PowerUpType type) { return PowerUpsDataManager::PowerUpName(type); }

void RocketFeedback() {
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->RocketPowerUpFeedback();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Records

void GameplayPowerUpsManager::ActivePowerUpData::AddLinkedCell(const LinkedCellData& linkedCellData) {
    linkedCells.push_back(linkedCellData);
    // The count is stored beside the list, so every change of linkedCells has to update both;
    // SetDaubed and RemoveCell do the same by hand.
    daubCellsCount = static_cast<int>(linkedCells.size());
}

// Counts one daub against the entry with this exact position and slot. An entry needing one daub
// is erased; one needing more stays with its number lowered. A butterfly cell placed with 2 goes
// to 1 on the first daub and leaves the group on the second. Without a match nothing changes, so a
// repeated call for an erased entry is harmless.
void GameplayPowerUpsManager::ActivePowerUpData::SetDaubed(int cardIndex, int posX, int posY, int powerUpSlot) {
    if (cardIndex != cardNumber) return;
    for (auto it = linkedCells.begin(); it != linkedCells.end(); ++it) {
        if (it->posX != posX || it->posY != posY || it->powerUpSlot != powerUpSlot) continue;
        if (it->requiredDaubs == 1) {
            linkedCells.erase(it);
            --daubCellsCount;
        } else {
            --it->requiredDaubs;
        }
        // Returning here matters after the erase, which invalidates the loop's iterator.
        return;
    }
}

// Matches by position alone and returns a pointer into the vector. Adding or erasing linked cells
// can invalidate it, so callers read what they need before they change the group.
GameplayPowerUpsManager::ActivePowerUpData::LinkedCellData* GameplayPowerUpsManager::ActivePowerUpData::GetCell(
    int posX, int posY) {
    for (LinkedCellData& c : linkedCells)
        if (c.posX == posX && c.posY == posY) return &c;
    return nullptr;
}

bool GameplayPowerUpsManager::ActivePowerUpData::ContainsCell(int card, int posX, int posY) const {
    if (card != cardNumber) return false;
    return std::any_of(linkedCells.begin(), linkedCells.end(),
                       [&](const LinkedCellData& c) { return c.posX == posX && c.posY == posY; });
}

// Drops the entry whatever number of daubs it still needs, unlike SetDaubed. The result tells
// UpdateLifeTimes whether this group held the mark, so it can stop its search there.
bool GameplayPowerUpsManager::ActivePowerUpData::RemoveCell(int posX, int posY, int powerUpSlot) {
    for (auto it = linkedCells.begin(); it != linkedCells.end(); ++it) {
        if (it->posX == posX && it->posY == posY && it->powerUpSlot == powerUpSlot) {
            linkedCells.erase(it);
            --daubCellsCount;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

void GameplayPowerUpsManager::Awake() {
    object().AddComponent<SummaryManager>();
    // The flag is static and outlives this object, so a value left by the previous round has to be
    // cleared before the new one.
    SummaryManager::isGameOver = false;
}

void GameplayPowerUpsManager::Start() {
    // The screen links them; a screen that did not finds them among its objects.
    engine::Engine& e = engine::Engine::Current();
    if (!cardsPanelManager) cardsPanelManager = e.FindObjectOfType<BingoCardsPanelManager>();
    if (!powerupBarScript) powerupBarScript = e.FindObjectOfType<PowerupBarScript>(true);
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    // Without power-ups the method leaves before the stack is built. isPowerUpEnabled then makes
    // both the charging and the button tap return early.
    if (!params || !params->playWithPowerUps) {
        isPowerUpEnabled = false;
        if (powerupBarScript) powerupBarScript->object().SetActive(false);
        return;
    }
    powerUpsDataManager = PowerUpsDataManager::Instance();
    selectedPowerUpsList =
        powerUpsDataManager ? powerUpsDataManager->selectedPowerUpStackData : std::vector<PowerUpsData::PowerUpData>{};
    // This default holds when there is no configuration for the required daubs, or when the card
    // amount is outside 1 to 4.
    requiredDaubs = kNoCardsRequiredDaubs;
    GameConfig* config = GameConfig::Instance();
    if (config && config->RequiredPowerUpDaubs()) {
        const RequiredPowerUpDaubs& r = *config->RequiredPowerUpDaubs();
        switch (params->selectedCardsAmount()) {
            case 1: requiredDaubs = r.card_1; break;
            case 2: requiredDaubs = r.card_2; break;
            case 3: requiredDaubs = r.card_3; break;
            case 4: requiredDaubs = r.card_4; break;
            default: break;
        }
    }
    // The bar keeps this callback and may outlive the manager, so it holds a weak reference
    // instead of this.
    engine::Weak<GameplayPowerUpsManager> self(this);
    if (powerupBarScript)
        powerupBarScript->Init(requiredDaubs, [self] {
            if (GameplayPowerUpsManager* m = self.get()) m->OnPowerUpButtonClicked();
        });
    // The bar is initialised before this point because LoadNextPowerUp resets it and sets its
    // icon.
    CreatePowerUpsStack();
    LoadNextPowerUp();
}

void GameplayPowerUpsManager::Update(float dt) {
    // The explosion is handled before the life times. In the frame its timer ends, balloons are
    // burst and their life time records removed before UpdateLifeTimes could expire them.
    if (balloonExplosionActive) {
        balloonExplosionTimer -= dt;
        if (balloonExplosionTimer <= 0) {
            balloonExplosionActive = false;
            DestroyBalloonsCells();
        }
    }
    if (cooldownTimerActive) {
        powerUpCooldownTimer -= dt;
        if (powerUpCooldownTimer <= 0) {
            cooldownTimerActive = false;
            // The second call of the pair described at LoadNextPowerUp: with the cooldown over, it
            // now loads the next kind.
            LoadNextPowerUp();
        }
    }
    UpdateLifeTimes(dt);
}

void GameplayPowerUpsManager::UpdateLifeTimes(float dt) {
    // Walks by index because entries are erased on the way. The index moves on only past an entry
    // that stays; after an erase the next entry has already slid into its place.
    for (std::size_t i = 0; i < activeDestroyablePowerUps.size();) {
        DestroyablePowerUp& p = activeDestroyablePowerUps[i];
        p.duration -= dt;
        BingoCardScript* card = GetCard(p.cardNumber);
        // The vanishing animation starts once, when the remaining time has shrunk to the
        // animation's own length, so both end together. The flag keeps later frames from starting
        // it again.
        if (p.duration <= DESTROYABLE_POWERUPS_ANIMATION_DURATION && !p.destroyAnimationActive) {
            p.destroyAnimationActive = true;
            if (card) card->StartPowerUpDestroyAnimation(p.posX, p.posY, p.powerUpSlot);
        }
        // While an explosion is pending no mark expires, of any kind. A mark that runs out then
        // keeps counting below zero and is removed in the first pass after the explosion, so
        // balloons cannot disappear between the called number and their burst.
        if (p.duration <= 0 && !balloonExplosionActive) {
            // Copied first, since p refers into the vector and the erase on the next line would
            // leave it pointing at another entry or past the end.
            const DestroyablePowerUp ended = p;
            activeDestroyablePowerUps.erase(activeDestroyablePowerUps.begin() + static_cast<std::ptrdiff_t>(i));
            if (card) card->RemoveCellPowerUp(ended.posX, ended.posY, ended.powerUpSlot);
            RemoveBalloonCell(ended.cardNumber, ended.posX, ended.posY);
            // The expired power-up leaves its group: a later one of the same kind on this cell must not be
            // matched to the stale group.
            for (ActivePowerUpData& group : activePowerUps)
                if (group.powerUpType == ended.powerUpId && group.cardNumber == ended.cardNumber &&
                    group.RemoveCell(ended.posX, ended.posY, ended.powerUpSlot))
                    break;
            continue;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------------
// Charge, firing order and activation

void GameplayPowerUpsManager::CreatePowerUpsStack() {
    // Appends the player's selection and shuffles it by giving each entry a random key and sorting
    // by key. Entries A, B, C with keys 7, 2, 5 come out as B, C, A. The stable sort keeps the
    // selection order for equal keys. Since LoadNextPowerUp refills only an empty stack, each
    // selected entry comes up once before any is repeated.
    for (const auto& p : selectedPowerUpsList) powerUpStackList.push_back(p.powerup_enum);
    engine::Rng rng;
    std::vector<std::pair<int, PowerUpType>> keyed;
    keyed.reserve(powerUpStackList.size());
    for (PowerUpType t : powerUpStackList) keyed.emplace_back(rng.Next(), t);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) powerUpStackList[i] = keyed[i].second;
}

// A power-up's cooldown is served after it has been fired, before the next one loads, which takes
// two calls. Loading a kind with a cooldown of 10 seconds notes 10 as pending. The call after its
// firing turns that into a running timer and returns with nothing loaded. When Update has counted
// the timer down, it calls again and the next kind is taken from the stack.
void GameplayPowerUpsManager::LoadNextPowerUp() {
    if (cooldownTimerPending) {
        cooldownTimerPending = false;
        cooldownTimerActive = true;
        if (powerupBarScript) powerupBarScript->SetCooldownActive(powerUpCooldownTimer);
        return;
    }
    isPowerUpBarFull = false;
    // Daubs beyond the last requirement stay in daubsCount, so the bar can start partly filled.
    if (powerupBarScript) powerupBarScript->ResetPowerUpBar(daubsCount);
    if (powerUpStackList.empty()) CreatePowerUpsStack();
    // Still empty after the refill means nothing was selected. The none kind then blocks both the
    // charging and the tap.
    if (powerUpStackList.empty()) {
        currentPowerUpId = PowerUpType::none;
        return;
    }
    currentPowerUpId = powerUpStackList.front();
    // Taken from the front, so the shuffled order is the firing order.
    powerUpStackList.erase(powerUpStackList.begin());
    const float cooldown = powerUpsDataManager ? powerUpsDataManager->GetPowerUpCooldownTime(currentPowerUpId) : 0;
    if (cooldown > 0) {
        powerUpCooldownTimer = cooldown;
        cooldownTimerPending = true;
    }
    if (powerupBarScript)
        powerupBarScript->SetButtonIcon(powerUpsDataManager ? powerUpsDataManager->GetPowerUpBarSprite(currentPowerUpId)
                                                            : std::string());
}

// Adds one daub to the charge after a short delay. The pending call is owned by this manager and
// also checks its weak reference, so it does nothing once the manager has gone.
void GameplayPowerUpsManager::IncreasePowerupBarCompletion() {
    // Whether a cooldown runs is judged at the daub, not when the count lands.
    if (!isPowerUpEnabled || cooldownTimerActive) return;
    engine::Weak<GameplayPowerUpsManager> self(this);
    Seq()
        .DelayedCall(
            kChargeDelaySeconds,
            [self] {
                GameplayPowerUpsManager* m = self.get();
                if (!m) return;
                // Counted before the checks, so daubs that land while the bar is full or nothing
                // is loaded are kept. ActivateCurrentPowerUp subtracts only the requirement and
                // the surplus charges the next power-up.
                ++m->daubsCount;
                if (m->currentPowerUpId == PowerUpType::none || m->isPowerUpBarFull) return;
                if (m->powerupBarScript) m->powerupBarScript->IncreaseBar(m->daubsCount);
                if (m->daubsCount >= m->requiredDaubs) {
                    // Set before the completion runs, so further daubs no longer reach this
                    // branch. LoadNextPowerUp clears it when the next kind is loaded.
                    m->isPowerUpBarFull = true;
                    m->OnPowerUpDaubsCompleted();
                }
            },
            true)
        ->SetOwner(this);
}

// A sequence that was killed or has finished counts as not pending, even if the handle is still
// held.
bool GameplayPowerUpsManager::IsAutoFirePending() const { return autoFireSequence_ && autoFireSequence_->IsActive(); }

// With automatic firing off, the bar is only shown as ready and the player's tap fires. With it
// on, the same ready state is shown for kAutoFireSeconds first, during which a tap can still fire
// earlier.
void GameplayPowerUpsManager::OnPowerUpDaubsCompleted() {
    GameConfig* config = GameConfig::Instance();
    const bool autoFire = config && config->HasConfigSimpleValue() && config->ConfigSimpleValue().PowerUpAutoFire;
    if (!autoFire) {
        if (powerupBarScript) powerupBarScript->SetPowerUpReady();
        return;
    }
    // One automatic firing at a time.
    if (IsAutoFirePending()) return;
    engine::Weak<GameplayPowerUpsManager> self(this);
    autoFireSequence_ = Seq().CreateSequence();
    autoFireSequence_->SetId(kAutoFireSequenceId);
    autoFireSequence_->SetOwner(this);
    if (powerupBarScript) powerupBarScript->SetPowerUpReady();
    autoFireSequence_->AppendInterval(kAutoFireSeconds);
    autoFireSequence_->AppendCallback([self] {
        if (GameplayPowerUpsManager* m = self.get()) m->AutoFire();
    });
}

void GameplayPowerUpsManager::AutoFire() {
    // The handle is dropped first, so this firing no longer reads as pending while the next
    // power-up is loaded.
    autoFireSequence_.reset();
    if (currentPowerUpId == PowerUpType::none) return;
    FireAndLoadNext(true);
}

// The order counts. Activation takes the requirement off daubsCount, so the bar reset after it
// shows just the surplus. Loading comes last because activation clears the current kind, which
// would otherwise wipe out the newly loaded one.
void GameplayPowerUpsManager::FireAndLoadNext(bool animateActivation) {
    ActivateCurrentPowerUp();
    if (powerupBarScript) {
        powerupBarScript->ResetPowerUpBar(daubsCount);
        if (animateActivation) powerupBarScript->AnimatePowerUpActivation();
    }
    LoadNextPowerUp();
}

void GameplayPowerUpsManager::OnPowerUpButtonClicked() {
    // Nothing loaded (fired already, or a cooldown runs): the tap has nothing to fire.
    if (!isPowerUpEnabled || currentPowerUpId == PowerUpType::none) return;
    GlobalVars* globals = GlobalVars::Instance();
    // In the dev environment a tap acts as if the bar had just filled, whatever the count is. It
    // therefore goes through the ready state and, if switched on, the automatic firing.
    if (globals && globals->bingoGameEnv == BingoGameEnv::dev) {
        OnPowerUpDaubsCompleted();
        return;
    }
    // The pending sequence has to be killed as well as released. Otherwise its callback would
    // still come after the tap and fire the power-up loaded in the meantime.
    if (IsAutoFirePending()) {
        // The tap takes the pending automatic firing's place instead of adding one.
        autoFireSequence_->Kill();
        autoFireSequence_.reset();
        FireAndLoadNext(true);
        return;
    }
    FireAndLoadNext(false);
}

// Lists the fired kinds in firing order, with a kind repeated for each time it was fired.
std::string GameplayPowerUpsManager::GetUsedPowerUpsAsJson() const { return engine::Json(powerUpsUsedList).dump(); }

// Card numbers start at 1: card 1 is cardsList[0]. Any number outside the list gives null, as does
// a missing panel, so callers check the result.
BingoCardScript* GameplayPowerUpsManager::GetCard(int cardNumber) const {
    if (!cardsPanelManager || cardNumber < 1 || cardNumber > static_cast<int>(cardsPanelManager->cardsList.size()))
        return nullptr;
    return cardsPanelManager->cardsList[static_cast<std::size_t>(cardNumber - 1)];
}

// A card that is switched off still takes part in activation; this test is mainly for the effects
// drawn over it.
bool GameplayPowerUpsManager::IsShown(const BingoCardScript* card) { return card && card->object().activeSelf(); }

// Fires the loaded kind on every card, or advances its marker if it is cumulative, then books it
// as used and leaves nothing loaded. Callers follow up with LoadNextPowerUp, as FireAndLoadNext
// does.
void GameplayPowerUpsManager::ActivateCurrentPowerUp() {
    const PowerUpType kind = currentPowerUpId;
    const Activation activation =
        powerUpsDataManager ? powerUpsDataManager->GetPowerUpActivation(kind) : Activation::None;
    const Category category = powerUpsDataManager ? powerUpsDataManager->GetPowerUpCategory(kind) : Category::None;
    if (activation == Activation::Cumulative) {
        if (kind == PowerUpType::pinwheel_powerup) ActivateCumulative(kind);
    } else if (cardsPanelManager) {
        // A copy, so that a change to the panel's list while cells are being daubed cannot disturb
        // the loop.
        const std::vector<BingoCardScript*> cards = cardsPanelManager->cardsList;
        for (BingoCardScript* card : cards)
            if (card) ActivateOnCard(activation, category, kind, card);
        // The variant moves on after the loop, once per firing. All cards of this firing thus
        // share one variant and the next firing gets the following one.
        if (activation == Activation::MultiCellTrigger_x3 &&
            (kind == PowerUpType::bees_powerup || kind == PowerUpType::daub_rain_powerup))
            SetPowerUpVariantUsed(kind);
        if (activation == Activation::DoubleDaubTriggered && kind == PowerUpType::double_butterflies_powerup)
            SetPowerUpVariantUsed(kind);
    }
    // Booked even when no card had room for a mark: the charge is spent either way.
    powerUpsUsedList.push_back(kind);
    RoundServices::Current().RegisterPowerUpUsed();
    currentPowerUpId = PowerUpType::none;
    // With 5 daubs required and 7 counted, 2 are carried over. The floor of 0 covers a firing with
    // fewer daubs than required, which would otherwise leave a negative charge.
    daubsCount = std::max(0, daubsCount - requiredDaubs);
}

GameplayPowerUpsManager::ActivePowerUpData& GameplayPowerUpsManager::RegisterGroup(PowerUpType kind, int cardNumber,
                                                                                   int variant) {
    // Appends the group first and lets the caller fill it through the reference. The container is
    // a linked list, so groups stay at their address while others are added or removed, which the
    // pointers held by the cell effects rely on.
    ActivePowerUpData group;
    group.powerUpType = kind;
    group.cardNumber = cardNumber;
    group.variantNumber = variant;
    activePowerUps.push_back(std::move(group));
    return activePowerUps.back();
}

// Applies one firing to one card. The activation decides how many cells are marked, how they are
// grouped and what will set them off later; only Instant daubs right away. Kinds that do not
// belong to their activation's branch are left without effect.
void GameplayPowerUpsManager::ActivateOnCard(Activation activation, Category category, PowerUpType kind,
                                             BingoCardScript* card) {
    const int cardNumber = card->cardNumber;
    // Places the kind on each cell that still has a free slot; the group gets the placed ones.
    auto placeGroup = [&](const std::vector<BingoCardCellScript*>& cells, int variant, int cellDaubs,
                          bool groupPerCell) {
        // Two ways to group: by default the placed cells share one group, so three bee cells are
        // completed together. With groupPerCell each cell gets its own, so two butterflies move
        // and finish independently of one another.
        ActivePowerUpData group;
        group.powerUpType = kind;
        group.cardNumber = cardNumber;
        group.variantNumber = variant;
        for (BingoCardCellScript* cell : cells) {
            const int slot = card->GetCellEmptySlot(cell->posX, cell->posY);
            // Placement refuses a slot outside 1 to 3, which is how a cell without a free slot
            // shows up here. That cell is skipped and does not enter the group, so no group waits
            // for a mark that is not on the card.
            if (!SetPowerUpToCell(kind, card, cell, slot, variant, 1)) continue;
            ActivePowerUpData::LinkedCellData linked{slot, cell->posX, cell->posY, cellDaubs};
            if (groupPerCell) {
                RegisterGroup(kind, cardNumber, variant).AddLinkedCell(linked);
            } else {
                group.AddLinkedCell(linked);
            }
        }
        // An empty group is not listed: for balloons its mere presence would let a called number
        // start an explosion.
        if (!groupPerCell && !group.linkedCells.empty()) activePowerUps.push_back(std::move(group));
    };

    switch (activation) {
        case Activation::Instant: {
            if (category != Category::Daub) return;
            const int k = kind == PowerUpType::triple_daub_powerup   ? 3
                          : kind == PowerUpType::double_daub_powerup ? 2
                                                                     : 1;
            // A new cell is asked for after each daub, so the one just daubed is no longer open. A
            // triple daub on a card with two open cells daubs two and stops.
            for (int i = 0; i < k; ++i) {
                BingoCardCellScript* cell = card->GetNonDaubedCell();
                if (!cell) break;
                SetCellDaubed(card, cell);
                if (IsShown(card))
                    if (auto* p = Particles()) {
                        p->ShowDaubWithoutPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
                        p->ShowDaubCellPowerUpParticles(cardNumber, cell->GetCellScreenPosition());
                    }
            }
            if (auto* haptics = HapticFeedbackManager::Instance()) haptics->DaubPowerUpFeedback();
            GameplaySoundManager::Play(Clip::POWERUP_DAUB_CLIP, singleDaubSfx);
            return;
        }
        case Activation::Delayed: {
            // Number of cells marked on this card. They share a group, but each goes off on its
            // own daub in LaunchFlights, so a card with fewer empty cells simply gets fewer marks.
            int m = 1;
            switch (kind) {
                case PowerUpType::double_fireworks_x3_powerup: m = 3; break;
                case PowerUpType::single_fireworks_powerup:
                case PowerUpType::bingo_finder_x2_powerup: m = 2; break;
                default: m = 1; break;
            }
            placeGroup(card->GetRandomEmptyCells(m), 1, 1, false);
            return;
        }
        case Activation::MultiCellTrigger_x3: {
            if (kind != PowerUpType::bees_powerup && kind != PowerUpType::daub_rain_powerup) return;
            const std::vector<BingoCardCellScript*> cells = card->GetRandomEmptyCells(3);
            // The card gets three marks or none, because the effect is the reward for daubing the
            // whole set.
            if (cells.size() < 3) {
                engine::Log::Warning("no enough empty cells for powerup " + Name(kind));
                return;
            }
            placeGroup(cells, GetPowerUpVariantNumber(kind), 1, false);
            return;
        }
        case Activation::ZeroNumberTriggered: {
            if (kind != PowerUpType::balloons_powerup) return;
            const std::vector<BingoCardCellScript*> cells = card->GetRandomEmptyCells(2);
            if (cells.size() < 2) {
                engine::Log::Warning("no enough empty cells for powerup " + Name(kind));
                return;
            }
            // Balloons wait for a called number divisible by ten, see OnNumberCalled. A balloon
            // daubed before that only loses its mark.
            placeGroup(cells, 1, 1, false);
            return;
        }
        case Activation::DoubleDaubTriggered: {
            if (kind != PowerUpType::double_butterflies_powerup) return;
            // Each butterfly needs two daubs: the first sends it to another cell, the second
            // releases the final swarm.
            placeGroup(card->GetRandomEmptyCells(2), GetPowerUpVariantNumber(kind), 2, true);
            return;
        }
        case Activation::Adjacent: {
            BingoCardCellScript* cell = card->GetRandomEmptyCell();
            if (!cell) {
                engine::Log::Warning("no empty cells for powerup " + Name(kind));
                return;
            }
            // This mark is set off by a daub next to it, through AdjacentPowerUpCellHitted, and
            // not by the player reaching the cell itself.
            placeGroup({cell}, GetPowerUpVariantNumber(kind), 1, false);
            return;
        }
        default: return;
    }
}

// Collects firings of the same kind until three are reached. The first creates the marker with
// step 1 of 3, the second raises it to 2, the third to 3, which removes the entry and triggers the
// effect. A fourth firing finds no entry and starts a new marker.
void GameplayPowerUpsManager::ActivateCumulative(PowerUpType kind) {
    engine::Log::Warning("activating pinwheel");
    auto entry = std::find_if(activeCumulativePowerUps.begin(), activeCumulativePowerUps.end(),
                              [kind](const CumulativePowerUp& c) { return c.powerUpId == kind; });
    if (entry != activeCumulativePowerUps.end()) {
        ++entry->currentSteps;
        if (entry->markerScript) entry->markerScript->IncreaseTrigger();
        if (entry->currentSteps == entry->powerUpSteps) {
            // Copied before the erase below, which ends the life of the entry the iterator points
            // to. The trigger needs its kind and marker afterwards.
            const CumulativePowerUp completed = *entry;
            auto done = std::find_if(
                activeCumulativePowerUps.begin(), activeCumulativePowerUps.end(),
                [kind](const CumulativePowerUp& c) { return c.powerUpId == kind && c.currentSteps >= c.powerUpSteps; });
            if (done != activeCumulativePowerUps.end()) activeCumulativePowerUps.erase(done);
            TriggerCumulativePowerUp(completed);
        }
        return;
    }
    // The marker goes under the bar's marker parent if there is one, else under this object. The
    // template falls back in the same way to the one the marker script builds.
    engine::ScreenObject* parent = powerupBarScript && powerupBarScript->powerUpTriggerMarkerParent
                                       ? powerupBarScript->powerUpTriggerMarkerParent
                                       : &object();
    const engine::Prefab prefab = powerUpTriggerMarkerTemplate
                                      ? powerUpTriggerMarkerTemplate
                                      : engine::Prefab(&PowerUpTriggerMarkerScript::BuildTemplate);
    engine::ScreenObject* markerObject = parent->Instantiate(prefab, "powerup_trigger_marker");
    PowerUpTriggerMarkerScript* marker = markerObject->GetComponent<PowerUpTriggerMarkerScript>();
    if (marker) {
        marker->Init(powerUpsDataManager ? powerUpsDataManager->GetPowerUpMarkerSprite(kind) : std::string(),
                     powerUpsDataManager ? powerUpsDataManager->GetPowerUpMarkerLightSprite(kind) : std::string());
        marker->IncreaseTrigger();
    }
    // Three steps are needed and this firing is the first. The entry is stored even if the marker
    // script was not found; the null pointer is checked before use.
    activeCumulativePowerUps.push_back({kind, 3, 1, marker});
}

// Puts the mark on the card and starts its life time. It returns false without changing anything
// when the slot is not 1 to 3, and callers must then leave the cell out of their group or remove
// it.
bool GameplayPowerUpsManager::SetPowerUpToCell(PowerUpType powerUpId, BingoCardScript* card, BingoCardCellScript* cell,
                                               int slotIndex, int variant, int step) {
    if (!card || !cell) return false;
    if (slotIndex < 1 || slotIndex > 3) {
        engine::Log::Warning("no free power-up slot for " + Name(powerUpId));
        return false;
    }
    card->SetPowerUpToCell(slotIndex, powerUpId, cell, GetPowerUpCellSprite(powerUpId, variant, step));
    const float life = powerUpsDataManager ? powerUpsDataManager->GetPowerUpDeactivationTime(powerUpId) : 0;
    // A life time of zero or less means the mark does not expire, so no record is made. The slot
    // is stored too, because one cell can hold several marks with different life times.
    if (life > 0)
        activeDestroyablePowerUps.push_back(
            {powerUpId, life, cell->GetCardNumber(), cell->posX, cell->posY, slotIndex, false});
    return true;
}

std::string GameplayPowerUpsManager::GetPowerUpCellSprite(PowerUpType powerUpId, int variant, int step) const {
    for (const PowerUpSprite& s : powerUpCellSprites) {
        if (s.powerUpType != powerUpId || s.variant != variant) continue;
        // For step 1 the first sprite of the kind and variant is taken whatever its step, so the
        // order of powerUpCellSprites matters. Step 2, used by a butterfly that has landed, must
        // match exactly. No match gives an empty name.
        if (step <= 1 || s.step == step) return s.cellSprite;
    }
    return {};
}

// A kind without an entry has not been advanced yet and uses variant 1.
int GameplayPowerUpsManager::GetPowerUpVariantNumber(PowerUpType powerUpId) const {
    for (const ActivePowerUpVariant& v : activePowerUpVariants)
        if (v.powerUpId == powerUpId) return v.variant;
    return 1;
}

void GameplayPowerUpsManager::SetPowerUpVariantUsed(PowerUpType powerUpId) {
    for (ActivePowerUpVariant& v : activePowerUpVariants) {
        if (v.powerUpId != powerUpId) continue;
        // The variants go round as 1, 2, 3, 1.
        v.variant = v.variant >= 3 ? 1 : v.variant + 1;
        return;
    }
    // No entry means variant 1 has just been used, so the next one is 2.
    activePowerUpVariants.push_back({powerUpId, 2});
}

// ---------------------------------------------------------------------------------------------------
// Cell effects

GameplayPowerUpsManager::ActivePowerUpData* GameplayPowerUpsManager::GetLinkedPowerUpCells(PowerUpType powerUpType,
                                                                                           int cardNumber, int posX,
                                                                                           int posY) {
    // The first match in activation order wins. A group whose cells have been used up contains no
    // position and is passed over, though it may still be in the list.
    for (ActivePowerUpData& group : activePowerUps)
        if (group.powerUpType == powerUpType && group.ContainsCell(cardNumber, posX, posY)) return &group;
    return nullptr;
}

// Compares addresses without reading through the pointer, so it can be asked about a group that
// may have been erased in the meantime.
bool GameplayPowerUpsManager::IsGroupListed(const ActivePowerUpData* group) const {
    return std::any_of(activePowerUps.begin(), activePowerUps.end(),
                       [group](const ActivePowerUpData& g) { return &g == group; });
}

// The common end of the power-up daubs. Null arguments are accepted, so callbacks can pass what
// their weak references give without checking first.
void GameplayPowerUpsManager::SetCellDaubed(BingoCardScript* card, BingoCardCellScript* cell) {
    if (!card || !cell || !card->cellsStateController) return;
    // Locked cells count as open here, because LaunchFlights and the daub rain lock their targets
    // before the daub arrives. Testing for non-daubed cells alone could reject those targets.
    BingoCellsStateController* state = card->cellsStateController;
    // A cell daubed meanwhile (a tap, another power-up) is left as it is: no second count or effect.
    if (!state->IsNonDaubedCell(cell->posX, cell->posY) && !state->IsPowerUpLockedCell(cell->posX, cell->posY)) return;
    card->SetPowerUpDaubedCell(cell);
}

// Clears the mark and its life time but leaves the group entry alone. Callers settle that
// themselves with SetDaubed or RemoveCell.
void GameplayPowerUpsManager::RemoveCellPowerUp(BingoCardScript* card, int x, int y, int slot) {
    if (!card) return;
    card->RemoveCellPowerUp(x, y, slot);
    // Its life time goes with it, so that its end cannot take a later power-up of the same slot.
    std::erase_if(activeDestroyablePowerUps, [&](const DestroyablePowerUp& p) {
        return p.cardNumber == card->cardNumber && p.posX == x && p.posY == y && p.powerUpSlot == slot;
    });
}

// Entry point for a daub on a marked cell. The activation's own handler runs first, then the daub
// is counted in the group, and finally the category launches flights or pays out a resource.
void GameplayPowerUpsManager::PowerUpCellDaubed(PowerUpType cellPowerUpId, BingoCardScript* cardScript,
                                                BingoCardCellScript* clickedCellScript) {
    if (!clickedCellScript) return;
    const Category category =
        powerUpsDataManager ? powerUpsDataManager->GetPowerUpCategory(cellPowerUpId) : Category::None;
    const Activation activation =
        powerUpsDataManager ? powerUpsDataManager->GetPowerUpActivation(cellPowerUpId) : Activation::None;
    const int cardNumber = clickedCellScript->GetCardNumber();
    const int x = clickedCellScript->posX, y = clickedCellScript->posY;
    // Found by kind, card and position, so a mark without a listed group has no effect beyond the
    // warning.
    ActivePowerUpData* group = GetLinkedPowerUpCells(cellPowerUpId, cardNumber, x, y);
    if (!group) {
        engine::Log::Warning("linked cells null for " + Name(cellPowerUpId));
        return;
    }
    // GetCell cannot be null here, since the group was found by this position. The slot is read
    // now because the handlers below may erase the entry or move it to another cell.
    const int slot = group->GetCell(x, y)->powerUpSlot;
    BingoCardScript* card = cardScript ? cardScript : GetCard(cardNumber);

    switch (activation) {
        case Activation::MultiCellTrigger_x2:
        case Activation::MultiCellTrigger_x3: OnMarkedPowerUpCellDaubed(cellPowerUpId, clickedCellScript); break;
        case Activation::ZeroNumberTriggered: RemoveCellPowerUp(card, x, y, slot); break;
        case Activation::DoubleDaubTriggered: OnDoubleDaubCellDaubed(cellPowerUpId, clickedCellScript, slot); break;
        default: break;
    }
    // The group is checked again because a handler may have led to its removal. For marked sets
    // the handler has already counted the daub and erased the entry, and a butterfly that flew on
    // has its entry moved, so SetDaubed finds no match and does not count twice.
    if (IsGroupListed(group)) group->SetDaubed(cardNumber, x, y, slot);

    if (category == Category::Daub) LaunchFlights(cellPowerUpId, card, clickedCellScript, slot);
    else if (category == Category::Resources) CollectResource(cellPowerUpId, card, clickedCellScript, slot);
}

// Sends the cell's flights to other cells of the card and daubs each target on arrival. The count
// is per marked cell: double fireworks mark up to three cells with two flights each, so up to six
// daubs per card. Kinds without flights return unchanged.
void GameplayPowerUpsManager::LaunchFlights(PowerUpType kind, BingoCardScript* card, BingoCardCellScript* cell,
                                            int slot) {
    int flights = 0;
    switch (kind) {
        case PowerUpType::single_rocket_powerup:
        case PowerUpType::single_fireworks_powerup:
        case PowerUpType::bingo_finder_x2_powerup: flights = 1; break;
        case PowerUpType::quadruple_rocket_powerup: flights = 4; break;
        case PowerUpType::double_fireworks_x3_powerup: flights = 2; break;
        default: return;
    }
    if (!card) return;
    RemoveCellPowerUp(card, cell->posX, cell->posY, slot);
    const int cardNumber = card->cardNumber;
    engine::Weak<GameplayPowerUpsManager> self(this);
    engine::Weak<BingoCardScript> weakCard(card);
    for (int i = 0; i < flights; ++i) {
        // The bingo finder lets the card choose the target with GetSmartCell, the others take any
        // open cell. If none is left, the remaining flights are dropped.
        BingoCardCellScript* target =
            kind == PowerUpType::bingo_finder_x2_powerup ? card->GetSmartCell() : card->GetNonDaubedCell();
        if (!target) break;
        // Locked at once: the next flight picks another cell and the player cannot tap this one.
        card->SetPowerUpLockedCell(target->posX, target->posY);
        BingoScreenParticlesManager* p = Particles();
        // With no animation to wait for, the daub is made at once. The lock just set does not stop
        // it, because SetCellDaubed accepts locked cells.
        if (!IsShown(card) || !p) {
            SetCellDaubed(card, target);
            continue;
        }
        GameplaySoundManager::Play(Clip::POWERUP_ROCKET_CLIP, rocketLaunchSfx);
        engine::Weak<BingoCardCellScript> weakTarget(target);
        // Runs when the animation reports arrival. Manager, card and cell are held weakly, since
        // any of them may have gone during the flight; the card number is copied for the effects.
        auto arrive = [self, weakCard, weakTarget, cardNumber] {
            GameplayPowerUpsManager* m = self.get();
            BingoCardScript* c = weakCard.get();
            BingoCardCellScript* t = weakTarget.get();
            if (!m || !c || !t) return;
            GameplaySoundManager::Play(Clip::POWERUP_ROCKET_CLIP, m->rocketDaubSfx);
            m->SetCellDaubed(c, t);
            if (auto* particles = Particles())
                particles->ShowDaubWithoutPowerUpsParticles(cardNumber, t->GetCellScreenPosition());
            RocketFeedback();
        };
        const engine::Vec2 from = cell->GetCellScreenPosition(), to = target->GetCellScreenPosition();
        switch (kind) {
            case PowerUpType::double_fireworks_x3_powerup:
                // The two missiles are numbered 1 and 2 for the animation, hence i + 1.
                p->ShowDoubleMissilePowerUpParticles(cardNumber, i + 1, from, to, arrive);
                break;
            case PowerUpType::single_fireworks_powerup:
                p->ShowSingleMissilePowerUpParticles(cardNumber, from, to, arrive);
                break;
            case PowerUpType::bingo_finder_x2_powerup:
                p->ShowMagnifierPowerUpAnimation(cardNumber, from, to, arrive);
                break;
            default: p->ShowBirdCellPowerUpParticles(cardNumber, from, to, arrive); break;
        }
    }
}

// Takes the mark off and books the reward in the round summary: a doubled XP multiplier for this
// card, or tickets by bet tier.
void GameplayPowerUpsManager::CollectResource(PowerUpType kind, BingoCardScript* card, BingoCardCellScript* cell,
                                              int slot) {
    if (kind != PowerUpType::double_xp_powerup && kind != PowerUpType::tickets_cell_powerup) return;
    const int cardNumber = cell->GetCardNumber();
    RemoveCellPowerUp(card, cell->posX, cell->posY, slot);
    // A hidden card gets no particles, but its reward is still booked below.
    BingoScreenParticlesManager* p = IsShown(card) ? Particles() : nullptr;
    if (kind == PowerUpType::double_xp_powerup) {
        if (p) p->ShowXpCellPowerUpParticles(cardNumber, cell->GetCellScreenPosition());
        GameplaySoundManager::Play(Clip::DOUBLE_XP_CELL_CLIP, doubleXpCellSfx);
        SummaryManager::AddXpMultiplier(cardNumber, 2);
        return;
    }
    if (p) p->ShowTicketsCellPowerUpParticles(cardNumber, cell->GetCellScreenPosition());
    GameplaySoundManager::Play(Clip::TICKETS_CELL_CLIP, ticketsCellSfx);
    GameConfig* config = GameConfig::Instance();
    const GameplayData* data = config ? config->GameplayData() : nullptr;
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (!data || !params) return;
    const auto& t = data->tickets_cell_powerup_items_amount;
    // The bet selects the tier, so a bet of 3 adds tier_3 tickets to the round's shared total. A
    // bet outside 1 to 6 adds nothing.
    switch (params->selectedBet()) {
        case 1: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_1); break;
        case 2: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_2); break;
        case 3: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_3); break;
        case 4: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_4); break;
        case 5: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_5); break;
        case 6: SummaryManager::nBingoTickets = SaturatingAdd(SummaryManager::nBingoTickets, t.tier_6); break;
        default: break;
    }
}

// Counts one cell of a set and fires the effect with the last. For three rain cells the group goes
// from 3 to 2 to 1, and the daub that takes it to 0 empties the set.
void GameplayPowerUpsManager::OnMarkedPowerUpCellDaubed(PowerUpType powerUpType, BingoCardCellScript* cellScript) {
    const int cardNumber = cellScript->GetCardNumber();
    const int x = cellScript->posX, y = cellScript->posY;
    ActivePowerUpData* group = GetLinkedPowerUpCells(powerUpType, cardNumber, x, y);
    if (!group) {
        engine::Log::Warning("linkedCellsGroup not found for " + Name(powerUpType));
        return;
    }
    // Read before SetDaubed, which erases the entry when this was its last required daub.
    const int slot = group->GetCell(x, y)->powerUpSlot;
    group->SetDaubed(cardNumber, x, y, slot);
    RemoveCellPowerUp(GetCard(cardNumber), x, y, slot);
    if (auto* p = Particles()) {
        if (powerUpType == PowerUpType::daub_rain_powerup)
            p->ShowDaubRainPowerUpCellParticles(cardNumber, cellScript->GetCellScreenPosition(), group->variantNumber);
        else if (powerUpType == PowerUpType::bees_powerup)
            p->ShowDaubBeePowerUpCellParticles(cardNumber, cellScript->GetCellScreenPosition(), group->variantNumber);
    }
    // Asked after the daub has been counted, otherwise the last cell would not complete the set.
    if (group->IsCompleted()) TriggerMarkedPowerUp(powerUpType, *group);
}

// Carries out the effect of a finished set. Rain and bees arrive here from
// OnMarkedPowerUpCellDaubed, balloons from DestroyBalloonsCells when their timer has run out.
void GameplayPowerUpsManager::TriggerMarkedPowerUp(PowerUpType markedPowerUpId, ActivePowerUpData& activePowerUpData) {
    BingoCardScript* card = GetCard(activePowerUpData.cardNumber);
    if (!card) return;
    const int cardNumber = card->cardNumber;
    engine::Weak<GameplayPowerUpsManager> self(this);
    engine::Weak<BingoCardScript> weakCard(card);

    if (markedPowerUpId == PowerUpType::daub_rain_powerup) {
        const std::vector<BingoCardCellScript*> cells = card->GetRandomCells(12);
        if (auto* p = Particles()) p->ShowCardDaubRainAnimation(cardNumber, card->GetCardScreenPosition());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            BingoCardCellScript* cell = cells[i];
            // Locked now because the daub follows later; until then the cell should not be used by
            // anything else.
            card->SetPowerUpLockedCell(cell->posX, cell->posY);
            engine::Weak<BingoCardCellScript> weakCell(cell);
            auto s = Seq().CreateSequence();
            s->SetOwner(this);
            // The drops are staggered. The first cell splashes after 0.2 s and is daubed at 0.45
            // s; the twelfth, with i = 11, splashes at 1.3 s and is daubed at 1.55 s.
            s->AppendInterval(0.2f + 0.1f * static_cast<float>(i));
            s->AppendCallback([weakCard, weakCell, cardNumber] {
                BingoCardScript* c = weakCard.get();
                BingoCardCellScript* t = weakCell.get();
                if (c && t && IsShown(c))
                    if (auto* p = Particles())
                        p->ShowCellRainActivationPowerUpParticles(cardNumber, t->GetCellScreenPosition());
            });
            s->AppendInterval(0.25f);
            s->AppendCallback([self, weakCard, weakCell] {
                if (GameplayPowerUpsManager* m = self.get()) m->SetCellDaubed(weakCard.get(), weakCell.get());
            });
        }
        return;
    }

    if (markedPowerUpId == PowerUpType::bees_powerup) {
        const std::vector<BingoCardCellScript*> cells = card->GetRandomEmptyCells(3);
        if (!IsShown(card)) return;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            engine::Weak<BingoCardCellScript> weakCell(cells[i]);
            // Looks everything up again at launch, because the later bees start after a delay.
            // Unlike the rain, the cells are not locked, so one daubed by the player before the
            // bee arrives is left alone by SetCellDaubed.
            auto launch = [self, weakCard, weakCell, cardNumber] {
                BingoCardScript* c = weakCard.get();
                BingoCardCellScript* t = weakCell.get();
                BingoScreenParticlesManager* p = Particles();
                if (!self.get() || !c || !t || !p) return;
                p->ShowDaubBeeCellDaubPowerUpParticles(
                    cardNumber, c->GetCardBannerScreenPosition(), t->GetCellScreenPosition(),
                    [self, weakCard, weakCell, cardNumber] {
                        GameplayPowerUpsManager* m = self.get();
                        BingoCardCellScript* cell = weakCell.get();
                        if (!m || !cell) return;
                        m->SetCellDaubed(weakCard.get(), cell);
                        if (auto* particles = Particles())
                            particles->ShowDaubWithoutPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
                        RocketFeedback();
                    });
            };
            // The first bee leaves at once, the second after 0.15 s and the third after 0.3 s.
            if (i == 0) launch();
            else Seq().DelayedCall(0.15f * static_cast<float>(i), launch)->SetOwner(this);
        }
        return;
    }

    if (markedPowerUpId == PowerUpType::balloons_powerup) ExplodeBalloons(activePowerUpData);
}

// Handles the two lives of a butterfly. The first daub, with two still required, moves the mark to
// another open cell; the second, with one left, releases butterflies to as many as five empty
// cells.
void GameplayPowerUpsManager::OnDoubleDaubCellDaubed(PowerUpType markedPowerUpId, BingoCardCellScript* daubedCellScript,
                                                     int powerUpSlot) {
    const int cardNumber = daubedCellScript->GetCardNumber();
    const int x = daubedCellScript->posX, y = daubedCellScript->posY;
    ActivePowerUpData* group = GetLinkedPowerUpCells(markedPowerUpId, cardNumber, x, y);
    if (!group || markedPowerUpId != PowerUpType::double_butterflies_powerup) return;
    ActivePowerUpData::LinkedCellData* linked = group->GetCell(x, y);
    BingoCardScript* card = GetCard(cardNumber);
    if (!linked || !card) return;
    engine::Weak<GameplayPowerUpsManager> self(this);
    engine::Weak<BingoCardScript> weakCard(card);

    if (linked->requiredDaubs >= 2) {
        // With two daubs required this lowers the number to 1 and keeps the entry, so linked
        // remains valid for the move below.
        group->SetDaubed(cardNumber, x, y, powerUpSlot);
        BingoCardCellScript* target = card->GetNonDaubedCell();
        if (!target) return;
        RemoveCellPowerUp(card, x, y, powerUpSlot);
        // The group entry moves to the target before the flight, so the landing can find it there
        // by position. Its slot is filled in only on landing.
        linked->posX = target->posX;
        linked->posY = target->posY;
        const int variant = group->variantNumber;
        engine::Weak<BingoCardCellScript> weakTarget(target);
        auto land = [self, weakCard, weakTarget, group, variant] {
            GameplayPowerUpsManager* m = self.get();
            BingoCardScript* c = weakCard.get();
            BingoCardCellScript* t = weakTarget.get();
            // group is a plain pointer that no weak reference covers, so the list is asked whether
            // it still exists before it is used.
            if (!m || !c || !t || !m->IsGroupListed(group)) return;
            ActivePowerUpData::LinkedCellData* cell = group->GetCell(t->posX, t->posY);
            if (!cell) return;
            // Chosen on landing and not at the start, as the cell's slots may have filled up
            // during the flight.
            const int slot = c->GetCellEmptySlot(t->posX, t->posY);
            // Step 2 selects the sprite of a butterfly that has already moved. Placing it also
            // starts a new life time; the old one went with the mark on the first cell.
            if (!m->SetPowerUpToCell(PowerUpType::double_butterflies_powerup, c, t, slot, variant, 2)) {
                // Every slot of the cell is taken: the butterfly has nowhere to sit and ends here.
                group->linkedCells.erase(group->linkedCells.begin() + (cell - group->linkedCells.data()));
                --group->daubCellsCount;
                return;
            }
            cell->powerUpSlot = slot;
        };
        if (auto* p = Particles())
            p->ShowButterflyCellPowerUpParticles(cardNumber, daubedCellScript->GetCellScreenPosition(),
                                                 target->GetCellScreenPosition(), land);
        else land();
        return;
    }

    // This is the last required daub and erases the entry, so linked must not be used from here
    // on.
    group->SetDaubed(cardNumber, x, y, powerUpSlot);
    const std::vector<BingoCardCellScript*> cells = card->GetRandomEmptyCells(5);
    if (IsShown(card))
        if (auto* p = Particles())
            for (BingoCardCellScript* cell : cells) {
                engine::Weak<BingoCardCellScript> weakCell(cell);
                p->ShowButterflyActivationCellPowerUpParticles(cardNumber, daubedCellScript->GetCellScreenPosition(),
                                                               cell->GetCellScreenPosition(),
                                                               [self, weakCard, weakCell] {
                                                                   if (GameplayPowerUpsManager* m = self.get())
                                                                       m->SetCellDaubed(weakCard.get(), weakCell.get());
                                                               });
            }
    RemoveCellPowerUp(card, x, y, powerUpSlot);
}

// The eye dropper sits on hittedCellScript: its group is looked up there and that cell is the one
// daubed. adjacentCellScript only supplies the second position for the animation.
void GameplayPowerUpsManager::AdjacentPowerUpCellHitted(PowerUpType cellPowerUpId, BingoCardScript* cardScript,
                                                        BingoCardCellScript* adjacentCellScript,
                                                        BingoCardCellScript* hittedCellScript, int /*row*/,
                                                        int /*column*/) {
    if (!hittedCellScript || !adjacentCellScript) return;
    const int cardNumber = hittedCellScript->GetCardNumber();
    const int x = hittedCellScript->posX, y = hittedCellScript->posY;
    ActivePowerUpData* group = GetLinkedPowerUpCells(cellPowerUpId, cardNumber, x, y);
    if (!group) {
        engine::Log::Warning("linked cells null for " + Name(cellPowerUpId));
        return;
    }
    const Category category =
        powerUpsDataManager ? powerUpsDataManager->GetPowerUpCategory(cellPowerUpId) : Category::None;
    if (cellPowerUpId != PowerUpType::eye_dropper_powerup || category != Category::Daub) return;
    // An eye dropper marks a single cell per group, so the first entry is the one at this
    // position. The list cannot be empty, because the group was found by containing the cell.
    const int slot = group->GetLinkedCells().front().powerUpSlot;
    BingoCardScript* card = cardScript ? cardScript : GetCard(cardNumber);
    engine::Weak<GameplayPowerUpsManager> self(this);
    engine::Weak<BingoCardScript> weakCard(card);
    engine::Weak<BingoCardCellScript> weakCell(hittedCellScript);
    auto daub = [self, weakCard, weakCell, cardNumber] {
        GameplayPowerUpsManager* m = self.get();
        BingoCardCellScript* cell = weakCell.get();
        if (!m || !cell) return;
        m->SetCellDaubed(weakCard.get(), cell);
        if (auto* p = Particles()) p->ShowDaubWithoutPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
    };
    // Off the cell at once, so further daubs around it do not set it off again; and out of its group,
    // so a later eye dropper on this cell is not matched to this one.
    RemoveCellPowerUp(card, x, y, slot);
    group->RemoveCell(x, y, slot);
    if (auto* p = Particles())
        p->ShowEyeDropperPowerUpAnimation(cardNumber, hittedCellScript->GetCellScreenPosition(),
                                          adjacentCellScript->GetCellScreenPosition(), daub);
    else daub();
}

// Numbers such as 10, 20 or 30 arm the explosion when balloons are in play; 27 does not. It
// happens in Update after a delay. Another such number during the wait starts the timer again.
void GameplayPowerUpsManager::OnNumberCalled(int number) {
    if (number <= 0 || number % 10 != 0 || !HasActiveBalloonCells()) return;
    balloonExplosionActive = true;
    balloonExplosionTimer = kBalloonExplosionSeconds;
}

bool GameplayPowerUpsManager::HasActiveBalloonCells() const {
    return std::any_of(activePowerUps.begin(), activePowerUps.end(),
                       [](const ActivePowerUpData& g) { return g.powerUpType == PowerUpType::balloons_powerup; });
}

// Bursts the balloons of all cards in one pass. Each group is triggered first and erased after,
// because the trigger reads its cells; the erase hands back the next element to go on with.
void GameplayPowerUpsManager::DestroyBalloonsCells() {
    for (auto it = activePowerUps.begin(); it != activePowerUps.end();) {
        if (it->powerUpType != PowerUpType::balloons_powerup) {
            ++it;
            continue;
        }
        TriggerMarkedPowerUp(PowerUpType::balloons_powerup, *it);
        it = activePowerUps.erase(it);
    }
}

void GameplayPowerUpsManager::ExplodeBalloons(const ActivePowerUpData& group) {
    BingoCardScript* card = GetCard(group.cardNumber);
    if (!card) return;
    // The cells held when the explosion starts; daubing them takes them out of the group.
    const std::vector<ActivePowerUpData::LinkedCellData> cells = group.GetLinkedCells();
    for (const auto& linked : cells) {
        BingoCardCellScript* cell = card->GetCell(linked.posX, linked.posY);
        if (!cell) continue;
        // A balloon whose cell is no longer open gets no second daub or effect. Its mark and life
        // time are still cleared below.
        if (card->cellsStateController->IsNonDaubedCell(linked.posX, linked.posY)) {
            SetCellDaubed(card, cell);
            if (IsShown(card))
                if (auto* p = Particles())
                    p->ShowBalloonCellPowerUpCellParticles(card->cardNumber, cell->GetCellScreenPosition());
        }
        RemoveCellPowerUp(card, linked.posX, linked.posY, linked.powerUpSlot);
    }
}

// Removes the whole balloon group that contains the cell, not just the one entry. Balloons of a
// group are placed together with the same life time, so they run out together.
void GameplayPowerUpsManager::RemoveBalloonCell(int cardNumber, int posX, int posY) {
    activePowerUps.remove_if([&](const ActivePowerUpData& g) {
        return g.powerUpType == PowerUpType::balloons_powerup && g.ContainsCell(cardNumber, posX, posY);
    });
}

// Daubs up to six random cells on each card after the marker has shown its completion.
void GameplayPowerUpsManager::TriggerCumulativePowerUp(const CumulativePowerUp& cumulativePowerUpData) {
    const PowerUpType kind = cumulativePowerUpData.powerUpId;
    engine::Weak<GameplayPowerUpsManager> self(this);
    // Captures the kind by value instead of the data passed in. That is a reference to a local
    // copy in ActivateCumulative, which is gone by the time a delayed callback runs.
    auto complete = [self, kind] {
        GameplayPowerUpsManager* m = self.get();
        if (!m || kind != PowerUpType::pinwheel_powerup || !m->cardsPanelManager) return;
        const std::vector<BingoCardScript*> cards = m->cardsPanelManager->cardsList;
        for (BingoCardScript* card : cards) {
            if (!card) continue;
            // The cells are picked when the pinwheel animation starts and daubed 0.75 s later.
            // They are not locked, so one daubed in between is left as it is by SetCellDaubed.
            const std::vector<BingoCardCellScript*> cells = m->FindRandomCells(6, card);
            if (auto* p = Particles()) p->ShowCardPinwheelAnimation(card->cardNumber, card->GetCardScreenPosition());
            engine::Weak<BingoCardScript> weakCard(card);
            std::vector<engine::Weak<BingoCardCellScript>> weakCells(cells.begin(), cells.end());
            const int cardNumber = card->cardNumber;
            Seq()
                .DelayedCall(0.75f,
                             [self, weakCard, weakCells, cardNumber] {
                                 GameplayPowerUpsManager* mm = self.get();
                                 if (!mm) return;
                                 for (const auto& w : weakCells) {
                                     BingoCardCellScript* cell = w.get();
                                     if (!cell) continue;
                                     mm->SetCellDaubed(weakCard.get(), cell);
                                     if (auto* p = Particles())
                                         p->ShowDaubWithoutPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
                                 }
                             })
                ->SetOwner(m);
        }
    };
    // A living marker is given the callback to run with its completion. Without one nothing would
    // call it, so the effect starts directly.
    if (cumulativePowerUpData.markerScript && cumulativePowerUpData.markerScript->IsAlive())
        cumulativePowerUpData.markerScript->SetCompleted(complete);
    else complete();
}

// This and the following lookups pass the choice on to the card and accept a null card, answering
// with an empty list or null. A list may also hold fewer cells than asked for, so callers go by
// its size.
std::vector<BingoCardCellScript*> GameplayPowerUpsManager::FindRandomCells(int amount, BingoCardScript* card) const {
    return card ? card->GetRandomCells(amount) : std::vector<BingoCardCellScript*>{};
}
BingoCardCellScript* GameplayPowerUpsManager::FindRandomEmptyCell(BingoCardScript* card) const {
    return card ? card->GetRandomEmptyCell() : nullptr;
}
std::vector<BingoCardCellScript*> GameplayPowerUpsManager::FindRandomEmptyCells(int amount,
                                                                                BingoCardScript* card) const {
    return card ? card->GetRandomEmptyCells(amount) : std::vector<BingoCardCellScript*>{};
}
BingoCardCellScript* GameplayPowerUpsManager::FindRandomNonDaubedCell(BingoCardScript* card) const {
    return card ? card->GetNonDaubedCell() : nullptr;
}
BingoCardCellScript* GameplayPowerUpsManager::FindRandomCell(BingoCardScript* card) const {
    return card ? card->GetRandomCell() : nullptr;
}
