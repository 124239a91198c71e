/*
 * Builds the table of tutorial overlay layouts once and hands out entries by id. Small helpers
 * each fill one kind of piece and leave the fields that kind does not need at their defaults.
 * Build lists the layouts, All keeps them in a static for the rest of the program, and Get uses
 * the numeric value of the id as an index. The order of the table and the order of
 * TutorialLayoutId must therefore stay the same.
 */
#include "lobby/TutorialLayouts.h"

#include "lobby/GameTutorialsManager.h"

namespace TutorialLayouts {

namespace {

using Kind = TutorialPieceKind;
using At = TutorialAnchor;
using Action = TutorialButtonAction;
using Tutorials = GameTutorialsManager;

// The default mask width equals the spotlight's fixed mask height, which gives a square mask. The
// lit hole is 0.45 of it, so at scale 0.5 a 1024 mask lights 1024 * 0.45 * 0.5 = 230.4 units each
// way.
TutorialPiece Spot(At at, engine::Vec2 offset, float scale, float maskWidth = 1024) {
    TutorialPiece p;
    p.kind = Kind::Spotlight;
    p.at = at;
    p.offset = offset;
    p.scale = scale;
    p.maskWidth = maskWidth;
    return p;
}

// The rotation turns the hand's inner panel and not its root, so the anchor position stays on the
// target.
TutorialPiece Hand(At at, engine::Vec2 offset, float scale, int rotation) {
    TutorialPiece p;
    p.kind = Kind::Hand;
    p.at = at;
    p.offset = offset;
    p.scale = scale;
    p.rotation = rotation;
    return p;
}

// The label and action default to empty and None, which suits the types without a button. A type
// with a button needs both passed in. Scale has no parameter here and stays at 1.
TutorialPiece Tip(int type, At at, engine::Vec2 offset, std::string text, std::string button = {},
                  Action action = Action::None) {
    TutorialPiece p;
    p.kind = Kind::Tooltip;
    p.tooltipType = type;
    p.at = at;
    p.offset = offset;
    p.text = std::move(text);
    p.button = std::move(button);
    p.action = action;
    return p;
}

// Shared by the layouts for three and for four common materials, so that both show the same words.
const char* const kGenerals = "GENERALS MATERIALS can be used on any MILESTONE";

std::vector<TutorialLayout> Build() {
    // First and Second are the two positions the builder passes in. A layout that uses B needs a
    // meaningful second position, as FirstRound does for its hand and CollectionUnlockSecondStep
    // for all its pieces.
    const At A = At::First;
    const At B = At::Second;
    // Entries must follow the enum's order; inserting or moving one in only one place makes Get
    // return the wrong layout. The last two fields are independent: TournamentTier starts a
    // tutorial without writing a key, while TournamentPromotionZone writes a key without starting
    // one. The two zone layouts use a 7200 mask at scale 0.3 to light a wide strip: 7200 * 0.45 *
    // 0.3 = 972 units across, but only 1024 * 0.45 * 0.3, about 138, high.
    return {
        {TutorialLayoutId::FirstRound,
         {Spot(A, {0, 75}, 1), Hand(B, {0, -15}, 1, 0),
          Tip(Tutorials::TOP_TOOLTIP_WITHOUT_BUTTON, A, {0, 250}, "Welcome!<br>Let's play BINGO!")},
         "",
         true},
        {TutorialLayoutId::CollectionUnlockFirstStep,
         {Spot(A, {307.5f, -24}, 1), Tip(Tutorials::RIGHT_TOOLTIP_WITH_BUTTON, A, {362.5f, -220},
                                         "You can continue playing in {0} to get GOLD STAR and unlock a NEW POWERUP...",
                                         "Next", Action::NextStep)},
         Tutorials::KEY_COLLECTION_UNLOCK_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::CollectionUnlockSecondStep,
         {Spot(B, {307.5f, -24}, 1),
          Tip(Tutorials::LEFT_TOOLTIP_WITH_BUTTON, B, {252.5f, -220},
              "...Or you can play in {1} and keep unlocking NEW CITIES", "Got it", Action::FinishWithCallback)},
         "",
         false},
        {TutorialLayoutId::MilestoneCraft,
         {Spot(A, {0, -95}, 0.5f), Hand(A, {50, -85}, 1, 45),
          Tip(Tutorials::TOP_TOOLTIP_WITHOUT_BUTTON, A, {0, -30}, "Your first milestone is ready to be completed")},
         Tutorials::KEY_MILESTONE_CRAFT_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::MilestoneMaterials,
         {Spot(A, {0, -45}, 0.7f), Hand(A, {0, -75}, 1, 0),
          Tip(Tutorials::LEFT_TOOLTIP_WITHOUT_BUTTON, A, {120, -35},
              "TAP on the current MILESTONE to check its materials REQUIREMENTS")},
         Tutorials::KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::CommonMaterialsOfFour,
         {Spot(A, {-260, 0}, 0.7f), Spot(A, {10, 0}, 0.7f), Spot(A, {280, 0}, 0.7f), Spot(A, {580, 0}, 0.7f),
          Tip(Tutorials::TOP_TOOLTIP_WITH_BUTTON, A, {145, 0}, kGenerals, "Next", Action::Caller)},
         "",
         false},
        {TutorialLayoutId::CommonMaterialsOfThree,
         {Spot(A, {-260, 0}, 0.7f), Spot(A, {0, 0}, 0.7f), Spot(A, {260, 0}, 0.7f),
          Tip(Tutorials::TOP_TOOLTIP_WITH_BUTTON, A, {0, 0}, kGenerals, "Next", Action::Caller)},
         "",
         false},
        {TutorialLayoutId::UncommonMaterials,
         {Spot(A, {0, 0}, 0.7f),
          Tip(Tutorials::LEFT_TOOLTIP_WITH_BUTTON, A, {0, 0},
              "UNIQUE MATERIALS are only available in the current city theme. They are hard to get!", "Got it",
              Action::Finish)},
         "",
         false},
        {TutorialLayoutId::NewPowerup,
         {Spot(A, {0, 0}, 0.85f),
          Tip(Tutorials::LEFT_TOOLTIP_WITHOUT_BUTTON, A, {55, -195}, "NEW POWERUP available! Let's see what is it?"),
          Hand(A, {0, -160}, 1, 0)},
         Tutorials::KEY_POWERUP_UNLOCK_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::PowerUpSelection,
         {Spot(A, {0, 0}, 0.85f), Tip(Tutorials::LEFT_TOOLTIP_WITHOUT_BUTTON, A, {55, -195}, "Tap on the new powerup"),
          Hand(A, {0, -160}, 1, 0)},
         "",
         false},
        {TutorialLayoutId::PowerUpEquip,
         {Spot(A, {0, 0}, 1),
          Tip(Tutorials::TOP_TOOLTIP_WITHOUT_BUTTON, B, {0, -85}, "Great! Save this new powerup as your default"),
          Hand(B, {220, 15}, 1, 45)},
         "",
         false},
        {TutorialLayoutId::UsePowerUps,
         {Spot(A, {-465, 0}, 0.85f), Spot(A, {-232, 0}, 0.85f), Spot(A, {0, 0}, 0.85f), Spot(A, {232, 0}, 0.85f),
          Spot(A, {465, 0}, 0.85f),
          Tip(Tutorials::TOP_TOOLTIP_WITHOUT_BUTTON, A, {0, 25},
              "Use POWERUPS to increase your chances of getting a BINGO"),
          Hand(B, {0, -50}, 1, 0)},
         Tutorials::KEY_USE_POWERUPS_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::Bet2Unlocked,
         {Spot(A, {0, 0}, 0.5f), Hand(A, {0, -45}, 1, 0),
          Tip(Tutorials::LEFT_TOOLTIP_WITHOUT_BUTTON, A, {110, 0}, "INCREASE your BET to earn HIGHER REWARDS")},
         Tutorials::KEY_BET_INCREASE_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::Bet3Unlocked,
         {Spot(A, {0, 0}, 0.5f), Hand(A, {0, -45}, 1, 0),
          Tip(Tutorials::LEFT_TOOLTIP_WITHOUT_BUTTON, A, {110, 0},
              "You unlocked a NEW BET! Let's try and see what happen")},
         Tutorials::KEY_BET_AND_4_CARDS_TUTORIAL_COMPLETED,
         true},
        {TutorialLayoutId::FourCards,
         {Spot(A, {0, -30}, 1), Tip(Tutorials::LEFT_TOOLTIP_WITH_BUTTON, A, {-25, -50},
                                    "Nice! Betting higher and playing with 4 cards makes you eligible for JACKPOT",
                                    "Got it", Action::Finish)},
         "",
         false},
        {TutorialLayoutId::TournamentTier,
         {Spot(A, {-125, 0}, 0.7f), Tip(Tutorials::LEFT_TOOLTIP_WITH_BUTTON, A, {-300, 0},
                                        "Congratulations! You have just reached {0} tier!", "Got it", Action::Caller)},
         "",
         true},
        {TutorialLayoutId::TournamentPromotionZone,
         {Spot(A, {-100, -75}, 0.3f, 7200),
          Tip(Tutorials::TOP_TOOLTIP_WITH_BUTTON, A, {0, -200},
              "Finish in the <color=#64D273>GREEN RANKS</color> to be promoted to next rewards tier", "Next",
              Action::Caller)},
         Tutorials::KEY_TOURNAMENT_PROMOTION_ZONE_TUTORIAL_COMPLETED,
         false},
        {TutorialLayoutId::TournamentDemotionZone,
         {Spot(A, {-100, -75}, 0.3f, 7200),
          Tip(Tutorials::TOP_TOOLTIP_WITH_BUTTON, A, {0, -200},
              "<color=#FFDA36>YELLOW</color> zone is safe. Stay out of the <color=#FF166F>RED</color> zone to avoid "
              "being demoted",
              "Got it", Action::Finish)},
         "",
         false},
    };
}

}  // namespace

const std::vector<TutorialLayout>& All() {
    // Built on the first call, so it does not depend on the order in which global objects are
    // initialised. The table is const and never rebuilt, so references into it stay valid while
    // the program runs.
    static const std::vector<TutorialLayout> layouts = Build();
    return layouts;
}

// The index is not range-checked, so the id must be one of the declared enumerators. FirstRound
// reads entry 0 and TournamentDemotionZone entry 17, the last.
const TutorialLayout& Get(TutorialLayoutId id) { return All()[static_cast<std::size_t>(id)]; }

}  // namespace TutorialLayouts
