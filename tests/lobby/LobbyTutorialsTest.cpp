// When the lobby starts its guided tutorials, what they point at and what the player's taps do, on the
// lobby screen over the real managers.
#include <algorithm>

#include "collections/CloudsContainerScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/MilestoneAndInventoryPopupManager.h"
#include "collections/MilestoneTabManager.h"
#include "collections/PlayerMarkerScript.h"
#include "collections/PowerUpTooltipPanelScript.h"
#include "collections/PowerupRevealAnimationController.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "collections/TooltipPanelScript.h"
#include "lobby/FTUEManager.h"
#include "lobby/InAppUpdateManager.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/services.h"
#include "tests/lobby/PreRoundFixture.h"
#include "tournaments/DailyTournamentPopupScript.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// Puts the tutorial managers under a real lobby and gives the tests short ways to set progress and
// materials and to read the overlay. Values that decide what happens on entry, such as
// roundsPlayed, are set before OpenLobby; progress and materials can also change while the lobby
// is open.
class LobbyTutorials : public PreRoundFixture {
  protected:
    void SetUp() override {
        PreRoundFixture::SetUp();
        Make<FTUEManager>("FTUEManager");
        progress = CollectionsProgressManager::Instance();
        materials = CraftingMaterialsManager::Instance();
        // Every difficulty costs 3 common materials.
        materials->piecesDifficultyData.difficulty = {{1, "easy", 3, 0, 0, 0, 0}};
        // Together with id 1 this makes nine entries of equal cost, so 3 commons pay for a
        // milestone and 2 do not, whichever difficulty it has.
        for (int id = 2; id <= 9; ++id)
            materials->piecesDifficultyData.difficulty.push_back({id, "easy", 3, 0, 0, 0, 0});
        // Enough for a round by default; the test about missing tickets sets this to 0 before it
        // opens the lobby.
        store->nBingoTickets = 500;
        engine.Step(kFrame);
    }
    // Piece indexes run from first to first + pieces - 1, so 2 pieces from 4 gives 4 and 5. With 0
    // pieces the collection still gets its entry, only with an empty list.
    static CollectionsProgress Stored(const std::string& id, int pieces, int first = 1) {
        CollectionsProgress p{id, {}};
        for (int piece = first; piece < first + pieces; ++piece) p.crafted_pieces_index.push_back({piece, ""});
        return p;
    }
    // Collection 1 with `first` stored pieces, collection 2 with `second`.
    void Hold(int first, int second) {
        // The whole list is replaced, so nothing of an earlier case remains. Hold(3, 2) stores
        // pieces 7, 8 and 9 for collection 1 and 4 and 5 for collection 2.
        store->collectionsProgressData.info.collections_progress = {Stored("collection_1", first, 7),
                                                                    Stored("collection_2", second, 4)};
        // Progress has to be handed to its manager after the store changes, while HoldCommons
        // below writes only the store.
        progress->UpdateProgressData(store->collectionsProgressData);
    }
    void HoldCommons(int amount) { store->materialsData.info.material_common = amount; }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    ScrollableCollectionsPanelScript* Map() const { return lobby->collectionsMap; }
    // Reads the lobby's list of open popups, not the overlay itself. The entry can be there before
    // the overlay shows, which is how the lobby's hold on other popups is told apart from the
    // visible tutorial.
    bool TutorialScreenOpen() const {
        const auto& open = lobby->activePopupsManager.activePopups;
        return std::find(open.begin(), open.end(), PopupType::TutorialScreen) != open.end();
    }
    // An overlay that is playing its exit counts as closed, so a test can check right after a tap
    // without waiting for the animation.
    bool OverlayOpen() const {
        TutorialScreenManager* overlay = tutorials->activeTutorialScreen.get();
        return overlay && !overlay->IsExiting();
    }
    // Gives null when there is no overlay or when its current step has no such button. Look it up
    // again for each tap, as the steps follow one another.
    engine::ScreenObject* TooltipButton() const {
        TutorialScreenManager* overlay = tutorials->activeTutorialScreen.get();
        return overlay ? overlay->object().FindDeep("TooltipButton") : nullptr;
    }

    CollectionsProgressManager* progress = nullptr;
    CraftingMaterialsManager* materials = nullptr;
};

