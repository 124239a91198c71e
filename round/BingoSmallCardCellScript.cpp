/*
 * Builds one cell of a mini card and switches its pictures as the round goes on. Build makes the
 * object tree and fills the component's pointers; the display methods use those without a null
 * check, so a cell made any other way must set them first. Daub and bingo marks go one way: no
 * method here takes them off or brings the number back.
 */
#include "round/BingoSmallCardCellScript.h"

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace tw = engine::tween;

BingoSmallCardCellScript* BingoSmallCardCellScript::Build(engine::ScreenObject* parent, const std::string& name,
                                                          engine::Vec2 position, engine::Vec2 size) {
    engine::ScreenObject* root = engine::MakeObject(parent, name, position, size);
    engine::Image* background = engine::MakeImage(root, "background", {0, 0}, size);
    // Left out of hit testing so that a tap on the cell can reach the card's button behind it.
    background->raycastTarget = false;
    // With the mini card's 36-unit cells this is 36 * 0.6 = 21.6 units a side; the daub and bingo
    // marks fill the whole cell.
    engine::Image* powerup = engine::MakeOverlayImage(root, "powerup", size * 0.6f);
    engine::Image* daubed = engine::MakeOverlayImage(root, "daubed", size);
    engine::Image* bingoed = engine::MakeOverlayImage(root, "bingoed", size);
    daubed->sprite = "cell_daub";
    bingoed->sprite = "cell_bingo";
    engine::Image* item = engine::MakeOverlayImage(root, "item", size * 0.6f);
    engine::Text* text = engine::MakeText(root, "number", {0, 0}, size, "", 24);
    auto* cell = root->AddComponent<BingoSmallCardCellScript>();
    cell->backgroundImage = background;
    cell->powerupImage = powerup;
    cell->daubedImage = &daubed->object();
    cell->bingoedImage = &bingoed->object();
    cell->itemImage = item;
    cell->numberText = text;
    return cell;
}

void BingoSmallCardCellScript::Init(int cellNumber, int posX, int posY) {
    number = cellNumber;
    numberText->text = std::to_string(cellNumber);
    // Number 31 at x 2, y 0 gives the object name "2-0_31".
    object().name = std::to_string(posX) + "-" + std::to_string(posY) + "_" + std::to_string(cellNumber);
    itemImage->object().SetActive(false);
}

void BingoSmallCardCellScript::ShowItemSprite(const std::string& sprite, float alpha) {
    // An empty name is only logged; the image is still turned on and faded in.
    if (sprite.empty()) engine::Log::Error("NULL SPRITE");
    itemImage->object().SetActive(true);
    itemImage->sprite = sprite;
    // The fade starts from the current alpha, so it is set to 0 first; an item already visible
    // would otherwise not fade in.
    itemImage->SetAlpha(0);
    engine::Engine::Current().sequencer().Play(tw::Fade(itemImage, alpha, 0.2f))->SetOwner(this);
}

// The power-up picture stays on a daubed cell; only SetBingoed and RemovePowerup take it away.
void BingoSmallCardCellScript::SetDaubed() {
    daubedImage->SetActive(true);
    itemImage->object().SetActive(false);
    numberText->object().SetActive(false);
}

void BingoSmallCardCellScript::SetBingoed() {
    bingoedImage->SetActive(true);
    itemImage->object().SetActive(false);
    powerupImage->object().SetActive(false);
    powerupImage->sprite.clear();
    numberText->object().SetActive(false);
}

void BingoSmallCardCellScript::SetPowerupItem(const std::string& powerupSprite) {
    powerupImage->object().SetActive(true);
    powerupImage->sprite = powerupSprite;
    powerupImage->SetAlpha(0);
    engine::Engine::Current().sequencer().Play(tw::Fade(powerupImage, 1, 0.25f))->SetOwner(this);
}

void BingoSmallCardCellScript::RemovePowerup() {
    engine::Image* image = powerupImage;
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Fade(image, 0, 0.15f));
    // The picture is switched off only after the 0.15 s fade, or the fade would not be seen. The
    // callback holds a raw image pointer, so the sequence must not outlive the cell, which is set
    // as its owner.
    s->AppendCallback([image] {
        image->object().SetActive(false);
        image->sprite.clear();
    });
}

// Changes visibility only: the sprite and alpha stay as they were last set.
void BingoSmallCardCellScript::ShowInitialChest(bool active) { itemImage->object().SetActive(active); }

engine::Vec2 BingoSmallCardCellScript::GetCellScreenPosition() const { return ScreenPoints::WorldPosition(object()); }
