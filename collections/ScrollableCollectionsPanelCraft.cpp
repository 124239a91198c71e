// The craft of a milestone on the map and everything that follows it: the reward, the star, the level
// change, the unlock of the next collection and the completion of the collection.
//
// The saved state changes only at the tap: the materials, the piece and the milestone's reward (the
// coins, or the drawn chest's currencies) go into the record together and are saved once. Everything
// after that is presentation, so leaving the lobby halfway loses only animations; each delayed step
// first checks that its panel still shows the collection and level it was planned for.
#include <algorithm>

#include "collections/ChestCollectedPanelScript.h"
#include "collections/ChestRewardsManager.h"
#include "collections/CloudsContainerScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsContainerScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/MilestoneRewardTypes.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "collections/StarCollectedPanelScript.h"
#include "core/CurrenciesManager.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

namespace {

using engine::Seq;

constexpr int FLYING_COINS = 10;
// Seconds, used twice in ActivateReward: as the wait before a chest panel opens and as the pause
// between the launch of the coins and AfterReward. A coin reward therefore reaches AfterReward
// 0.25 + 0.4 = 0.65 s after the tap.
constexpr float REWARD_START = 0.4f;
constexpr float COINS_FLY_AT = 0.25f;
// Runs on its own timer beside the reward's: with coins, node m + 1 opens 0.3 s after AfterReward.
constexpr float NEXT_NODE_OPENS_AT = 0.95f;

// The crafted count at which a collection's first star is won: 9 for collection 1 (which starts at
// level 3), 6 for collection 2 (level 2), 3 for the others.
int FirstStarCount(int collectionNumber) { return collectionNumber == 1 ? 9 : collectionNumber == 2 ? 6 : 3; }

std::string Amount(const std::optional<RequiredPieceMaterials>& required, int RequiredPieceMaterials::*field) {
    return required ? std::to_string((*required).*field) : std::string("none");
}

}  // namespace

