// One cell of a mini card: a read-only copy of its card's cell (number, daub and bingo marks, item and
// one power-up picture).
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class BingoSmallCardCellScript : public engine::Behaviour {
  public:
    engine::Image* backgroundImage = nullptr;
    engine::Image* powerupImage = nullptr;
    engine::ScreenObject* daubedImage = nullptr;
    engine::ScreenObject* bingoedImage = nullptr;
    engine::Image* itemImage = nullptr;
    engine::Text* numberText = nullptr;
    int number = 0;

    static BingoSmallCardCellScript* Build(engine::ScreenObject* parent, const std::string& name, engine::Vec2 position,
                                           engine::Vec2 size);

    void Init(int cellNumber, int posX, int posY);
    void ShowItemSprite(const std::string& sprite, float alpha);
    void SetDaubed();
    void SetBingoed();
    void SetPowerupItem(const std::string& powerupSprite);
    void RemovePowerup();
    void ShowInitialChest(bool active);
    engine::Vec2 GetCellScreenPosition() const;
};
