// The milestone chest, the star panels, the power-up reveal and the unlock popups, on a stepped clock.
#include <optional>

#include "collections/ChestCollectedPanelScript.h"
#include "collections/CollectionUnlockedPopupScript.h"
#include "collections/CollectionUnlockedWithPowerupPopupScript.h"
#include "collections/PowerupRevealAnimationController.h"
#include "collections/RewardSequenceTemplates.h"
#include "collections/RewardsFixture.h"
#include "collections/StarCollectedPanelScript.h"
#include "platform/animation.h"
#include "platform/services.h"

namespace {

// Opens the chest panel and follows it on a clock that Open restarts with Mark just before the
// reward is shown. Times in these tests therefore count from that moment.
class MilestoneChest : public RewardsFixture {
  protected:
    ChestCollectedPanelScript* panel = nullptr;
    bool calledBack = false;
    double calledBackAt = -1;

    // useCredited, not the presence of a value, selects the overload, so an empty reward could be
    // handed over as credited too. Without it the panel picks the reward from the chest type.
    void Open(const std::string& chestType, std::optional<MilestoneChestRewardsData> credited = std::nullopt,
              bool useCredited = false) {
        engine::ScreenObject* o = engine.CreateObject("ChestCollectedPanel");
        RewardSequenceTemplates::ChestCollectedPanel()(*o);
        panel = o->GetComponent<ChestCollectedPanelScript>();
        Mark();
        // Records the time as well as the call, so a test can check when the chest reports back.
        auto done = [this] {
            calledBack = true;
            calledBackAt = clock;
        };
        if (useCredited) panel->ShowReward(chestType, credited, done);
        else panel->ShowReward(chestType, done);
    }
    engine::ScreenObject* Chest() const { return panel->chestObject(); }
    float ChestY() const { return Chest()->Find("parent/chest")->rect.anchoredPosition.y; }
    float PanelY() const { return Chest()->Find("parent/Rewards Panel")->rect.anchoredPosition.y; }
    // Reads the amounts in grid order: coins, tickets, gems, with no icon for an amount of zero.
    std::vector<std::string> IconLabels() const {
        std::vector<std::string> out;
        for (const auto& icon : Chest()->Find("parent/Rewards Panel/container/grid")->children())
            out.push_back(icon->Find("parent/amount text")->GetComponent<engine::Text>()->text);
        return out;
    }
};

TEST_F(MilestoneChest, CreditsAtThePickAndOnlyFliesTheIconsAt387) {
    Open("regular_chest_easy");  // {coins 50, tickets 0, gems 2}
    // The store starts at 100 coins, 100 tickets and 10 gems, and is paid before the animation has
    // moved: 100 + 50 and 10 + 2. Closing the panel early would not cost the player the reward.
    EXPECT_EQ(store->nCoins, 150);
    EXPECT_EQ(store->nBingoTickets, 100);
    EXPECT_EQ(store->nGems, 12);
    EXPECT_EQ(IconLabels(), (std::vector<std::string>{"x50", "x2"}));
    // Tickets are zero here, so two rewards are counted, and that count decides the placement.
    EXPECT_EQ(panel->rewardsAmount, 2);
    EXPECT_FLOAT_EQ(PanelY(), -270);

    RunTo(1.5);
    EXPECT_FLOAT_EQ(ChestY(), -380);
    EXPECT_TRUE(Chest()->Find("parent/chest/open icon")->activeSelf());
    EXPECT_FALSE(Chest()->Find("parent/chest/closed icon")->activeSelf());
    // The counters on the HUD hear nothing until 3.87 s; the checks at 3.86 and 3.88 enclose that
    // moment.
    RunTo(3.86);
    EXPECT_TRUE(hud->calls.empty());
    RunTo(3.88);
    // Each kind is preset before its icons fly, coins ahead of gems, and the kind with a zero
    // amount is skipped.
    EXPECT_EQ(hud->Names(), (std::vector<std::string>{"preset coins 50", "coins 50", "preset gems 2", "gems 2"}));
    EXPECT_EQ(hud->Find("coins")->icons, ChestCollectedPanelScript::FLYING_ICONS);
    EXPECT_EQ(store->nCoins, 150);  // flying only: nothing paid twice
    EXPECT_EQ(store->nGems, 12);
    // The callback comes 0.2 s after the icons set off, while the panel still exists; the panel
    // has removed itself by 4.33 s.
    RunTo(4.06);
    EXPECT_FALSE(calledBack);
    RunTo(4.08);
    EXPECT_TRUE(calledBack);
    EXPECT_NEAR(calledBackAt, 4.07, 0.006);
    EXPECT_TRUE(panel->object().IsAlive());
    RunTo(4.33);
    EXPECT_EQ(engine.Find("ChestCollectedPanel"), nullptr);
}

// Panel and chest sit lower as rewards are added: -220 and -305 with none, -270 and -380 with two,
// -320 and -455 with three.
TEST_F(MilestoneChest, PlacementFollowsTheNumberOfRewards) {
    Open("gold_star_chest_easy");  // coins, tickets and gems
    EXPECT_EQ(IconLabels(), (std::vector<std::string>{"x30", "x4", "x1"}));
    EXPECT_FLOAT_EQ(PanelY(), -320);
    RunTo(1.5);
    EXPECT_FLOAT_EQ(ChestY(), -455);
    EXPECT_EQ(store->nBingoTickets, 104);
}

TEST_F(MilestoneChest, NoRewardPaysNothingAndStillCallsBack) {
    // Chest types that yield no reward and an unknown id take the same path: an empty panel, the
    // usual timing and a log line, but no payment and no flight.
    for (const char* id : {"regular_chest_hard", "regular_chest_medium", "not_a_chest"}) {
        // Open does not clear the flag, so a callback left from the previous pass would hide a
        // missing one.
        calledBack = false;
        Open(id);
        EXPECT_TRUE(IconLabels().empty()) << id;
        EXPECT_FLOAT_EQ(PanelY(), -220) << id;
        RunTo(1.5);
        EXPECT_FLOAT_EQ(ChestY(), -305) << id;
        RunTo(4.08);
        EXPECT_TRUE(calledBack) << id;
        // Runs past the panel's removal, so the next pass does not find two panels of the same
        // name.
        RunTo(4.4);
    }
    EXPECT_EQ(store->nCoins, 100);
    EXPECT_EQ(store->nGems, 10);
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_GE(LogLinesContaining("nothing paid"), 3);
}

TEST_F(MilestoneChest, ARewardTheCallerCreditedIsNotPaidAgain) {
    // The caller's 20 coins and 3 tickets replace what the chest type would give, 50 coins and 2
    // gems. They are shown and flown as usual, but the store stays at 100 because the caller has
    // paid already.
    Open("regular_chest_easy", MilestoneChestRewardsData{20, 3, 0}, true);
    EXPECT_EQ(store->nCoins, 100);
    EXPECT_EQ(IconLabels(), (std::vector<std::string>{"x20", "x3"}));
    RunTo(3.9);
    EXPECT_EQ(hud->Names(), (std::vector<std::string>{"preset coins 20", "coins 20", "preset tickets 3", "tickets 3"}));
    EXPECT_EQ(store->nCoins, 100);
}

TEST_F(MilestoneChest, IconsAppearAnEighthOfASecondApartInRealTimeWhenSkipped) {
    Open("gold_star_chest_easy");
    // Four times the speed brings the first icon from 1.87 s to about 0.47 s on the clock. The gap
    // between icons is not scaled: it stays 0.125 s, where a scaled one would be about 0.03 s.
    engine.sequencer().timeScale = 4;
    auto shown = [this] {
        int n = 0;
        // The icon objects exist from the start; their first child is what gets switched on, so
        // those are counted.
        for (const auto& icon : Chest()->Find("parent/Rewards Panel/container/grid")->children())
            n += icon->child(0)->activeSelf();
        return n;
    };
    RunTo(1.87 / 4 + 0.005);
    EXPECT_EQ(shown(), 1);
    // Still one icon at 0.12 s after the first, two at 0.135 s and three at 0.26 s, in line with
    // steps of 0.125 s.
    RunTo(1.87 / 4 + 0.12);
    EXPECT_EQ(shown(), 1);
    RunTo(1.87 / 4 + 0.135);
    EXPECT_EQ(shown(), 2);
    RunTo(1.87 / 4 + 0.26);
    EXPECT_EQ(shown(), 3);
    // Back to normal speed, as the engine's sequencer is not the panel's own.
    engine.sequencer().timeScale = 1;
}

// --- Stars ---

class Stars : public RewardsFixture {
  protected:
    // The object name depends on the form, and the removal check looks the plain one up as "Star".
    StarCollectedPanelScript* Make(bool withPowerUp) {
        engine::ScreenObject* o = engine.CreateObject(withPowerUp ? "StarWithPowerUp" : "Star");
        RewardSequenceTemplates::StarCollectedPanel(withPowerUp)(*o);
        return o->GetComponent<StarCollectedPanelScript>();
    }
    // Steps the clock by 0.005 s until the callback writes the time, so the answer is about one
    // step exact. If it has not come by 8 s the result is -1, which fails the comparison in the
    // test. The clock must have been restarted with Mark beforehand.
    double CallbackTime(StarCollectedPanelScript* star) {
        double at = -1;
        star->SetAnimationFinishedCallback([this, &at] { at = clock; });
        // Stops just after the callback, before the panel removes itself.
        while (at < 0 && clock < 8) RunTo(clock + 0.005);
        RunTo(clock + 0.1);
        return at;
    }
};

TEST_F(Stars, PlainStarFliesAt2AndCallsBackAt235) {
    StarCollectedPanelScript* star = Make(false);
    Mark();
    // Levels count from 1: bronze, silver, gold. The second argument is the point the star flies
    // to.
    star->ShowStar(2, {900, 1700});
    EXPECT_EQ(star->starImage->sprite, star->silverStarSprite);
    EXPECT_EQ(star->starText->text, "You win Silver star!");
    // This also runs the clock past the landing, which the position checks below depend on.
    EXPECT_NEAR(CallbackTime(star), 2.35, 0.006);
    EXPECT_FLOAT_EQ(star->starTransform->rect.rotation, 0);  // only the bronze star turns
    EXPECT_EQ(LogLinesContaining("start moving!"), 1);
    const engine::Vec2 at = engine.WorldRect(*star->starTransform.get()).Center();
    EXPECT_NEAR(at.x, 900, 0.5);
    EXPECT_NEAR(at.y, 1700, 0.5);
    // The callback at 2.35 s plus one second puts the removal at 3.35 s, between these two checks.
    RunTo(3.3);
    EXPECT_NE(engine.Find("Star"), nullptr);
    RunTo(3.4);
    EXPECT_EQ(engine.Find("Star"), nullptr);  // 1 s after the callback
}

TEST_F(Stars, BronzeTurnsAndAnIndexOutsideTheThreeKeepsTheTemplate) {
    StarCollectedPanelScript* bronze = Make(false);
    Mark();
    bronze->ShowStar(1, {900, 1700});
    RunTo(2.5);
    EXPECT_FLOAT_EQ(bronze->starTransform->rect.rotation, 8);

    StarCollectedPanelScript* odd = Make(false);
    // Taken before the call, so the comparison is with the template's own sprite and text.
    const std::string sprite = odd->starImage->sprite, text = odd->starText->text;
    odd->ShowStar(7, {0, 0});
    EXPECT_EQ(odd->starImage->sprite, sprite);
    EXPECT_EQ(odd->starText->text, text);
}

TEST_F(Stars, WithPowerUpCallsBackAt42AndWithoutCatalogueDataFallsBackToThePlainStar) {
    // Both stars use the power-up template; what differs is whether the catalogue knows the
    // power-up. When it does not, the text and the timing are those of the plain star, and the gap
    // is logged once.
    StarCollectedPanelScript* star = Make(true);
    Mark();
    star->ShowStarWithPowerUp(3, PowerUpType::bees_powerup, {900, 1700});
    EXPECT_EQ(star->starText->text, "You win the Gold star !");
    EXPECT_EQ(star->powerUpNameText->text, "Bees");
    EXPECT_EQ(star->powerupText->text, "Bees unlocked !");
    EXPECT_EQ(star->powerUpCardColorImage->color, catalogue->goodRarityColor);
    EXPECT_NEAR(CallbackTime(star), 4.2, 0.006);
    // The gold star turns the other way from the bronze one, which ends at 8.
    EXPECT_FLOAT_EQ(star->starTransform->rect.rotation, -8);

    StarCollectedPanelScript* plain = Make(true);
    Mark();
    plain->ShowStarWithPowerUp(3, PowerUpType::pinwheel_powerup, {900, 1700});
    EXPECT_EQ(plain->starText->text, "You win Gold star!");
    EXPECT_NEAR(CallbackTime(plain), 2.35, 0.006);
    EXPECT_EQ(LogLinesContaining("power up data for pinwheel_powerup null"), 1);
}

TEST_F(Stars, PowerUpNamesFromSettingsCannotAddMarkup) {
    // Changed before the star is shown, since the text is built from the catalogue at that point.
    catalogue->powerUpsData->powerups[0].name = "<color=red>Bees</color><link=x>";
    StarCollectedPanelScript* star = Make(true);
    star->ShowStarWithPowerUp(3, PowerUpType::bees_powerup, {0, 0});
    // The first check shows that no raw bracket reaches the markup, the second that the name is
    // escaped and not cut: the player reads it exactly as it was set.
    EXPECT_EQ(star->powerupText->text.find('<'), std::string::npos);
    EXPECT_EQ(star->powerupText->PlainText(), "<color=red>Bees</color><link=x> unlocked !");
}

// StartSequence builds its path from what was set beforehand: no power-up goes straight to the
// exit, a power-up adds the fade out and the fade in, and remaining materials lengthen the fade
// out.
TEST_F(Stars, StepwiseFormWalksItsStates) {
    struct Case {
        bool powerUp, unique;
        std::vector<std::string> states;
        double callbackAt;
    };
    // The sums come to 2.3, 5.2 and 7.35 s, the last still inside the 8 s limit of CallbackTime.
    // In the third case the 2.15 s part counts twice although the list of played states is the
    // same, so the time alone tells the two apart.
    const std::vector<Case> cases{
        {false, false, {"star unlocked enter", "star unlocked exit main"}, 1.7 + 0.25 + 0.35},
        {true,
         false,
         {"star unlocked enter", "star unlocked fade out", "star unlocked fade in", "star unlocked exit"},
         1.7 + 2.15 + 0.75 + 0.25 + 0.35},
        {true,
         true,
         {"star unlocked enter", "star unlocked fade out", "star unlocked fade in", "star unlocked exit"},
         1.7 + 2 * 2.15 + 0.75 + 0.25 + 0.35},
    };
    for (const Case& c : cases) {
        // The template with a power-up serves all three cases; the type set on the next line, none
        // or bees, is what chooses the path.
        StarCollectedPanelScript* star = Make(true);
        star->SetUnlockedPowerUp(c.powerUp ? PowerUpType::bees_powerup : PowerUpType::none);
        if (c.unique) star->SetRemainingMaterials(4, 0);
        Mark();
        star->StartSequence({900, 1700});
        const double at = CallbackTime(star);
        EXPECT_NEAR(at, c.callbackAt, 0.03) << c.states.size();
        std::vector<std::string> played;
        // The history holds other kinds of entries as well, so the list is cut down to the states
        // that were played.
        for (const auto& e : star->starPanel->GetComponent<engine::Animator>()->history())
            if (e.kind == engine::Animator::Entry::Kind::Play) played.push_back(e.state);
        EXPECT_EQ(played, c.states);
    }
}

// --- Power-up reveal ---

// A camera the test points: every world point lands where the test says.
class ScriptedCamera : public engine::Camera {
  public:
    // The visible area spans 0 to 1 on both axes, so the default is the centre of the view. A test
    // moves the panel in or out by changing this value alone.
    engine::Vec2 viewport{0.5f, 0.5f};
    engine::Vec2 WorldToViewportPoint(engine::Vec2) const override { return viewport; }
};

class Reveal : public RewardsFixture {
  protected:
    // Registered by address, so it lives in the fixture for the length of the test.
    ScriptedCamera camera;
    PowerupRevealAnimationController* reveal = nullptr;
    engine::ScreenObject* icon = nullptr;