// Turns a tap on the craft button into a recorded piece, then starts the presentation. The guards
// stand before the first change, so a refused tap costs nothing. After them the order matters:
// take the materials, credit the reward, record the piece, and only then move the map, which reads
// the new progress.
void ScrollableCollectionsPanelScript::OnCraftButtonClicked(const std::string& collectionId, int collectionLevel,
                                                            int craftedMilestoneIndex) {
    CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const int m = craftedMilestoneIndex;
    const int level = collectionLevel;
    // A missing manager ends the tap as quietly as a lack of materials. data is not required:
    // without it the reward below is an empty one and the piece is still crafted.
    if (!materials || !progress || !materials->HasEnoughMaterialsForMilestone(collectionId, level, m)) return;
    // Only the open milestone can be crafted: a stale button must not record a piece twice.
    if (!progress->IsMilestoneUnlocked(m, collectionId, level) || progress->IsMilestoneCrafted(m, collectionId, level))
        return;
    // The ring may have no active panel for this collection. Leaving here, before the materials
    // are consumed, keeps them when there is nothing to show the piece on.
    CollectionCirclePanelScript* panel = GetActivePanel(collectionId);
    if (!panel || !panel->nodesPanelScript) return;
    CollectionMilestonesNodesScript& nodes = *panel->nodesPanelScript;

    const char* method = "OnCraftButtonClicked";
    GlobalVars::ShowLog(
        LOG_CLASS, method,
        "Crafting node " + std::to_string(m) + ", collection " + collectionId + " level " + std::to_string(level));
    GlobalVars::ShowLog(LOG_CLASS, method, "Required materials: ");
    const auto required = materials->GetRequiredMaterialsForMilestone(collectionId, level, m);
    GlobalVars::ShowLog(LOG_CLASS, method,
                        "- common " + Amount(required, &RequiredPieceMaterials::commonMaterialsRequired));
    GlobalVars::ShowLog(LOG_CLASS, method,
                        "- uncommon " + Amount(required, &RequiredPieceMaterials::uncommonMaterialsRequired));
    GlobalVars::ShowLog(LOG_CLASS, method,
                        "- rare " + Amount(required, &RequiredPieceMaterials::rareMaterialsRequired));
    GlobalVars::ShowLog(LOG_CLASS, method,
                        "- legendary " + Amount(required, &RequiredPieceMaterials::legendaryMaterialsRequired));
    GlobalVars::ShowLog(LOG_CLASS, method,
                        "- unique " + Amount(required, &RequiredPieceMaterials::uniqueMaterialsRequired));

    materials->ConsumeMaterialsFromMilestone(collectionId, level, m);
    // The reward goes into the record with the piece; the save the piece asks for writes both.
    const MilestoneReward reward =
        data ? data->GetCollectionMilestoneRewardId(collectionId, level, m) : MilestoneReward{};
    // Stays empty for coins, for an unknown kind, without a store or when nothing was drawn. The
    // same draw goes on to the chest panel, so the amounts shown are those credited here.
    std::optional<MilestoneChestRewardsData> drawnChest;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        if (reward.reward_type == MilestoneRewardTypes::COINS) {
            // A negative amount counts as 0: a reward of -5 leaves the coins as they were, and
            // ActivateReward floors it the same way before showing it.
            store->nCoins = SaturatingAdd(store->nCoins, std::max(0, reward.reward_amount));
        } else if (MilestoneRewardTypes::IsChest(reward.reward_type)) {
            drawnChest = ChestRewardsManager().GetMilestoneChestRewards(reward.reward_type);
            if (drawnChest) {
                store->nCoins = SaturatingAdd(store->nCoins, std::max(0, drawnChest->coins));
                store->nBingoTickets = SaturatingAdd(store->nBingoTickets, std::max(0, drawnChest->tickets));
                store->nGems = SaturatingAdd(store->nGems, std::max(0, drawnChest->gems));
            }
        }
    }
    // Has to come before the calls below: this class's SetMilestoneCrafted and, later,
    // CompleteLevel read unlocks, level and piece count from progress and would otherwise work
    // from the state before the tap.
    progress->SetMilestoneCrafted(collectionId, level, m);

    nodes.SetMilestoneCrafted(m);
    if (milestoneCraftedCallback) milestoneCraftedCallback();
    // Milestones 1 and 2 leave the level open, so their craft ends with the reward. Any other
    // index keeps true, and AfterReward goes on to the star. Crafting 2, for example, opens node 3
    // after 0.95 s and shows no star.
    bool milestoneCompleted = true;
    if (m == 1 || m == 2) {
        milestoneCompleted = false;
        SetMilestoneCrafted(nodes, m);
        // The panel may be gone or show another collection when the timer fires, hence a weak
        // handle, with collection and level captured by value for StillShows to compare.
        engine::Weak<CollectionCirclePanelScript> handle(panel);
        Seq()
            .DelayedCall(NEXT_NODE_OPENS_AT,
                         [handle, collectionId, level, m] {
                             if (!StillShows(handle, collectionId, level)) return;
                             if (CollectionMilestonesNodesScript* n = handle.get()->nodesPanelScript)
                                 n->SetMilestoneUnlocked(m + 1);
                         })
            ->SetOwner(this);
    }
    // Taken before ActivateReward, since both of its branches lead to AfterReward, where this lock
    // is released. Scrolling has a flag of its own because it stays off through the star as well.
    LockInput(LOCK_ANIMATION);
    SetCraftRunning(true);
    ActivateReward(reward, *panel, m, milestoneCompleted, drawnChest);
    InvokeTutorialCallback();
}

// Scrolling needs both flags clear. SetTutorialScrollLocked applies the same condition, so when
// the craft or the tutorial ends first, the other still holds the scroll.
void ScrollableCollectionsPanelScript::SetCraftRunning(bool running) {
    craftRunning_ = running;
    if (scrollRect) scrollRect->SetEnabled(!running && !tutorialScrollLocked_);
}

