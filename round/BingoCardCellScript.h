// One cell view of a bingo card: its number, the tap target, the daub and bingo marks, the item picture
// and up to three power-up pictures. The card decides; the cell shows.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "round/CellPosition.h"

class BingoCardCellScript : public engine::Behaviour {
  public:
    engine::Image* daubedCellImage = nullptr;
    engine::Image* bingoedCellImage = nullptr;
    engine::Image* itemImage = nullptr;
    std::array<engine::Image*, 3> powerUpSlotImages{};
    engine::Text* numberText = nullptr;
    engine::Button* cellButton = nullptr;
    engine::Mask* powerUpMask = nullptr;
    int cardNumber = 0;
    int cellNumber = 0;
    bool daubedCell = false;
    bool bingoedCell = false;
    int posX = 0;
    int posY = 0;
    bool wrongMoveActive = false;
    bool powerUpDestroy1Active = false;
    bool powerUpDestroy2Active = false;
    bool powerUpDestroy3Active = false;

    // A cell view with its widgets, as the card template holds it.
    static BingoCardCellScript* Build(engine::ScreenObject* parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size);

    void Init(int card, int number, int x, int y, std::function<void(BingoCardCellScript*)> buttonCallback);
    void SetMiddleButtonCell();
    void SetItemSprite(const std::string& sprite, float alpha);
    void RemoveItem();
    void ShowInitialChest(bool shown);
    void SetDaubed();
    void SetBingoed();
    void ShowWrongTap();
    bool IsWrongMoveActive() const { return wrongMoveActive; }
    void SetPowerupItem(int slot, const std::string& sprite);
    void RemovePowerUp(int slot);
    void AnimatePowerUpDestroy(int slot);

    int GetCellNumber() const { return cellNumber; }
    int GetCardNumber() const { return cardNumber; }
    CellPosition GetCellPosition() const { return {posX, posY}; }
    engine::Vec2 GetCellScreenPosition() const;

    static constexpr float kWrongTapSeconds = 0.4f;

  private:
    void UpdatePowerUpsSlots();
    bool* DestroyFlag(int slot);
    std::string DestroySequenceId(int slot) const;
};
