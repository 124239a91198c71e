/*
 * Shows a won star, then flies it to a target point on the screen and removes the panel. ShowStar
 * and ShowStarWithPowerUp fill in the star and wait a fixed time, while StartSequence runs a task
 * that steps through animator states and optional extra panels. All three routes end in
 * AppendFlight, whose callback reaches Finish, and Finish tells the caller and schedules the
 * panel's destruction. The finish callback therefore has to be set before the flight gets that
 * far, and the flags for the extra panels before the task tests them.
 */
#include "collections/StarCollectedPanelScript.h"

#include "collections/RewardWidgets.h"
#include "core/GlobalVars.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/PowerUpsDataManager.h"

namespace {

using engine::Seq;

// The callback fires 0.1 s before the star lands (0.35 against 0.45), so whatever the caller
// starts overlaps the end of the flight.
constexpr float kFlightSeconds = 0.45f;
constexpr float kTurnSeconds = 0.35f;
constexpr float kCallbackAfterFlight = 0.35f;

}  // namespace

// Returns false for an index that is none of the three stars, leaving image and text untouched.
// The callers here ignore the result, so the animation still plays and the finish callback still
// comes.
bool StarCollectedPanelScript::SetStar(int starIndex, bool withPowerUp) {
    std::string sprite, text;
    switch (starIndex) {
        case STAR_GOLD:
            sprite = goldStarSprite;
            text = withPowerUp ? "You win the Gold star !" : "You win Gold star!";
            break;
        case STAR_SILVER:
            sprite = silverStarSprite;
            text = withPowerUp ? "You win the Silver star !" : "You win Silver star!";
            break;
        case STAR_BRONZE:
            sprite = bronzeStarSprite;
            text = withPowerUp ? "You win the Bronze star !" : "You win Bronze star!";
            break;
        default: return false;  // the template's own star and text stay
    }
    if (engine::Image* image = starImage.get()) image->sprite = sprite;
    if (engine::Text* label = starText.get()) label->text = text;
    return true;
}

void StarCollectedPanelScript::FadeBackdropIn() {
    engine::Image* backdrop = backgroundImage.get();
    if (!backdrop) return;
    // Alpha is reset first so that the fade starts from transparent whatever the image had before.
    backdrop->SetAlpha(0);
    Seq().Play(engine::tween::Fade(backdrop, 1, 0.25f))->SetOwner(this);
}

void StarCollectedPanelScript::AppendFlight(engine::Sequence& s, engine::Vec2 target, float turnDegrees) {
    // The end time is read once, before anything is inserted, because inserts can lengthen the
    // sequence. Move, turn, fade and callback thus share one start: after a 2 s interval they
    // begin at 2.0, the callback comes at 2.35 and the star lands at 2.45.
    const float at = s.Duration();
    if (engine::ScreenObject* star = starTransform.get()) {
        s.Insert(at, engine::tween::MoveWorld(star, target, kFlightSeconds));
        if (turnDegrees != 0) s.Insert(at, engine::tween::Rotate(star, turnDegrees, kTurnSeconds));
    }
    if (engine::Image* backdrop = backgroundImage.get()) s.Insert(at, engine::tween::Fade(backdrop, 0, kTurnSeconds));
    engine::Weak<StarCollectedPanelScript> self(this);
    // Inserted even when the star or backdrop is missing, so the caller still hears of the end.
    // The weak reference covers a panel destroyed before the callback is due.
    s.InsertCallback(at + kCallbackAfterFlight, [self] {
        if (auto* me = self.get()) me->Finish();
    });
}

void StarCollectedPanelScript::Finish() {
    // Destruction waits one second, which leaves the flight its last 0.1 s. It is scheduled before
    // the caller's callback runs, so it does not depend on what that callback does.
    engine::Weak<engine::ScreenObject> panel(&object());
    Seq()
        .DelayedCall(1.0f,
                     [panel] {
                         if (engine::ScreenObject* o = panel.get()) o->Destroy();
                     })
        ->SetOwner(this);
    // The callback is moved to a local first, so it stays alive while running even if it replaces
    // the member.
    if (auto done = std::move(animationFinishedCallback)) done();
}

