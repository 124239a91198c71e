// The guided tutorials' overlays as the player meets them: what each builder puts where, the completion
// keys, the chains the buttons walk through, and the taps the overlay takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/common/GameRoundServices.h"
#include "collections/CollectionsDataManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/TutorialHandScript.h"
#include "lobby/TutorialSpotlightScript.h"
#include "lobby/TutorialTooltipScript.h"
#include "platform/frame.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/TutorialLift.h"
#include "tests/round/FakeRoundServices.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// Length in seconds of one engine step. Run and Tap both advance by it, so Run(0.5f) makes about
// thirty steps.
constexpr float kTutorialFrame = 1.0f / 60.0f;

// Holds a headless engine with the tutorials manager, the collections it names and a canvas for
// the overlays. Stored keys and sent events end up in plain members, so a test can compare them
// with what the builders did.
class Tutorials : public ::testing::Test {
  protected:
    // The stored settings and the round services are registered before any component exists, so
    // the managers can find them from their first moment. The step at the end lets the new objects
    // start before a test calls them.
    void SetUp() override {
        engine::Services::Set<engine::StoredSettings>(&stored);
        engine::Services::Set<RoundServices>(&services);
        // Just the event's name is kept, in sending order; its parameters are dropped. Count and
        // the direct comparison of the list both work on these names.
        services.logEvent = [this](const std::string& name, const std::vector<RoundEventParameter>&) {
            events.push_back(name);
        };
        tutorials = engine.CreateObject("GameTutorialsManager")->AddComponent<GameTutorialsManager>();
        data = engine.CreateObject("CollectionsDataManager")->AddComponent<CollectionsDataManager>();
        CollectionsMilestonesRewardsData definitions;
        // The names are what the unlock tutorial puts into its text in capitals. Zürich has a
        // letter outside ASCII, so the text only matches if the capitals handle it too.
        definitions.collections = {{"collection_1", "Paris", "", {}, {}},
                                   {"collection_2", "Zürich", "", {}, {}},
                                   {"collection_3", "Osaka", "", {}, {}}};
        data->collectionsData = definitions;
        canvas = engine.CreateObject("PopupCanvas");
        canvas->rect.Stretch();
        engine.Step(kTutorialFrame);
    }
    // The registry points at members of this fixture, which are destroyed after TearDown, so it
    // has to be emptied here or the next test would find dead pointers.
    void TearDown() override { engine::Services::Clear(); }

    // Steps until the summed time reaches the given one, so it may overshoot by up to a frame, and
    // zero seconds makes no step.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kTutorialFrame) engine.Step(kTutorialFrame);
    }
    // Null once the overlay has been removed. An overlay that plays its exit still exists for a
    // while, which is why OverlayOpen also asks IsExiting.
    TutorialScreenManager* Overlay() const { return tutorials->activeTutorialScreen.get(); }
    bool OverlayOpen() const { return Overlay() && !Overlay()->IsExiting(); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // The button of the open overlay's tooltip.
    engine::ScreenObject* TooltipButton() const {
        // Searches the whole overlay by name, and gives null without an overlay, which Tap then
        // reports as a failure.
        return Overlay() ? Overlay()->object().FindDeep("TooltipButton") : nullptr;
    }
    // The tap takes effect in the step that follows it, so the listeners have run when Tap
    // returns. A failed ASSERT leaves this helper only; the calling test goes on with its next
    // line.
    void Tap(engine::ScreenObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(engine.PostTap(o)) << o->name;
        engine.Step(kTutorialFrame);
    }

    // Declared first and so destroyed last, when stored and services are already gone. That order
    // relies on TearDown having emptied the registry before.
    engine::Engine engine;
    engine::MemoryStoredSettings stored;
    FakeRoundServicesOver<GameRoundServices> services;
    // This pointer and the two after it don't own anything: the objects belong to the engine and
    // last as long as it keeps them.
    GameTutorialsManager* tutorials = nullptr;
    CollectionsDataManager* data = nullptr;
    engine::ScreenObject* canvas = nullptr;
    std::vector<std::string> events;
};