TEST_F(LobbyTutorials, AFirstRoundTapOnThePlayButtonClosesTheOverlayAndStartsTheRound) {
    store->roundsPlayed = 0;
    OpenLobby();
    Run(2);
    ASSERT_EQ(tutorials->ActiveTooltipText(), "Welcome!<br>Let's play BINGO!");
    CollectionCirclePanelScript* panel = Map()->GetActivePanel("collection_1");
    ASSERT_NE(panel, nullptr);
    // The tooltip is compared with the button's centre in world space, so it must follow the panel
    // wherever the map has placed it.
    EXPECT_EQ(tutorials->ActiveTooltipPosition(), engine.WorldRect(panel->playButton->object()).Center());
    EXPECT_EQ(Count("tutorial_1_started"), 1);
    // Nothing else of the lobby takes a tap meanwhile.
    Tap(engine.FindAny("CollectionsButton"));
    Run(0.5f);
    EXPECT_EQ(engine.FindObjectOfType<CollectionsAndMaterialsPopupManager>(), nullptr);
    EXPECT_TRUE(OverlayOpen());

    // One tap does two things: it finishes the tutorial and goes through to the button, which
    // starts the round.
    Tap(panel->playButton->objectPtr());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(Count("tutorial_1_finished"), 1);
    EXPECT_TRUE(lobby->roundStarting);
    EXPECT_TRUE(Sent("start_round"));
    EXPECT_TRUE(Map()->InputLocked()) << "the round is on its way";
}

// App 1.0 against a required update up to 2 and an optional one up to 3 (or only the optional one).
class UpdatePrompt : public LobbyTutorials {
  protected:
    void SetUp() override {
        LobbyTutorials::SetUp();
        // The version that both limits are measured against: with limits 2 and 3 it is below both,
        // with 0.5 and 3 only below the optional one.
        device.SetAppVersion("1.0");
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Browser>(&browser);
        // Makes the first round's tutorial due, so the tests can see the prompt holding it back
        // and then letting it go.
        store->roundsPlayed = 0;
    }
    // Changes the shared gameplay record and applies it to the config again. Call it before
    // OpenLobby, so that the lobby comes up with these limits.
    void Versions(double fixedUpdate, double flexibleUpdate) {
        records.gameplayData->android_in_app_update.fixed_update = fixedUpdate;
        records.gameplayData->android_in_app_update.flexible_update = flexibleUpdate;
        config->SetGameConfig(*records.gameplayData);
    }
    bool PromptOpen() const { return lobby->activePopupsManager.IsPopupOpen(PopupType::AppUpdatePopup); }
    engine::HeadlessDevice device;
    engine::HeadlessBrowser browser;
};

TEST_F(UpdatePrompt, ARequiredUpdateGoesOverEverythingAndHoldsTheLobbyUntilUpdateNow) {
    Versions(2, 3);
    OpenLobby();
    Run(3);
    ASSERT_TRUE(PromptOpen());
    // The first round's tutorial and the day's popups wait; nothing under the prompt takes a tap.
    EXPECT_FALSE(OverlayOpen());
    // Counts starts of the popup sequence; 0 shows that it was held back entirely, not merely
    // hidden under the prompt.
    EXPECT_EQ(lobby->popupSequenceStarts, 0);
    Tap(Map()->GetActivePanel("collection_1")->playButton->objectPtr());
    Tap(engine.FindAny("CollectionsButton"));
    Run(0.5f);
    EXPECT_FALSE(lobby->roundStarting);
    EXPECT_EQ(engine.FindObjectOfType<CollectionsAndMaterialsPopupManager>(), nullptr);
    // A required update offers no way to put it off, so the button must not exist at all.
    EXPECT_EQ(engine.FindAny("UpdateLaterButton"), nullptr);

    Tap(engine.FindAny("UpdateNowButton"));
    EXPECT_FALSE(PromptOpen());
    // The read falls back to 0, so a 1 here can only come from the tap having stored the key.
    EXPECT_EQ(stored.GetInt(InAppUpdateManager::KEY_IS_UPDATE, 0), 1);
    // Back without updating, the player goes on: the sequence, then the first round's tutorial.
    Run(2);
    EXPECT_GT(lobby->popupSequenceStarts, 0);
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(tutorials->ActiveTooltipText(), "Welcome!<br>Let's play BINGO!");
}

