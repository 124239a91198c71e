/*
 * Builds the scrolling map of collections and answers the taps on it. Init turns collection data
 * and progress into panelsData, connects the row's callbacks and builds the row; a frame later the
 * map is placed at the collection to play. Marker, cloud and camera positions are all computed
 * from the row's position for a collection, so the first placement and later moves agree.
 * Animations, the tutorial and the scroll lock share one store of named input holders, and input
 * returns when it is empty. Panels on the ring can change collection, so they are looked up by id
 * when needed.
 */
#include "collections/ScrollableCollectionsPanelScript.h"

#include <algorithm>

#include "collections/CloudsContainerScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionsContainerScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PowerUpTooltipPanelScript.h"
#include "collections/TooltipPanelScript.h"
#include "core/GameConfig.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

namespace {

using engine::Seq;

// Accepts a configured value above 0 and replaces anything else, including NaN, with the fallback
// and a warning. A configured 0 gives the fallback; 0.2 is kept.
float ScrollParameter(double configured, float fallback, const char* name) {
    if (configured > 0) return static_cast<float>(configured);
    engine::Log::Warning(std::string("collections map: ") + name + " " + engine::formats::FormatDouble(configured) +
                         " is not positive, using " + engine::formats::FormatFloat(fallback));
    return fallback;
}

}  // namespace

// Prepares the map in an order that matters: the canvas group before anything can lock input,
// leftPadding and panelsData before the row that receives them, the row before the clouds, and the
// first focus a frame after that.
void ScrollableCollectionsPanelScript::Init(float canvasWidth) {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    if (scrollRect) {
        // Without a configuration the struct's own defaults are used, and they pass through the
        // same check as configured values.
        const GameplayData::CollectionsScrollParams params =
            gameplay ? gameplay->collections_scroll_params : GameplayData::CollectionsScrollParams{};
        scrollRect->elasticity =
            ScrollParameter(params.scroll_elasticity, DEFAULT_SCROLL_ELASTICITY, "scroll_elasticity");
        scrollRect->decelerationRate = ScrollParameter(params.scroll_deceleration_rate,
                                                       DEFAULT_SCROLL_DECELERATION_RATE, "scroll_deceleration_rate");
        scrollRect->scrollSensitivity =
            ScrollParameter(params.scroll_sensitivity, DEFAULT_SCROLL_SENSITIVITY, "scroll_sensitivity");
    }
    canvasGroup = object().GetComponent<engine::CanvasGroup>();
    // LockInput and UnlockInput act through this group, so one is added when the object has none.
    if (!canvasGroup) canvasGroup = object().AddComponent<engine::CanvasGroup>();

    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    engine::RebuildLayouts(*object().Root());
    // Centres the first panel: on a canvas 1000 wide, a panel 400 wide would get 500 - 200 = 300
    // and span 300 to 700.
    leftPadding = canvasWidth * 0.5f - COLLECTION_PANEL_WIDTH * 0.5f;

    // Lets Init run again without doubling the records.
    panelsData.clear();
    if (data)
        for (const CollectionData& collection : data->GetCollectionsData()) {
            const std::string& id = collection.collection_id;
            CollectionCirclePanelData record;
            record.collectionId = id;
            record.collectionName = data->GetCollectionName(id).value_or("");
            // Without progress a collection counts as level 1, locked and with no pieces.
            record.collectionLevel = progress ? progress->GetCollectionLevel(id) : 1;
            record.unlockedCollection = progress && progress->IsCollectionUnlocked(id);
            const int count = progress ? progress->GetCraftedPiecesCount(id) : 0;
            const PowerUpType type = data->GetCollectionPowerUpType(id);
            // A complete collection keeps its power-up in the record. An incomplete one whose
            // power-up is already unlocked gets none, so the record does not offer it as a reward
            // still to come.
            if (count == CollectionsProgressManager::PIECES_PER_COLLECTION) record.powerUpRewardId = type;
            else record.powerUpRewardId = powerUps && powerUps->IsPowerUpUnlocked(type) ? PowerUpType::none : type;
            record.completedCollection = count == CollectionsProgressManager::PIECES_PER_COLLECTION;
            record.collectionImageSprite = sprites ? sprites->GetCollectionCircleCardSprite(id) : "";
            const int number = CollectionsDataManager::GetCollectionIndex(id);
            // The stars still to win from the starting level: collection 1 starts at level 3 and
            // has one, collection 2 starts at level 2 and has two, the others have three.
            record.starsCount = number == 2 ? 2 : number == 1 ? 1 : 3;
            panelsData.push_back(std::move(record));
        }

    // The row stores these callbacks, so they hold the map weakly and do nothing once it is gone.
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    if (collectionsContainerScript) {
        CollectionsContainerScript& row = *collectionsContainerScript;
        row.playButtonClickedCallback = [self](const std::string& id) {
            if (auto* map = self.get()) map->OnCollectionPlayButtonClicked(id);
        };
        row.panelStarClickedCallback = [self](int star, CollectionCirclePanelScript* panel) {
            if (auto* map = self.get()) map->OnCollectionStarsPanelClicked(star, panel);
        };
        row.craftButtonCallback = [self](const std::string& id, int level, int m) {
            if (auto* map = self.get()) map->OnCraftButtonClicked(id, level, m);
        };
        row.nodeClickedCallback = [self](const std::string& id, int level, int m) {
            if (auto* map = self.get()) map->OnMilestoneNodeClicked(id, level, m);
        };
        row.Init(panelsData, leftPadding);
        // Follows row.Init because it takes the row's contentWidth.
        if (cloudsContainerScript) cloudsContainerScript->Init(canvasWidth, row.contentWidth);
    }
    StartTask(SetPositions());
}

