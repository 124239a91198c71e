/*
 * Runs one box: its reward display, its clicks and its small animations. Init stores the click
 * callback and fills in the hidden reward, and a click is passed on with the box's index; the
 * owner decides whether it opens and then calls AnimateOpen. isOpen is set at the start of the
 * opening and stops later enter and idle hops. The animations are sequences owned by this script,
 * and their callbacks hold weak handles, so a box that disappears midway is left alone.
 */
#include "engagement/MysteryBoxesPanelScript.h"

#include "platform/frame.h"
#include "platform/random.h"
#include "platform/sequencer.h"

namespace {

// Seconds for the five swings of Wobble: 0.88 in all here, 0.86 in kLockSteps. Both arrays need
// exactly five entries to match its parameter.
constexpr float kEnterSteps[5] = {0.2f, 0.15f, 0.15f, 0.18f, 0.2f};
constexpr float kLockSteps[5] = {0.18f, 0.15f, 0.15f, 0.18f, 0.2f};

using engine::Seq;

void Show(const engine::Weak<engine::ScreenObject>& o, bool shown) {
    if (engine::ScreenObject* p = o.get()) p->SetActive(shown);
}

}  // namespace

// Stores the callback and prepares the reward out of sight. It must run before the reward is
// raised, because RaiseReward starts from the rewardOrigin_ kept here.
void MysteryBoxesPanelScript::Init(int index, int itemAmount, const std::string& itemSprite,
                                   std::function<void(int)> clickedCallback) {
    boxIndex = index;
    boxClickedCallback = std::move(clickedCallback);
    if (engine::ScreenObject* reward = rewardParentTransform.get()) {
        // The origin is taken on the first call alone; a later Init after a rise would otherwise
        // record the raised position and lift the reward twice as far.
        if (!originKept_) rewardOrigin_ = reward->rect.anchoredPosition;
        originKept_ = true;
        reward->rect.anchoredPosition = rewardOrigin_;
        reward->SetActive(false);
        if (engine::ScreenObject* amount = reward->Find("amount text"))
            if (auto* text = amount->GetComponent<engine::Text>()) text->text = "x" + std::to_string(itemAmount);
        if (engine::ScreenObject* icon = reward->Find("icon"))
            if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = itemSprite;
    }
}

// Switches the box off without opening it. Clearing the callback as well as the button means that
// a direct OnBoxClicked call does nothing either.
void MysteryBoxesPanelScript::SetWithoutReward() {
    boxClickedCallback = nullptr;
    if (engine::Button* b = button.get()) b->interactable = false;
}

void MysteryBoxesPanelScript::OnBoxClicked() {
    if (!boxClickedCallback) return;
    // Calls a copy, so the running function stays alive even if the handler clears or replaces
    // boxClickedCallback.
    auto callback = boxClickedCallback;
    callback(boxIndex);
}

void MysteryBoxesPanelScript::Start() {
    engine::Weak<MysteryBoxesPanelScript> self(this);
    Seq()
        .DelayedCall(ENTER_DELAY,
                     [self] {
                         if (auto* box = self.get()) box->AnimateEnter();
                     })
        ->SetOwner(this);
}

// Swings the lock with shrinking angles and ends upright. The side is random: a sign of -1 gives
// -10, 8, -6, 3, 0 degrees.
void MysteryBoxesPanelScript::Wobble(engine::ScreenObject* lock, const float (&stepSeconds)[5]) {
    if (!lock) return;
    const float sign = engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
    const float angles[5] = {10 * sign, -8 * sign, 6 * sign, -3 * sign, 0};
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    for (int i = 0; i < 5; ++i) s->Append(engine::tween::Rotate(lock, angles[i], stepSeconds[i]));
}

void MysteryBoxesPanelScript::AnimateLock(engine::ScreenObject* lock) { Wobble(lock, kLockSteps); }

void MysteryBoxesPanelScript::AnimateEnter() {
    // The call arrives after ENTER_DELAY, and the box may have been opened by then.
    if (isOpen) return;
    if (engine::ScreenObject* box = boxRectTransform.get()) {
        const float y = box->rect.anchoredPosition.y;
        auto s = Seq().CreateSequence();
        s->SetOwner(this);
        s->Append(engine::tween::MoveY(box, y + 20, 0.15f));
        s->Append(engine::tween::MoveY(box, y, 0.15f));
    }
    Wobble(lockClosedRectTransform.get(), kEnterSteps);
}

// A short hop with a tilt of 6 degrees to a random side, back in place after 0.35 seconds.
void MysteryBoxesPanelScript::AnimateIdle() {
    engine::ScreenObject* box = boxRectTransform.get();
    if (isOpen || !box) return;
    const float y = box->rect.anchoredPosition.y;
    const float tilt = engine::Random::Value() > 0.5f ? -6.0f : 6.0f;
    auto s = Seq().CreateSequence();
    // The id lets AnimateOpen stop a hop that is still under way.
    s->SetId(IdleSequenceId());
    s->SetOwner(this);
    s->Append(engine::tween::MoveY(box, y + 18, 0.2f));
    s->Join(engine::tween::Rotate(box, tilt, 0.2f));
    s->Append(engine::tween::MoveY(box, y, 0.15f));
    s->Join(engine::tween::Rotate(box, 0, 0.15f));
    Wobble(lockClosedRectTransform.get(), kEnterSteps);
}

