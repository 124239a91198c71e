/*
 * Exercises the widgets around the pre-round screen: the rewarded video offer, the tooltips, the
 * power-up selector with its demo, the transition screen and the tutorial for a new power-up. The
 * tests tap widgets, run simulated time for fades and slides, then compare texts, positions,
 * logged messages and recorded events. Two fixtures extend the shared one, one with an ads service
 * and the other with a short countdown. Both run the shared set-up first, because their own steps
 * use the managers it creates.
 */
#include "PreRoundFixture.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/services.h"
#include "round/ChestChanceTooltipScript.h"
#include "round/NumberText.h"
#include "round/PowerUpDemoScreenScript.h"
#include "round/PowerUpPanelScript.h"
#include "round/PowerUpSelectorCardScript.h"
#include "round/PowerUpSelectorScreenManager.h"
#include "round/PreBingoPowerupsPanelScript.h"
#include "round/TransitionScreenManager.h"
#include "round/TutorialLift.h"

namespace {

using Video = RewardedVideosManager::RewardedVideo;

// --- Rewarded video on the power-ups page ---

class VideoTest : public PreRoundFixture {
  protected:
    void SetUp() override {
        PreRoundFixture::SetUp();
        // The managers were created without an ads service, so both are started again after it is
        // registered, and the short run gives the first video time to load.
        engine::Services::Set<engine::Ads>(&ads);
        videos->SetKindSettings(Video::PlayWithPowerups, {true, true, 0, 3});
        adsManager->Start();  // now with the service
        videos->Start();
        Run(0.1f);
        // Fewer coins than power-ups cost, which is what makes the video button appear.
        store->nCoins = 10;
    }
    engine::HeadlessAds ads;
};

TEST_F(VideoTest, ACompletedVideoPlaysWithPowerUpsForFree) {
    OpenLobby();
    OpenPreRound();
    TapCards(1);
    // Kept from before the tap: the video's event must report this price, while start_round
    // reports 0 because nothing was charged.
    const int cost = pre->PLAY_WITH_POWER_UPS_COST;
    ASSERT_TRUE(Widget("WatchVideoButton")->activeSelf());
    Tap(Widget("WatchVideoButton"));
    Run(0.1f);
    ASSERT_TRUE(Sent("start_round"));
    EXPECT_EQ(IntParam(*Params("reward_video_round"), "powerup_cost"), cost);
    EXPECT_EQ(IntParam(*Params("start_round"), "powerup_cost"), 0);
    EXPECT_TRUE(Sent("reward_video"));
    EXPECT_TRUE(params->playWithPowerUps);
    EXPECT_EQ(store->nCoins, 10);
    EXPECT_EQ(store->rewardedVideosCountData.playWithPowerups, 1);
}

TEST_F(VideoTest, AnIncompleteOrMissingVideoChangesNothing) {
    // The first video was already loaded during set-up, so there is one to refuse; with loading
    // switched off none takes its place, and the second tap finds nothing to show.
    ads.settings.showOutcome = "refuse";
    ads.settings.loadSucceeds = false;  // the video after this one never loads
    OpenLobby();
    OpenPreRound();
    TapCards(1);
    Tap(Widget("WatchVideoButton"));
    Run(0.1f);
    EXPECT_FALSE(Sent("start_round"));
    EXPECT_EQ(pre->activeScreen, 2);
    // The refused video is gone and no other loaded.
    Tap(Widget("WatchVideoButton"));
    EXPECT_NE(pre->object().FindDeep("message banner"), nullptr);
    EXPECT_EQ(TextOf("Text"), "Video not available");
    EXPECT_FALSE(Sent("start_round"));
}

TEST_F(VideoTest, VideoButtonOnlyWhenCoinsFallShortAndViewsAreLeft) {
    OpenLobby();
    struct Case {
        int coins;
        int watched;
        bool shown;
    };
    // Ten coins and no views show the button; 100000 coins cover the cost, so it hides; three
    // views watched use up the allowance, so it hides even with ten coins.
    for (Case c : {Case{10, 0, true}, Case{100000, 0, false}, Case{10, 3, false}}) {
        store->nCoins = c.coins;
        store->rewardedVideosCountData.playWithPowerups = c.watched;
        OpenPreRound();
        TapCards(1);
        EXPECT_EQ(Widget("WatchVideoButton")->activeSelf(), c.shown) << c.coins << " " << c.watched;
        Tap(Widget("BackButton"));
        Run(0.5f);
        Tap(Widget("BackButton"));
        Run(0.5f);
    }
}

// --- Tooltips ---

TEST_F(PreRoundFixture, ChestChanceTooltipShowsTheBestChestOfTheBet) {
    // The best chest is the last one in the row with a chance above 0: the fourth, golden, for bet
    // 1 and the first, wooden, for bet 2.
    records.chanceBetDataObject->chance_bet = {{1, 1, {0.5, 0.3, 0.1, 0.1, 0, 0}}, {2, 2, {1, 0, 0, 0, 0, 0}}};
    records.chestsDataObject->chests.clear();
    ChestsRewardsData::MaterialsData golden;
    golden.name = "Golden";
    golden.materials = 5;
    // The tooltip multiplies this by the number of materials: 0.025 x 5 = 0.125, shown as 12.5%.
    golden.unique = 0.025;
    records.chestsDataObject->chests.push_back(golden);
    OpenLobby();
    OpenPreRound();
    Tap(Widget("ChestChanceInfoButton"));
    auto* tip = pre->object().GetComponentInChildren<ChestChanceTooltipScript>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->chestTypeText->text, "GOLDEN CHEST");
    EXPECT_EQ(tip->chestTypeText->color, pre->goldenChestColor);
    EXPECT_EQ(tip->chestMaterialsText->text, "Contains 5 materials");
    EXPECT_EQ(tip->chestChanceText->text, "12.5% chance of a Unique material");
    // A touch anywhere closes it within the fade.
    Run(0.3f);
    // Time alone hasn't closed the tooltip 0.3 s after it opened; the tap below does.
    ASSERT_NE(pre->object().GetComponentInChildren<ChestChanceTooltipScript>(), nullptr);
    engine.PostTap(engine::Vec2{10, 10});
    Run(0.3f);
    EXPECT_EQ(pre->object().GetComponentInChildren<ChestChanceTooltipScript>(), nullptr);