// Version 1.0 is above the required limit of 0.5 and below the optional 3, so the prompt comes
// with its Later button.
TEST_F(UpdatePrompt, LaterPutsTheOptionalUpdateAwayForTheRun) {
    Versions(0.5, 3);
    OpenLobby();
    Run(3);
    ASSERT_TRUE(PromptOpen());
    EXPECT_FALSE(OverlayOpen());
    Tap(engine.FindAny("UpdateLaterButton"));
    EXPECT_FALSE(PromptOpen());
    Run(2);
    EXPECT_TRUE(OverlayOpen());
    // Putting the update off must not open a page in the browser.
    EXPECT_TRUE(browser.opened.empty());
    // The next lobby of the run asks no more.
    OpenLobby();
    Run(1);
    EXPECT_FALSE(PromptOpen());
    // Checks the popup object as well as the list, so a prompt that was built but not listed would
    // also be caught.
    EXPECT_EQ(engine.FindAny("AppUpdateAvailablePopup"), nullptr);
}

TEST_F(LobbyTutorials, AFirstRoundWithoutItsTicketsLeavesTheMapFreeBehindThePreRoundScreen) {
    store->roundsPlayed = 0;
    // Replaces the 500 tickets from SetUp. The same tap that starts a round elsewhere now has to
    // end the tutorial, release the map and leave the pre-round screen open.
    store->nBingoTickets = 0;
    OpenLobby();
    Run(2);
    ASSERT_TRUE(OverlayOpen());
    Tap(Map()->GetActivePanel("collection_1")->playButton->objectPtr());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(lobby->roundStarting);
    EXPECT_TRUE(pre->object().activeSelf()) << "the player chooses a round they can pay";
    EXPECT_FALSE(Map()->InputLocked());
}

// ---- The map as the player meets it ----

