/*
 * Fills the store cards, switches their buttons between an enabled and a disabled look, plays
 * short tween sequences and hands presses to callbacks given from outside. Widgets are reached
 * through weak handles that are tested first, so a card with a missing part skips that step. The
 * hourly card moves between two states: UpdateBottomCounterText keeps it counting down,
 * SetCollectable blinks the text and then enables the claim button, and OnClaimButtonClicked ends
 * the cycle. The sequences of that card share one id, which lets a claim cancel them together.
 */
#include "store/StoreCards.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "store/RewardedVideosManager.h"

namespace {

// Centre of the given object in world coordinates. When the handle is empty, the card's own object
// stands in for it, so a card without a reward icon still gives a usable position.
engine::Vec2 CenterOf(const engine::Weak<engine::ScreenObject>& transform, const engine::Behaviour& fallback) {
    const engine::ScreenObject* o = transform ? transform.get() : &fallback.object();
    return o ? engine::Engine::Current().WorldRect(*o).Center() : engine::Vec2{};
}

// A button that cannot be pressed looks it.
void SetInteractable(engine::Button* button, bool interactable, engine::Color enabledColor) {
    // Null is accepted, so callers can pass the result of a weak handle's get() directly.
    if (!button) return;
    button->interactable = interactable;
    // The tint goes to the Image on the button's own object. enabledColor is read only when
    // enabling, so callers that disable may pass their usual colour too.
    if (auto* image = button->object().GetComponent<engine::Image>())
        image->color = interactable ? enabledColor : DISABLED_BUTTON_COLOR;
}

void SetActive(engine::Text* text, bool active) {
    if (text) text->object().SetActive(active);
}

}  // namespace

// ---- An item card ----

void StoreItemCardScript::Init(int index, int id, const std::string& type, int itemAmount, const std::string& itemCost,
                               std::function<void(int, int, const std::string&)> callback) {
    cardIndex = index;
    itemId = id;
    itemType = type;
    buttonClickedCallback = std::move(callback);
    // The type doubles as the visible name and is also what the buy callback receives.
    if (engine::Text* t = itemNameText.get()) t->text = type;
    // An amount of 50 reads "x50".
    if (engine::Text* t = itemAmountText.get()) t->text = "x" + std::to_string(itemAmount);
    if (engine::Text* t = itemCostText.get()) t->text = itemCost;
}

void StoreItemCardScript::ShowBadge(const std::string& text) {
    // Banner and caption are handled separately: if one is missing, the other is still updated.
    if (engine::ScreenObject* badge = bannerImage.get()) badge->SetActive(true);
    if (engine::Text* t = bannerText.get()) t->text = text;
}

void StoreItemCardScript::SetBadgeFromLabel(const std::string& label) {
    // The match is exact and case-sensitive.
    if (label == "most_popular") SetMostPopularOffer();
    else if (label == "best_value") SetBestValueOffer();
    else if (label == "one_time_only") SetOneTimeOffer();
}

void StoreItemCardScript::OnBuyButtonClicked() {
    if (buttonClickedCallback) {
        // The call goes through a copy because the handler may replace the member or destroy the
        // card, and a std::function must not be destroyed while it runs.
        auto callback = buttonClickedCallback;
        callback(cardIndex, itemId, itemType);
    }
}

engine::Vec2 StoreItemCardScript::RewardIconPosition() const { return CenterOf(rewardIconTransform, *this); }

