/*
 * Runs the tournament screen that follows a round as a chain of timed callbacks. Init fills the
 * points panel and the ranking list and schedules their entrances on one timeline. The list
 * reports its end through a callback, which starts a second timeline that loads the lobby, slides
 * the panels out and lets the lobby take over. Content is built by the first activation or by
 * Init, whichever comes first, and a first activation before Init hides the screen again. The
 * callbacks hold weak handles, so one that fires after the screen is gone does nothing.
 */
#include "tournaments/PostBingoScreenManager.h"

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/ButtonSfxScript.h"
#include "round/GameplayParamsManager.h"
#include "round/SummaryManager.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/RecyclableDailyRankingPanelScript.h"
#include "tournaments/TournamentPointsPanelScript.h"
#include "tournaments/TournamentRoundScoreManager.h"

namespace tw = engine::tween;

namespace {

using engine::Seq;

}  // namespace

void PostBingoScreenManager::BuildContent() {
    // Both OnEnable and Init call this, so the points panel doubles as the mark that the content
    // is already built.
    if (tournamentPointsPanel) return;
    engine::ScreenObject& root = object();
    // Over the round's popups, taking every touch away from the cards below.
    if (!root.GetComponent<engine::Canvas>()) root.AddComponent<engine::Canvas>()->sortingOrder = 15;
    // AnimateExit fades this group; without it the screen can only vanish at once.
    if (!root.GetComponent<engine::CanvasGroup>()) root.AddComponent<engine::CanvasGroup>();
    if (!root.Find("background")) {
        engine::Image* background =
            engine::MakeImage(&root, "background", {0, 0}, {0, 0}, engine::Color::White(), "post_bingo_background");
        background->object().rect.Stretch();
    }
    tournamentPointsPanel = TournamentPointsPanelScript::Build(root);
    dailyRankingPanelScript = RecyclableDailyRankingPanelScript::Build(root);
    engine::Button* skip = engine::MakeButton(&root, "skip_button", {0, -960 + 140}, {360, 120}, "SKIP",
                                              engine::Color{0.95f, 0.6f, 0.1f, 1});
    skipButton = &skip->object();
    ButtonSfxScript::AddTo(*skipButton, ButtonSfxScript::ButtonType::Main);
    engine::Weak<PostBingoScreenManager> weak(this);
    skip->onClick.AddListener([weak] {
        if (auto* screen = weak.get()) screen->OnSkipButtonClicked();
    });
}

// The runner reports what the screen showed once its ranking list has ended.
void PostBingoScreenManager::Awake() { engine::Announced<PostBingoScreenManager>::Shown(*this); }

void PostBingoScreenManager::OnDestroy() { engine::Announced<PostBingoScreenManager>::Gone(*this); }

void PostBingoScreenManager::OnEnable() {
    // Later activations leave the panels alone, since hiding them again could undo what the entry
    // timeline has already shown.
    if (firstActivationDone_) return;
    firstActivationDone_ = true;
    BuildContent();
    if (engine::ScreenObject* background = object().Find("background"))
        if (auto* image = background->GetComponent<engine::Image>()) {
            image->color = engine::Color{1, 1, 1, 0};
            Seq().Play(tw::Fade(image, 1, 0.65f))->SetOwner(this);
        }
    // Both panels stay hidden until the timeline made in Init calls their AnimateEnter.
    if (tournamentPointsPanel) tournamentPointsPanel->object().SetActive(false);
    if (dailyRankingPanelScript) dailyRankingPanelScript->object().SetActive(false);
    // Before Init there are no results to show, so the screen switches itself off until
    // AnimateEnter turns it on again.
    if (!isInitialized) object().SetActive(false);
}

std::string PostBingoScreenManager::JackpotSprite(JackpotDataManager::JackpotSize size) const {
    using Size = JackpotDataManager::JackpotSize;
    switch (size) {
        case Size::Mini: return miniJackpotSprite;
        case Size::Minor: return minorJackpotSprite;
        case Size::Mega: return megaJackpotSprite;
        case Size::Grand: return grandJackpotSprite;
        case Size::Major: return majorJackpotSprite;
        default: return {};
    }
}

