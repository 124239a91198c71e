// The collections map: the horizontally scrolling centre of the lobby. It builds one record per
// collection, shows them on a small ring of reused panels, places the clouds and the player's marker,
// brings the current collection into view, turns taps on the panels into calls to the lobby, and runs
// the craft of a milestone with everything that follows it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "collections/CollectionCirclePanelData.h"
#include "core/CollectionsMilestonesRewardsData.h"
#include "core/MilestonesChestsRewardsData.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/types.h"
#include "round/PowerUpType.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
}  // namespace engine

class CloudsContainerScript;
class CollectionCirclePanelScript;
class CollectionMilestonesNodesScript;
class CollectionsContainerScript;
class PlayerMarkerScript;

class ScrollableCollectionsPanelScript : public engine::Behaviour {
  public:
    static constexpr float COLLECTION_PANEL_WIDTH = 615;
    static constexpr float NODES_PANEL_WIDTH = 650;
    static constexpr float FOCUS_SECONDS = 1.5f;
    static constexpr const char* FOCUS_SEQUENCE_ID = "map_focus";
    static constexpr const char* LOG_CLASS = "CollectionPanelsScrips";
    // What a settings file without usable scroll parameters gets: the sample settings' values.
    static constexpr float DEFAULT_SCROLL_ELASTICITY = 0.1f;
    static constexpr float DEFAULT_SCROLL_DECELERATION_RATE = 0.135f;
    static constexpr float DEFAULT_SCROLL_SENSITIVITY = 1.0f;
    // The holders of the map's input lock.
    static constexpr const char* LOCK_ANIMATION = "animation";
    static constexpr const char* LOCK_TUTORIAL = "tutorial";
    static constexpr const char* LOCK_SCROLL = "scroll";

    engine::ScrollRect* scrollRect = nullptr;
    engine::ScreenObject* popupCanvas = nullptr;
    engine::ScreenObject* contentParent = nullptr;
    PlayerMarkerScript* playerMarkerScript = nullptr;
    std::function<void(const std::string&)> collectionSelectedCallback;
    std::function<void(const std::string&)> collectionCompletedCallback;
    std::function<void(const std::string&)> collectionUnlockedCallback;
    std::function<void(const std::string&, int, int)> milestoneClickedCallback;
    std::function<void()> milestoneCraftedCallback;
    std::function<void()> tutorialClickCallback;
    engine::Prefab tooltipPanelTemplate, goldStarTooltipPanelTemplate, powerUpTooltipPanelTemplate;
    engine::Prefab starCollectedPanelTemplate, starAndPowerUpCollectedPanelTemplate, chestCollectedPanelTemplate;
    CloudsContainerScript* cloudsContainerScript = nullptr;
    float leftPadding = 0;
    engine::CanvasGroup* canvasGroup = nullptr;
    bool tutorialClickCallbackActive = false;
    bool tutorialButtonCallbackLocked = false;
    CollectionsContainerScript* collectionsContainerScript = nullptr;
    std::vector<CollectionCirclePanelData> panelsData;

    // The lobby's calls.
    void Init(float canvasWidth);
    void SetOnMilestoneClickedCallback(std::function<void(const std::string&, int, int)> c) {
        milestoneClickedCallback = std::move(c);
    }
    void SetOnCollectionSelectedCallback(std::function<void(const std::string&)> c) {
        collectionSelectedCallback = std::move(c);
    }
    void SetOnCollectionUnlockedCallback(std::function<void(const std::string&)> c) {
        collectionUnlockedCallback = std::move(c);
    }
    void SetOnCollectionCompletedCallback(std::function<void(const std::string&)> c) {
        collectionCompletedCallback = std::move(c);
    }
    void SetOnMilestoneCraftedCallback(std::function<void()> c) { milestoneCraftedCallback = std::move(c); }
    void UpdateCraftingMaterials();
    void MoveToNextUnlockedCollection(const std::string& collectionId);
    void UpdatePlayerMarkerAvatar();
    void FocusTutorialCollections(int firstCollectionIndex, std::function<void()> animationFinishedCallback);
    // Ring slot i - 1 (i counts from 1); none outside the ring.
    CollectionCirclePanelScript* GetCollectionCard(int i) const;
    CollectionCirclePanelScript* GetActivePanel(const std::string& collectionId) const;
    engine::Vec2 GetCollectionCardPosition(const std::string& collectionId) const;
    void SetTutorialClickCallback(std::function<void()> callback, bool lockButtonCallback);
    // Taps go where they are aimed again, with no tutorial waiting for them.
    void ClearTutorialClickCallback();
    void SetTutorialScrollLocked(bool locked);
    void SetScrollLocked(bool locked);
    void OnCollectionCompleted(const std::string& collectionId);
    void OnCollectionUnlocked(const std::string& collectionId);
    // The collection the map focused on entering the lobby.
    const std::string& FocusedCollectionId() const { return focusedCollectionId_; }

