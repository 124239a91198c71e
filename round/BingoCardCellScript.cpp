/*
 * Draws one cell of a bingo card and reports taps on it, without judging them. Build stacks the
 * widgets, Init gives the cell its number and place and hands taps to the card's callback, and the
 * card then calls back to show a daub, a bingo, a wrong tap, an item or power-up pictures. Daub
 * and bingo are one-way here: they hide the button and the power-up pictures, and later power-up
 * pictures are refused. Animations are owned by the cell, and the power-up blink also has an id so
 * that it can be stopped by slot.
 */
#include "round/BingoCardCellScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace tw = engine::tween;

namespace {

using engine::Seq;

}  // namespace

BingoCardCellScript* BingoCardCellScript::Build(engine::ScreenObject* parent, const std::string& name,
                                                engine::Vec2 position, engine::Vec2 size) {
    engine::ScreenObject* root = engine::MakeObject(parent, name, position, size);
    // The tap target comes first, so the marks drawn over it never take the touch.
    engine::Button* button = engine::MakeButton(root, "button", {0, 0}, size, "");
    engine::Image* daubed = engine::MakeOverlayImage(root, "daubed", size);
    engine::Image* bingoed = engine::MakeOverlayImage(root, "bingoed", size);
    // The marks' pictures: a daub over the number, and the mark of a cell in a bingo.
    daubed->sprite = "cell_daub";
    bingoed->sprite = "cell_bingo";
    engine::Image* item = engine::MakeOverlayImage(root, "item", size * 0.6f);
    engine::ScreenObject* slots = engine::MakeObject(root, "powerup_slots", {0, 0}, size);
    auto* mask = slots->AddComponent<engine::Mask>();
    // Off until a second or third power-up picture is placed; UpdatePowerUpsSlots switches it.
    mask->SetEnabled(false);
    std::array<engine::Image*, 3> slotImages{};
    for (int i = 0; i < 3; ++i)
        slotImages[i] = engine::MakeOverlayImage(slots, "slot_" + std::to_string(i + 1), size * 0.5f);
    engine::Text* number = engine::MakeText(root, "number", {0, 0}, size, "", 60);

    auto* cell = root->AddComponent<BingoCardCellScript>();
    cell->cellButton = button;
    cell->daubedCellImage = daubed;
    cell->bingoedCellImage = bingoed;
    cell->itemImage = item;
    cell->powerUpMask = mask;
    cell->powerUpSlotImages = slotImages;
    cell->numberText = number;
    return cell;
}

// Adds a click listener on each call, so a cell must be initialised once or a tap would be
// reported twice.
void BingoCardCellScript::Init(int card, int number, int x, int y,
                               std::function<void(BingoCardCellScript*)> buttonCallback) {
    cardNumber = card;
    cellNumber = number;
    posX = x;
    posY = y;
    numberText->text = std::to_string(number);
    object().name = std::to_string(x) + "-" + std::to_string(y) + "_" + std::to_string(number);
    // The listener holds a weak pointer, so a click that outlives the cell finds null and does
    // nothing.
    engine::Weak<BingoCardCellScript> self(this);
    cellButton->onClick.AddListener([self, buttonCallback] {
        if (BingoCardCellScript* c = self.get(); c && buttonCallback) buttonCallback(c);
    });
    itemImage->object().SetActive(false);
}

// For the centre cell, which the card sets up without Init: it has no number to show and no tap to
// report.
void BingoCardCellScript::SetMiddleButtonCell() {
    numberText->object().SetActive(false);
    cellButton->interactable = false;
}

void BingoCardCellScript::SetItemSprite(const std::string& sprite, float alpha) {
    itemImage->object().SetActive(true);
    itemImage->sprite = sprite;
    // RemoveItem leaves the picture at 0.75 scale, so a reused picture has to be set back to full
    // size before it fades in.
    itemImage->object().rect.localScale = {1, 1};
    itemImage->SetAlpha(0);
    Seq().Play(tw::Fade(itemImage, alpha, 0.2f))->SetOwner(this);
}

void BingoCardCellScript::RemoveItem() {
    // The fade and the shrink run together for 0.1 s; the picture is switched off only afterwards,
    // so that the effect can be seen.
    engine::Image* item = itemImage;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Fade(item, 0, 0.1f));
    s->Join(tw::Scale(&item->object(), 0.75f, 0.1f));
    s->AppendCallback([item] { item->object().SetActive(false); });
}

void BingoCardCellScript::ShowInitialChest(bool shown) { itemImage->object().SetActive(shown); }

void BingoCardCellScript::SetDaubed() {
    daubedCell = true;
    daubedCellImage->object().SetActive(true);
    daubedCellImage->SetAlpha(0);
    Seq().Play(tw::Fade(daubedCellImage, 1, 0.1f))->SetOwner(this);
    // With the button gone the cell takes no more taps, and hiding the slots here goes with the
    // daubedCell test in SetPowerupItem, which keeps new pictures from appearing over the daub.
    cellButton->object().SetActive(false);
    numberText->object().SetActive(false);
    for (engine::Image* slot : powerUpSlotImages) slot->object().SetActive(false);
}

