/*
 * Shows and hides the tournament screens and fills a leaderboard with random rows. The room
 * selector's switch sets the class-wide isTournament flag, which the card selection reads in its
 * Start to decide whether its overlay appears, so the choice has to be made before that screen
 * starts. The leaderboard controller draws each row's numbers and hands them to the row's
 * LeaderboardPlayer, which adds up the totals and switches between its two faces.
 */
#include "legacy/TournamentSelection.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/random.h"

namespace {

using legacy::SetShown;

void SetText(const engine::Weak<engine::Text>& handle, const std::string& text) {
    if (engine::Text* t = handle.get()) t->text = text;
}

}  // namespace

void TournamentSelection::Start() {
    // The flag is class-wide and outlives the screen, so a choice from an earlier visit would
    // otherwise carry over.
    isTournament = false;
    SetShown(tournamentBackBtn, false);
    SetShown(tournamentPanel, false);
    SetShown(leaderboard, false);
    // The listeners capture a weak handle, so a click after this component is gone does nothing.
    engine::Weak<TournamentSelection> self(this);
    if (engine::Button* b = legacy::Live(tournamentBtn))
        b->onClick.AddListener([self] {
            if (TournamentSelection* s = self.get()) s->OnClickTournamentBtn();
        });
    if (engine::Button* b = legacy::Live(tournamentBackBtn))
        b->onClick.AddListener([self] {
            if (TournamentSelection* s = self.get()) s->OnClickTournamentBackBtn();
        });
}

// Both directions go through here, so the arrows and the collection button are hidden exactly
// while the panel is shown.
void TournamentSelection::Switch(bool tournament) {
    isTournament = tournament;
    SetShown(tournamentBtn, !tournament);
    SetShown(tournamentBackBtn, tournament);
    SetShown(tournamentPanel, tournament);
    SetShown(leftArrow, !tournament);
    SetShown(rightArrow, !tournament);
    SetShown(collectionBtn, !tournament);
}

void TournamentSelection::OnClickTournamentBtn() { Switch(true); }

void TournamentSelection::OnClickTournamentBackBtn() { Switch(false); }

void TournamentSelection::ShowLeaderboard() { SetShown(leaderboard, true); }

void TournamentCardSelection::Show(const engine::Weak<engine::ScreenObject>& panel, bool on) { SetShown(panel, on); }

void TournamentCardSelection::Start() {
    if (!TournamentSelection::isTournament) {
        SetShown(tournamentCanvus, false);
        return;
    }
    SetShown(tournamentCanvus, true);
    // The flag is class-wide, so a second tournament visit in the same run shows the overlay
    // without the prize.
    if (!isOpenedBefore) {
        SetShown(grandPrize, true);
        isOpenedBefore = true;
    }
}

void TournamentCardSelection::PlayTournamentBtn() { SetShown(tournamentCanvus, false); }

void TournamentCardSelection::CloseTournament() {
    SetShown(tournamentCanvus, false);
    legacy::LoadScreen("levelSelectionScene");
}

void TournamentCardSelection::CloseG() { object().SetActive(false); }

void LeaderboardPlayer::Start() {
    // When the flag starts false, the faces stay as the row was built until the first toggle.
    if (isDefaultView) SetView(true);
}

void LeaderboardPlayer::SetPlayerData(int rank, int level, const std::string& name, bool isRound_1_played,
                                      bool isRound_2_played, bool isRound_3_played, int cardinR1, int cardinR2,
                                      int cardinR3, int r1score, int r2score, int r3score) {
    SetText(rankText, std::to_string(rank));
    SetText(levelText, std::to_string(level));
    SetText(nameText, name);
    // Scores of 2200, 3300 and 0 show a total of 5500.
    SetText(totalScoreText, std::to_string(r1score + r2score + r3score));
    // Marks are only switched on here; an unplayed round leaves its mark as it was.
    if (isRound_1_played) SetShown(r1compleImage, true);
    if (isRound_2_played) SetShown(r2compleImage, true);
    if (isRound_3_played) SetShown(r3compleImage, true);
    const std::string cards = std::to_string(cardinR1 + cardinR2 + cardinR3);
    SetText(cardPlayedText, cards);
    // The same card total appears on both faces.
    SetText(nCardPlayedinDetailed, cards);
    SetText(r1scoreText, std::to_string(r1score));
    SetText(r2scoreText, std::to_string(r2score));
    SetText(r3scoreText, std::to_string(r3score));
}

void LeaderboardPlayer::ToglePlayerScoreView() {
    isDefaultView = !isDefaultView;
    SetView(isDefaultView);
}

void LeaderboardPlayer::SetView(bool isDefault) {
    SetShown(defaultView, isDefault);
    SetShown(RoundDetailsView, !isDefault);
}

void LeaderboardController::Awake() { CreateLeaderboardPlayers(); }

int LeaderboardController::Uniform(int minInclusive, int maxInclusive) {
    // Both sources exclude their upper bound, so one is added: Uniform(1, 4) asks for 1 to 5 and
    // can return 4.
    return draw ? draw(minInclusive, maxInclusive + 1) : engine::Random::Range(minInclusive, maxInclusive + 1);
}

void LeaderboardController::CreateLeaderboardPlayers() {
    engine::ScreenObject* parent = legacy::Live(playersParent);
    // Without a parent or a template no rows are made.
    if (!parent || !rowTemplate) return;
    for (int i = 1; i <= itemCount; ++i) {
        engine::ScreenObject* row = parent->Instantiate(rowTemplate, std::to_string(i));
        // A scripted draw has to follow this order: level, then for each round the played flag,
        // the cards and the points per card.
        const int level = Uniform(10, 43);
        bool played[3] = {false, false, false};
        int cards[3] = {0, 0, 0};
        int scores[3] = {0, 0, 0};
        // A later round is played only when the one before it was.
        for (int round = 0; round < 3; ++round) {
            // Each round is an even chance, so all three are played in about one row of eight.
            if (Uniform(0, 1) != 1) break;
            played[round] = true;
            cards[round] = Uniform(1, 4);
            // A round scores 1000 to 1249 points per card, so 3 cards at 1100 give 3300 and the
            // most possible is 4996.
            scores[round] = cards[round] * Uniform(1000, 1249);
        }
        if (auto* player = row->GetComponent<LeaderboardPlayer>())
            player->SetPlayerData(i, level, "player" + std::to_string(i), played[0], played[1], played[2], cards[0],
                                  cards[1], cards[2], scores[0], scores[1], scores[2]);
    }
}

void LeaderboardController::CloseLeaderboard() { object().SetActive(false); }