// Waits one frame before placing anything, since the focus reads positions from the row that Init
// has just built.
engine::Task ScrollableCollectionsPanelScript::SetPositions() {
    co_await engine::NextFrame();
    FocusCurrentCollection();
}

// Places marker, row and clouds directly, without a tween, at the collection progress names as the
// next one to play.
void ScrollableCollectionsPanelScript::FocusCurrentCollection() {
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!progress || panelsData.empty()) return;
    const std::string id = progress->GetNextUnlockedCollectionId();
    const int level = progress->GetCollectionLevel(id);
    const int clouds = level == 1 && !progress->IsMilestoneUnlocked(2, id, 1) ? 2 : 3;
    // These defaults hold when no milestone is both unlocked and uncrafted. Otherwise the furthest
    // open one wins: with 1 crafted, 2 open and 3 locked, the marker goes to 2 at height 205.
    int marker = 3;
    float height = 105;
    for (int m = 3; m >= 1; --m)
        if (progress->IsMilestoneUnlocked(m, id, level) && !progress->IsMilestoneCrafted(m, id, level)) {
            marker = m;
            height = m == 3 ? 115.0f : m == 2 ? 205.0f : 105.0f;
            break;
        }
    focusedCollectionId_ = id;
    const float x = GetMarkerPosition(id, marker);
    if (playerMarkerScript) playerMarkerScript->object().rect.anchoredPosition = {x, height};
    if (collectionsContainerScript) collectionsContainerScript->FocusCollection(x);
    if (cloudsContainerScript) cloudsContainerScript->SetInitialPosition(GetCloudsPosition(id, clouds));
}

// The milestones stand 180 apart. Any other index gives 0, which SetMilestoneCrafted relies on
// when it found no unlocked milestone.
float ScrollableCollectionsPanelScript::MilestoneOffset(int milestoneIndex) {
    switch (milestoneIndex) {
        case 1: return 145;
        case 2: return 325;
        case 3: return 505;
        default: return 0;
    }
}

// With a collection at 0 and a panel width of 400, milestone 1 lies at 0 + 400 + 300 + 145 + 10 =
// 855 and milestone 2 at 1035. Without a row the result is 0.
float ScrollableCollectionsPanelScript::GetMarkerPosition(const std::string& collectionId, int milestoneIndex) const {
    if (!collectionsContainerScript) return 0;
    const CollectionsContainerScript& row = *collectionsContainerScript;
    return row.GetCollectionPosition(collectionId) + row.panelWidth + 300 + MilestoneOffset(milestoneIndex) + 10;
}