    // With scripted false the camera already in the services stays, and the panel's real position
    // decides whether it is in view.
    void Make(bool scripted) {
        if (scripted) engine::Services::Set<engine::Camera>(&camera);
        engine::ScreenObject* panel = engine.CreateObject("CollectionPanel");
        icon = engine::MakeImage(panel, "PowerUpIcon", {0, 0}, {100, 100}, engine::Color::White(), "bees_icon")
                   ->objectPtr();
        reveal = panel->AddComponent<PowerupRevealAnimationController>();
        // Icon and image are held as weak references, so the controller does not keep them alive.
        reveal->powerupIconParent = engine::Weak<engine::ScreenObject>(icon);
        reveal->powerupIconImage = engine::Weak<engine::Image>(icon->GetComponent<engine::Image>());
        reveal->revealEffectTemplate = RewardSequenceTemplates::PowerupRevealEffect();
    }
    engine::ScreenObject* Effect() const { return reveal->currentAnimationObject.get(); }
    // An effect already marked for destruction stays among the children for a while, so it is left
    // out of the count.
    int Effects() const {
        int n = 0;
        for (const auto& child : reveal->object().children())
            n += child->name == "powerup reveal" && !child->IsDestroyPending();
        return n;
    }
};

// Coming into view starts the effect at once. The icon hides at 2 s and returns at 3.5 s, and the
// effect is gone and the lock open at 6 s. A new reveal needs both: the lock over, and a fresh
// entry into view.
TEST_F(Reveal, PlaysOnComingIntoViewAndHoldsForItsLock) {
    Make(true);
    Mark();
    RunTo(0.01);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Effect()->Find("parent/icon")->GetComponent<engine::Image>()->sprite, "bees_icon");
    RunTo(1.99);
    EXPECT_TRUE(icon->activeSelf());
    RunTo(2.02);
    EXPECT_FALSE(icon->activeSelf());
    RunTo(3.49);
    EXPECT_FALSE(icon->activeSelf());
    RunTo(3.52);
    EXPECT_TRUE(icon->activeSelf());
    // Scrolled out and back within the lock: no second reveal.
    camera.viewport = {1.5f, 0.5f};
    RunTo(4);
    camera.viewport = {0.5f, 0.5f};
    RunTo(5.99);
    EXPECT_EQ(Effects(), 1);
    RunTo(6.03);
    EXPECT_EQ(Effects(), 0);
    RunTo(8);
    EXPECT_EQ(Effects(), 0);  // stayed in view after the lock: still once
    // Out after the lock, and back: it reveals again.
    camera.viewport = {0.5f, -0.2f};
    RunTo(8.1);
    camera.viewport = {0.5f, 0.5f};
    RunTo(8.2);
    EXPECT_EQ(Effects(), 1);
}