void StoreItemCardScript::AnimateButton() {
    engine::Button* buy = button.get();
    // The effect depends on the button's child order: child 0 must be the content holding "text"
    // and "icon".
    engine::ScreenObject* content = buy ? buy->object().child(0) : nullptr;
    if (!content) return;
    // A copy of the content on top of it: the price that leaves while the button keeps its own.
    engine::ScreenObject* copy =
        engine::MakeObject(&buy->object(), "content (paid)", content->rect.anchoredPosition, content->rect.sizeDelta);
    // The whole rect is taken over, because MakeObject received only the position and size.
    copy->rect = content->rect;
    engine::Text* text = nullptr;
    engine::Image* icon = nullptr;
    if (engine::ScreenObject* source = content->Find("text"))
        if (const auto* t = source->GetComponent<engine::Text>()) {
            // A price of "120" leaves the button as "-120".
            text = engine::MakeText(copy, "text", source->rect.anchoredPosition, source->rect.sizeDelta, "-" + t->text,
                                    t->fontSize);
            text->object().rect = source->rect;
            text->color = DEDUCTION_COLOR;
        }
    if (engine::ScreenObject* source = content->Find("icon"))
        if (const auto* i = source->GetComponent<engine::Image>()) {
            icon = engine::MakeImage(copy, "icon", source->rect.anchoredPosition, source->rect.sizeDelta, i->color);
            icon->object().rect = source->rect;
            icon->sprite = i->sprite;
            // The copy lies over the button, so its icon must not catch presses meant for the
            // button.
            icon->raycastTarget = false;
            // An icon that is switched off on the button stays switched off in the copy.
            icon->object().SetActive(source->activeSelf());
        }
    auto& sequencer = engine::Engine::Current().sequencer();
    auto sequence = sequencer.CreateSequence();
    sequence->SetOwner(this).AppendInterval(0.1f);
    if (text) {
        engine::ScreenObject* t = &text->object();
        const engine::Vec2 at = t->rect.anchoredPosition;
        // The text drops 125 units between 0.1 s and 0.5 s and shrinks to 0.8 of its size over the
        // second half of that fall.
        sequence->Insert(0.1f, engine::tween::MoveY(t, at.y - 125, 0.4f))
            .Insert(0.3f, engine::tween::Scale(t, 0.8f, 0.2f));
        // Hidden, shown, hidden, shown, hidden at 0.125 s steps from 0.625 s.
        for (int step = 0; step < 5; ++step) {
            // The callbacks run later than this method, so they hold a weak handle in case the
            // copy has been destroyed by then.
            engine::Weak<engine::ScreenObject> handle(t);
            // Odd steps show and even steps hide. With five steps the last one, at 1.125 s, hides,
            // so the text ends invisible.
            const bool shown = step % 2 == 1;
            sequence->InsertCallback(0.625f + 0.125f * static_cast<float>(step), [handle, shown] {
                if (engine::ScreenObject* o = handle.get()) o->SetActive(shown);
            });
        }
    }
    if (icon) {
        engine::ScreenObject* i = &icon->object();
        const engine::Vec2 at = i->rect.anchoredPosition;
        // The icon falls together with the text while it turns and sways 10 units sideways. Its
        // fade runs from 0.3 s to 0.5 s, so it is gone when the fall ends.
        sequence->Insert(0.1f, engine::tween::MoveY(i, at.y - 125, 0.4f))
            .Insert(0.1f, engine::tween::Rotate(i, -150, 0.15f))
            .Insert(0.1f, engine::tween::MoveX(i, at.x + 10, 0.2f))
            .Insert(0.5f, engine::tween::MoveX(i, at.x, 0.2f))
            .Insert(0.3f, engine::tween::Fade(icon, 0, 0.2f));
    }
}

// ---- The free-coins video card ----

void RewardedVideoStoreCardScript::SetAvailable(int rewardCoinsAmount, int watchedVideosAmount, int totalVideosAmount) {
    if (engine::Text* t = itemAmountText.get()) t->text = "x" + std::to_string(rewardCoinsAmount);
    if (engine::Text* t = countText.get()) {
        // Two videos watched out of five read "2/5".
        t->text = std::to_string(watchedVideosAmount) + "/" + std::to_string(totalVideosAmount);
        // The parent is switched, not the text alone, so whatever shares the group with the count
        // appears and disappears with it.
        if (engine::ScreenObject* group = t->object().parent()) group->SetActive(true);
    }
    SetActive(cooldownText.get(), false);
    // With the quota used up, as in 5/5, the button is disabled even though no cooldown is
    // running.
    SetInteractable(button.get(), watchedVideosAmount < totalVideosAmount, WATCH_COLOR);
    // Clearing the flag makes the next countdown tick set up the cooldown look again.
    cooldownActive = false;
}

void RewardedVideoStoreCardScript::SetCooldownActive() {
    cooldownActive = true;
    if (engine::Text* t = cooldownText.get()) {
        t->color = COOLDOWN_COLOR;
        t->object().SetActive(true);
    }
    if (engine::Text* t = countText.get())
        if (engine::ScreenObject* group = t->object().parent()) group->SetActive(false);
    SetInteractable(button.get(), false, WATCH_COLOR);
}

void RewardedVideoStoreCardScript::UpdateBottomCounterText(const std::string& countdownString) {
    // The first tick after SetAvailable switches the card to its cooldown look; later ticks only
    // replace the text.
    if (!cooldownActive) SetCooldownActive();
    if (engine::Text* t = cooldownText.get()) t->text = countdownString;
}

void RewardedVideoStoreCardScript::OnWatchButtonClicked() {
    if (buttonClickedCallback) {
        // Copied for the same reason as in StoreItemCardScript::OnBuyButtonClicked.
        auto callback = buttonClickedCallback;
        callback();
    }
}

engine::Vec2 RewardedVideoStoreCardScript::RewardIconPosition() const { return CenterOf(rewardIconTransform, *this); }

// ---- The hourly-bonus card ----

bool HourlyBonusCardScript::FreeTicketsVideoOffered() {
    using Video = RewardedVideosManager::RewardedVideo;
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    // Without a manager the answer is false, so the video button stays hidden.
    return videos && videos->IsRewardedVideoAvailable(Video::FreeTickets) &&
           videos->HasRewardedVideosLeft(Video::FreeTickets);
}

void HourlyBonusCardScript::ShowVideoButton(bool shown) {
    if (engine::Button* b = rewardedVideoButton.get()) b->object().SetActive(shown);
}

void HourlyBonusCardScript::Init(int itemAmount, bool isCollectable) {
    if (engine::Text* t = itemAmountText.get()) t->text = "x" + std::to_string(itemAmount);
    SetInteractable(claimButton.get(), isCollectable, CLAIM_COLOR);
    // Only visibility is set here; the countdown itself is written by UpdateBottomCounterText.
    SetActive(bottomText.get(), !isCollectable);
    collectable = isCollectable;
    // The video is the alternative during the wait, so it is not offered while the bonus can be
    // claimed.
    ShowVideoButton(!isCollectable && FreeTicketsVideoOffered());
}