void BingoCardCellScript::SetBingoed() {
    bingoedCell = true;
    numberText->object().SetActive(false);
    engine::Image* daub = daubedCellImage;
    engine::Image* bingo = bingoedCellImage;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // The marks follow each other rather than cross-fade: 0.2 s for the daub to go, then the bingo
    // mark is switched on at zero alpha and takes 0.2 s to appear.
    s->Append(tw::Fade(daub, 0, 0.2f));
    s->AppendCallback([bingo] {
        bingo->object().SetActive(true);
        bingo->SetAlpha(0);
    });
    s->Append(tw::Fade(bingo, 1, 0.2f));
    cellButton->object().SetActive(false);
    for (engine::Image* slot : powerUpSlotImages) slot->object().SetActive(false);
}

void BingoCardCellScript::ShowWrongTap() {
    // Stays set for the whole shake so that the card can ignore further wrong taps instead of
    // stacking a second shake on the first. Four moves of 0.075 s and a last one of 0.1 s back to
    // the centre make 0.4 s, the same as kWrongTapSeconds.
    wrongMoveActive = true;
    engine::ScreenObject* number = &numberText->object();
    engine::Weak<BingoCardCellScript> self(this);
    auto s = Seq().CreateSequence();
    s->SetId(numberText->text);
    s->SetOwner(this);
    for (float x : {15.0f, -15.0f, 12.0f, -5.0f}) s->Append(tw::MoveX(number, x, 0.075f));
    s->Append(tw::MoveX(number, 0, 0.1f));
    s->AppendCallback([self] {
        if (BingoCardCellScript* c = self.get()) c->wrongMoveActive = false;
    });
}

void BingoCardCellScript::SetPowerupItem(int slot, const std::string& sprite) {
    // Slots count from 1 while the image array counts from 0, so slot 3 is powerUpSlotImages[2]; a
    // slot outside 1 to 3 is ignored.
    if (daubedCell || bingoedCell || slot < 1 || slot > 3) return;
    engine::Image* image = powerUpSlotImages[slot - 1];
    image->object().SetActive(true);
    image->sprite = sprite;
    // An earlier destroy blink may have left this picture faded, so its full colour and alpha are
    // restored before it is used again.
    image->color = engine::Color::White();
    UpdatePowerUpsSlots();
}

// Places the pictures by the highest slot in use. With slot 3 shown they sit at 20, -25 and -75;
// with slot 2 but not 3, at 0 and -60; otherwise slot 1 is centred and the mask is off. It has to
// run after each change of which slots are shown.
void BingoCardCellScript::UpdatePowerUpsSlots() {
    auto shown = [this](int i) { return powerUpSlotImages[i]->object().activeSelf(); };
    auto at = [this](int i, float x) { powerUpSlotImages[i]->object().rect.anchoredPosition = {x, 0}; };
    if (shown(2)) {
        at(0, 20);
        at(1, -25);
        at(2, -75);
        powerUpMask->SetEnabled(true);
        return;
    }
    at(0, 0);
    if (shown(1)) {
        at(1, -60);
        powerUpMask->SetEnabled(true);
    } else {
        powerUpMask->SetEnabled(false);
    }
}

// Also serves as the range check for its callers: null means the slot is not 1, 2 or 3, and they
// return before indexing the image array.
bool* BingoCardCellScript::DestroyFlag(int slot) {
    switch (slot) {
        case 1: return &powerUpDestroy1Active;
        case 2: return &powerUpDestroy2Active;
        case 3: return &powerUpDestroy3Active;
        default: return nullptr;
    }
}

// Card, cell and slot all go into the id, so stopping one blink leaves the others alone. Card 1,
// cell (3, 4), slot 2 gives "powerup_cell_destroy_animation_1:3,4 2".
std::string BingoCardCellScript::DestroySequenceId(int slot) const {
    return "powerup_cell_destroy_animation_" + std::to_string(cardNumber) + ":" + std::to_string(posX) + "," +
           std::to_string(posY) + " " + std::to_string(slot);
}

void BingoCardCellScript::RemovePowerUp(int slot) {
    bool* flag = DestroyFlag(slot);
    if (!flag) return;
    engine::Image* image = powerUpSlotImages[slot - 1];
    image->object().SetActive(false);
    image->sprite.clear();
    UpdatePowerUpsSlots();
    *flag = false;
    // Stops a blink still running, which would otherwise go on changing the alpha of a slot that
    // may already hold a new picture.
    Seq().Kill(DestroySequenceId(slot));
}

// Only the warning blink: the picture ends invisible but its slot stays active and its flag stays
// set until RemovePowerUp is called. While the flag is set, a repeated call does nothing.
void BingoCardCellScript::AnimatePowerUpDestroy(int slot) {
    bool* flag = DestroyFlag(slot);
    if (!flag || *flag) return;
    *flag = true;
    engine::Image* image = powerUpSlotImages[slot - 1];
    auto s = Seq().CreateSequence();
    s->SetId(DestroySequenceId(slot));
    s->SetOwner(this);
    for (int blink = 0; blink < 5; ++blink) {
        // Two blinks of 0.45 + 0.45 + 0.1 s and three of 0.4 + 0.4 + 0.1 s take 4.7 s; the closing
        // fade of 0.3 s brings the whole to 5 s.
        float fade = blink < 2 ? 0.45f : 0.4f;
        s->Append(tw::Fade(image, 0.4f, fade));
        s->Append(tw::Fade(image, 1, fade));
        s->AppendInterval(0.1f);
    }
    s->Append(tw::Fade(image, 0, 0.3f));
}

engine::Vec2 BingoCardCellScript::GetCellScreenPosition() const { return ScreenPoints::WorldPosition(object()); }
