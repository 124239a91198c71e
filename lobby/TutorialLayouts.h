// The layouts of the guided tutorials' overlays, as data: for each step, its pieces in the order they
// are added (spotlights, then hand and tooltip), the completion key it writes and whether it starts a
// tutorial. A piece sits at one of its builder's two positions, moved by its offset.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

enum class TutorialLayoutId {
    FirstRound,
    CollectionUnlockFirstStep,
    CollectionUnlockSecondStep,
    MilestoneCraft,
    MilestoneMaterials,
    CommonMaterialsOfFour,
    CommonMaterialsOfThree,
    UncommonMaterials,
    NewPowerup,
    PowerUpSelection,
    PowerUpEquip,
    UsePowerUps,
    Bet2Unlocked,
    Bet3Unlocked,
    FourCards,
    TournamentTier,
    TournamentPromotionZone,
    TournamentDemotionZone,
};

enum class TutorialPieceKind { Spotlight, Hand, Tooltip };

// Which of the builder's positions a piece is placed at.
enum class TutorialAnchor { First, Second };

// What a tooltip's button does.
enum class TutorialButtonAction {
    None,
    // The caller's callback.
    Caller,
    // The collection-unlock tutorial's second step, in the same overlay.
    NextStep,
    // Closes the overlay and ends the tutorial.
    Finish,
    // The same, and the lobby's finished callback once.
    FinishWithCallback,
};

struct TutorialPiece {
    TutorialPieceKind kind = TutorialPieceKind::Spotlight;
    TutorialAnchor at = TutorialAnchor::First;
    engine::Vec2 offset{};
    float scale = 1;
    float maskWidth = 1024;
    int rotation = 0;
    int tooltipType = 0;
    // "{0}" and "{1}" stand for the builder's two names (collections, a tier).
    std::string text;
    std::string button;
    TutorialButtonAction action = TutorialButtonAction::None;
};

struct TutorialLayout {
    TutorialLayoutId id;
    std::vector<TutorialPiece> pieces;
    // Written as 1 with an immediate save when the step is shown; empty for none.
    std::string key;
    // The step is the first of its tutorial: "tutorial_1_started".
    bool startsTutorial = false;
};

namespace TutorialLayouts {

const TutorialLayout& Get(TutorialLayoutId id);
const std::vector<TutorialLayout>& All();

}  // namespace TutorialLayouts