// Moves clouds, marker and camera to what the craft has opened. The targets come from progress and
// not from the index, so progress must already hold the piece.
void ScrollableCollectionsPanelScript::SetMilestoneCrafted(CollectionMilestonesNodesScript& milestoneNodesScript,
                                                           int milestoneIndex) {
    (void)milestoneIndex;
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!progress) return;
    const std::string id = milestoneNodesScript.collectionId;
    const int level = progress->GetCollectionLevel(id);
    const int number = CollectionsDataManager::GetCollectionIndex(id);
    // With collection 2 as the last completed, crafting in 3 moves the clouds, while crafting in 1
    // or 2 leaves them alone.
    if (number > progress->GetLastCompletedCollectionIndex() && cloudsContainerScript) {
        // Past level 1 the clouds go to stop 3. On level 1 they follow the unlocks: milestone 2
        // locked gives 1, 2 open with 3 locked gives 2, and both open gives 3.
        int clouds = 3;
        if (level == 1)
            clouds = !progress->IsMilestoneUnlocked(2, id, 1) ? 1 : progress->IsMilestoneUnlocked(3, id, 1) ? 3 : 2;
        const float x = GetCloudsPosition(id, clouds);
        engine::Log::Warning("moving clouds to " + engine::formats::FormatFloat(x));
        cloudsContainerScript->MoveFocusedCollection(x, 1.5f, 0.5f);
    }
    // Searching from 3 down finds the furthest unlocked milestone: with 1 and 2 unlocked, 3 fails
    // and 2 is taken. If none is unlocked, 0 stays: the marker does not move and the camera
    // position is computed with an offset of 0.
    int marker = 0;
    for (int m = 3; m >= 1 && marker == 0; --m)
        if (progress->IsMilestoneUnlocked(m, id, level)) marker = m;
    if (marker != 0 && playerMarkerScript)
        playerMarkerScript->MoveToMilestone({GetMarkerPosition(id, marker), MarkerHeight(marker)}, 0.45f);
    const float camera = GetCameraFocusPosition(id, marker);
    engine::Log::Warning("camera position " + engine::formats::FormatFloat(camera));
    AnimateCollectionFocus(camera, 0.45f, nullptr);
}

// Presents a reward that OnCraftButtonClicked has already credited. A chest passes AfterReward to
// its panel as the finished callback; coins reach it on a fixed timetable. A new branch must end
// there too, or the craft would stay marked as running and scrolling would stay off.
void ScrollableCollectionsPanelScript::ActivateReward(const MilestoneReward& collectionReward,
                                                      CollectionCirclePanelScript& collectionPanelScript,
                                                      int craftedMilestoneIndex, bool milestoneCompleted,
                                                      const std::optional<MilestoneChestRewardsData>& drawnChest) {
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    engine::Weak<CollectionCirclePanelScript> panel(&collectionPanelScript);
    const std::string id = collectionPanelScript.collectionId;
    const int level = collectionPanelScript.collectionLevel;
    const std::string& type = collectionReward.reward_type;
    if (MilestoneRewardTypes::IsChest(type)) {
        Seq()
            .DelayedCall(REWARD_START,
                         [self, panel, id, level, type, drawnChest, milestoneCompleted] {
                             ScrollableCollectionsPanelScript* map = self.get();
                             if (!map) return;
                             // The chest panel holds this callback while it plays, and the map may
                             // go away meanwhile, so the callback looks the map up again through
                             // the weak handle instead of capturing the raw pointer.
                             map->PlayChestSequence(type, drawnChest, [self, panel, id, level, milestoneCompleted] {
                                 if (auto* again = self.get()) again->AfterReward(panel, id, level, milestoneCompleted);
                             });
                         })
            ->SetOwner(this);
        return;
    }
    // Coins, and a reward of a kind the map does not know, which pays nothing but ends the same way.
    const bool coins = type == MilestoneRewardTypes::COINS;
    // An unknown kind gives 0; the callback below then skips the flight, but the sequence still
    // runs on to AfterReward.
    const int amount = coins ? std::max(0, collectionReward.reward_amount) : 0;
    CollectionMilestonesNodesScript* nodes = collectionPanelScript.nodesPanelScript;
    if (coins && nodes)
        if (CollectionNodeScript* node = nodes->GetMilestoneNode(craftedMilestoneIndex))
            node->ShowCollectedRewardAmountAnimation(amount);
    const engine::Vec2 origin = nodes ? nodes->GetMilestoneRewardPosition(craftedMilestoneIndex) : engine::Vec2{};
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->AppendInterval(COINS_FLY_AT);
    seq->AppendCallback([amount, origin] {
        // Credited with the piece; here they only fly to the counter.
        if (CurrenciesManager* wallet = CurrenciesManager::Instance(); wallet && amount > 0)
            wallet->AddUICoinsOnly(amount, FLYING_COINS, origin);
    });
    seq->AppendInterval(REWARD_START);
    seq->AppendCallback([self, panel, id, level, milestoneCompleted] {
        if (auto* map = self.get()) map->AfterReward(panel, id, level, milestoneCompleted);
    });
}

