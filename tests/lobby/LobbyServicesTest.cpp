/*
 * Drives lobby managers directly on the store fixture and reads back what they leave behind:
 * settings keys, the store's sync counter or the active screen. Most tests add one manager, call
 * it and check at once. The scene test instead adds a config, the first-time manager and a lobby
 * for each case, then steps the engine so that the requested screen becomes active.
 */
#include "core/GameConfig.h"
#include "core/StoreFixture.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/SaveProfileIDManager.h"
#include "platform/screens.h"

namespace {

TEST_F(StoreFixture, TutorialsArePendingUntilTheirKeyIsStored) {
    auto* tutorials = Add<GameTutorialsManager>("tutorials");
    EXPECT_TRUE(tutorials->IsBetIncreaseTutorialPending());
    EXPECT_TRUE(tutorials->IsBetAnd4CardsTutorialPending());
    EXPECT_TRUE(tutorials->IsPowerUpUnlockTutorialPending());
    EXPECT_TRUE(tutorials->IsPowerUpUseTutorialPending());

    tutorials->ShowBet2UnlockedTutorial({1, 2}, nullptr);
    EXPECT_FALSE(tutorials->IsBetIncreaseTutorialPending());
    EXPECT_EQ(settings.GetInt(GameTutorialsManager::KEY_BET_INCREASE_TUTORIAL_COMPLETED), 1);
    tutorials->ShowBet3UnlockedTutorial({1, 2}, nullptr);
    EXPECT_FALSE(tutorials->IsBetAnd4CardsTutorialPending());
    tutorials->ShowNewPowerupTutorial({1, 2}, nullptr);
    EXPECT_FALSE(tutorials->IsPowerUpUnlockTutorialPending());

    // Showing this tutorial already ends its pending state, while the active flag stays up until
    // the finish call, so the two are checked apart.
    tutorials->ShowUsePowerUpsTutorial({0, 0}, {0, 0}, nullptr);
    EXPECT_FALSE(tutorials->IsPowerUpUseTutorialPending());
    EXPECT_TRUE(tutorials->powerUpUseTutorialActive);
    tutorials->FinishUsePowerUpTutorial();
    EXPECT_FALSE(tutorials->powerUpUseTutorialActive);
    EXPECT_TRUE(tutorials->ActiveTooltipText().empty());
}

TEST_F(StoreFixture, PrivacyAcceptanceAsksForASyncOnly) {
    auto* ftue = Add<FTUEManager>("ftue");
    EXPECT_TRUE(ftue->PrivacyPolicyPopupPending());
    ftue->SetPrivacyPolicyPopupAccepted();
    EXPECT_FALSE(ftue->PrivacyPolicyPopupPending());
    // Acceptance raises one sync request and leaves the queued settings save untouched.
    EXPECT_EQ(store->syncRequestCount, 1);
    EXPECT_FALSE(store->saveToStoredSettingsQueued);
}

TEST_F(StoreFixture, BackupButtonsMarkTheIdSavedAndAskForASync) {
    auto* backup = Add<SaveProfileIDManager>("backup");
    backup->ClickShareButton();
    backup->ClickViewQRCode();
    EXPECT_EQ(settings.GetInt(SaveProfileIDManager::KEY_SAVE_QR_CODE), 1);
    // Each of the two buttons asks for its own sync, hence 2, even though both concern the same
    // saved mark.
    EXPECT_EQ(store->syncRequestCount, 2);
}

TEST_F(StoreFixture, RoundGoesThroughTheIntroSlidesOnlyBeforeTheFirstRound) {
    struct Case {
        bool slidesEnabled;
        int roundsPlayed;
        const char* screen;
    };
    // With slides on, a count of 1 still leads to the slides and 2 goes straight to loading; with
    // slides off, 1 goes to loading too.
    for (Case c :
         {Case{true, 1, "IntroductorySlidesScene"}, Case{true, 2, "loadingGui"}, Case{false, 1, "loadingGui"}}) {
        engine.screens().Register("IntroductorySlidesScene", [](engine::Screen&) {});
        engine.screens().Register("loadingGui", [](engine::Screen&) {});
        auto* config = Add<GameConfig>("config");
        GameplayData gameplay;
        gameplay.introductory_slides_enabled = c.slidesEnabled;
        config->SetGameConfig(gameplay);
        auto* ftue = Add<FTUEManager>("ftue");
        store->roundsPlayed = c.roundsPlayed;
        auto* lobby = Add<CollectionsRoomManager>("lobby");
        lobby->LoadNextScene();
        engine.Step(0.016f);
        EXPECT_EQ(engine.screens().ActiveScreenName(), c.screen) << c.roundsPlayed << c.slidesEnabled;
        // The config and first-time manager go before the next pass adds its own pair with other
        // values.
        ftue->object().Destroy();
        config->object().Destroy();
        engine.Step(0.016f);
    }
}

}  // namespace