    // The panels' taps.
    void OnCollectionPlayButtonClicked(const std::string& collectionId);
    void OnCollectionStarsPanelClicked(int starClicked, CollectionCirclePanelScript* clickedPanelScript);
    void OnMilestoneNodeClicked(const std::string& collectionId, int collectionLevel, int milestoneIndex);
    void OnCraftButtonClicked(const std::string& collectionId, int collectionLevel, int craftedMilestoneIndex);

    // Positions on the map (x only) of a collection's milestone m.
    float GetMarkerPosition(const std::string& collectionId, int milestoneIndex) const;
    float GetCloudsPosition(const std::string& collectionId, int milestoneIndex) const;
    float GetCameraFocusPosition(const std::string& collectionId, int milestoneIndex) const;
    // 145, 325, 505 for milestones 1, 2, 3; 0 for any other.
    static float MilestoneOffset(int milestoneIndex);
    void AnimateCollectionFocus(float focusPosX, float delay, std::function<void()> animationFinishedCallback);
    void FocusCurrentCollection();
    void UpdateNodes(CollectionCirclePanelScript& panel);

    // The craft and what follows it.
    void SetMilestoneCrafted(CollectionMilestonesNodesScript& milestoneNodesScript, int milestoneIndex);
    void ActivateReward(const MilestoneReward& collectionReward, CollectionCirclePanelScript& collectionPanelScript,
                        int craftedMilestoneIndex, bool milestoneCompleted,
                        const std::optional<MilestoneChestRewardsData>& drawnChest);
    void AnimateStarCollected(int collectedStar, CollectionCirclePanelScript& panelScript);
    void SetCollectionMilestonesCompleted(CollectionCirclePanelScript& collectionPanelScript);
    void SetNextCollectionUnlocked(const std::string& collectionId);
    CollectionCirclePanelScript* GetNextCollectionPanelScript(const std::string& currentCollectionId) const;

    // The input lock: taps reach the map only while no holder holds it.
    void LockInput(const std::string& holder);
    void UnlockInput(const std::string& holder);
    bool InputLocked() const { return !inputHolders_.empty(); }
    bool InputLockedBy(const std::string& holder) const { return inputHolders_.count(holder) > 0; }
    // From a craft's start to the end of its reward and star steps.
    bool CraftRunning() const { return craftRunning_; }

  private:
    engine::Task SetPositions();
    CollectionCirclePanelData* RecordOf(const std::string& collectionId);
    // The panel still shows the collection at the level a delayed step was planned for.
    static bool StillShows(const engine::Weak<CollectionCirclePanelScript>& panel, const std::string& collectionId,
                           int level);
    // Algorithm of a won star for the collection; the panel only when it still shows it.
    void CompleteLevel(const std::string& collectionId, CollectionCirclePanelScript* panel);
    // The craft holds the scroll view still from its start to the end of its reward and star steps.
    void SetCraftRunning(bool running);
    // The star's end (or the reward's when no star follows): input back, then what the star brings.
    void AfterReward(const engine::Weak<CollectionCirclePanelScript>& panel, const std::string& collectionId, int level,
                     bool milestoneCompleted);
    void InvokeTutorialCallback();
    void ShowTooltip(const engine::Prefab& prefab, const std::function<void(engine::ScreenObject&)>& fill);
    // The chest and star sequences after a craft; each calls `finished` once when it has ended.
    void PlayChestSequence(const std::string& chestType, const std::optional<MilestoneChestRewardsData>& drawn,
                           std::function<void()> finished);
    void PlayStarSequence(int star, PowerUpType powerUp, engine::Vec2 target, std::function<void()> finished);
    // Marker heights after a move: 105 at milestones 1 and 3, 205 at milestone 2.
    static float MarkerHeight(int milestoneIndex) { return milestoneIndex == 2 ? 205.0f : 105.0f; }

    std::set<std::string> inputHolders_;
    std::string focusedCollectionId_;
    bool craftRunning_ = false;
    bool tutorialScrollLocked_ = false;
};