// For the same index this is the marker's position plus 50, as 50 + 10 + 300 stands against 300 +
// 10. A change to one sum usually needs the same change in the other.
float ScrollableCollectionsPanelScript::GetCloudsPosition(const std::string& collectionId, int milestoneIndex) const {
    if (!collectionsContainerScript) return 0;
    const CollectionsContainerScript& row = *collectionsContainerScript;
    return row.GetCollectionPosition(collectionId) + row.panelWidth + 50 + MilestoneOffset(milestoneIndex) + 10 + 300;
}

// The content moves left to bring a point further right into view, hence the minus sign. A marker
// at 855 with the row at 300 gives -(855 - 300 - 250) = -305.
float ScrollableCollectionsPanelScript::GetCameraFocusPosition(const std::string& collectionId,
                                                               int milestoneIndex) const {
    const engine::ScreenObject* row =
        collectionsContainerScript ? collectionsContainerScript->contentTransform : nullptr;
    const float r = row ? row->rect.anchoredPosition.x : leftPadding;
    return -(GetMarkerPosition(collectionId, milestoneIndex) - r - 100 - 150);
}

// Moves the map to focusPosX after the delay, with input locked from the call and not just from
// the start of the motion. Without a contentParent it returns without calling back.
void ScrollableCollectionsPanelScript::AnimateCollectionFocus(float focusPosX, float delay,
                                                              std::function<void()> animationFinishedCallback) {
    if (!contentParent) return;
    // The later focus wins; the one it replaces neither ends nor calls back.
    Seq().Kill(FOCUS_SEQUENCE_ID);
    // The killed focus never reaches its own unlock, but it used the same holder name, so the
    // unlock of the new one covers both.
    LockInput(LOCK_ANIMATION);
    auto seq = Seq().CreateSequence();
    seq->SetId(FOCUS_SEQUENCE_ID).SetOwner(this);
    seq->AppendInterval(delay);
    seq->Append(engine::tween::MoveX(contentParent, focusPosX, FOCUS_SECONDS));
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    seq->AppendCallback([self, callback = std::move(animationFinishedCallback)] {
        // The callback runs while input is still locked, and it runs even if the map is gone.
        if (callback) callback();
        if (auto* map = self.get()) map->UnlockInput(LOCK_ANIMATION);
    });
}

void ScrollableCollectionsPanelScript::FocusTutorialCollections(int firstCollectionIndex,
                                                                std::function<void()> animationFinishedCallback) {
    if (!contentParent) return;
    LockInput(LOCK_ANIMATION);
    // Each step passes one collection panel and one nodes panel: index 1 gives minus one nodes
    // width, index 2 gives minus one panel width and two nodes widths.
    const float x = static_cast<float>(firstCollectionIndex - 1) * -COLLECTION_PANEL_WIDTH +
                    static_cast<float>(firstCollectionIndex) * -NODES_PANEL_WIDTH;
    // Has no FOCUS_SEQUENCE_ID, so the Kill in AnimateCollectionFocus does not reach it.
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    seq->Append(engine::tween::MoveX(contentParent, x, 1.0f));
    engine::Weak<ScrollableCollectionsPanelScript> self(this);
    seq->AppendCallback([self, callback = std::move(animationFinishedCallback)] {
        // Unlocks first here, so a lock the tutorial's callback takes under the same name stays in
        // force.
        if (auto* map = self.get()) map->UnlockInput(LOCK_ANIMATION);
        if (callback) callback();
    });
}

void ScrollableCollectionsPanelScript::UpdateCraftingMaterials() {
    if (!collectionsContainerScript) return;
    for (CollectionCirclePanelScript* panel : collectionsContainerScript->visiblePanels)
        if (panel && panel->HasUnlockedMilestones() && panel->nodesPanelScript)
            panel->nodesPanelScript->UpdateMaterials();
}