    // Bet 2's wooden chest has no record: the tooltip shows nothing to count and logs why.
    Tap(Widget("Bet2"));
    Tap(Widget("ChestChanceInfoButton"));
    tip = pre->object().GetComponentInChildren<ChestChanceTooltipScript>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->chestMaterialsText->text, "Contains 0 materials");
    EXPECT_EQ(tip->chestChanceText->text, "0% chance of a Unique material");
    EXPECT_TRUE(engine::Log::Contains("no chest record named WOODEN"));
}

TEST_F(PreRoundFixture, ChestLimitAndJackpotTooltips) {
    store->level = 20;
    OpenLobby();
    OpenPreRound();
    Tap(Widget("ChestsCollectedInfoButton"));
    engine::ScreenObject* limit = pre->object().FindDeep("chests collected tooltip");
    ASSERT_NE(limit, nullptr);
    EXPECT_NE(limit->FindDeep("Text")->GetComponent<engine::Text>()->text.find("up to <b>10 chests every day!</b>"),
              std::string::npos);
    for (int cards : {4, 2}) {
        Tap(Widget("Bet4"));
        // Set directly, because tapping a card would move on to part two, away from this button.
        pre->selectedCards = cards;
        Tap(Widget("JackpotInfoButton"));
        engine::ScreenObject* tip = pre->object().FindDeep("jackpot tooltip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->FindDeep("Title")->GetComponent<engine::Text>()->color,
                  jackpot->GetJackpotColor(JackpotDataManager::GetJackpotSize(4, cards)));
        // The rewards depend on the bet and the row, 1 to 8, and not on the card count, which
        // affects the jackpot's size and so the title's colour.
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(tip->FindDeep("TournamentPointsText" + std::to_string(n))->GetComponent<engine::Text>()->text,
                      NumberText::N0(jackpot->GetJackpotReward(4, n)));
        // Closes the tooltip so that the next pass finds its own one and not this.
        engine.PostTap(engine::Vec2{10, 10});
        Run(0.3f);
    }
    EXPECT_EQ(jackpot->GetJackpotColor(JackpotDataManager::GetJackpotSize(4, 2)), jackpot->miniJackpotColor);
}

// --- Power-up selector ---