// Decides how a craft goes on after its reward. Milestone 1 or 2 simply ends it. A finished level
// plays its star if the panel still shows that level; otherwise the results of the star are
// applied at once, without the show.
void ScrollableCollectionsPanelScript::AfterReward(const engine::Weak<CollectionCirclePanelScript>& panel,
                                                   const std::string& collectionId, int level,
                                                   bool milestoneCompleted) {
    // Released before AnimateStarCollected takes the same holder again; in the other order this
    // call would cancel the star's lock.
    UnlockInput(LOCK_ANIMATION);
    if (!milestoneCompleted) {
        SetCraftRunning(false);
        return;
    }
    if (StillShows(panel, collectionId, level)) {
        AnimateStarCollected(panel.get()->collectionLevel, *panel.get());
        return;
    }
    // The panel went on to another collection: no star to show, but what the star brings still happens.
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const PowerUpType type = data ? data->GetCollectionPowerUpType(collectionId) : PowerUpType::none;
    if (level == 3 && type != PowerUpType::none)
        if (PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance()) powerUps->SetPowerUpUnlocked(type);
    SetCraftRunning(false);
    // With no panel, CompleteLevel still updates the map's record, announces the next collection
    // and reports a completion, but leaves out the panel's own animations.
    CompleteLevel(collectionId, nullptr);
}

// Plays the star of the level just finished, then completes that level. AfterReward passes the
// panel's level as the star, so finishing level 2 shows star 2. The craft stays marked as running
// until finished is called.
void ScrollableCollectionsPanelScript::AnimateStarCollected(int collectedStar,
                                                            CollectionCirclePanelScript& panelScript) {
    LockInput(LOCK_ANIMATION);
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const std::string id = panelScript.collectionId;
    const int level = panelScript.collectionLevel;
    const PowerUpType type = data ? data->GetCollectionPowerUpType(id) : PowerUpType::none;
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    engine::Weak<CollectionCirclePanelScript> panel(&panelScript);
    // Called when the star has played or could not be shown. It unlocks before CompleteLevel,
    // which may take the same holder for the level change; unlocking afterwards would drop that
    // lock. The panel is checked again because it may have moved on during the star.
    auto finished = [self, panel, id, level] {
        ScrollableCollectionsPanelScript* map = self.get();
        if (!map) return;
        map->UnlockInput(LOCK_ANIMATION);
        map->SetCraftRunning(false);
        map->CompleteLevel(id, StillShows(panel, id, level) ? panel.get() : nullptr);
    };
    if (collectedStar == 3 && type != PowerUpType::none) {
        PlayStarSequence(3, type, panelScript.GetWorldStarPosition(3), finished);
        // Done as soon as the sequence has been started and not in finished, so the power-up does
        // not depend on the animation reaching its end.
        if (PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance()) powerUps->SetPowerUpUnlocked(type);
    } else {
        PlayStarSequence(collectedStar, PowerUpType::none, panelScript.GetWorldStarPosition(collectedStar), finished);
    }
}

