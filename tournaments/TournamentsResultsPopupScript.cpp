#include "tournaments/TournamentsResultsPopupScript.h"

#include "platform/sequencer.h"
#include "tournaments/DailyTournamentsManager.h"

void TournamentsResultsPopupScript::Layout() {
    claimButton = engine::Weak<engine::Button>(AddButton<TournamentsResultsPopupScript>(
        "ClaimButton", "CLAIM", &TournamentsResultsPopupScript::OnClaimButtonClicked));
    AddButton<TournamentsResultsPopupScript>("TierInfoButton", "TIERS",
                                             &TournamentsResultsPopupScript::OnTierInfoClicked);
    if (engine::ScreenObject* container = panel.get()) {
        ticketsIcon =
            engine::Weak<engine::ScreenObject>(engine::MakeObject(container, "TicketsIcon", {-200, 160}, {80, 80}));
        coinsIcon =
            engine::Weak<engine::ScreenObject>(engine::MakeObject(container, "CoinsIcon", {200, 160}, {80, 80}));
    }
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);  // the claim closes it
}

void TournamentsResultsPopupScript::Init(const TournamentResultData& result, std::function<void()> tierInfo) {
    result_ = result;
    tierInfoCallback = std::move(tierInfo);
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    const TierData* tier = nullptr;
    if (tournaments)
        for (const TierData& t : tournaments->GetTournamentTiers())
            if (t.tier_id == result.curTierId) tier = &t;
    hasRewards_ = tier && (tier->reward_tickets > 0 || tier->reward_coins > 0) && result.ranking > 0;
    std::string body = result.tournamentName + "\nPlace " + std::to_string(result.ranking) + ", " +
                       std::to_string(result.playScore) + " points";
    if (hasRewards_)
        body += "\nReward: " + std::to_string(tier->reward_tickets) + " tickets, " +
                std::to_string(tier->reward_coins) + " coins";
    SetBody(body);
}

void TournamentsResultsPopupScript::OnTierInfoClicked() {
    if (tierInfoCallback) tierInfoCallback();
}

void TournamentsResultsPopupScript::OnClaimButtonClicked() {
    if (claimed) return;
    claimed = true;
    if (engine::Button* b = claimButton.get()) b->interactable = false;
    auto& engine = engine::Engine::Current();
    const engine::Vec2 tickets =
        hasRewards_ && ticketsIcon ? engine.WorldRect(*ticketsIcon.get()).Center() : engine::Vec2{};
    const engine::Vec2 coins = hasRewards_ && coinsIcon ? engine.WorldRect(*coinsIcon.get()).Center() : engine::Vec2{};
    if (onClaimCallback) onClaimCallback(result_.reward_id, tickets, coins);
    if (!hasRewards_) {
        Close();
        return;
    }
    engine::Weak<TournamentsResultsPopupScript> self(this);
    engine.sequencer()
        .DelayedCall(EXIT_DELAY_WITH_REWARDS,
                     [self] {
                         if (auto* p = self.get()) p->Close();
                     })
        ->SetOwner(this);
}
