// The popup of a completed collection: congratulations and the collection's reward, paid on OK.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CollectionsMilestonesRewardsData.h"
#include "core/PopupAnimator.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

class CollectionCompletedPopupScript : public PopupAnimator {
  public:
    static constexpr int FLYING_ICONS = 10;
    static constexpr float EXIT_DELAY = 0.5f;

    struct CollectionPopUpIcon {
        std::string collectionId;
        std::string sprite;
    };

    engine::Text* collectionNameText = nullptr;
    float sfxDelay = 0.3f;
    engine::AudioSource* collectionCompletedSfx = nullptr;
    std::vector<CollectionPopUpIcon> collectionIconSprites;
    std::string coinRewardSprite = "reward_coins";
    std::string ticketRewardSprite = "reward_tickets";
    std::string gemRewardSprite = "reward_gems";
    engine::Image* collectionIconImage = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Text* rewardAmount = nullptr;
    std::optional<CraftingReward> collectionReward;

    void Init(const std::string& collectionName, const std::string& collectionId);
    // Pays the reward once; later taps change nothing.
    void OnOKButtonClicked();

  private:
    bool paid_ = false;
};