TEST_F(PreRoundFixture, SelectorCarouselEquipsTheFocusedPowerUp) {
    powerUps->SetPowerUpUnlocked(PowerUpType::double_daub_powerup);
    powerUps->SetPowerUpUnlocked(PowerUpType::single_fireworks_powerup);
    OpenLobby();
    OpenPreRound();
    TapCards(1);
    // PowerUp3 is the Good slot, at index 2 in the panels and in the equipped stack; its dot says
    // that an unlocked power-up there hasn't been looked at yet.
    EXPECT_TRUE(Widget("PowerUp3")->Find("NewDot")->activeSelf());
    EXPECT_EQ(pre->powerupsPanelScript->powerUpPanels[2]->backgroundImage->sprite,
              pre->powerupsPanelScript->goodMultiPowerUpBackground);
    Tap(Widget("PowerUp3"));
    Run(0.5f);
    auto* selector = engine.FindObjectOfType<PowerUpSelectorScreenManager>();
    ASSERT_NE(selector, nullptr);
    // The two unlocked above and one that was there from the start.
    ASSERT_EQ(selector->powerUpsPanels.size(), 3u);
    auto xs = [&] {
        std::vector<float> out;
        for (auto* card : selector->powerUpsPanels) out.push_back(card->object().rect.anchoredPosition.x);
        return out;
    };
    // The focused card stands at 0, its neighbour at 401 and the one after that at 740, so the
    // gaps shrink outwards from 401 to 339.
    EXPECT_EQ(xs(), (std::vector<float>{0, 401, 740}));
    EXPECT_FALSE(selector->demoButton->activeSelf());
    Tap(selector->object().FindDeep("RightArrow"));
    Run(0.4f);
    EXPECT_EQ(xs(), (std::vector<float>{-401, 0, 401}));
    EXPECT_FLOAT_EQ(selector->powerUpsPanels[0]->object().rect.localScale.x, 0.85f);
    EXPECT_FLOAT_EQ(selector->powerUpsPanels[1]->object().rect.localScale.x, 1);
    EXPECT_EQ(selector->deactivationText->text.rfind("<b>Deactivation: </b>", 0), 0u);
    // From index 1 the first tap moves to 2, the last card; the second tap can't go further and is
    // logged with that index. Left then returns to 1, the double daub that gets equipped.
    Tap(selector->object().FindDeep("RightArrow"));
    Tap(selector->object().FindDeep("RightArrow"));  // the end of the list
    EXPECT_TRUE(engine::Log::Contains("end of list (2)"));
    Tap(selector->object().FindDeep("LeftArrow"));
    Run(0.4f);
    Tap(selector->equipButton);
    Run(1.0f);
    EXPECT_EQ(engine.FindObjectOfType<PowerUpSelectorScreenManager>(), nullptr);
    EXPECT_FALSE(lobby->activePopupsManager.IsPopupOpen(PopupType::PowerUpSelectorScreen));
    EXPECT_EQ(powerUps->selectedPowerUpStackData[2].powerup_enum, PowerUpType::double_daub_powerup);
    EXPECT_EQ(pre->powerupsPanelScript->powerUpPanels[2]->nameText->text, powerUps->selectedPowerUpStackData[2].name);
    // Both new power-ups were focused: no new one is left for the slot's dot.
    EXPECT_FALSE(powerUps->HasNewUnlockedPowerUpInRarity(PowerUpsDataManager::Rarity::Good));
    EXPECT_FALSE(Widget("PowerUp3")->Find("NewDot")->activeSelf());
}

TEST_F(PreRoundFixture, SelectorWithNothingToListAndTheDemoOfTheBees) {
    OpenLobby();
    lobby->popupsManager->ShowPowerUpSelectorScreen(PowerUpType::none, nullptr);
    Run(0.5f);
    auto* empty = engine.FindObjectOfType<PowerUpSelectorScreenManager>();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->powerUpsPanels.empty());
    EXPECT_FALSE(empty->equipButton->activeSelf());
    // With no cards, the arrow must do nothing instead of reaching for a card that doesn't exist.
    Tap(empty->object().FindDeep("RightArrow"));
    Tap(empty->equipButton->parent()->Find("BackButton"));
    Run(1.0f);

    lobby->popupsManager->ShowPowerUpSelectorScreen(PowerUpType::bees_powerup, nullptr);
    Run(0.5f);
    auto* selector = engine.FindObjectOfType<PowerUpSelectorScreenManager>();
    ASSERT_NE(selector, nullptr);
    // The demo button appears for the bees, whereas the carousel test above found it hidden for
    // its first card.
    EXPECT_TRUE(selector->demoButton->activeSelf());
    Tap(selector->demoButton);
    Run(0.5f);
    EXPECT_TRUE(lobby->activePopupsManager.IsPopupOpen(PopupType::PowerUpDemoScreen));
    EXPECT_EQ(engine.FindObjectOfType<PowerUpDemoScreenScript>()->powerUpTitleText->text,
              powerUps->GetPowerUpData(PowerUpType::bees_powerup)->name);
}

// --- Transition screen ---