void ScrollableCollectionsPanelScript::SetCollectionMilestonesCompleted(
    CollectionCirclePanelScript& collectionPanelScript) {
    CompleteLevel(collectionPanelScript.collectionId, &collectionPanelScript);
}

// Brings the map in line with what progress already holds. The unlock of the next collection is
// checked first; then either the nodes change to the new level or the collection is shown as
// completed. panel may be null: records and callbacks are still served, and the panel's animations
// are skipped.
void ScrollableCollectionsPanelScript::CompleteLevel(const std::string& collectionId,
                                                     CollectionCirclePanelScript* panel) {
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!progress) return;
    const int level = progress->GetCollectionLevel(collectionId);
    if (CollectionCirclePanelData* record = RecordOf(collectionId)) record->collectionLevel = level;
    // Equality makes this match at the first star and not at later ones: collection 3 matches at 3
    // pieces and no longer at 6.
    if (progress->GetCraftedPiecesCount(collectionId) ==
        FirstStarCount(CollectionsDataManager::GetCollectionIndex(collectionId)))
        SetNextCollectionUnlocked(collectionId);

    if (!progress->IsCollectionCompleted(collectionId)) {
        if (!panel) return;
        // Given to the panel before the sequence starts, because the later steps use StillShows to
        // compare the panel with this new level.
        panel->UpdateLevel(level);
        LockInput(LOCK_ANIMATION);
        engine::Weak<ScrollableCollectionsPanelScript> self(this);
        engine::Weak<CollectionCirclePanelScript> handle(panel);
        auto seq = Seq().CreateSequence();
        seq->SetOwner(this);
        seq->AppendCallback([handle] {
            if (CollectionCirclePanelScript* p = handle.get())
                if (p->nodesPanelScript) p->nodesPanelScript->AnimateNodesExit();
        });
        seq->AppendInterval(0.5f);
        seq->AppendCallback([self, handle, collectionId, level] {
            ScrollableCollectionsPanelScript* map = self.get();
            if (!map || !StillShows(handle, collectionId, level)) return;
            // The nodes are refilled between exit and entrance: the old ones have had 0.5 s to
            // leave, and the new ones enter with the new level's state.
            map->UpdateNodes(*handle.get());
            if (CollectionMilestonesNodesScript* nodes = handle.get()->nodesPanelScript) nodes->AnimateNodesEnter();
        });
        seq->AppendInterval(0.5f);
        seq->AppendCallback([self, handle, collectionId, level] {
            ScrollableCollectionsPanelScript* map = self.get();
            if (!map) return;
            if (StillShows(handle, collectionId, level)) {
                if (map->playerMarkerScript)
                    map->playerMarkerScript->MoveToMilestone({map->GetMarkerPosition(collectionId, 1), 105}, 0);
                map->AnimateCollectionFocus(map->GetCameraFocusPosition(collectionId, 1), 0, nullptr);
            }
            map->UnlockInput(LOCK_ANIMATION);
        });
        return;
    }

    if (panel) panel->SetCollectionCompleted();
    if (collectionCompletedCallback) collectionCompletedCallback(collectionId);
    if (CollectionCirclePanelData* record = RecordOf(collectionId)) record->completedCollection = true;
    // Without a panel, or when its neighbour in the ring is missing or inactive, marker and camera
    // stay where they are.
    CollectionCirclePanelScript* next = panel ? GetNextCollectionPanelScript(collectionId) : nullptr;
    if (!next) return;
    const std::string nextId = next->collectionId;
    const int nextLevel = next->collectionLevel;
    // Aims at the furthest unlocked milestone of the next collection and returns at the first hit.
    // If none is unlocked, nothing moves.
    for (int m = 3; m >= 1; --m) {
        if (!progress->IsMilestoneUnlocked(m, nextId, nextLevel)) continue;
        if (playerMarkerScript)
            playerMarkerScript->MoveToMilestone({GetMarkerPosition(nextId, m), MarkerHeight(m)}, 0.45f);
        AnimateCollectionFocus(GetCameraFocusPosition(nextId, m), 0.45f, nullptr);
        return;
    }
}