void StarCollectedPanelScript::ShowStar(int starIndex, engine::Vec2 targetStarPosition) {
    SetStar(starIndex, false);
    FadeBackdropIn();
    auto s = Seq().CreateSequence();
    s->SetOwner(this).AppendInterval(2.0f);
    s->AppendCallback([] { GlobalVars::ShowLog("start moving!"); });
    // Only bronze turns in flight here; a turn of 0 makes AppendFlight skip the rotation.
    AppendFlight(*s, targetStarPosition, starIndex == STAR_BRONZE ? 8.0f : 0.0f);
}

void StarCollectedPanelScript::ShowStarWithPowerUp(int starIndex, PowerUpType powerUpId,
                                                   engine::Vec2 targetStarPosition) {
    SetStar(starIndex, true);
    const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const PowerUpsData::PowerUpData* data = catalogue ? catalogue->GetPowerUpData(powerUpId) : nullptr;
    // Without catalogue data the plain star is shown instead. ShowStar sets the star text again in
    // its plain wording and runs its own flight, so the finish callback still arrives.
    if (!data) {
        GlobalVars::ShowLog("power up data for " + PowerUpsDataManager::PowerUpName(powerUpId) + " null");
        ShowStar(starIndex, targetStarPosition);
        return;
    }
    const std::string name = reward_widgets::EscapeRichText(data->name);
    if (engine::Text* label = powerUpNameText.get()) label->text = name;
    if (engine::Text* label = powerupText.get()) {
        label->text = name + " unlocked !";
        label->object().SetActive(true);
    }
    if (engine::Image* card = powerUpCardColorImage.get())
        card->color = catalogue->GetRarityColor(PowerUpsDataManager::RarityNameToEnum(data->rarity));
    if (engine::Image* icon = powerUpIconImage.get())
        icon->sprite = catalogue->GetPowerUpIconSprite(data->powerup_enum);
    FadeBackdropIn();
    auto s = Seq().CreateSequence();
    // The longer hold leaves time to read the power-up card; the finish callback comes at 3.85 +
    // 0.35 = 4.2 s.
    s->SetOwner(this).AppendInterval(3.85f);
    AppendFlight(*s, targetStarPosition, -8.0f);
}

// Only the flag matters to StarSequence, which then shows the unique materials panel; the amounts
// are not used.
void StarCollectedPanelScript::SetRemainingMaterials(int /*uniqueMaterialsAmount*/, int /*coinsAmount*/) {
    hasRemainingUniqueMaterials = true;
}

void StarCollectedPanelScript::PlayState(const std::string& state) {
    engine::ScreenObject* panel = starPanel.get();
    if (auto* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

void StarCollectedPanelScript::StartSequence(engine::Vec2 targetStarPosition) {
    StartTask(StarSequence(targetStarPosition));
}

engine::Task StarCollectedPanelScript::StarSequence(engine::Vec2 target) {
    FadeBackdropIn();
    if (engine::ScreenObject* panel = starPanel.get()) panel->SetActive(true);
    const std::string enter = "star unlocked enter";
    PlayState(enter);
    co_await engine::Seconds(STAR_UNLOCKED_ENTER_DURATION);
    // The flags are read after the enter wait, so one set during that wait still counts. With both
    // set, the panels appear one after the other, each with its own wait, before the star fades
    // back in.
    if (hasUnlockedPowerUp || hasRemainingUniqueMaterials) {
        const std::string fadeOut = "star unlocked fade out";
        PlayState(fadeOut);
        if (hasUnlockedPowerUp) {
            if (engine::ScreenObject* panel = powerupPanel.get()) panel->SetActive(true);
            co_await engine::Seconds(POWERUP_UNLOCKED_ENTER_DURATION);
        }
        if (hasRemainingUniqueMaterials) {
            if (engine::ScreenObject* panel = uniqueMaterialsPanel.get()) panel->SetActive(true);
            co_await engine::Seconds(POWERUP_UNLOCKED_ENTER_DURATION);
        }
        const std::string fadeIn = "star unlocked fade in";
        PlayState(fadeIn);
        co_await engine::Seconds(STAR_UNLOCKED_FADEIN_DURATION);
        const std::string exit = "star unlocked exit";
        PlayState(exit);
    } else {
        const std::string exitMain = "star unlocked exit main";
        PlayState(exitMain);
    }
    co_await engine::Seconds(0.25f);
    // This sequence is new and empty, so the flight starts at 0 and the finish callback follows
    // 0.35 s later; the waiting was already done by the task.
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    AppendFlight(*s, target, -8.0f);
}