class TransitionTest : public PreRoundFixture {
  protected:
    void SetUp() override {
        PreRoundFixture::SetUp();
        // A tip lasts longer than the countdown, 10 s against 3 s, so tips don't rotate by
        // themselves while it runs.
        config->ConfigSimpleValue().TransitionCountdownDuration = 3;
        config->ConfigSimpleValue().TransitionTipDuration = 10;
        store->level = 1;
    }
    TransitionScreenManager* Load() {
        // Loading replaces the screen, so a caller has to take the manager returned here and drop
        // one from an earlier load.
        engine.screens().LoadScreen("loadingGui");
        engine.Step(kFrame);
        engine.Step(kFrame);
        return engine.FindObjectOfType<TransitionScreenManager>();
    }
    // How far the page dots' row stands from the middle of the tip above it.
    float DotsOffCentre(TransitionScreenManager* m) {
        const auto& dots = m->navigationMarkerPanel->dotsList;
        if (dots.empty()) return 0;
        // Middle of the row, from the left edge of the first dot to the right edge of the last, so
        // that the dots' own width doesn't shift the result.
        const float row = (engine.WorldRect(*dots.front()).min.x + engine.WorldRect(*dots.back()).max.x) / 2;
        return row - engine.WorldRect(*m->tipsParent).Center().x;
    }
    std::string Shown(TransitionScreenManager* m) {
        // Joins the ids of the active panels, so two tips shown at once would fail a comparison
        // with one id.
        std::string id;
        for (auto& p : m->currentPanels)
            if (p.panel->activeSelf()) id += p.id;
        return id;
    }
};

TEST_F(TransitionTest, CountdownGoLettersAndTheBingoScreen) {
    TransitionScreenManager* m = Load();
    ASSERT_NE(m, nullptr);
    // Seconds are rounded up: after 0.9 s the 2.1 left read 3s, after 1.5 s the 1.5 left read 2s,
    // and after 2.5 s the 0.5 left read 1s.
    EXPECT_EQ(m->countdownText->text, "3s");
    Run(0.9f);
    EXPECT_EQ(m->countdownText->text, "3s");
    Run(0.6f);
    EXPECT_EQ(m->countdownText->text, "2s");
    Run(1.0f);
    EXPECT_EQ(m->countdownText->text, "1s");
    Run(0.55f);
    EXPECT_EQ(m->countdownTitle->text, "Go!");
    // About 4.55 s in, the letters still play over this screen; 0.2 s later the bingo screen has
    // taken over.
    Run(1.5f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "loadingGui");
    EXPECT_NE(engine.FindAny("bingo letters animation"), nullptr);
    Run(0.2f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "bingoScreenScene");
    // A tip longer than the countdown never rotates, so nothing was stored.
    EXPECT_FALSE(stored.HasKey(TransitionScreenManager::LAST_ACTIVE_PANEL_ID_KEY));
}

TEST_F(TransitionTest, TipsContinueAfterTheStoredOneAndFollowThePayerFilter) {
    struct Case {
        const char* stored;
        const char* first;
    };
    // The level 1 tips run daub, powerups, chests. Stored chests is the last, so it wraps to daub;
    // stored jackpot isn't in the list, so it starts from the first.
    for (Case c : {Case{"tip_chests", "tip_daub"}, Case{"tip_daub", "tip_powerups"}, Case{"tip_jackpot", "tip_daub"}}) {
        stored.SetString(TransitionScreenManager::LAST_ACTIVE_PANEL_ID_KEY, c.stored);
        TransitionScreenManager* m = Load();
        EXPECT_EQ(Shown(m), c.first) << c.stored;
        EXPECT_EQ(m->navigationMarkerPanel->dotsList.size(), 3u);
    }
    // The left arrow on the first tip shows the last, lights the last dot and stores it. While the screen
    // slides in, the arrow is still beyond the screen's edge, where nothing is shown or taken.
    stored.DeleteKey(TransitionScreenManager::LAST_ACTIVE_PANEL_ID_KEY);
    TransitionScreenManager* m = Load();
    Tap(engine.FindAny("LeftArrow"));
    EXPECT_EQ(Shown(m), "tip_daub");
    Run(0.4f);
    EXPECT_NEAR(DotsOffCentre(m), 0, 0.5f);
    Tap(engine.FindAny("LeftArrow"));
    Run(0.5f);
    EXPECT_EQ(Shown(m), "tip_chests");
    EXPECT_EQ(m->navigationMarkerPanel->selectedDotIndex, 2);
    EXPECT_EQ(stored.GetString(TransitionScreenManager::LAST_ACTIVE_PANEL_ID_KEY, ""), "tip_chests");

    store->level = 30;
    store->payer = true;
    // At level 30 the payer filter leaves three tips; without it there are four, whose even number
    // checks the centring of the dots as well.
    m = Load();
    EXPECT_EQ(m->currentTipsList, (std::vector<std::string>{"tip_powerups", "tip_chests", "tip_jackpot"}));
    store->payer = false;
    m = Load();
    EXPECT_EQ(m->currentTipsList.size(), 4u);
    Run(0.4f);
    EXPECT_NEAR(DotsOffCentre(m), 0, 0.5f) << "four dots";
}