void HourlyBonusCardScript::UpdateBottomCounterText(const std::string& countdownText) {
    collectable = false;
    if (engine::Text* t = bottomText.get()) {
        // SetOneSecondLeftState recolours this text and its blink ends with it hidden. Finding it
        // hidden is therefore the sign that the countdown colour must be restored.
        if (!t->object().activeSelf()) {
            t->color = COUNTDOWN_COLOR;
            t->object().SetActive(true);
        }
        t->text = countdownText;
    }
    // Testing interactable first avoids repainting the button on each tick.
    if (engine::Button* b = claimButton.get(); b && b->interactable) SetInteractable(b, false, CLAIM_COLOR);
}

void HourlyBonusCardScript::SetOneSecondLeftState() {
    engine::Text* t = bottomText.get();
    if (!t) return;
    t->color = ONE_SECOND_LEFT_COLOR;
    t->text = "00m 00s";
    // On a card that is not on screen the text is set but no blink is started.
    if (!object().activeInHierarchy()) return;
    engine::Weak<engine::ScreenObject> handle(&t->object());
    auto blink = engine::Engine::Current().sequencer().CreateSequence();
    blink->SetId(BUTTON_SEQUENCE_ID).SetOwner(this);
    for (int step = 0; step < 5; ++step) {
        // Steps fall at 0.125, 0.25, 0.375, 0.5 and 0.625 s: hidden, shown, hidden, shown, hidden.
        const bool shown = step % 2 == 1;
        blink->InsertCallback(0.125f * static_cast<float>(step + 1), [handle, shown] {
            if (engine::ScreenObject* o = handle.get()) o->SetActive(shown);
        });
    }
}

void HourlyBonusCardScript::SetCollectable() {
    engine::Button* claim = claimButton.get();
    // An enabled button means the switch has already happened, so a repeated call does not replay
    // the blink.
    if (claim && claim->interactable) return;
    // Set before the blink, not after it, so that UpdateRewardedVideoButton cannot bring the video
    // button back meanwhile.
    collectable = true;
    ShowVideoButton(false);
    SetOneSecondLeftState();
    engine::Weak<HourlyBonusCardScript> self(this);
    auto sequence = engine::Engine::Current().sequencer().CreateSequence();
    // The wait of 0.625 s matches the last step of the blink, so the button is enabled just as the
    // text disappears.
    sequence->SetId(BUTTON_SEQUENCE_ID).SetOwner(this).AppendInterval(0.625f).AppendCallback([self] {
        HourlyBonusCardScript* card = self.get();
        if (!card) return;
        SetActive(card->bottomText.get(), false);
        engine::Button* b = card->claimButton.get();
        if (!b) return;
        SetInteractable(b, true, CLAIM_COLOR);
        engine::ScreenObject* o = &b->object();
        // The resting height is read once, so the hop of 15 units comes back to exactly where it
        // started.
        const float y = o->rect.anchoredPosition.y;
        engine::Engine::Current()
            .sequencer()
            .CreateSequence()
            ->SetId(BUTTON_SEQUENCE_ID)
            .SetOwner(card)
            .Append(engine::tween::MoveY(o, y + 15, 0.125f))
            .AppendInterval(0.125f)
            .Append(engine::tween::MoveY(o, y, 0.125f));
    });
}

void HourlyBonusCardScript::OnClaimButtonClicked() {
    collectable = false;
    // This must come before the button is disabled: a SetCollectable callback still waiting would
    // otherwise enable it again after the claim.
    engine::Engine::Current().sequencer().Kill(BUTTON_SEQUENCE_ID);
    SetActive(bottomText.get(), false);
    SetInteractable(claimButton.get(), false, CLAIM_COLOR);
    if (claimButtonClickedCallback) {
        auto callback = claimButtonClickedCallback;
        callback();
    }
    // Asked after the claim callback, so the answer reflects what that callback changed.
    ShowVideoButton(FreeTicketsVideoOffered());
}

void HourlyBonusCardScript::OnRewardedVideoButtonClicked() {
    if (rewardedVideoButtonClickedCallback) {
        auto callback = rewardedVideoButtonClickedCallback;
        callback();
    }
}

void HourlyBonusCardScript::UpdateRewardedVideoButton() {
    using Video = RewardedVideosManager::RewardedVideo;
    const RewardedVideosManager* videos = RewardedVideosManager::Instance();
    // These cases leave the video button as it is instead of hiding it. Past them, the remaining
    // videos alone decide whether it is shown.
    if (collectable || !videos || !videos->IsRewardedVideoAvailable(Video::FreeTickets)) return;
    ShowVideoButton(videos->HasRewardedVideosLeft(Video::FreeTickets));
}

engine::Vec2 HourlyBonusCardScript::RewardIconPosition() const { return CenterOf(rewardIconTransform, *this); }