// What a piece looks like once built.
struct Piece {
    TutorialPieceKind kind;
    char at;  // 'A' the builder's first position, 'B' its second
    // Shift of the piece's inner panel. The piece itself sits exactly on the position named by at,
    // and the two are checked apart.
    engine::Vec2 offset;
    float scale = 1;
    // Width of the spotlight's mask before scaling; its height is 1024 in every row.
    float mask = 1024;  // spotlights
    int rotation = 0;   // hands
    // 1 to 6 as KindOf numbers them; 0 for pieces that are not tooltips.
    int tooltipType = 0;
    std::string text;
    std::string button;
};

// One scale serves both axes, as the spotlights are scaled evenly.
Piece S(char at, engine::Vec2 offset, float scale, float mask = 1024) {
    return {TutorialPieceKind::Spotlight, at, offset, scale, mask, 0, 0, {}, {}};
}
Piece H(char at, engine::Vec2 offset, int rotation) {
    return {TutorialPieceKind::Hand, at, offset, 1, 1024, rotation, 0, {}, {}};
}
// Leave button out for kinds 2, 3 and 5, which have none; the empty default is then compared with
// a tooltip that has no button text.
Piece T(int type, char at, engine::Vec2 offset, std::string text, std::string button = {}) {
    return {TutorialPieceKind::Tooltip, at, offset, 1, 1024, 0, type, std::move(text), std::move(button)};
}

// The side the bubble grows to and whether it has a button tell its kind.
int KindOf(const TutorialTooltipScript& tooltip) {
    // A pivot at x 0 makes the bubble grow to the right, at 1 to the left, and anything else
    // counts as centred. With a button these give kinds 1, 4 and 6, without one 2, 3 and 5.
    const engine::Vec2 pivot = tooltip.panelTransform->rect.pivot;
    const engine::ScreenObject* button = tooltip.object().FindDeep("TooltipButton");
    // A button that exists but is switched off counts as no button.
    const bool withButton = button && button->activeSelf();
    if (pivot.x == 0) return withButton ? 1 : 2;
    if (pivot.x == 1) return withButton ? 4 : 3;
    return withButton ? 6 : 5;
}

