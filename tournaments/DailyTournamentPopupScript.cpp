#include "tournaments/DailyTournamentPopupScript.h"

#include "core/MasterDataSaver.h"

void DailyTournamentPopupScript::Layout() {
    AddButton<DailyTournamentPopupScript>("TierInfoButton", "TIERS", &DailyTournamentPopupScript::OnTierInfoClicked);
    for (int i = 0; i < MAX_ROWS; ++i) {
        engine::Weak<DailyTournamentPopupScript> self(this);
        AddButton("Row" + std::to_string(i + 1), "-",
                  [self, i] {
                      if (auto* p = self.get()) p->OnRowClicked(i);
                  })
            ->object()
            .SetActive(false);
    }
}

void DailyTournamentPopupScript::OnTierInfoClicked() {
    if (tierInfoButtonCallback) tierInfoButtonCallback();
}

void DailyTournamentPopupScript::Init(std::shared_ptr<CurrentTierLeaderboardData> tournamentData,
                                      std::function<void()> tierInfoCallback) {
    data_ = std::move(tournamentData);
    tierInfoButtonCallback = std::move(tierInfoCallback);
    ShowRows();
}

void DailyTournamentPopupScript::UpdatePlayerRow() { ShowRows(); }

void DailyTournamentPopupScript::ShowRows() {
    const std::size_t rows = data_ ? data_->leaderboardPlayers.size() : 0;
    SetBody(rows ? "Tier leaderboard" : "No leaderboard yet");
    const MasterDataSaver* store = MasterDataSaver::Instance();
    engine::ScreenObject* container = panel.get();
    for (int i = 0; i < MAX_ROWS; ++i) {
        engine::ScreenObject* row = container ? container->Find("Row" + std::to_string(i + 1)) : nullptr;
        if (!row) continue;
        const bool shown = static_cast<std::size_t>(i) < rows && data_->leaderboardPlayers[i];
        row->SetActive(shown);
        if (!shown) continue;
        const LeaderboardPlayerData& d = *data_->leaderboardPlayers[i];
        std::string name = d.currentPlayer && store ? store->playerUsername : d.playerName;
        name = name.substr(0, name.find('#'));
        if (engine::ScreenObject* label = row->Find("Label"))
            if (auto* t = label->GetComponent<engine::Text>())
                t->text = std::to_string(d.ranking) + ". " + name + "  " + std::to_string(d.score);
    }
}

engine::Vec2 DailyTournamentPopupScript::GetPlayerRowScreenPosition() const {
    engine::ScreenObject* container = panel.get();
    if (data_ && container)
        for (int i = 0; i < MAX_ROWS && static_cast<std::size_t>(i) < data_->leaderboardPlayers.size(); ++i)
            if (data_->leaderboardPlayers[i] && data_->leaderboardPlayers[i]->currentPlayer)
                if (engine::ScreenObject* row = container->Find("Row" + std::to_string(i + 1)))
                    return engine::Engine::Current().WorldRect(*row).Center();
    return {};
}

void DailyTournamentPopupScript::OnRowClicked(int index) {
    if (!data_ || index < 0 || static_cast<std::size_t>(index) >= data_->leaderboardPlayers.size()) return;
    const LeaderboardRow row = data_->leaderboardPlayers[index];
    if (row && rowClickedCallback) rowClickedCallback(*row);
}
