// The earlier flow's early tournaments, made only of screens: the tournament switch on the room
// selector, the tournament overlay on the card selection (its grand prize once per run) and a
// leaderboard of placeholder players drawn at random. Nothing here reaches a backend or keeps data.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class TournamentSelection : public engine::Behaviour {
  public:
    // The player chose the tournament; cleared each time the selector opens.
    static inline bool isTournament = false;
    engine::Weak<engine::Button> tournamentBtn, tournamentBackBtn;
    engine::Weak<engine::ScreenObject> tournamentPanel, leftArrow, rightArrow, collectionBtn, leaderboard;

    void OnClickTournamentBtn();
    void OnClickTournamentBackBtn();
    void ShowLeaderboard();

    void Start() override;

  private:
    void Switch(bool tournament);
};

class TournamentCardSelection : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> OriginalCardSelectionCanvus;  // not used
    engine::Weak<engine::ScreenObject> tournamentCanvus, grandPrize, prizeDetails, rulesDetails, leaderboard;
    // The grand prize was shown in this run.
    static inline bool isOpenedBefore = false;

    void PlayTournamentBtn();
    void CloseTournament();
    void CloseG();
    void ShowPrizeDetails() { Show(prizeDetails, true); }
    void ClosePrizeDetails() { Show(prizeDetails, false); }
    void ShowRules() { Show(rulesDetails, true); }
    void CloseRulesDetailes() { Show(rulesDetails, false); }
    void ShowLeaderboard() { Show(leaderboard, true); }
    void CloseLeaderboard() { Show(leaderboard, false); }
    void CloseGrandPrize() { Show(grandPrize, false); }

    void Start() override;

  private:
    static void Show(const engine::Weak<engine::ScreenObject>& panel, bool on);
};

// One row of the placeholder leaderboard, with a default face and a face of the three rounds.
class LeaderboardPlayer : public engine::Behaviour {
  public:
    bool isDefaultView = true;
    engine::Weak<engine::ScreenObject> defaultView, RoundDetailsView;
    engine::Weak<engine::Text> rankText, levelText, nameText, totalScoreText;
    engine::Weak<engine::Image> r1compleImage, r2compleImage, r3compleImage;
    engine::Weak<engine::Text> cardPlayedText, r1scoreText, r2scoreText, r3scoreText, nCardPlayedinDetailed;

    void SetPlayerData(int rank, int level, const std::string& name, bool isRound_1_played, bool isRound_2_played,
                       bool isRound_3_played, int cardinR1, int cardinR2, int cardinR3, int r1score, int r2score,
                       int r3score);
    void ToglePlayerScoreView();
    void SetView(bool isDefault);

    void Start() override;
};

class LeaderboardController : public engine::Behaviour {
  public:
    // A uniform draw in [min, max): the engine's random source unless a test scripts it.
    using Draw = std::function<int(int minInclusive, int maxExclusive)>;

    // The row template; it carries a LeaderboardPlayer.
    engine::Prefab rowTemplate;
    engine::Weak<engine::ScreenObject> playersParent;
    int itemCount = 10;
    Draw draw;

    // Rows 1 to itemCount under `playersParent`, each drawn anew.
    void CreateLeaderboardPlayers();
    void PreviousLeaderboard() {}
    void CurrentLeaderboard() {}
    void CloseLeaderboard();

    // The rows are drawn when the screen is made, before anything hides them.
    void Awake() override;

  private:
    int Uniform(int minInclusive, int maxInclusive);
};
