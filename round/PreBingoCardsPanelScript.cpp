/*
 * Shows the card-count buttons with their costs, and the jackpot badge. An optional cost decides
 * both whether a button is visible and what its text says. A tap goes through ShowSelection, which
 * stores and marks the count, before the callback receives it. The badge's own active state tells
 * SetJackpotAvailable whether there is anything to do.
 */
#include "round/PreBingoCardsPanelScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/NumberText.h"

void PreBingoCardsPanelScript::ShowSelection(int cardCount) {
    // Despite its name this holds the count, 1 to 4, not an array index.
    selectedCardIndex = cardCount;
    for (int i = 0; i < 4; ++i)
        if (engine::ScreenObject* mark = cards[i] ? cards[i]->Find("button/selected icon") : nullptr)
            mark->SetActive(i + 1 == cardCount);
}

void PreBingoCardsPanelScript::UpdateCardCosts(const std::array<std::optional<int>, 4>& costs) {
    for (int i = 0; i < 4; ++i) {
        if (!cards[i]) continue;
        cards[i]->SetActive(costs[i].has_value());
        engine::ScreenObject* costObject = cards[i]->Find("button/container/cost text");
        engine::Text* text = costObject ? costObject->GetComponent<engine::Text>() : nullptr;
        // A cost of 0 reads "Free"; a button without a cost keeps its old text, as it is hidden
        // anyway.
        if (text && costs[i]) text->text = *costs[i] == 0 ? "Free" : std::to_string(*costs[i]);
    }
}

void PreBingoCardsPanelScript::SetJackpotAvailable(bool available) {
    if (!jackpotPanel) return;
    engine::ScreenObject& panel = jackpotPanel->object();
    auto& sequencer = engine::Engine::Current().sequencer();
    if (!available) {
        if (!panel.activeSelf()) return;
        // Stops a fade-in still running, which would work against the fade-out.
        sequencer.KillTweensOf(jackpotPanel);
        auto fade = sequencer.CreateSequence();
        engine::ScreenObject* p = &panel;
        // The badge is deactivated only after the fade, since doing it at once would cut the fade
        // off.
        fade->SetOwner(this).Append(engine::tween::Fade(jackpotPanel, 0, 0.25f)).AppendCallback([p] {
            p->SetActive(false);
        });
        return;
    }
    if (panel.activeSelf()) return;
    panel.SetActive(true);
    // Starts fully transparent, so the badge does not flash at its old alpha before the fade-in.
    jackpotPanel->alpha = 0;
    sequencer.KillTweensOf(jackpotPanel);
    sequencer.Play(engine::tween::Fade(jackpotPanel, 1, 0.35f))->SetOwner(this);
}

void PreBingoCardsPanelScript::SetJackpotSize(JackpotDataManager::JackpotSize jackpotSize, int rewardAmount) {
    using Size = JackpotDataManager::JackpotSize;
    if (jackpotSizeImage) {
        switch (jackpotSize) {
            case Size::Minor: jackpotSizeImage->sprite = minorJackpotSprite; break;
            case Size::Mega: jackpotSizeImage->sprite = megaJackpotSprite; break;
            case Size::Grand: jackpotSizeImage->sprite = grandJackpotSprite; break;
            case Size::Major: jackpotSizeImage->sprite = majorJackpotSprite; break;
            // Any size not listed above gets the mini sprite.
            default: jackpotSizeImage->sprite = miniJackpotSprite; break;
        }
    }
    if (jackpotRewardText) jackpotRewardText->text = NumberText::N0(rewardAmount);
}