void PostBingoScreenManager::Init(const TournamentRoundScoreManager* tournamentScoreManager) {
    BuildContent();
    // Takes the place of a null argument, so the points panel is filled from a default-constructed
    // score instead of dereferencing null.
    const TournamentRoundScoreManager none;
    const TournamentRoundScoreManager& score = tournamentScoreManager ? *tournamentScoreManager : none;

    std::string jackpotSprite;
    // The size follows from the selected bet and card count and is looked up only when the jackpot
    // added points; otherwise the sprite name stays empty.
    if (SummaryManager::jackpotScore > 0) {
        const GameplayParamsManager* params = GameplayParamsManager::Instance();
        if (params)
            jackpotSprite =
                JackpotSprite(JackpotDataManager::GetJackpotSize(params->selectedBet(), params->selectedCardsAmount()));
    }
    const JackpotDataManager* jackpot = JackpotDataManager::Instance();
    tournamentPointsPanel->Init(
        score.baseScore, SummaryManager::nBingos, score.bingosScore, SummaryManager::nDaubsTotal, score.daubsScore,
        jackpot ? jackpot->GetCollectedGemsAmount() : 0, SummaryManager::jackpotScore, score.roundScore, jackpotSprite);

    engine::Weak<PostBingoScreenManager> weak(this);
    DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // With no rows to animate, the list calls this callback from inside its own Init. The exit
    // timeline then exists before the entry timeline is made, and its separate id keeps the Kill
    // below from removing it.
    dailyRankingPanelScript->Init(tournaments ? tournaments->GetPostBingoLeaderboard() : std::vector<LeaderboardRow>{},
                                  tournaments ? tournaments->GetPreviousPlayerData() : nullptr,
                                  tournaments ? tournaments->GetCurrentPlayerData() : nullptr, [weak] {
                                      if (auto* screen = weak.get()) screen->OnSequenceFinished();
                                  });

    GlobalVars::ShowLog("starting post bingo sequence");
    // A second Init replaces the running entry timeline instead of playing two at once.
    Seq().Kill(SEQUENCE_ID);
    auto s = Seq().CreateSequence();
    s->SetId(SEQUENCE_ID).SetOwner(this);
    s->InsertCallback(0, [weak] {
        if (auto* screen = weak.get()) screen->tournamentPointsPanel->AnimateEnter();
    });
    // The list comes in at 3 s and the points panel starts to move 0.15 s later. The list then
    // waits 1.5 s of its own, so the rank animation begins at about 4.5 s when nothing is skipped.
    s->InsertCallback(3, [weak] {
        if (auto* screen = weak.get()) screen->dailyRankingPanelScript->AnimateEnter();
    });
    s->InsertCallback(3.15f, [weak] {
        if (auto* screen = weak.get()) screen->tournamentPointsPanel->AnimateMove();
    });
    isInitialized = true;
}

void PostBingoScreenManager::AnimateEnter() { object().SetActive(true); }

void PostBingoScreenManager::OnSkipButtonClicked() {
    IncreaseAnimationSpeed();
    if (skipButton) skipButton->SetActive(false);
}

void PostBingoScreenManager::IncreaseAnimationSpeed() {
    GameConfig* config = GameConfig::Instance();
    // Without a config the factor counts as 0 and the speed stays as it is. The factor acts on the
    // shared sequencer, not on one sequence: a value of 4 turns the 2.35 s exit into about 0.59 s.
    const int speed = config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().SkipButtonSpeedX : 0;
    // A missing or zero factor would stop every sequence and keep the player on this screen for good.
    if (speed >= 1) Seq().timeScale = static_cast<float>(speed);
}

void PostBingoScreenManager::OnSequenceFinished() {
    rankingListFinished = true;
    // One exit, one lobby load.
    if (exitStarted_) return;
    exitStarted_ = true;
    engine::Weak<PostBingoScreenManager> weak(this);
    auto s = Seq().CreateSequence();
    s->SetId(EXIT_SEQUENCE_ID).SetOwner(this);
    // Loading starts well before the panels leave at 2 s, so the lobby has time to load behind the
    // screen before ReleaseLobby at 2.35 s.
    s->InsertCallback(0.5f, [weak] {
        if (auto* screen = weak.get()) screen->StartLobbyLoad();
    });
    s->InsertCallback(2.0f, [weak] {
        auto* screen = weak.get();
        if (!screen) return;
        screen->tournamentPointsPanel->AnimateExit();
        screen->dailyRankingPanelScript->AnimateExit();
    });
    s->InsertCallback(2.35f, [weak] {
        if (auto* screen = weak.get()) screen->ReleaseLobby();
    });
}

void PostBingoScreenManager::StartLobbyLoad() {
    if (lobbyLoad_) return;
    lobbyLoad_ = engine::Engine::Current().screens().LoadScreenAsync(kLobbyScreen);
    // Holds the loaded lobby back until ReleaseLobby; otherwise it could replace this screen while
    // the panels are still showing.
    lobbyLoad_->allowSceneActivation = false;
}

void PostBingoScreenManager::ReleaseLobby() {
    // Makes sure there is a load to release, even if the earlier step never ran.
    if (!lobbyLoad_) StartLobbyLoad();
    lobbyLoad_->allowSceneActivation = true;
}

void PostBingoScreenManager::AnimateExit(bool destroyPopup) {
    engine::ScreenObject& self = object();
    auto* group = self.GetComponent<engine::CanvasGroup>();
    if (!group) {
        self.SetActive(false);
        return;
    }
    engine::Weak<PostBingoScreenManager> weak(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Fade(group, 0, 0.2f));
    // Hiding and the optional destruction wait for the end of the 0.2 s fade, since doing either
    // sooner would cut it short.
    s->AppendCallback([weak, destroyPopup] {
        auto* screen = weak.get();
        if (!screen) return;
        screen->object().SetActive(false);
        if (destroyPopup) screen->object().Destroy();
    });
}
