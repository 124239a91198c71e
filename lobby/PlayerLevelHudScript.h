// The lobby's level HUD: level number, player name, avatar and XP bar; the whole of it is the profile
// button. The currencies strip drives its XP bar when XP rewards fly in.
#pragma once

#include <string>

#include "core/widgets/SortingOverrideStack.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

class PlayerLevelHudScript : public engine::Behaviour {
  public:
    static constexpr float FILL_SECONDS_FROM_GAMEPLAY = 0.25f;

    engine::Weak<engine::Text> playerLevelText;
    engine::Weak<engine::Text> playerUsernameText;
    engine::Weak<engine::Image> progressbarColorImage;
    engine::Weak<engine::Button> playerButton;
    engine::Weak<engine::Image> playerButtonImage;
    engine::Weak<engine::Image> playerAvatarImage;
    float progressbarMinPercent = 0.075f;
    engine::Weak<engine::Canvas> canvas;
    int lastSortingOrder = 0;

    // The bar's fill for `xp` between the level's start `a` and the next level `b`: the minimum share at
    // the start of a level, full from `b` on, never outside 0..1.
    static float Fill(int a, int b, int xp, float minPercent = 0.075f);
    // The name as the HUD shows it: the part before the first "#".
    static std::string ShownName(const std::string& playerUsername);

    void Start() override;
    void UpdateCurrentLevel(bool fromGameplay);
    void UpdateUsername();
    void UpdateAvatar(const PlayerAvatarSpritesManager::AvatarSprite& avatarSprite);
    void SetXpAmountToAnimation(int animationXpAmount);
    void AnimateXpIncrease(int animationXpAmount, float animationDuration);
    void SetOverrideSorting(bool active, int sortingOrder);
    engine::Vec2 GetXpProgressbarScreenPosition() const;

  private:
    float FillFor(int xp) const;
    void SetFill(float fill, float seconds);
    SortingOverrideStack sorting_;
};