TEST_F(LobbyTutorials, TheCloudsCoverTheMapFromTheCurrentMilestoneOnAndTakeItsTaps) {
    OpenLobby();
    Run(2);
    engine::ScreenObject* clouds = &Map()->cloudsContainerScript->object();
    auto coveredByClouds = [&](engine::ScreenObject* o) {
        // Asks what a tap at the object's centre would hit, then climbs the parents, because the
        // graphic on top may sit deep inside the clouds container. Where nothing is hit the answer
        // is false.
        engine::Graphic* top = engine.events().Raycast(engine.WorldRect(*o).Center());
        for (engine::ScreenObject* p = top ? top->objectPtr() : nullptr; p; p = p->parent())
            if (p == clouds) return true;
        return false;
    };
    // The clouds come in after collection 1's open milestones.
    CollectionCirclePanelScript* current = Map()->GetActivePanel("collection_1");
    CollectionCirclePanelScript* locked = Map()->GetActivePanel("collection_2");
    ASSERT_NE(current, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(coveredByClouds(current->playButton->objectPtr()));
    EXPECT_FALSE(coveredByClouds(current->starTransform3));
    EXPECT_FALSE(coveredByClouds(current->nodesPanelScript->node1->object().FindDeep("Hit")));
    EXPECT_TRUE(coveredByClouds(locked->starTransform2));
    // A tap there lands on the clouds: no tooltip of the hidden collection's star.
    Tap(locked->starTransform2);
    Run(0.3f);
    EXPECT_EQ(engine.FindObjectOfType<TooltipPanelScript>(), nullptr);
    // The counterpart to the hidden star: without it, a map whose stars never answered would pass
    // the check above.
    Tap(current->starTransform3);
    Run(0.3f);
    EXPECT_NE(engine.FindObjectOfType<GoldStarTooltipPanelScript>(), nullptr) << "what lies before the clouds answers";

    // However far the map scrolls, what is in view beyond the clouds' start stays covered.
    const engine::Rect screen{{0, 0}, engine::Engine::kReferenceResolution};
    engine::ScrollRect* scroll = Map()->scrollRect;
    int seen = 0;
    // Walks the map from its start towards its end in steps of 0.05, with a short run after each
    // move before the stars are looked up.
    for (float x = 0; x <= 1.0f; x += 0.05f) {
        scroll->SetHorizontalNormalizedPosition(x);
        Run(0.1f);
        for (const char* id : {"collection_2", "collection_3", "collection_4"}) {
            CollectionCirclePanelScript* panel = Map()->GetActivePanel(id);
            // Not every collection need have an active panel at a given scroll position, so panels
            // are fetched anew at each step and missing ones are skipped.
            if (!panel) continue;
            for (engine::ScreenObject* star : {panel->starTransform1, panel->starTransform2, panel->starTransform3}) {
                // A star that is inactive or off the screen cannot be tapped, so a raycast at its
                // centre would say nothing about the clouds.
                if (!star->activeInHierarchy() || !screen.Contains(engine.WorldRect(*star).Center())) continue;
                ++seen;
                EXPECT_TRUE(coveredByClouds(star)) << id << " at " << x;
            }
        }
    }
    // Keeps the loop from passing on no evidence: more than three stars must really have been
    // tested in view.
    EXPECT_GT(seen, 3);
}

TEST_F(LobbyTutorials, ALockedCollectionRevealsItsPowerUpOnceWhenItComesIntoView) {
    OpenLobby();
    Run(0.5f);
    CollectionCirclePanelScript* locked = Map()->GetActivePanel("collection_2");
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->hasPowerUpReward);
    PowerupRevealAnimationController* reveal = locked->powerupRevealAnimationController;
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(reveal->object().activeInHierarchy());
    const engine::Rect screen{{0, 0}, engine::Engine::kReferenceResolution};
    // In view means that the centre is on the screen, so a reveal whose edge alone shows does not
    // count yet.
    auto inView = [&] { return screen.Contains(engine.WorldRect(reveal->object()).Center()); };
    ASSERT_FALSE(inView()) << "collection 2's power-up starts past the right edge";
    EXPECT_FALSE(reveal->isAnimating);
    // Scrolled into view, it plays.
    for (int step = 0; step < 40 && !inView(); ++step) {
        // Moving the content left brings in what lies to the right. At 50 units a step, 40 steps
        // allow at most 2000 units, and the loop stops as soon as the centre is inside.
        Map()->contentParent->rect.anchoredPosition.x -= 50;
        Run(0.02f);
    }
    ASSERT_TRUE(inView());
    Run(0.02f);
    EXPECT_TRUE(reveal->isAnimating);
    ASSERT_NE(reveal->currentAnimationObject.get(), nullptr);
    // The two waits sample one animation: about 2.1 s in, the icon is hidden, and after a further
    // 1.5 s it is back.
    Run(2.1f);
    EXPECT_FALSE(locked->rewardImage->object().activeSelf()) << "the icon gives way to the reveal";
    Run(1.5f);
    EXPECT_TRUE(locked->rewardImage->object().activeSelf());
    // Still in view after the lock: no second reveal.
    Run(6);
    // The panel never left the view during this wait, so a reveal triggered by being in view,
    // instead of by coming into view, would show up here.
    EXPECT_FALSE(reveal->isAnimating);
    EXPECT_EQ(reveal->currentAnimationObject.get(), nullptr);
    // The playable collection shows its power-up without a reveal.
    CollectionCirclePanelScript* current = Map()->GetActivePanel("collection_1");
    EXPECT_FALSE(current->powerupRevealAnimationController->object().activeSelf());
}

TEST_F(LobbyTutorials, AnAvatarChangeReachesTheMapMarker) {
    auto* avatars = Make<PlayerAvatarSpritesManager>("PlayerAvatarSpritesManager");
    avatars->avatarSprites = PlayerAvatarSpritesManager::DefaultCatalogue();
    // The test uses entries 0 and 2, so the catalogue needs at least three.
    ASSERT_GE(avatars->avatarSprites.size(), 3u);
    store->avatarIndex = 0;
    OpenLobby();
    Run(1);
    engine::Image* marker = Map()->playerMarkerScript->avatarImage;
    EXPECT_EQ(marker->sprite, avatars->avatarSprites[0].markerSprite);
    store->avatarIndex = 2;
    // Calls the callback directly in place of an avatar popup; the marker has to read the store's
    // new index when it runs.
    lobby->popupsManager->avatarChangedCallback();
    EXPECT_EQ(marker->sprite, avatars->avatarSprites[2].markerSprite);
}

