// One collection on the map: round picture, name, a border showing the level or the locked state, up to
// three star places, the power-up the collection awards, a play button and the three milestone nodes.
// The map reuses a few panels for all collections, so a panel is filled again whenever it is given
// another collection.
#pragma once

#include <functional>
#include <string>

#include "collections/CollectionCirclePanelData.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CollectionMilestonesNodesScript;
class PowerupRevealAnimationController;

class CollectionCirclePanelScript : public engine::Behaviour {
  public:
    // Half the round picture's width: the picture's centre from the panel's left edge.
    static constexpr float CIRCLE_CENTRE = 307.5f;
    static constexpr float NODES_CENTRE = 650;

    engine::Image* collectionImage = nullptr;
    engine::Image* borderImage = nullptr;
    engine::Image* borderAnimationImage = nullptr;
    engine::Image* starImage1 = nullptr;
    engine::Image* starImage2 = nullptr;
    engine::Image* starImage3 = nullptr;
    engine::ScreenObject* starTransform1 = nullptr;
    engine::ScreenObject* starTransform2 = nullptr;
    engine::ScreenObject* starTransform3 = nullptr;
    engine::ScreenObject* rewardTransform = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Image* rewardShadowImage = nullptr;
    engine::Text* collectionNameText = nullptr;
    engine::Color bronzeCollectionColor{0.80f, 0.50f, 0.30f, 1};
    engine::Color silverCollectionColor{0.75f, 0.80f, 0.85f, 1};
    engine::Color goldCollectionColor{0.97f, 0.79f, 0.24f, 1};
    engine::Color disabledCollectionColor{0.45f, 0.45f, 0.50f, 1};
    std::string collectionId;
    int collectionLevel = 1;
    std::function<void(const std::string&)> playButtonClickedCallback;
    std::function<void(int, CollectionCirclePanelScript*)> panelStarClickedCallback;
    CollectionMilestonesNodesScript* nodesPanelScript = nullptr;
    // The reveal animation over the power-up of a locked collection.
    PowerupRevealAnimationController* powerupRevealAnimationController = nullptr;
    engine::Button* playButton = nullptr;
    bool hasPowerUpReward = false;
    int panelIndex = -1;

    void ConfigureCell(const CollectionCirclePanelData& panelData, int index);
    void Init(const CollectionCirclePanelData& panelData);
    void SetStarsCount(int starsCount);
    void SetCollectionUnlocked();
    void UpdateLevel(int updatedCollectionLevel);
    void SetCollectionCompleted();
    float GetPosition() const { return object().rect.anchoredPosition.x; }
    float GetPositionX() const { return GetPosition(); }
    engine::Vec2 GetStarPosition(int starClicked) const;
    engine::Vec2 GetCurrentStarPosition() const { return GetStarPosition(collectionLevel); }
    engine::Vec2 GetMilestonePosition(int milestoneIndex) const;
    // Canvas position of star image 3, 2, or (any other value) 1.
    engine::Vec2 GetWorldStarPosition(int starIndex) const;
    engine::Vec2 GetLocalStarPosition(int starIndex) const;
    void SetTutorialTapModeActive(bool active);
    bool HasUnlockedMilestones() const;
    void OnPlayButtonClicked();
    void OnPanelStarClicked(int starIndex);
    CollectionMilestonesNodesScript* GetMilestoneNodesScript() const { return nodesPanelScript; }
    void SetCollectionCardSprite(const std::string& sprite);
    void SetPlayButtonClickedCallback(std::function<void(const std::string&)> callback) {
        playButtonClickedCallback = std::move(callback);
    }
    void SetPanelStarClickedCallback(std::function<void(int, CollectionCirclePanelScript*)> callback) {
        panelStarClickedCallback = std::move(callback);
    }
    void AnimatePanelLevel(int level);

  private:
    engine::Image* StarImage(int starIndex) const;
    // Level 1 bronze, 2 silver, 3 gold; nullptr for any other level.
    const engine::Color* LevelColor(int level) const;
    // The won stars of a level: 3 shows stars 1 and 2, 2 shows star 1, 1 none; other levels change nothing.
    void ShowWonStars(int level);
    void ShowPlayButtonOfCompleted();
};
