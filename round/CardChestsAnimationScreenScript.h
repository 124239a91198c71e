// The short full-screen animation that drops each card's chest, bounces it and flies it onto its cell
// before the first ball; the ball calls are held while it plays.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "round/CellPosition.h"
#include "round/ChestType.h"

class BingoCardsPanelManager;
class InitialCardItemsManager;

class CardChestsAnimationScreenScript : public engine::Behaviour {
  public:
    struct CardChestData {
        ChestType chestType = ChestType::Wooden;
        engine::Vec2 screenPosition{};
        CellPosition cellPosition;
        int cardNumber = 1;
        float scale = 0.6f;
    };
    using Times = std::array<float, 6>;  // by chest kind, wooden first

    std::array<engine::Prefab, 6> chestTemplates;      // wooden ... unique, each with its clip "bounce"
    std::array<engine::Prefab, 6> spotlightTemplates;  // each with its clip "exit"
    engine::Image* background = nullptr;
    Times chestFallTime{0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f};
    Times chestBounceTime{0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
    Times chestIdleTime{0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
    Times chestDelayTime{0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
    Times chestCardMoveTime{0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f};
    engine::ScreenObject* chestsParent = nullptr;
    std::array<engine::Color, 6> chestColors{
        engine::Color{0.7f, 0.5f, 0.3f, 1},    engine::Color{0.8f, 0.5f, 0.2f, 1},
        engine::Color{0.8f, 0.8f, 0.9f, 1},    engine::Color{1, 0.76f, 0, 1},
        engine::Color{0.48f, 0.98f, 0.86f, 1}, engine::Color{0.68f, 0.27f, 0.87f, 1}};
    engine::Prefab chestCellLightTemplate;
    int initialPosition = 1200;
    int chestPosition = 0;
    std::function<void()> animationFinishedCallback;
    std::function<void(CellPosition, int)> chestActivatedCallback;
    std::vector<CardChestData> cardChestData;
    // The animation clips started, in order ("bounce", "exit"); the screen data's animator plays them.
    std::vector<std::string> playedClips;

    // The animation screen with its background and chest layer under `parent`.
    static CardChestsAnimationScreenScript* Create(engine::ScreenObject* parent);

    // The chest step of a round's start: when the daily chest limit allows, one chest per card,
    // recorded in the cells, shown on the cards and dropped by the animation; the ball calls are held
    // until it has finished. Nothing (and no hold) when the limit is used up.
    static CardChestsAnimationScreenScript* RunChestStep(BingoCardsPanelManager& panel, InitialCardItemsManager& items,
                                                         engine::ScreenObject* parent, bool tabletLayout,
                                                         int selectedBet);

    void AddChest(ChestType chestType, CellPosition cellPosition, int cardNumber, engine::Vec2 position);
    void AddSmallChest(ChestType chestType, CellPosition cellPosition, int cardNumber, engine::Vec2 position);
    void Init(std::function<void()> finished);
    void SetChestActivatedCallback(std::function<void(CellPosition, int)> callback) {
        chestActivatedCallback = std::move(callback);
    }
    // Horizontal anchored places of the wooden chests that fall together.
    static std::vector<float> WoodenPositions(int count);

  private:
    engine::Task StartChestsSequence();
    float AnimateChest(const CardChestData& chest, float chestPosX);
};