// Runs one table row for each builder call and compares the resulting overlay piece by piece, then
// the stored keys and the start event. A new builder needs a row here, and a new completion key
// also has to join allKeys.
TEST_F(Tutorials, EveryBuilderLaysOutItsPiecesWritesItsKeyAndSendsItsEvent) {
    // The two positions differ on both axes, so a piece put at the wrong one, or with x and y
    // swapped, fails the comparison.
    const engine::Vec2 A{300, 700}, B{640, 420};
    const std::string generals = "GENERALS MATERIALS can be used on any MILESTONE";
    struct Case {
        const char* builder;
        // Calls the builder with A and B captured from the test; the canvas arrives as the second
        // argument.
        std::function<void(GameTutorialsManager&, engine::ScreenObject*)> show;
        std::vector<Piece> pieces;
        const char* key;  // nullptr: none
        // Whether this call sends tutorial_1_started. Later steps of a chain don't, so a chain
        // counts as a single start.
        bool started;
    };
    // Pieces are listed in the order they are collected below: spotlights first, then hands and
    // tooltips as they were added. The new power-up row therefore has its tooltip before its hand,
    // while the bet rows have the hand first.
    const Case cases[] = {
        {"first round",
         [&](auto& t, auto* c) { t.ShowFirstRoundTutorial(A, B, c); },
         {S('A', {0, 75}, 1), H('B', {0, -15}, 0), T(5, 'A', {0, 250}, "Welcome!<br>Let's play BINGO!")},
         nullptr,
         true},
        {"collection unlock",
         [&](auto& t, auto* c) { t.ShowLobbyCollectionUnlockTutorial("collection_2", "collection_3", A, B, c); },
         {S('A', {307.5f, -24}, 1),
          T(4, 'A', {362.5f, -220}, "You can continue playing in ZÜRICH to get GOLD STAR and unlock a NEW POWERUP...",
            "Next")},
         "collection_unlock_tutorial_completed",
         true},
        {"milestone craft",
         [&](auto& t, auto* c) { t.ShowMilestoneCraftTutorial(A, c); },
         {S('A', {0, -95}, 0.5f), H('A', {50, -85}, 45),
          T(5, 'A', {0, -30}, "Your first milestone is ready to be completed")},
         "milestone_craft_tutorial_completed",
         true},
        {"milestone materials",
         [&](auto& t, auto* c) { t.ShowMilestoneMaterialsTutorial(A, c); },
         {S('A', {0, -45}, 0.7f), H('A', {0, -75}, 0),
          T(2, 'A', {120, -35}, "TAP on the current MILESTONE to check its materials REQUIREMENTS")},
         "milestone_with_unique_material_tutorial_completed",
         true},
        {"common materials of four",
         [&](auto& t, auto* c) { t.ShowCommonMaterialsTutorial(4, A, c, [] {}); },
         {S('A', {-260, 0}, 0.7f), S('A', {10, 0}, 0.7f), S('A', {280, 0}, 0.7f), S('A', {580, 0}, 0.7f),
          T(6, 'A', {145, 0}, generals, "Next")},
         nullptr,
         false},
        {"common materials of three",
         [&](auto& t, auto* c) { t.ShowCommonMaterialsTutorial(3, A, c, [] {}); },
         {S('A', {-260, 0}, 0.7f), S('A', {0, 0}, 0.7f), S('A', {260, 0}, 0.7f), T(6, 'A', {0, 0}, generals, "Next")},
         nullptr,
         false},
        {"uncommon materials",
         [&](auto& t, auto* c) { t.ShowUncommonMaterialsTutorial(A, c); },
         {S('A', {0, 0}, 0.7f),
          T(1, 'A', {0, 0}, "UNIQUE MATERIALS are only available in the current city theme. They are hard to get!",
            "Got it")},
         nullptr,
         false},
        {"new power-up",
         [&](auto& t, auto* c) { t.ShowNewPowerupTutorial(A, c); },
         {S('A', {0, 0}, 0.85f), T(2, 'A', {55, -195}, "NEW POWERUP available! Let's see what is it?"),
          H('A', {0, -160}, 0)},
         "powerup_unlock_tutorial_completed",
         true},
        {"power-up selection",
         [&](auto& t, auto* c) { t.ShowPowerUpSelectionTutorial(A, c); },
         {S('A', {0, 0}, 0.85f), T(2, 'A', {55, -195}, "Tap on the new powerup"), H('A', {0, -160}, 0)},
         nullptr,
         false},
        {"power-up equip",
         [&](auto& t, auto* c) { t.ShowPowerUpEquipTutorial(A, B, c); },
         {S('A', {0, 0}, 1), T(5, 'B', {0, -85}, "Great! Save this new powerup as your default"),
          H('B', {220, 15}, 45)},
         nullptr,
         false},
        {"use power-ups",
         [&](auto& t, auto* c) { t.ShowUsePowerUpsTutorial(A, B, c); },
         {S('A', {-465, 0}, 0.85f), S('A', {-232, 0}, 0.85f), S('A', {0, 0}, 0.85f), S('A', {232, 0}, 0.85f),
          S('A', {465, 0}, 0.85f), T(5, 'A', {0, 25}, "Use POWERUPS to increase your chances of getting a BINGO"),
          H('B', {0, -50}, 0)},
         "use_powerups_tutorial_completed",
         true},
        {"bet 2",
         [&](auto& t, auto* c) { t.ShowBet2UnlockedTutorial(A, c); },
         {S('A', {0, 0}, 0.5f), H('A', {0, -45}, 0), T(2, 'A', {110, 0}, "INCREASE your BET to earn HIGHER REWARDS")},
         "bet_increase_tutorial_completed",
         true},
        {"bet 3",
         [&](auto& t, auto* c) { t.ShowBet3UnlockedTutorial(A, c); },
         {S('A', {0, 0}, 0.5f), H('A', {0, -45}, 0),
          T(2, 'A', {110, 0}, "You unlocked a NEW BET! Let's try and see what happen")},
         "bet_and_4_cards_tutorial_completed",
         true},
        {"four cards",
         [&](auto& t, auto* c) { t.Show4CardsTutorial(A, c); },
         {S('A', {0, -30}, 1),
          T(1, 'A', {-25, -50}, "Nice! Betting higher and playing with 4 cards makes you eligible for JACKPOT",
            "Got it")},
         nullptr,
         false},
        {"tournament tier",
         [&](auto& t, auto* c) { t.ShowTournamentTierTutorial(A, c, [] {}); },
         {S('A', {-125, 0}, 0.7f),
          T(1, 'A', {-300, 0}, "Congratulations! You have just reached Diamond tier!", "Got it")},
         nullptr,
         true},
        {"promotion zone",
         [&](auto& t, auto* c) { t.ShowTournamentPromotionZoneTutorial(A, c, [] {}); },
         {S('A', {-100, -75}, 0.3f, 7200),
          T(6, 'A', {0, -200}, "Finish in the <color=#64D273>GREEN RANKS</color> to be promoted to next rewards tier",
            "Next")},
         "tournament_promotion_zone_tutorial_completed",
         false},
        {"demotion zone",
         [&](auto& t, auto* c) { t.ShowTournamentDemotionZoneTutorial(A, c); },
         {S('A', {-100, -75}, 0.3f, 7200), T(6, 'A', {0, -200},
                                             "<color=#FFDA36>YELLOW</color> zone is safe. Stay out of the "
                                             "<color=#FF166F>RED</color> zone to avoid being "
                                             "demoted",
                                             "Got it")},
         nullptr,
         false},
    };
    // The tier step takes the tier's name from this manager. With the entry below its text reads
    // "You have just reached Diamond tier!"; without a manager the name stays empty, as a later
    // test checks.
    auto* tournaments = engine.CreateObject("DailyTournamentsManager")->AddComponent<DailyTournamentsManager>();
    tournaments->tournamentsAvailable = tournaments->tournamentActive = true;
    TierData diamond;
    diamond.tier_id = 8;
    diamond.name = "Diamond";
    tournaments->tournamentTiersData.info.list = {diamond};
    // Every row is checked against the full list, so a builder that writes another tutorial's key
    // fails as well as one that forgets its own.
    const std::vector<std::string> allKeys = {"collection_unlock_tutorial_completed",
                                              "powerup_unlock_tutorial_completed",
                                              "milestone_craft_tutorial_completed",
                                              "use_powerups_tutorial_completed",
                                              "bet_increase_tutorial_completed",
                                              "bet_and_4_cards_tutorial_completed",
                                              "milestone_with_unique_material_tutorial_completed",
                                              "tournament_promotion_zone_tutorial_completed"};

    for (const Case& c : cases) {
        // Each row starts with no keys and no events. The save count is read after DeleteAll, so
        // whatever the deletion may add to it is not taken for the builder's save.
        stored.DeleteAll();
        events.clear();
        const int saves = stored.saves;
        // From the second row on, the overlay of the row before is still there, so this call also
        // has to replace it.
        c.show(*tutorials, canvas);
        engine.Step(kTutorialFrame);
        TutorialScreenManager* overlay = Overlay();
        ASSERT_NE(overlay, nullptr) << c.builder;
        // The pieces in the order they were added: spotlights under their container, then hands and
        // tooltips over them.
        std::vector<engine::ScreenObject*> built;
        // Spotlights have a container of their own, while hands and tooltips are direct children
        // of the overlay. Other children, such as the dim layer's, are left out by the component
        // check below.
        for (const auto& spot : overlay->spotlightParent->children()) built.push_back(spot.get());
        for (const auto& child : overlay->object().children())
            if (child->GetComponent<TutorialHandScript>() || child->GetComponent<TutorialTooltipScript>())
                built.push_back(child.get());
        // An ASSERT and not an EXPECT, because the loop below uses the same index for both lists
        // and would run past the end of the shorter one.
        ASSERT_EQ(built.size(), c.pieces.size()) << c.builder;
        for (std::size_t i = 0; i < built.size(); ++i) {
            const Piece& want = c.pieces[i];
            const std::string where = std::string(c.builder) + ", piece " + std::to_string(i + 1);
            const engine::Vec2 anchor = want.at == 'A' ? A : B;
            // The centre of the piece in world coordinates has to fall on the anchor; the offset
            // belongs to the panel inside and must not move the piece itself.
            const engine::Rect placed = engine.WorldRect(*built[i]);
            EXPECT_EQ(placed.Center(), anchor) << where;
            switch (want.kind) {
                case TutorialPieceKind::Spotlight: {
                    auto* spot = built[i]->GetComponent<TutorialSpotlightScript>();
                    ASSERT_NE(spot, nullptr) << where;
                    EXPECT_EQ(spot->panelTransform->rect.anchoredPosition, want.offset) << where;
                    EXPECT_EQ(spot->panelTransform->rect.localScale, (engine::Vec2{want.scale, want.scale})) << where;
                    // The mask is the panel's first child, so the panel's scale applies to it: the
                    // promotion zone's 7200 by 1024 at 0.3 comes out 2160 wide and about 307 high,
                    // a band instead of a circle's square.
                    EXPECT_EQ(spot->panelTransform->child(0)->rect.sizeDelta, (engine::Vec2{want.mask, 1024})) << where;
                    break;
                }
                case TutorialPieceKind::Hand: {
                    auto* hand = built[i]->GetComponent<TutorialHandScript>();
                    ASSERT_NE(hand, nullptr) << where;
                    EXPECT_EQ(hand->panelTransform->rect.anchoredPosition, want.offset) << where;
                    EXPECT_EQ(hand->panelTransform->rect.rotation, static_cast<float>(want.rotation)) << where;
                    EXPECT_EQ(built[i]->rect.localScale, (engine::Vec2{1, 1})) << where;
                    break;
                }
                case TutorialPieceKind::Tooltip: {
                    auto* tooltip = built[i]->GetComponent<TutorialTooltipScript>();
                    ASSERT_NE(tooltip, nullptr) << where;
                    EXPECT_EQ(tooltip->panelTransform->rect.anchoredPosition, want.offset) << where;
                    // The kind isn't read from the tooltip but worked out from its built shape, so
                    // a wrong side or a missing button shows up here.
                    EXPECT_EQ(KindOf(*tooltip), want.tooltipType) << where;
                    EXPECT_EQ(tooltip->tooltipText->text, want.text) << where;
                    // A tooltip of a kind without a button may have no button text at all; that is
                    // treated as an empty caption.
                    EXPECT_EQ(tooltip->buttonText ? tooltip->buttonText->text : std::string(), want.button) << where;
                    break;
                }
            }
        }
        // The test for a null key comes first, because comparing a std::string with a null pointer
        // is undefined. For rows without a key this expects that not one of the listed keys was
        // written.
        for (const std::string& key : allKeys)
            EXPECT_EQ(stored.HasKey(key), c.key && key == c.key) << c.builder << ": " << key;
        if (c.key) {
            EXPECT_EQ(stored.GetInt(c.key), 1) << c.builder;
            EXPECT_GT(stored.saves, saves) << c.builder << ": saved at once";
        }
        // The list was emptied at the start of the row, so a second start event from the same
        // builder would fail too.
        EXPECT_EQ(Count("tutorial_1_started"), c.started ? 1 : 0) << c.builder;
    }
}