TEST_F(Reveal, ResetStopsARunningRevealAndShowsTheIcon) {
    Make(true);
    Mark();
    // Stopped between the hiding at 2 s and the return at 3.5 s, the moment when a plain stop
    // would leave the icon hidden.
    RunTo(2.5);
    EXPECT_FALSE(icon->activeSelf());
    reveal->Reset();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(reveal->isAnimating);
    // Runs past 3.5 s, when the stopped sequence would have touched the icon again.
    RunTo(4);
    EXPECT_TRUE(icon->activeSelf());  // the stopped sequence does not come back
    EXPECT_EQ(Effects(), 0);
}

TEST_F(Reveal, TheCanvasCameraSeesItsEdgeButNotBeyond) {
    Make(false);
    engine::ScreenObject* panel = &reveal->object();
    // The panel's centre is 540 right of the canvas centre, so x is 540 + 540 = 1080 on a canvas
    // 1080 wide. The edge itself still counts as visible.
    panel->rect.anchoredPosition = {540, 0};  // centre at (1080, 960): viewport (1.0, 0.5)
    Mark();
    RunTo(0.02);
    EXPECT_EQ(Effects(), 1);
    reveal->Reset();
    // Clearing the flag makes the controller treat the next sight of the panel as a new entry.
    // Without it, no effect at 1.01 could simply mean that the panel was thought to be in view all
    // along.
    reveal->isVisible = false;
    panel->rect.anchoredPosition = {550.8f, 0};  // (1090.8, 960): viewport (1.01, 0.5)
    RunTo(0.1);
    EXPECT_EQ(Effects(), 0);
}