TEST_F(TransitionTest, NoTipsOrATipWithoutPanelStillStartTheRound) {
    auto& tips = config->MutableGameplayData()->transition_screen_tips_by_level;
    // The range 1 to 100 covers the level 1 set by the fixture, so this entry is used; the tip
    // without a panel is logged and left out.
    tips.level_tips = {{1, 100, {"tip_daub", "tip_unknown"}}};
    TransitionScreenManager* m = Load();
    EXPECT_EQ(m->currentTipsList, (std::vector<std::string>{"tip_daub"}));
    EXPECT_TRUE(engine::Log::Contains("no panel for tip tip_unknown"));
    tips.level_tips.clear();
    m = Load();
    EXPECT_TRUE(m->currentPanels.empty());
    Tap(engine.FindAny("RightArrow"));
    // Five seconds cover the 3 s countdown and the letters that follow.
    Run(5);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "bingoScreenScene");
}

}  // namespace

namespace {

TEST_F(PreRoundFixture, NewPowerUpTutorialLeadsFromTheSlotToTheEquipButton) {
    // Undoes the fixture's completed mark for this tutorial, before the lobby opens.
    stored.DeleteKey(GameTutorialsManager::KEY_POWERUP_UNLOCK_TUTORIAL_COMPLETED);
    powerUps->SetPowerUpUnlocked(PowerUpType::balloons_powerup);  // a sixth, Great
    ASSERT_EQ(powerUps->GetUnlockedPowerUpsCount(), 6);
    OpenLobby();
    OpenPreRound();
    TapCards(1);
    // Great is the fourth slot, so index 3 and PowerUp4 name the same one.
    EXPECT_EQ(pre->powerupsPanelScript->tutorialFocusedCardIndex, 3);
    EXPECT_EQ(tutorials->ActiveTooltipText(), "NEW POWERUP available! Let's see what is it?");
    // The tutorial lifts the widget it points at and must put it back once that is tapped, before
    // it moves on.
    EXPECT_TRUE(TutorialLift::IsLifted(Widget("PowerUp4")));
    Tap(Widget("PowerUp4"));
    EXPECT_FALSE(TutorialLift::IsLifted(Widget("PowerUp4")));
    auto* selector = engine.FindObjectOfType<PowerUpSelectorScreenManager>();
    ASSERT_NE(selector, nullptr);
    // Taps are held for 0.4 s, then the tutorial points at the new power-up's card.
    auto* group = selector->object().GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->interactable);
    Run(0.5f);
    EXPECT_TRUE(group->interactable);
    PowerUpSelectorCardScript* card = nullptr;
    for (auto* c : selector->powerUpsPanels)
        if (c->powerUpId == PowerUpType::balloons_powerup) card = c;
    ASSERT_NE(card, nullptr);
    // (Pointed at while the popup still settles: the same column as the card.)
    EXPECT_FLOAT_EQ(tutorials->ActiveTooltipPosition().x,
                    selector->GetTutorialCardScreenPosition(PowerUpType::balloons_powerup).x);
    // Tapping the card passes the tutorial on to the equip button; the tooltip's position is
    // compared 0.3 s later, once the button has come to rest.
    Tap(&card->object());
    EXPECT_TRUE(TutorialLift::IsLifted(selector->equipButton));
    Run(0.3f);
    EXPECT_EQ(tutorials->ActiveTooltipPosition(), engine.WorldRect(*selector->equipButton).Center());
    Tap(selector->equipButton);
    Run(1.0f);
    // Equipping finishes the tutorial: its flag and tooltip are cleared and the new power-up sits
    // in the Great slot.
    EXPECT_FALSE(tutorials->powerUpTutorialActive);
    EXPECT_TRUE(tutorials->ActiveTooltipText().empty());
    EXPECT_EQ(powerUps->selectedPowerUpStackData[3].powerup_enum, PowerUpType::balloons_powerup);
}

}  // namespace