TEST_F(Tutorials, AKeyOfAnyValueMeansDoneAndAFreshOneIsWrittenAndSavedWhenShown) {
    // Zero is stored on purpose: the tutorial counts as done because the key exists, whatever its
    // value.
    stored.SetInt(GameTutorialsManager::KEY_BET_INCREASE_TUTORIAL_COMPLETED, 0);
    EXPECT_FALSE(tutorials->IsBetIncreaseTutorialPending());
    stored.DeleteAll();
    ASSERT_TRUE(tutorials->IsBetIncreaseTutorialPending());
    const int saves = stored.saves;
    tutorials->ShowBet2UnlockedTutorial({500, 900}, canvas);
    EXPECT_EQ(stored.GetInt(GameTutorialsManager::KEY_BET_INCREASE_TUTORIAL_COMPLETED), 1);
    // Exactly one more save, made while the tutorial is shown and not when it is finished, so
    // leaving midway doesn't bring it back.
    EXPECT_EQ(stored.saves, saves + 1);
    EXPECT_EQ(events, std::vector<std::string>{"tutorial_1_started"});
    EXPECT_FALSE(tutorials->IsBetIncreaseTutorialPending());
}

TEST_F(Tutorials, UnknownNamesLeaveGapsAndOutOfRangeKindsAndAmountsAddNothing) {
    // No tournaments and no collection 9: the names are empty.
    tutorials->ShowTournamentTierTutorial({500, 900}, canvas, [] {});
    // The empty name leaves its two surrounding spaces side by side, which is why there are two
    // before "tier".
    EXPECT_EQ(tutorials->ActiveTooltipText(), "Congratulations! You have just reached  tier!");
    tutorials->ShowLobbyCollectionUnlockTutorial("collection_9", "collection_3", {300, 900}, {700, 900}, canvas);
    EXPECT_EQ(tutorials->ActiveTooltipText(),
              "You can continue playing in  to get GOLD STAR and unlock a NEW POWERUP...");

    TutorialScreenManager* overlay = Overlay();
    auto tooltips = [&] {
        // Tooltips marked for destruction can still be among the children until the engine steps,
        // so they are left out of the count.
        int n = 0;
        for (const auto& child : overlay->object().children())
            if (child->GetComponent<TutorialTooltipScript>() && !child->IsDestroyPending()) ++n;
        return n;
    };
    const int before = tooltips();
    // Kinds run from 1 to 6, so 0 and 7 are out of range. Kind 6 is in range, but this overload
    // has no button to give it, so it adds nothing either.
    tutorials->ShowTooltip(0, "none", {0, 0}, 0, 0);
    tutorials->ShowTooltip(6, "kind 6 needs its button", {0, 0}, 0, 0);
    tutorials->ShowTooltip(
        7, "none", "OK", [] {}, {0, 0}, 0, 0);
    EXPECT_EQ(tooltips(), before);
    // The same kind with a caption and a callback adds its tooltip, which shows that the calls
    // before failed for their arguments and not for the state of the overlay.
    tutorials->ShowTooltip(
        6, "kind 6", "OK", [] {}, {0, 0}, 0, 0);
    EXPECT_EQ(tooltips(), before + 1);

    // There are layouts for three and four materials. For these other amounts the open overlay
    // must stay as it is, so the amount has to be checked before anything is closed.
    for (int amount : {0, 2, 5}) {
        tutorials->ShowCommonMaterialsTutorial(amount, {500, 900}, canvas, [] {});
        EXPECT_EQ(Overlay(), overlay) << amount << ": no new overlay";
    }

    // Letters that take two bytes in UTF-8, such as ü, ã and ź, must be raised as well; a
    // byte-wise ASCII conversion would leave them small.
    const std::pair<const char*, const char*> names[] = {
        {"Zürich", "ZÜRICH"}, {"São Paulo", "SÃO PAULO"}, {"Kraków", "KRAKÓW"}, {"Łódź", "ŁÓDŹ"}, {"", ""}};
    for (const auto& [name, capitals] : names) EXPECT_EQ(GameTutorialsManager::ToCapitals(name), capitals) << name;
}

