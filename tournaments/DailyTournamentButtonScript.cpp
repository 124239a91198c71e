#include "tournaments/DailyTournamentButtonScript.h"

#include "tournaments/DailyTournamentsManager.h"

void DailyTournamentButtonScript::Init() { UpdateTournamentState(); }

void DailyTournamentButtonScript::UpdateTournamentState() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    const bool available = tournaments && tournaments->IsDailyTournamentAvailable();
    object().SetActive(available);
    if (engine::Text* t = stateText.get())
        t->text = available ? tournaments->GetTierName(tournaments->GetPlayerCurrentTierId()) : std::string();
}

void DailyTournamentButtonScript::OnButtonClicked() {
    if (buttonClickedCallback) {
        auto callback = buttonClickedCallback;
        callback();
    }
}