// --- Unlock popups ---

TEST_F(RewardsFixture, UnlockPopupsShowTheCollectionAndEscapeNamesFromSettings) {
    engine::ScreenObject* plainObject = engine.CreateObject("Unlocked");
    RewardSequenceTemplates::CollectionUnlockedPopup()(*plainObject);
    auto* plain = plainObject->GetComponent<CollectionUnlockedPopupScript>();
    plain->Init("Jungle <b>", "collection_3");
    // The name is escaped on its way into the text, so its tag is shown as characters and does not
    // turn the text bold.
    EXPECT_EQ(plain->collectionNameText->text, "Jungle &lt;b&gt;");

    engine::ScreenObject* withObject = engine.CreateObject("UnlockedWithPowerUp");
    RewardSequenceTemplates::CollectionUnlockedWithPowerupPopup()(*withObject);
    auto* with = withObject->GetComponent<CollectionUnlockedWithPowerupPopupScript>();
    with->Init("Jungle", "collection_3");  // the collections award bees
    // The bold tags belong to the popup's own sentence; the collection name and the power-up name
    // are put inside them.
    EXPECT_EQ(with->collectionUnlockedText->text, "Complete <b>Jungle</b> and get the <b>Bees!</b>");
    EXPECT_EQ(with->powerupNameText->text, "Bees");
    EXPECT_EQ(with->powerupCategoryText->text, "Daub");
    EXPECT_EQ(with->powerupCardImage->color, catalogue->goodRarityColor);

    // A second Init on the same popup replaces the sentence. PlainText drops the popup's own bold
    // tags and keeps the name's brackets, which shows which of the two count as markup.
    with->Init("<link=\"http://x\">Jungle</link>", "collection_3");
    EXPECT_EQ(with->collectionUnlockedText->PlainText(), "Complete <link=\"http://x\">Jungle</link> and get the Bees!");

    // Without catalogue data: the collection alone.
    catalogue->powerUpsData->powerups.clear();
    // A new popup on the emptied catalogue: with no power-up to describe, the sentence shrinks to
    // the name and the card is hidden.
    engine::ScreenObject* bareObject = engine.CreateObject("UnlockedBare");
    RewardSequenceTemplates::CollectionUnlockedWithPowerupPopup()(*bareObject);
    auto* bare = bareObject->GetComponent<CollectionUnlockedWithPowerupPopupScript>();
    bare->Init("Jungle", "collection_3");
    EXPECT_EQ(bare->collectionUnlockedText->text, "Jungle");
    EXPECT_FALSE(bare->powerupCardImage->object().activeSelf());
}

TEST_F(RewardsFixture, UnlockSoundPlaysAfterItsDelayOnlyWhenSoundIsOn) {
    // Both passes share the audio recorder, so its calls are cleared first; otherwise the clip of
    // the first pass would count in the second.
    for (bool sound : {true, false}) {
        store->settingsData.sound = sound;
        audio.calls.clear();
        engine::ScreenObject* o = engine.CreateObject("Unlocked");
        RewardSequenceTemplates::CollectionUnlockedPopup()(*o);
        auto* popup = o->GetComponent<CollectionUnlockedPopupScript>();
        // Restarted just before Init, so the popup's own delay can be used directly as a clock
        // time.
        Mark();
        popup->Init("Jungle", "collection_3");
        // Silence just before the delay and the count just after it enclose the moment of the
        // sound; with sound off the count stays 0.
        RunTo(popup->sfxDelay - 0.02);
        EXPECT_TRUE(audio.PlayedClips().empty());
        RunTo(popup->sfxDelay + 0.02);
        EXPECT_EQ(audio.PlayedClips().size(), sound ? 1u : 0u) << sound;
        // The first popup is cleared away with a frame before the next one is created under the
        // same name.
        o->Destroy();
        engine.Step(0.005f);
    }
}

}  // namespace