// Walks the two-step chain by its buttons: Next changes the contents of the open overlay, Got it
// closes it, sends the finish event and uses up the callback.
TEST_F(Tutorials, CollectionUnlockNextSwapsThePairAndGotItEndsTheChainOnce) {
    int finished = 0;
    tutorials->SetTutorialFinishedCallback([&] { ++finished; });
    const engine::Vec2 second{700, 900};
    tutorials->ShowLobbyCollectionUnlockTutorial("collection_2", "collection_3", {300, 900}, second, canvas);
    TutorialScreenManager* overlay = Overlay();
    Tap(TooltipButton());
    EXPECT_EQ(Overlay(), overlay) << "the same overlay";
    EXPECT_EQ(tutorials->ActiveTooltipText(), "...Or you can play in OSAKA and keep unlocking NEW CITIES");
    EXPECT_EQ(tutorials->ActiveTooltipPosition(), second);
    // Spotlights that are switched off don't count, so the first step's may remain in the
    // container as long as only the second one is lit.
    int spots = 0;
    for (const auto& spot : overlay->spotlightParent->children())
        if (spot->activeSelf()) {
            ++spots;
            EXPECT_EQ(engine.WorldRect(*spot).Center(), second);
        }
    EXPECT_EQ(spots, 1);
    EXPECT_EQ(Count("tutorial_1_finished"), 0);

    Tap(TooltipButton());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(Count("tutorial_1_finished"), 1);
    EXPECT_EQ(finished, 1);
    // The callback is emptied when it has been used, so a later tutorial can't call it again. The
    // extra finish call at the end of the test proves it by leaving the count at 1.
    EXPECT_FALSE(tutorials->tutorialFinishedCallback);
    Run(0.5f);
    EXPECT_EQ(Overlay(), nullptr) << "removed at the end of its exit";
    tutorials->FinishPowerUpUnlockTutorial();
    EXPECT_EQ(finished, 1) << "consumed";
}