TEST_F(LobbyTutorials, NoFirstRoundOverlayOnceARoundWasPlayed) {
    store->roundsPlayed = 1;
    OpenLobby();
    Run(2);
    // Shows that the lobby did make its check and declined, so the missing overlay is a decision
    // and not a check that never ran.
    EXPECT_EQ(lobby->firstRoundTutorialChecks, 1);
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(Map()->InputLocked());
}

// Each case but the first breaks one condition: the milestone is already crafted, 2 commons fall
// short of the cost of 3, or the key is stored.
TEST_F(LobbyTutorials, TheFirstMilestoneTutorialNeedsItsMilestoneOpenUncraftedAndAffordable) {
    struct Case {
        const char* what;
        int firstCollectionPieces;
        int commons;
        bool keyStored;
        bool pending;
    } cases[] = {
        {"open, not crafted, affordable", 0, 3, false, true},
        {"crafted", 1, 3, false, false},
        {"not affordable", 0, 2, false, false},
        {"shown before", 0, 3, true, false},
    };
    OpenLobby();
    for (const Case& c : cases) {
        // The store is shared by all cases, so the key is cleared before each one decides whether
        // to set it.
        stored.DeleteKey(GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED);
        // The value stored is 0 on purpose: the tutorial counts as shown because the key exists,
        // whatever it holds.
        if (c.keyStored) stored.SetInt(GameTutorialsManager::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED, 0);
        Hold(c.firstCollectionPieces, 0);
        HoldCommons(c.commons);
        EXPECT_EQ(lobby->HasFirstMilestoneTutorialPending(), c.pending) << c.what;
    }

    Hold(0, 0);
    HoldCommons(3);
    // The map is told of the new amount before the tutorial starts, since HoldCommons changed only
    // the store.
    Map()->UpdateCraftingMaterials();
    lobby->ShowFirstMilestoneTutorial();
    EXPECT_EQ(tutorials->ActiveTooltipText(), "Your first milestone is ready to be completed");
    EXPECT_TRUE(Map()->InputLocked());
    // The arguments are the level and then the milestone. The call must both end the tutorial and
    // still open the node's popup, as an ordinary tap would.
    Map()->OnMilestoneNodeClicked("collection_1", 3, 1);
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(Map()->InputLocked());
    EXPECT_EQ(Count("tutorial_1_finished"), 1);
    EXPECT_NE(engine.FindObjectOfType<MilestoneAndInventoryPopupManager>(), nullptr) << "the tap goes on to the node";
}