// Shows the unlock of the collection that follows in the data's order. Progress is only read here;
// what changes is the map's record, the clouds and the next panel, plus a delayed callback. The
// last collection has no successor and returns early.
void ScrollableCollectionsPanelScript::SetNextCollectionUnlocked(const std::string& collectionId) {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!data || !progress) return;
    const int number = CollectionsDataManager::GetCollectionIndex(collectionId);
    const int last = progress->GetLastCompletedCollectionIndex();
    const auto& list = data->GetCollectionsData();
    std::string next;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].collection_id == collectionId) next = list[i + 1].collection_id;
    if (next.empty()) return;
    if (CollectionCirclePanelData* record = RecordOf(next)) record->unlockedCollection = true;

    // The lobby's popup comes whether or not the next collection's panel is on the ring.
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    Seq()
        .DelayedCall(1.25f,
                     [self, next] {
                         if (auto* map = self.get())
                             if (map->collectionUnlockedCallback) map->collectionUnlockedCallback(next);
                     })
        ->SetOwner(this);

    CollectionCirclePanelScript* nextPanel = GetActivePanel(next);
    if (!nextPanel) return;
    // Finishing a collection numbered below the last completed one leaves the clouds alone.
    // Otherwise the target is a stop of the current collection moved on by one panel width: stop 2
    // while the next collection is on level 1 with milestone 2 locked, else stop 3.
    if (number >= last && cloudsContainerScript && collectionsContainerScript) {
        const int clouds = nextPanel->collectionLevel == 1 && !progress->IsMilestoneUnlocked(2, next, 1) ? 2 : 3;
        cloudsContainerScript->MoveFocusedCollection(
            GetCloudsPosition(collectionId, clouds) + collectionsContainerScript->panelWidth, 2.5f, 0);
    }
    nextPanel->SetCollectionUnlocked();
    UpdateNodes(*nextPanel);
}

// The rest of the craft hangs on finished, so it has to be called even when nothing can be shown.
// A missing canvas, template or script component all end in the same fallback.
void ScrollableCollectionsPanelScript::PlayChestSequence(const std::string& chestType,
                                                         const std::optional<MilestoneChestRewardsData>& drawn,
                                                         std::function<void()> finished) {
    engine::ScreenObject* panel = popupCanvas && chestCollectedPanelTemplate
                                      ? popupCanvas->Instantiate(chestCollectedPanelTemplate, "ChestCollectedPanel")
                                      : nullptr;
    ChestCollectedPanelScript* chest = panel ? panel->GetComponent<ChestCollectedPanelScript>() : nullptr;
    if (!chest) {
        // Without the sequence the craft still ends, a frame later as a sequence would.
        Seq().DelayedCall(0, std::move(finished))->SetOwner(this);
        return;
    }
    // The reward was drawn and credited with the piece; the chest only shows it.
    chest->ShowReward(chestType, drawn, std::move(finished));
}

// Picks the template by whether a power-up comes with the star. If the panel cannot be built,
// finished is still called, a step later; without that, the lock taken in AnimateStarCollected
// would stay on.
void ScrollableCollectionsPanelScript::PlayStarSequence(int star, PowerUpType powerUp, engine::Vec2 target,
                                                        std::function<void()> finished) {
    const bool withPowerUp = powerUp != PowerUpType::none;
    const engine::Prefab& prefab = withPowerUp ? starAndPowerUpCollectedPanelTemplate : starCollectedPanelTemplate;
    engine::ScreenObject* panel =
        popupCanvas && prefab ? popupCanvas->Instantiate(prefab, "StarCollectedPanel") : nullptr;
    StarCollectedPanelScript* sequence = panel ? panel->GetComponent<StarCollectedPanelScript>() : nullptr;
    if (!sequence) {
        Seq().DelayedCall(0, std::move(finished))->SetOwner(this);
        return;
    }
    if (withPowerUp) sequence->ShowStarWithPowerUp(star, powerUp, target);
    else sequence->ShowStar(star, target);
    sequence->SetAnimationFinishedCallback(std::move(finished));
}