TEST_F(Tutorials, TournamentChainWritesItsKeyAtTheSecondStepAndEndsAtTheLastGotIt) {
    const engine::Vec2 row{540, 800};
    // The tutorials manager doesn't know the next step here: each callback closes the present
    // overlay and shows the following one, as the caller would. The innermost step has no
    // callback, so its Got it ends the chain.
    tutorials->ShowTournamentTierTutorial({700, 1300}, canvas, [&] {
        tutorials->DestroyActiveTutorialScreen();
        tutorials->ShowTournamentPromotionZoneTutorial(row, canvas, [&] {
            tutorials->DestroyActiveTutorialScreen();
            tutorials->ShowTournamentDemotionZoneTutorial(row, canvas);
        });
    });
    // The key belongs to the promotion step, so a player who leaves at the tier step still has the
    // tutorial pending.
    EXPECT_TRUE(tutorials->IsTournamentTierTutorialPending()) << "no key at the tier step";
    Tap(TooltipButton());
    EXPECT_FALSE(tutorials->IsTournamentTierTutorialPending());
    EXPECT_EQ(Count("tutorial_1_finished"), 0);
    Tap(TooltipButton());
    EXPECT_EQ(Count("tutorial_1_finished"), 0);
    EXPECT_NE(tutorials->ActiveTooltipText().find("YELLOW"), std::string::npos);
    Tap(TooltipButton());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(Count("tutorial_1_finished"), 1);
    // Three overlays were shown, yet only the tier step reports a start and only the last button a
    // finish.
    EXPECT_EQ(Count("tutorial_1_started"), 1);
}