// With the start bonus of 3, one stored piece makes 4 and milestone 3 stays locked, two make 5 and
// open it, three make 6 and it is crafted, and six make 9 and complete the collection.
TEST_F(LobbyTutorials, TheUniqueMaterialTutorialWaitsForItsMilestoneOpenAndShortOfMaterials) {
    const char* key = GameTutorialsManager::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED;
    struct Case {
        const char* what;
        int secondCollectionPieces;  // with its start bonus of 3: 5 opens milestone 3 of level 2
        int commons;
        bool keyStored;
        // Crafted and completed cases store the key although nothing is shown, as the chance has
        // gone. Locked and affordable ones leave it absent, so a later craft can still bring the
        // tutorial.
        bool keyAfter;
        bool mapLocked;
    } cases[] = {
        {"shown before", 2, 0, true, true, false},       {"collection 2 completed", 6, 0, false, true, false},
        {"milestone locked", 1, 0, false, false, false}, {"milestone crafted", 3, 0, false, true, false},
        {"affordable", 2, 3, false, false, false},       {"not affordable", 2, 0, false, false, true},
    };
    OpenLobby();
    Run(1);
    for (const Case& c : cases) {
        stored.DeleteKey(key);
        if (c.keyStored) stored.SetInt(key, 1);
        Hold(3, c.secondCollectionPieces);
        HoldCommons(c.commons);
        lobby->OnMilestoneCrafted();
        EXPECT_EQ(stored.HasKey(key), c.keyAfter) << c.what;
        // The map locks at once while the overlay comes only after a delay, so the last case has a
        // locked map and no overlay yet. That case must stay last, because the rest of the test
        // continues from it.
        EXPECT_EQ(Map()->InputLocked(), c.mapLocked) << c.what;
        EXPECT_FALSE(OverlayOpen()) << c.what;
    }
    // The last case: 2 s later the overlay points at the node.
    Run(2.1f);
    EXPECT_EQ(tutorials->ActiveTooltipText(), "TAP on the current MILESTONE to check its materials REQUIREMENTS");
    // The key was absent right after the craft and is present once the overlay is up.
    EXPECT_TRUE(stored.HasKey(key));
    CollectionNodeScript* node = Map()->GetActivePanel("collection_2")->nodesPanelScript->GetMilestoneNode(3);
    EXPECT_EQ(tutorials->ActiveTooltipPosition(), engine.WorldRect(node->object()).Center());

    // The node's tap opens the milestone popup, then the materials are explained.
    Map()->OnMilestoneNodeClicked("collection_2", 2, 3);
    EXPECT_FALSE(OverlayOpen());
    auto* popup = engine.FindObjectOfType<MilestoneAndInventoryPopupManager>();
    ASSERT_NE(popup, nullptr);
    // Time for the milestone popup to come in before the tooltip points at its counters; by then
    // the map's lock has been released.
    Run(0.7f);
    EXPECT_FALSE(Map()->InputLocked());
    EXPECT_EQ(tutorials->ActiveTooltipText(), "GENERALS MATERIALS can be used on any MILESTONE");
    EXPECT_EQ(tutorials->ActiveTooltipPosition(),
              engine.WorldRect(*popup->milestoneTabManager->materialsCounter[1]).Center());
    Tap(TooltipButton());
    EXPECT_EQ(tutorials->ActiveTooltipText(),
              "UNIQUE MATERIALS are only available in the current city theme. They are hard to get!");
    EXPECT_EQ(tutorials->ActiveTooltipPosition(),
              engine.WorldRect(*popup->milestoneTabManager->materialsCounter[4]).Center());
    Tap(TooltipButton());
    EXPECT_FALSE(OverlayOpen());
    // The node step and both material steps form one tutorial, so the finish is reported once, at
    // the end of the chain.
    EXPECT_EQ(Count("tutorial_1_finished"), 1);
}

TEST_F(LobbyTutorials, AMilestonePopupClosedBeforeItsMaterialsAreExplainedLeavesTheTutorialPending) {
    OpenLobby();
    Run(1);
    Hold(3, 2);
    HoldCommons(0);
    lobby->OnMilestoneCrafted();
    Run(2.1f);
    ASSERT_TRUE(OverlayOpen());
    Map()->OnMilestoneNodeClicked("collection_2", 2, 3);
    auto* popup = engine.FindObjectOfType<MilestoneAndInventoryPopupManager>();
    ASSERT_NE(popup, nullptr);
    // Leaves at once, inside the wait before the materials are explained. The following second is
    // longer than the 0.7 s that the test above allows, so a late tooltip would be seen.
    popup->AnimateExit();
    Run(1);
    EXPECT_FALSE(OverlayOpen()) << "no tooltip over a popup that is gone";
    EXPECT_FALSE(Map()->InputLocked());
    // The overlay had already pointed at the node, yet the tutorial remains due because its
    // explanation was never reached.
    EXPECT_TRUE(tutorials->IsMilestoneWithUniqueMaterialPending());
}

