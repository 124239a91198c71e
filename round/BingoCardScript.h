// One bingo card of the bingo screen: 25 cell views over the card's cell state and numbers. Turns a
// tap, an automatic daub or a power-up daub into a daub of a called number, gives its feedback,
// collects the cell's item, sets off the cell's power-ups and those of its neighbours, and scores new
// lines. Every visible change is mirrored onto the card's mini card when it has one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"
#include "round/BingoCellsStateController.h"
#include "round/CellPosition.h"
#include "round/InitialItem.h"
#include "round/NumberGenerator.h"
#include "round/PowerUpType.h"

class BingoCardCellScript;
class BingoSmallCardScript;
class CardItemsManager;
class GameplayPowerUpsManager;

class BingoCardScript : public engine::Behaviour {
  public:
    int cardNumber = -1;
    bool isIntilized = false;
    CardItemsManager* cardItemsManagerInst = nullptr;
    BingoCellsStateController* cellsStateController = nullptr;
    NumberGenerator* numberGeneratorInst = nullptr;
    engine::ScreenObject* headerBanner = nullptr;
    engine::ScreenObject* cellsGridParent = nullptr;
    int columnCount = 5;
    int rowCount = 5;
    NumberGenerator::Grid onBoardList{};
    GameplayPowerUpsManager* gameplayPowerUpsManagerInst = nullptr;
    std::array<std::array<BingoCardCellScript*, 5>, 5> cardCells{};
    engine::ScreenObject* bingoAnimationObject = nullptr;
    engine::Prefab powerupDaubParticleSmall;
    std::vector<engine::ScreenObject*> winEffect;
    std::string daubCellSfx = "daub_cell", cellPowerUpSfx = "cell_powerup", badDaubSfx = "bad_daub", bingoSfx = "bingo",
                effectSoundClip4CoinBoostEffect = "coins_cell", effectSoundClip4TresasureChestPowerUp = "chest_cell";
    BingoSmallCardScript* linkedSmallCardScript = nullptr;
    bool haslinkedSmallCard = false;
    int bingosCount = 0;

    // The card template: banner, 25 cells, bingo banner, and the card's components.
    static void BuildTemplate(engine::ScreenObject& root);
    static constexpr float kCellSize = 150;

    void Init(int number);
    void GenerateCells();
    void commandToCallOnClick(BingoCardCellScript* cell);
    void AutoDaubNumber(int number);
    void SetPowerUpDaubedCell(BingoCardCellScript* cell);
    void OnCellDaubed(BingoCardCellScript* cell, int row, int column, bool powerUpDaubed);
    void SetPowerUpToCell(int slot, PowerUpType powerUpId, BingoCardCellScript* cell, const std::string& sprite);
    void RemoveCellPowerUp(int x, int y, int slot);
    void StartPowerUpDestroyAnimation(int x, int y, int slot);
    void SetPowerUpLockedCell(int x, int y);
    bool HasEmptyPowerUpSlot(int x, int y) const;
    int GetCellEmptySlot(int x, int y) const;

    BingoCardCellScript* GetRandomEmptyCell() const;
    BingoCardCellScript* GetRandomCell() const;
    std::vector<BingoCardCellScript*> GetRandomCells(int amount) const;
    std::vector<BingoCardCellScript*> GetRandomEmptyCells(int amount) const;
    BingoCardCellScript* GetNonDaubedCell() const;
    BingoCardCellScript* GetSmartCell() const;
    BingoCardCellScript* GetCell(int x, int y) const;
    std::vector<int> GetNonDaubedNumbers() const;

    engine::Vec2 GetCardScreenPosition() const;
    engine::Vec2 GetCardBannerScreenPosition() const;
    BingoSmallCardScript* GetSmallCard() const { return linkedSmallCardScript; }
    void SetLinkedSmallCard(BingoSmallCardScript* smallCardScript);

    void SetInitialCoinsSprite(CellPosition position, const std::string& big, const std::string& small);
    void SetInitialChestSprites(CellPosition position, const std::string& big, const std::string& small);
    void SetJackpotGemSprite(CellPosition position, const std::string& big, const std::string& small);
    void SetInitialJackpotGems();

    void OnEnable() override;

    // Chest colours of the card pulse.
    static engine::Color ChestColor(InitialItem item);

  private:
    void ItemFeedback(InitialItem kind, BingoCardCellScript* cell);
    void AnimateChestCollected(engine::Color colour);
    void HitAdjacentCells(BingoCardCellScript* cell, int x, int y);
    void ValidateCardBingos();
    void ActivateBingoAnimation();
    void ShowItemPicture(CellPosition position, const std::string& big, const std::string& small);
    std::vector<BingoCardCellScript*> Cells(const std::vector<CellPosition>& positions) const;

    BingoCellsStateController cellsState_;
    NumberGenerator numberGenerator_;
};
