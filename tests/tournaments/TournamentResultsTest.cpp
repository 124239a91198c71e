/*
 * Opens the popups and the screen that follow a finished tournament and checks what they show and
 * when they let the lobby go on. Result builds a small standing whose tier, next tier, length and
 * own place decide the case. A popup gets its data in Init, and its callbacks are assigned
 * afterwards, so an early exit has to wait at least until the next step. Tier numbers fall as a
 * player rises: 5 to 4 is a promotion and 9 to 10 a demotion.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/widgets/SmallPopup.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/services.h"
#include "tests/tournaments/LobbyTournamentFixture.h"
#include "tournaments/TournamentPromotionPopupScript.h"
#include "tournaments/TournamentTiersScreenScript.h"
#include "tournaments/TournamentsResultsPopupScript.h"

namespace {

using M = DailyTournamentsManager;

class TournamentResultsWorld : public LobbyTournamentWorld {
  protected:
    template <class T>
    T* Open(const char* title) {
        engine::ScreenObject* o = canvas->Instantiate(SmallPopup::Template<T>(title), title);
        return o->GetComponent<T>();
    }

    // A finished tournament in `tier` moving to `next`, `count` rows, the player's at `ownPlace`.
    static TournamentResultData Result(int tier, int next, int count, int ownPlace, int ownTickets = 0) {
        TournamentResultData r;
        r.reward_id = 41;
        r.tournamentCount = 7;
        r.playerID = 1;
        r.curTierId = tier;
        r.nextTierId = next;
        r.tierSize = 30;
        r.ranking_percent = 7;
        for (int i = 0; i < count; ++i) {
            PlayerResult row;
            row.playerID = i + 1 == ownPlace ? 1 : 100 + i;
            row.playerName = "Player" + std::to_string(i + 1) + "#0" + std::to_string(i);
            row.score = 12000 - 1000 * i;
            row.ranking = i + 1;
            row.curTierId = tier;
            row.nextTierId = i < 2 ? tier - 1 : tier;
            row.ranking_percent = 5 + 10 * i;
            row.reward_tickets = i + 1 == ownPlace ? ownTickets : 3;
            r.result.push_back(row);
        }
        return r;
    }
};

TEST_F(TournamentResultsWorld, ShowsTheFirstSixRowsTheTierAndTheMove) {
    SetTournament(M::STATUS_FINISHED, 5, 0);
    auto* popup = Open<TournamentsResultsPopupScript>("Tournament results");
    popup->Init(Result(5, 4, 9, 2), nullptr);
    auto rows = popup->gridParent->GetComponentsInChildren<TournamentResultRowScript>();
    // Nine rows go in and six are shown.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(popup->tierNameText->text, "Tier 5");
    EXPECT_EQ(popup->tournamentNumberText->text, "#7");
    EXPECT_EQ(popup->tierSizeText->text, "30");
    EXPECT_TRUE(popup->promotedIcon->activeSelf());
    EXPECT_FALSE(popup->sameTierIcon->activeSelf());
    EXPECT_EQ(popup->currentTierIcon->sprite, "tier_icon_5");
    EXPECT_EQ(popup->nextTierIcon->sprite, "tier_icon_4");
    // The player's own row: own name from the own text set; others lose their suffix.
    EXPECT_TRUE(rows[1]->currentPlayerTextsParent->activeSelf());
    EXPECT_EQ(rows[1]->playerNameText->text, "Ann");
    // The name of the object behind the label tells which set of texts is in use, which the text
    // alone would not.
    EXPECT_EQ(rows[1]->playerNameText->object().name, "player username text");
    EXPECT_EQ(rows[0]->playerNameText->text, "Player1");
    EXPECT_EQ(rows[0]->playerScoreText->text, "12,000");
    EXPECT_TRUE(rows[0]->medalIcon->object().activeSelf());
    EXPECT_EQ(rows[4]->placeText->text, "5");
    EXPECT_EQ(rows[4]->trophyIcon->sprite, rows[4]->bronzeTrophySprite);  // 45 %

    // A player without a name: the own label, not the backend's blank.
    store->playerUsername.clear();
    // Second place belongs to the player, so clearing both names tests the two fallbacks side by
    // side: one for the own row and one for the others.
    TournamentResultData blank = Result(5, 4, 3, 2);
    blank.result[1].playerName.clear();
    blank.result[0].playerName.clear();
    auto* unnamed = Open<TournamentsResultsPopupScript>("Unnamed");
    unnamed->Init(blank, nullptr);
    auto unnamedRows = unnamed->gridParent->GetComponentsInChildren<TournamentResultRowScript>();
    ASSERT_EQ(unnamedRows.size(), 3u);
    EXPECT_EQ(unnamedRows[1]->playerNameText->text, "You");
    EXPECT_EQ(unnamedRows[0]->playerNameText->text, "Player");

    // An unknown tier: no name, no icon, the tenth border colour.
    auto* unknown = Open<TournamentsResultsPopupScript>("Unknown");
    unknown->Init(Result(42, 42, 2, 1), nullptr);
    EXPECT_EQ(unknown->tierNameText->text, "");
    EXPECT_EQ(unknown->currentTierIcon->sprite, "");
    EXPECT_TRUE(unknown->popupBorderImage->color == unknown->tierColor10);
}

TEST_F(TournamentResultsWorld, TheClaimActsOnceWithIconPositionsOnlyForAShownRewardedRow) {
    SetTournament(M::STATUS_FINISHED, 5, 0);
    struct Claim {
        int id;
        engine::Vec2 tickets, coins;
    };
    std::vector<Claim> claims;
    bool exited = false;
    // The lambda clears the records of the previous popup first, so the counts below belong to the
    // popup just opened. The callbacks write to locals of the test, which live until its end.
    auto open = [&](const TournamentResultData& result) {
        claims.clear();
        exited = false;
        auto* popup = Open<TournamentsResultsPopupScript>("Tournament results");
        popup->Init(result, nullptr);
        popup->onClaimCallback = [&](int id, engine::Vec2 t, engine::Vec2 c) { claims.push_back({id, t, c}); };
        popup->exitCallback = [&] { exited = true; };
        Step();
        return popup;
    };

    // Seventh: no row shown, no rewards counted, zero positions and the exit at once.
    auto* popup = open(Result(5, 5, 9, 7, 20));
    EXPECT_FALSE(popup->playerHasRewards);
    popup->OnClaimRewardButtonClicked();
    // The second click checks that a reward is claimed only once, even when the exit has already
    // been called.
    popup->OnClaimRewardButtonClicked();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].id, 41);
    EXPECT_EQ(claims[0].tickets.x, 0);
    EXPECT_EQ(claims[0].coins.y, 0);
    EXPECT_TRUE(exited);

    // Third with a reward: both icon positions, the exit a second later.
    popup = open(Result(5, 5, 9, 3, 20));
    EXPECT_TRUE(popup->playerHasRewards);
    popup->OnClaimRewardButtonClicked();
    popup->OnClaimRewardButtonClicked();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_NE(claims[0].tickets.x, 0);
    // Tickets and coins have to report different positions, or both would seem to start from the
    // same icon.
    EXPECT_NE(claims[0].coins.x, claims[0].tickets.x);
    EXPECT_FALSE(popup->claimButton->interactable);
    // The two runs bracket the delay: nothing after 0.9 seconds, the exit by 1.1.
    Run(0.9f);
    EXPECT_FALSE(exited);
    Run(0.2f);
    EXPECT_TRUE(exited);
}

TEST_F(TournamentResultsWorld, PromotionAndDemotionCardsAndMessages) {
    SetTournament(M::STATUS_FINISHED, 2, 0);
    bool exited = false;
    auto* up = Open<TournamentPromotionPopupScript>("New tier");
    up->Init(TenTiers(), Result(2, 1, 3, 1));
    up->exitCallback = [&] { exited = true; };
    EXPECT_EQ(up->titleText->text, "CONGRATULATIONS!");
    EXPECT_EQ(up->messageText->text, "You've finished Daily Tournament in the Top 7% and have been promoted to TIER 1");
    // The cards stand with the better tier to the right: 3, 2, 1. The old tier is in the middle
    // and the new one on the right, so the highlight has to end on the right card.
    EXPECT_EQ(up->middleTierPanel->tierNameText->text, "Tier 2");
    EXPECT_EQ(up->rightTierPanel->tierNameText->text, "Tier 1");
    EXPECT_EQ(up->leftTierPanel->tierNameText->text, "Tier 3");
    // The effects are listed from tier 1 on, so the new tier 1 uses index 0.
    EXPECT_EQ(up->currentParticles, up->tierParticlesList[0]);
    Run(2.7f);
    EXPECT_TRUE(up->rightTierPanel->activeTierNameRectTransform->activeSelf());
    EXPECT_FALSE(up->middleTierPanel->activeTierNameRectTransform->activeSelf());
    EXPECT_TRUE(up->currentParticles->activeSelf());
    EXPECT_FALSE(exited);
    Run(4.2f);
    EXPECT_TRUE(exited);

    auto* down = Open<TournamentPromotionPopupScript>("New tier");
    down->Init(TenTiers(), Result(9, 10, 3, 3));
    EXPECT_EQ(down->titleText->text, "YOU'VE BEEN DEMOTED...");
    EXPECT_EQ(down->messageText->text, "Oops, you have finished in the Bottom 7% and have been demoted to TIER 10");
    EXPECT_EQ(down->rightTierPanel->tierNameText->text, "Tier 9");
    // On the way down the roles change: the old tier 9 is on the right and the new tier 10 in the
    // middle. Below 10 there is no tier, so the left card is hidden.
    EXPECT_EQ(down->middleTierPanel->tierNameText->text, "Tier 10");
    EXPECT_FALSE(down->leftTierPanel->object().activeSelf());
}

TEST_F(TournamentResultsWorld, TheMoveSoundsPlayOnlyWithSoundOn) {
    SetTournament(M::STATUS_FINISHED, 2, 0);
    engine::HeadlessAudio audio;
    // The service holds a pointer to a local object, which is why it is set back to null at the
    // end, before that object is destroyed.
    engine::Services::Set<engine::Audio>(&audio);
    engine.CreateObject("GameSettingsManager")->AddComponent<GameSettingsManager>();
    auto plays = [&] {
        // Searching backwards from position 0 can only match at the start, so this counts the
        // calls that begin with play and leaves out other entries of the log.
        return std::count_if(audio.calls.begin(), audio.calls.end(),
                             [](const std::string& c) { return c.rfind("play", 0) == 0; });
    };
    for (bool sound : {true, false}) {
        store->settingsData.sound = sound;
        audio.calls.clear();
        auto* popup = Open<TournamentPromotionPopupScript>("New tier");
        // With sound on the move is a promotion, with sound off a demotion.
        popup->Init(TenTiers(), Result(sound ? 2 : 9, sound ? 1 : 10, 3, 1));
        Run(3);
        if (sound) EXPECT_GE(plays(), 5);  // title, cards, two moves, target
        else EXPECT_EQ(plays(), 0);
    }
    engine::Services::Set<engine::Audio>(nullptr);
}

TEST_F(TournamentResultsWorld, AMoveTheTiersCannotShowSkipsThePopupAndTheLobbyGoesOn) {
    SetTournament(M::STATUS_FINISHED, 10, 0);
    // With tiers 1 to 10 known, the first case lacks both tiers, the second the target above the
    // range and the third the target below it.
    const TournamentResultData cases[] = {Result(12, 11, 3, 1), Result(10, 11, 3, 1), Result(2, 0, 3, 1)};
    for (const TournamentResultData& result : cases) {
        bool exited = false;
        auto* popup = Open<TournamentPromotionPopupScript>("New tier");
        popup->Init(TenTiers(), result);
        // The callback is assigned after Init, so the skipped popup must call it in a later step;
        // a call from within Init would be lost and the lobby would wait.
        popup->exitCallback = [&] { exited = true; };
        Step();
        EXPECT_TRUE(popup->Skipped()) << result.curTierId << " to " << result.nextTierId;
        EXPECT_TRUE(exited);
    }
}

TEST_F(TournamentResultsWorld, TheTiersScreenRaisesTheVisibleCardsFromTheLowestTier) {
    SetTournament(M::STATUS_LIVE, 8, 100);
    auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
    for (int v : {10, 7}) {
        // The configuration has to be in place before Init, which lays the cards out by the number
        // of visible items.
        GameplayData gameplay;
        gameplay.tournament_tiers_screen_visible_items = v;
        config->SetGameConfig(gameplay);
        auto* screen = Open<TournamentTiersScreenScript>("Tiers");
        screen->Init(TenTiers(), 8);
        // k counts from 1, while Card counts from 0.
        auto height = [&](int k) { return screen->Card(k - 1)->object().child(0)->rect.anchoredPosition.y; };
        if (v == 10) {
            // Neighbouring cards differ by 30 in both layouts: from −238 to 32 is 270 over nine
            // steps, and from −163 to 17 is 180 over six.
            EXPECT_FLOAT_EQ(height(1), -238);
            EXPECT_FLOAT_EQ(height(10), 32);
        } else {
            EXPECT_FLOAT_EQ(height(1), -163);
            EXPECT_FLOAT_EQ(height(7), 17);
            EXPECT_FALSE(screen->Card(7)->object().activeSelf());
        }
        // The order is reversed: index 0 is tier 10, so index i shows tier 10 − i and the player's
        // tier 8 is at index 2.
        EXPECT_EQ(screen->Card(0)->tierNameText->text, "Tier 10");
        EXPECT_EQ(screen->Card(2)->tierNameText->text, "Tier 8");
        Run(1.2f);
        EXPECT_TRUE(screen->Card(2)->activeTierPanelCanvas->object().activeSelf());
        EXPECT_FALSE(screen->Card(1)->activeTierPanelCanvas->object().activeSelf());
        // Wider than its place, the row is scaled down to fit.
        EXPECT_LT(screen->tierPanelsParent->rect.localScale.x, 1);
    }
}

}  // namespace