TEST_F(LobbyTutorials, TheTierTutorialNeedsTheResultsOfThisVisitAPromotionAndTheTier) {
    auto* tournaments = Make<DailyTournamentsManager>("DailyTournamentsManager");
    engine.Step(kFrame);
    stored.DeleteKey(GameTutorialsManager::KEY_TOURNAMENT_PROMOTION_ZONE_TUTORIAL_COMPLETED);
    struct Case {
        const char* what;
        bool resultsShown, promoted;
        int tier;
        bool shown;
    } cases[] = {
        {"all three", true, true, 8, true},
        {"no results popup", false, true, 8, false},
        {"not promoted", true, false, 8, false},
        {"another tier", true, true, 7, false},
    };
    OpenLobby();
    Run(1);
    for (const Case& c : cases) {
        lobby->popupsManager->tournamentResultsPopupActivated = c.resultsShown;
        lobby->popupsManager->promotedInLastTournamentResult = c.promoted;
        tournaments->tournamentLeaderboardData.info.tier_id = c.tier;
        lobby->CheckTournamentTierTutorial();
        auto* popup = engine.FindObjectOfType<DailyTournamentPopupScript>();
        EXPECT_EQ(popup != nullptr, c.shown) << c.what;
        // 0.8 s and then 0.1 s more put one check on each side of the 0.85 s delay.
        Run(0.8f);
        EXPECT_FALSE(OverlayOpen()) << c.what << ": not before 0.85 s";
        Run(0.1f);
        EXPECT_EQ(OverlayOpen(), c.shown) << c.what;
        if (!c.shown) continue;
        // A result of 0 means that the text starts with these words; what follows them is left
        // open.
        EXPECT_EQ(tutorials->ActiveTooltipText().rfind("Congratulations! You have just reached ", 0), 0u);
        Tap(TooltipButton());
        EXPECT_NE(tutorials->ActiveTooltipText().find("GREEN RANKS"), std::string::npos);
        EXPECT_EQ(tutorials->ActiveTooltipPosition(), popup->GetPlayerRowScreenPosition());
        // The tutorial has three steps: the first tap led to the ranks text, this one goes on to
        // the last step and the next one closes it.
        Tap(TooltipButton());
        Tap(TooltipButton());
        EXPECT_FALSE(OverlayOpen());
        // The popup has to be gone before the next case, which searches the whole engine for one.
        popup->AnimateExit();
        Run(1);
    }
    EXPECT_FALSE(tutorials->IsTournamentTierTutorialPending());

    // The tournament popup closed within the 0.85 s: the step ends and the tutorial stays pending.
    stored.DeleteKey(GameTutorialsManager::KEY_TOURNAMENT_PROMOTION_ZONE_TUTORIAL_COMPLETED);
    // The table ended on another tier, so all three conditions are set again here and the closed
    // popup is the one thing that stops the tutorial.
    lobby->popupsManager->tournamentResultsPopupActivated = true;
    lobby->popupsManager->promotedInLastTournamentResult = true;
    tournaments->tournamentLeaderboardData.info.tier_id = 8;
    lobby->CheckTournamentTierTutorial();
    engine.FindObjectOfType<DailyTournamentPopupScript>()->AnimateExit();
    Run(1);
    EXPECT_FALSE(OverlayOpen());
    EXPECT_TRUE(tutorials->IsTournamentTierTutorialPending());
}

TEST_F(LobbyTutorials, TheCollectionUnlockTutorialHoldsThePopupsUntilItsLastButton) {
    OpenLobby();
    Run(1);
    lobby->ShowCollectionUnlockTutorial();
    // The popup entry is there at once, before the overlay itself has come up, so no other popup
    // can slip in during the delay.
    EXPECT_TRUE(TutorialScreenOpen());
    Run(1.2f);
    ASSERT_TRUE(OverlayOpen());
    // The first tap moves on to the second step and the next one ends the tutorial, which also
    // takes the entry off the lobby's list.
    Tap(TooltipButton());
    Tap(TooltipButton());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(TutorialScreenOpen());
}

TEST_F(LobbyTutorials, ALobbyThatGoesTakesItsFinishedCallbackWithIt) {
    OpenLobby();
    Run(1);
    lobby->ShowCollectionUnlockTutorial();
    // Makes sure that there is a callback to lose; otherwise the check after the screen change
    // would prove nothing.
    ASSERT_TRUE(tutorials->tutorialFinishedCallback);
    engine.screens().LoadScreen("bingoScreenScene");
    Run(0.5f);
    // The tutorials manager outlives the lobby, so a callback kept past this point would reach
    // into a lobby that is gone.
    EXPECT_FALSE(tutorials->tutorialFinishedCallback);
    tutorials->FinishPowerUpUnlockTutorial();  // a chain left by the lobby ends elsewhere: nothing to call
}

}  // namespace