// Plays the opening. Counted from the call, the first glow comes at 0.15 seconds, the second at
// 1.3, the open picture at 1.45 and the reward at 1.6.
void MysteryBoxesPanelScript::AnimateOpen() {
    isOpen = true;
    Seq().Kill(IdleSequenceId());
    if (engine::Button* b = button.get()) b->interactable = false;
    Show(closedBoxRectTransform, true);
    Show(openBoxRectTransform, false);
    engine::ScreenObject* box = boxRectTransform.get();
    // A hop stopped halfway could leave the box tilted, so it is set straight before the opening
    // starts.
    if (box) box->rect.rotation = 0;
    engine::Weak<MysteryBoxesPanelScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    if (box) s->Append(engine::tween::Scale(box, 0.85f, 0.15f));
    s->AppendCallback([self] {
        MysteryBoxesPanelScript* p = self.get();
        engine::Image* glow = p ? p->transitionGlowClosed.get() : nullptr;
        if (!glow) return;
        engine::ScreenObject* g = glow->objectPtr();
        g->SetActive(true);
        g->rect.localScale = {0.6f, 0.6f};
        glow->SetAlpha(0.7f);
        auto grow = Seq().CreateSequence();
        grow->SetOwner(p);
        grow->Append(engine::tween::Scale(g, 1.6f, 0.5f));
        // The glow holds its 0.7 opacity for the first 0.25 seconds and fades out over the second
        // half of its growth.
        grow->Insert(0.25f, engine::tween::Fade(glow, 0, 0.25f));
        p->Wobble(p->lockClosedRectTransform.get(), kLockSteps);
    });
    s->AppendInterval(0.15f);
    if (box) s->Append(engine::tween::Scale(box, 1, 0.2f));
    s->AppendInterval(0.8f);
    s->AppendCallback([self] {
        MysteryBoxesPanelScript* p = self.get();
        engine::Image* glow = p ? p->transitionGlowOpen.get() : nullptr;
        if (!glow) return;
        engine::ScreenObject* g = glow->objectPtr();
        g->SetActive(true);
        g->rect.localScale = {0.6f, 0.6f};
        // Takes the first glow's colour but starts at zero opacity, since this glow fades in to
        // 0.5 before it fades out.
        engine::Color c = p->transitionGlowClosed ? p->transitionGlowClosed->color : glow->color;
        c.a = 0;
        glow->color = c;
        auto grow = Seq().CreateSequence();
        grow->SetOwner(p);
        grow->Append(engine::tween::Scale(g, 2, 0.6f));
        grow->Insert(0, engine::tween::Fade(glow, 0.5f, 0.25f));
        grow->Insert(0.25f, engine::tween::Fade(glow, 0, 0.35f));
    });
    s->AppendInterval(0.15f);
    s->AppendCallback([self] {
        MysteryBoxesPanelScript* p = self.get();
        if (!p) return;
        // The pictures change 0.15 seconds into the second glow, while it is still brightening, so
        // the glow covers the swap.
        Show(p->closedBoxRectTransform, false);
        Show(p->lockClosedRectTransform, false);
        Show(p->openBoxRectTransform, true);
        Show(p->lockOpenRectTransform, true);
        Show(p->boxParticles, true);
        p->Wobble(p->lockOpenRectTransform.get(), kLockSteps);
    });
    s->AppendInterval(0.15f);
    s->AppendCallback([self] {
        if (auto* p = self.get()) p->RaiseReward();
    });
}

// Returns the reward to its origin before lifting it by REWARD_RISE, so each rise covers the same
// distance.
void MysteryBoxesPanelScript::RaiseReward() {
    engine::ScreenObject* reward = rewardParentTransform.get();
    if (!reward) return;
    reward->SetActive(true);
    reward->rect.anchoredPosition = rewardOrigin_;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Append(engine::tween::MoveY(reward, rewardOrigin_.y + REWARD_RISE, 0.45f));
}

// Puts the box in its opened state without the glows and waits of AnimateOpen; the reward still
// rises over 0.45 seconds.
void MysteryBoxesPanelScript::ShowReward() {
    isOpen = true;
    if (engine::ScreenObject* box = boxRectTransform.get()) {
        if (engine::ScreenObject* closed = box->Find("closed icon")) closed->SetActive(false);
        if (engine::ScreenObject* open = box->Find("open icon")) open->SetActive(true);
    }
    if (engine::Button* b = button.get()) b->interactable = false;
    RaiseReward();
}