TEST_F(Tutorials, ABuilderClosesTheOverlayBeforeAndClosingTwiceDoesNothing) {
    tutorials->ShowBet2UnlockedTutorial({500, 900}, canvas);
    // The pointer is used again below before any engine step, while the closing overlay still
    // exists.
    TutorialScreenManager* first = Overlay();
    tutorials->ShowBet3UnlockedTutorial({500, 900}, canvas);
    EXPECT_TRUE(first->IsExiting()) << "no older overlay stays on screen";
    EXPECT_NE(Overlay(), first);
    tutorials->DestroyActiveTutorialScreen();
    // The second call meets an overlay that is already closing; the one after Run meets none at
    // all. Both have to leave things alone.
    tutorials->DestroyActiveTutorialScreen();
    Run(0.5f);
    EXPECT_EQ(Overlay(), nullptr);
    tutorials->DestroyActiveTutorialScreen();  // gone: nothing
    // Counts what is left on the canvas, so neither of the two overlays may remain after its exit.
    EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(Tutorials, TheFinishedCallbackIsClearedOnlyByWhoSetIt) {
    int lobbyOne = 0;
    // Only the addresses of these two matter, as marks of who owns the callback; their values are
    // not used.
    const int lobby = 0, other = 0;
    tutorials->SetTutorialFinishedCallback([&] { ++lobbyOne; }, &lobby);
    // Another owner's mark leaves the callback in place, so a screen that closes late can't remove
    // one set by its successor.
    tutorials->ClearTutorialFinishedCallback(&other);
    EXPECT_TRUE(tutorials->tutorialFinishedCallback);
    tutorials->ClearTutorialFinishedCallback(&lobby);
    tutorials->FinishPowerUpUnlockTutorial();
    EXPECT_EQ(lobbyOne, 0);
}

TEST_F(Tutorials, TheOverlayTakesEveryTapButTheLiftedControlsAndItsOwnButton) {
    engine::ScreenObject* screen = engine.CreateObject("Screen");
    screen->rect.Stretch();
    // Puts the screen behind the popup canvas, so the overlay lies over both buttons.
    screen->SetAsFirstSibling();
    int plain = 0, lifted = 0;
    engine::MakeButton(screen, "Plain", {-300, 0}, {200, 100}, "Plain")->onClick.AddListener([&] { ++plain; });
    engine::Button* raised = engine::MakeButton(screen, "Lifted", {300, 0}, {200, 100}, "Lifted");
    raised->onClick.AddListener([&] { ++lifted; });
    // Lifts this button above the overlay; the other stays below, and that is the only difference
    // between them that matters here.
    TutorialLift::Set(raised->objectPtr(), true, 12);
    int next = 0;
    tutorials->ShowCommonMaterialsTutorial(4, {540, 300}, canvas, [&] { ++next; });
    // Tap checks just that the tap could be sent. Which object received it is seen from the three
    // counters.
    Tap(screen->Find("Plain"));
    Tap(screen->Find("Lifted"));
    Tap(TooltipButton());
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(next, 1);
    tutorials->DestroyActiveTutorialScreen();
    // Tapped right after the close, before the exit had time to run out: the overlay must stop
    // taking taps when it begins to close, not when it is gone.
    Tap(screen->Find("Plain"));
    EXPECT_EQ(plain, 1) << "a closing overlay lets taps through";
}

TEST_F(Tutorials, TheDimLayerLeavesTheSpotlightsLit) {
    tutorials->ShowCommonMaterialsTutorial(3, {540, 960}, canvas, [] {});
    TutorialScreenManager* overlay = Overlay();
    // The dim layer is made of several pieces; a point is dark if at least one active piece covers
    // it.
    auto dimmedAt = [&](engine::Vec2 p) {
        for (const auto& piece : overlay->dimParent->children())
            if (piece->activeSelf() && engine.WorldRect(*piece).Contains(p)) return true;
        return false;
    };
    for (const auto& spot : overlay->spotlightParent->children()) {
        const engine::Rect hole = spot->GetComponent<TutorialSpotlightScript>()->HoleRect();
        EXPECT_FALSE(dimmedAt(hole.Center()));
        // Five units out from the hole's corner on both axes has to be dark again, so a gap cut
        // too wide around a spotlight fails. For a corner at {100, 200} the point is {95, 195}.
        EXPECT_TRUE(dimmedAt(hole.min - engine::Vec2{5, 5}));
    }
    // Both points lie 530 by 950 units from the middle spotlight, on opposite sides, so the dim
    // layer must reach far beyond the row of holes.
    EXPECT_TRUE(dimmedAt({10, 10}));
    EXPECT_TRUE(dimmedAt({1070, 1910}));
}

}  // namespace