void ScrollableCollectionsPanelScript::UpdatePlayerMarkerAvatar() {
    if (playerMarkerScript) playerMarkerScript->UpdateAvatar();
}

// Takes a slot of the ring counted from 1, not a collection number. Testing i < 1 first keeps a
// negative value from turning into a huge index in the cast.
CollectionCirclePanelScript* ScrollableCollectionsPanelScript::GetCollectionCard(int i) const {
    if (!collectionsContainerScript || i < 1) return nullptr;
    const auto& ring = collectionsContainerScript->visiblePanels;
    return static_cast<std::size_t>(i) <= ring.size() ? ring[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Finds the panel that shows the collection now. An inactive panel is passed over even if it still
// carries the id, and callers must expect null for a collection that is not on the ring.
CollectionCirclePanelScript* ScrollableCollectionsPanelScript::GetActivePanel(const std::string& collectionId) const {
    if (!collectionsContainerScript) return nullptr;
    for (CollectionCirclePanelScript* panel : collectionsContainerScript->visiblePanels)
        if (panel && panel->object().activeSelf() && panel->collectionId == collectionId) return panel;
    return nullptr;
}

engine::Vec2 ScrollableCollectionsPanelScript::GetCollectionCardPosition(const std::string& collectionId) const {
    const CollectionCirclePanelScript* panel = GetActivePanel(collectionId);
    return panel ? engine::Engine::Current().WorldRect(panel->object()).Center() : engine::Vec2{};
}

// The right-hand neighbour in the ring. The first match decides: if its neighbour is missing or
// inactive the answer is null, without a further search.
CollectionCirclePanelScript* ScrollableCollectionsPanelScript::GetNextCollectionPanelScript(
    const std::string& currentCollectionId) const {
    if (!collectionsContainerScript) return nullptr;
    const auto& ring = collectionsContainerScript->visiblePanels;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        if (ring[i] && ring[i]->object().activeSelf() && ring[i]->collectionId == currentCollectionId)
            return ring[i + 1] && ring[i + 1]->object().activeSelf() ? ring[i + 1] : nullptr;
    return nullptr;
}

// Replaces a callback set earlier. With lockButtonCallback set, the next tap on a milestone node
// goes to the tutorial alone, and the node's normal action is skipped.
void ScrollableCollectionsPanelScript::SetTutorialClickCallback(std::function<void()> callback,
                                                                bool lockButtonCallback) {
    tutorialClickCallback = std::move(callback);
    tutorialClickCallbackActive = true;
    tutorialButtonCallbackLocked = lockButtonCallback;
}

void ScrollableCollectionsPanelScript::ClearTutorialClickCallback() {
    tutorialClickCallback = nullptr;
    tutorialClickCallbackActive = false;
    tutorialButtonCallbackLocked = false;
}

// Fires once per registration. The callback is moved out and the state cleared before the call, so
// it can register the next tutorial step; clearing afterwards would wipe that step out.
void ScrollableCollectionsPanelScript::InvokeTutorialCallback() {
    if (!tutorialClickCallbackActive) return;
    std::function<void()> callback = std::move(tutorialClickCallback);
    tutorialClickCallback = nullptr;
    tutorialClickCallbackActive = false;
    if (callback) callback();
}

// Holders are names, not counts: two locks under one name are undone by a single unlock. Users
// that overlap and must not release each other need different names.
void ScrollableCollectionsPanelScript::LockInput(const std::string& holder) {
    inputHolders_.insert(holder);
    if (canvasGroup) canvasGroup->interactable = false;
}

void ScrollableCollectionsPanelScript::UnlockInput(const std::string& holder) {
    inputHolders_.erase(holder);
    // With the tutorial and an animation both holding, the end of the animation leaves input
    // locked. Removing a name that is not held is harmless.
    if (canvasGroup) canvasGroup->interactable = inputHolders_.empty();
}

// Stops the scroll rect as well as input. Unlocking turns scrolling on again only if no craft is
// running, the counterpart of SetCraftRunning.
void ScrollableCollectionsPanelScript::SetTutorialScrollLocked(bool locked) {
    tutorialScrollLocked_ = locked;
    if (scrollRect) scrollRect->SetEnabled(!locked && !craftRunning_);
    if (locked) LockInput(LOCK_TUTORIAL);
    else UnlockInput(LOCK_TUTORIAL);
}

// Works through the input holders alone and leaves the scroll rect's own switch untouched.
void ScrollableCollectionsPanelScript::SetScrollLocked(bool locked) {
    if (locked) LockInput(LOCK_SCROLL);
    else UnlockInput(LOCK_SCROLL);
}

void ScrollableCollectionsPanelScript::OnCollectionCompleted(const std::string& collectionId) {
    if (collectionCompletedCallback) collectionCompletedCallback(collectionId);
}

void ScrollableCollectionsPanelScript::OnCollectionUnlocked(const std::string& collectionId) {
    if (collectionUnlockedCallback) collectionUnlockedCallback(collectionId);
}

void ScrollableCollectionsPanelScript::OnCollectionPlayButtonClicked(const std::string& collectionId) {
    if (collectionSelectedCallback) collectionSelectedCallback(collectionId);
    InvokeTutorialCallback();
}

// fill is called before this returns, so the callers' lambdas may capture locals by reference. The
// tooltip becomes a child of contentParent; the callers therefore add leftPadding to positions
// they get from a panel.
void ScrollableCollectionsPanelScript::ShowTooltip(const engine::Prefab& prefab,
                                                   const std::function<void(engine::ScreenObject&)>& fill) {
    if (!contentParent || !prefab) return;
    engine::ScreenObject* tooltip = contentParent->Instantiate(prefab, "Tooltip");
    fill(*tooltip);
}

void ScrollableCollectionsPanelScript::OnCollectionStarsPanelClicked(int starClicked,
                                                                     CollectionCirclePanelScript* clickedPanelScript) {
    if (!clickedPanelScript) return;
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const std::string& id = clickedPanelScript->collectionId;
    const PowerUpType type = data ? data->GetCollectionPowerUpType(id) : PowerUpType::none;
    const engine::Vec2 padding{leftPadding, 0};
    // Missing progress is treated as not completed, so the star tooltips still work.
    if (!progress || !progress->IsCollectionCompleted(id)) {
        // On level 2, a tap on star 1 does nothing, while 2 and 3 explain themselves.
        if (starClicked < clickedPanelScript->collectionLevel) return;  // that star is won already
        const engine::Vec2 p = clickedPanelScript->GetStarPosition(starClicked) + padding;
        // Star 3 gets the power-up's own tooltip when the collection has one; otherwise it falls
        // through to the plain gold star message.
        if (starClicked == 3 && type != PowerUpType::none) {
            ShowTooltip(goldStarTooltipPanelTemplate, [&](engine::ScreenObject& o) {
                if (auto* t = o.GetComponent<GoldStarTooltipPanelScript>()) t->Init(type, p);
            });
            return;
        }
        ShowTooltip(tooltipPanelTemplate, [&](engine::ScreenObject& o) {
            auto* t = o.GetComponent<TooltipPanelScript>();
            if (!t) return;
            if (starClicked == 3) t->ShowGoldStarMessage(p);
            else if (starClicked == 2) t->ShowSilverStarMessage(p);
            else if (starClicked == 1) t->ShowBronzeStarMessage(p);
        });
        return;
    }
    // In a completed collection the star tapped no longer matters: the tooltip describes the
    // power-up, placed at star 3 from collection 3 on and at star 2 for the first two.
    if (type == PowerUpType::none) return;
    const int place = CollectionsDataManager::GetCollectionIndex(id) > 2 ? 3 : 2;
    const engine::Vec2 p = clickedPanelScript->GetStarPosition(place) + padding;
    ShowTooltip(powerUpTooltipPanelTemplate, [&](engine::ScreenObject& o) {
        if (auto* t = o.GetComponent<PowerUpTooltipPanelScript>()) t->Init(type, p);
    });
}

void ScrollableCollectionsPanelScript::OnMilestoneNodeClicked(const std::string& collectionId, int collectionLevel,
                                                              int milestoneIndex) {
    // The tutorial takes this tap whatever the node's state. The flag is cleared first, so later
    // taps act normally even if the callback registers nothing new.
    if (tutorialClickCallbackActive && tutorialButtonCallbackLocked) {
        tutorialButtonCallbackLocked = false;
        InvokeTutorialCallback();
        return;
    }
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    if (!progress) return;
    // A locked node explains itself and leaves a waiting tutorial callback in place; a crafted
    // node does nothing. An open one reports the tap first and then advances the tutorial.
    if (!progress->IsMilestoneUnlocked(milestoneIndex, collectionId, collectionLevel)) {
        const CollectionCirclePanelScript* panel = GetActivePanel(collectionId);
        if (!panel) return;
        const engine::Vec2 p = panel->GetMilestonePosition(milestoneIndex) + engine::Vec2{leftPadding, 0};
        ShowTooltip(tooltipPanelTemplate, [&](engine::ScreenObject& o) {
            if (auto* t = o.GetComponent<TooltipPanelScript>()) t->ShowLockedMilestoneMessage(p);
        });
        return;
    }
    if (progress->IsMilestoneCrafted(milestoneIndex, collectionId, collectionLevel)) return;
    if (milestoneClickedCallback) milestoneClickedCallback(collectionId, collectionLevel, milestoneIndex);
    InvokeTutorialCallback();
}

// Refills the three nodes from progress, using the level the panel holds. The panel must therefore
// have its new level before this is called, as CompleteLevel arranges.
void ScrollableCollectionsPanelScript::UpdateNodes(CollectionCirclePanelScript& panel) {
    CollectionMilestonesNodesScript* nodes = panel.nodesPanelScript;
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    if (!nodes || !progress) return;
    const std::string& id = panel.collectionId;
    const int level = panel.collectionLevel;
    for (int m = 1; m <= 3; ++m)
        nodes->InitMilestone(m, level, progress->IsMilestoneUnlocked(m, id, level),
                             progress->IsMilestoneCrafted(m, id, level),
                             data ? data->GetCollectionMilestoneRewardId(id, level, m) : MilestoneReward{});
}

// Moves the camera to milestone 1 of the collection after the given one and refreshes its nodes.
// It does not check that this collection is unlocked. For the last collection, an unknown id or a
// panel not on the ring, nothing happens.
void ScrollableCollectionsPanelScript::MoveToNextUnlockedCollection(const std::string& collectionId) {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    if (!data) return;
    const auto& list = data->GetCollectionsData();
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].collection_id != collectionId) continue;
        const std::string& next = list[i + 1].collection_id;
        CollectionCirclePanelScript* panel = GetActivePanel(next);
        if (!panel) return;
        engine::Log::Info("next collection panel found");
        AnimateCollectionFocus(GetCameraFocusPosition(next, 1), 0, nullptr);
        UpdateNodes(*panel);
        return;
    }
}

// The pointer leads into panelsData and is valid until Init refills it, so use it at once and do
// not store it.
CollectionCirclePanelData* ScrollableCollectionsPanelScript::RecordOf(const std::string& collectionId) {
    for (CollectionCirclePanelData& record : panelsData)
        if (record.collectionId == collectionId) return &record;
    return nullptr;
}

// The test for delayed steps: the panel must still exist, be active and show the same collection
// at the same level. A panel that has moved from level 1 to level 2 fails for a step planned at
// level 1.
bool ScrollableCollectionsPanelScript::StillShows(const engine::Weak<CollectionCirclePanelScript>& panel,
                                                  const std::string& collectionId, int level) {
    const CollectionCirclePanelScript* p = panel.get();
    return p && p->object().activeSelf() && p->collectionId == collectionId && p->collectionLevel == level;
}
