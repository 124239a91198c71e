/*
 * Shows the player's level, name, avatar and XP on the lobby HUD, reading the values afresh from
 * the saved data on each update. Changes of the bar go through SetFill, which either jumps or runs
 * a tween, while FillFor turns an XP total into a share of the current level. For a reward
 * animation, SetXpAmountToAnimation first puts the bar back to its earlier state and
 * AnimateXpIncrease then lets it grow to the stored total.
 */
#include "lobby/PlayerLevelHudScript.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

// XP totals at which the current level starts and the next begins. Both stay 0 without a level
// manager, which Fill turns into a full bar.
struct LevelXp {
    int current = 0;
    int next = 0;
};

LevelXp LevelBounds() {
    PlayerLevelManager* levels = PlayerLevelManager::Instance();
    if (!levels) return {};
    return {levels->GetCurrentLevelXp(), levels->GetNextLevelXp()};
}

int PlayerXp() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->nXps : 0;
}

}  // namespace

// The share of the level is squeezed into the space above minPercent. For a=100, b=200, xp=150 and
// 0.075, the share 0.5 gives 0.5 * 0.925 + 0.075 = 0.5375. The first check also prevents a
// division by zero when the bounds are equal, and the clamp catches XP far below a.
float PlayerLevelHudScript::Fill(int a, int b, int xp, float minPercent) {
    if (b <= a || xp >= b) return 1;
    const double share = (static_cast<double>(xp) - a) / (static_cast<double>(b) - a);
    return std::clamp(static_cast<float>(share * (1.0 - minPercent) + minPercent), 0.0f, 1.0f);
}

std::string PlayerLevelHudScript::ShownName(const std::string& playerUsername) {
    // Without a "#", find returns npos and substr keeps the whole name.
    return playerUsername.substr(0, playerUsername.find('#'));
}

float PlayerLevelHudScript::FillFor(int xp) const {
    const LevelXp bounds = LevelBounds();
    return Fill(bounds.current, bounds.next, xp, progressbarMinPercent);
}

void PlayerLevelHudScript::SetFill(float fill, float seconds) {
    engine::Image* bar = progressbarColorImage.get();
    if (!bar) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    // A tween still running would go on writing fillAmount over the new value, so it is stopped in
    // both cases.
    sequencer.KillTweensOf(bar);
    if (seconds <= 0) {
        bar->fillAmount = fill;
        return;
    }
    sequencer.Play(engine::tween::Fill(bar, fill, seconds))->SetOwner(this);
}

void PlayerLevelHudScript::Start() {
    // A canvas assigned beforehand is kept; otherwise the one on this object is used.
    if (!canvas) canvas = engine::Weak<engine::Canvas>(object().GetComponent<engine::Canvas>());
    UpdateCurrentLevel(false);
}

void PlayerLevelHudScript::UpdateCurrentLevel(bool fromGameplay) {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (engine::Text* level = playerLevelText.get()) level->text = "Lvl. " + std::to_string(store ? store->level : 0);
    UpdateUsername();
    const int xp = PlayerXp();
    // The bar moves smoothly only after gameplay and below the next level's XP; otherwise it
    // jumps.
    const bool animate = fromGameplay && xp < LevelBounds().next;
    SetFill(FillFor(xp), animate ? FILL_SECONDS_FROM_GAMEPLAY : 0);
}

void PlayerLevelHudScript::UpdateUsername() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (engine::Text* name = playerUsernameText.get())
        name->text = store ? ShownName(store->playerUsername) : std::string();
}

void PlayerLevelHudScript::UpdateAvatar(const PlayerAvatarSpritesManager::AvatarSprite& avatarSprite) {
    // The avatar's color goes to the button behind the picture, not to the picture itself.
    if (engine::Image* button = playerButtonImage.get()) button->color = avatarSprite.avatarColor;
    if (engine::Image* avatar = playerAvatarImage.get()) avatar->sprite = avatarSprite.profileSprite;
}

// Treats the stored XP as already holding the reward and subtracts it. With 150 stored, a reward
// of 30 and a level from 100 to 200, the bar shows 120 XP, a fill of 0.26.
void PlayerLevelHudScript::SetXpAmountToAnimation(int animationXpAmount) {
    SetFill(FillFor(PlayerXp() - animationXpAmount), 0);
}

// The amount is not needed, since the bar's target comes from the stored total. At or past the
// next level's XP the bar is set full at once.
void PlayerLevelHudScript::AnimateXpIncrease(int, float animationDuration) {
    const int xp = PlayerXp();
    if (xp >= LevelBounds().next) SetFill(1, 0);
    else SetFill(FillFor(xp), animationDuration);
}

void PlayerLevelHudScript::SetOverrideSorting(bool active, int sortingOrder) {
    sorting_.Set(canvas.get(), active, sortingOrder);
    lastSortingOrder = sorting_.LastSortingOrder();
}

// Gives the center of the bar, or the zero vector when the bar is gone.
engine::Vec2 PlayerLevelHudScript::GetXpProgressbarScreenPosition() const {
    const engine::Image* bar = progressbarColorImage.get();
    return bar ? engine::Engine::Current().WorldRect(bar->object()).Center() : engine::Vec2{};
}
