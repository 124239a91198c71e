/*
 * Loads the stored challenge, keeps it in the class-wide DCHALLENGE and drives the panel that
 * shows it and pays for it. SetChallenge decides what is current: a missing, unreadable or other
 * day's record is replaced, and a finished one opens the panel with its claim button. SetUI writes
 * the text when the player opens the panel. OnClickRewardClaim pays, puts a NONE record in place
 * and runs SetChallenge again.
 */
#include "legacy/DailyChallenge.h"

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "legacy/LegacyClock.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

engine::ScreenObject* DailyChallenge::Panel() const {
    // A panel already waiting to be destroyed counts as gone, so callers need only check for null.
    engine::ScreenObject* panel = dailyChallengePanel.get();
    return panel && !panel->IsDestroyPending() ? panel : nullptr;
}

void DailyChallenge::Start() {
    engine::Log::Info(" startning.....");
    if (engine::ScreenObject* panel = Panel())
        if (engine::ScreenObject* text = panel->Find("container/challengeText"))
            if (auto* label = text->GetComponent<engine::Text>()) {
                challengeText = label;
                engine::Log::Info(" challengeText found");
            }
    // Runs after the label lookup because a finished challenge writes its message into
    // challengeText straight away.
    SetChallenge();
}

engine::Button* DailyChallenge::FindClaimButton() {
    // The handle caches the first lookup; once it is empty or its button is gone, the panel is
    // searched again.
    if (engine::Button* known = _claimRewardBtn.get()) return known;
    engine::ScreenObject* panel = Panel();
    engine::ScreenObject* button = panel ? panel->Find("container/rewardClaimButton") : nullptr;
    if (!button) return nullptr;
    _claimRewardBtn = button->GetComponent<engine::Button>();
    return _claimRewardBtn.get();
}

void DailyChallenge::SetChallenge() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings || !settings->HasKey(DChallenge::STORED_KEY)) {
        engine::Log::Info(" cdetails == null");
        // The default constructor draws a random challenge and stores it, so the next SetChallenge
        // finds a record.
        DCHALLENGE.emplace();
        return;
    }
    const std::string cdetails = settings->GetString(DChallenge::STORED_KEY, "");
    std::optional<DChallenge> stored = DChallenge::Read(cdetails);
    if (!stored) {
        engine::Log::Warning(" cdetails unreadable: '" + cdetails + "'; a new challenge replaces it");
        DCHALLENGE.emplace();
        return;
    }
    engine::Log::Info(" cdetails:cur clng date == " + stored->StartText());
    // Only the day of the month is compared, as it always was.
    if (stored->startAt.Day() != LegacyLocalNow().Day()) {
        DCHALLENGE.emplace();
        engine::Log::Info(" cdetails:ex>new clng == " + DCHALLENGE->StartText());
        return;
    }
    DCHALLENGE.emplace(stored->type, stored->name, stored->target, stored->progress, stored->startAt);
    // The type check matters because the resting record has progress 0 and target 0, which would
    // otherwise pass as finished.
    if (DCHALLENGE->type != DChallengeType::NONE && DCHALLENGE->progress >= DCHALLENGE->target) {
        // The sum is written out in this text and has to be kept in step with REWARD_COINS.
        if (engine::Text* text = challengeText.get())
            text->text = "Challenge Compleated. \nYou got 5000 coins. \nClain now!";
        if (engine::Button* button = FindClaimButton()) {
            // An id of 0 means no listener is attached, so running SetChallenge again does not add
            // a second one.
            if (claimListener_ == 0) {
                engine::Weak<DailyChallenge> self(this);
                claimListener_ = button->onClick.AddListener([self] {
                    if (DailyChallenge* panel = self.get()) panel->OnClickRewardClaim();
                });
            }
            button->object().SetActive(true);
        }
        if (engine::ScreenObject* panel = Panel()) panel->SetActive(true);
    }
}

void DailyChallenge::SetUI() {
    // Covers an opening before SetChallenge has run; the new challenge is also stored.
    if (!DCHALLENGE) DCHALLENGE.emplace();
    const DChallenge& c = *DCHALLENGE;
    std::string shown;
    switch (c.type) {
        case DChallengeType::NONE:
            shown = "Congratulations! \n You have completed Todays Challenge. Come Back Again!";
            break;
        case DChallengeType::PLAYCARDS:
            // With target 20 and progress 5 the label reads "Play 20 Cards." and, on the next
            // line, "You have played 5 cards."
            shown = "Play " + std::to_string(c.target) + " Cards.\nYou have played " + std::to_string(c.progress) +
                    " cards.";
            break;
        case DChallengeType::USEPOWERUPS:
            shown = "Use " + std::to_string(c.target) + " Powerups.\nYou have used " + std::to_string(c.progress) +
                    " powerups.";
            break;
        case DChallengeType::OPENCHESTS:
            shown = "Open " + std::to_string(c.target) + " Chests.\nYou have opened " + std::to_string(c.progress) +
                    " chests.";
            break;
    }
    if (engine::Text* text = challengeText.get()) text->text = shown;
    if (engine::ScreenObject* panel = Panel()) panel->SetActive(true);
}

void DailyChallenge::OnClickOpenDailyChallenge() {
    engine::Log::Info(" OnClickOpenDailyChallenge");
    SetUI();
}

void DailyChallenge::OnClickRewardClaim() {
    engine::Log::Info(" OnClickRewardClaim");
    // Only a finished task pays, and only once.
    if (!DCHALLENGE || DCHALLENGE->type == DChallengeType::NONE || DCHALLENGE->progress < DCHALLENGE->target) {
        engine::Log::Warning(" OnClickRewardClaim: no finished challenge to claim");
        return;
    }
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // The saturating sum stops at the type's limit instead of wrapping round when the balance
        // is already huge.
        store->nCoins = SaturatingAdd(store->nCoins, REWARD_COINS);
        if (auto* analytics = engine::Services::Get<engine::Analytics>())
            analytics->LogEarnVirtualCurrency("Coins", REWARD_COINS);
        // Saving comes after the addition so that the stored balance includes the reward.
        store->saveDataToStoredSettings();
    }
    if (engine::Button* button = _claimRewardBtn.get()) {
        if (claimListener_ != 0) button->onClick.RemoveListener(claimListener_);
        button->object().SetActive(false);
    }
    // Back to 0, so that a later finished challenge can attach its listener again.
    claimListener_ = 0;
    // The constructor stores this record with the present time. While the day matches,
    // SetChallenge keeps it and the challenge rests; on another day it is replaced by a random
    // one. Its NONE type also stops a second claim.
    DCHALLENGE.emplace(DChallengeType::NONE, "Come Again for New Challenge", 0, 0, LegacyLocalNow());
    // Reads back the record just stored; being NONE, it skips the branch that would open the panel
    // for a claim.
    SetChallenge();
    engine::Log::Info(" OnClickRewardClaim_finished: new clng: " + DCHALLENGE->StartText());
}

void DailyChallenge::SetNewChallenge() { engine::Log::Warning("Check method defination for SetNewChallenge() "); }
