/*
 * Runs one bingo card: it builds the 5 by 5 grid, decides whether a tap is a good daub and carries
 * out all that follows from one. Taps and automatic daubs meet in commandToCallOnClick, power-up
 * daubs come in through SetPowerUpDaubedCell, and both end in OnCellDaubed, which collects items,
 * fires power-ups, hits the neighbours and looks for bingos. The cells state controller holds the
 * truth about each cell; the cell views and the linked small card are told after it. Init must
 * come before any of this, since it sets that controller and finds the cells.
 */
#include "round/BingoCardScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/BingoSmallCardCellScript.h"
#include "round/BingoSmallCardScript.h"
#include "round/CardItemsManager.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundServices.h"
#include "round/ScreenPoints.h"
#include "round/SummaryManager.h"

namespace tw = engine::tween;
using Clip = GameplaySoundManager::ClipType;

namespace {

// Looked up at each use and tested by the callers, so a card still works when there is no
// particles manager.
BingoScreenParticlesManager* Particles() { return BingoScreenParticlesManager::Instance(); }

// A copy of a template (or an empty marker object) at a world point, removed after the time.
engine::ScreenObject* TimedCopy(engine::ScreenObject* parent, const engine::Prefab& prefab, engine::Vec2 point,
                                float lifetime) {
    // An empty prefab gives a bare object at the point, which still lives for the given time.
    engine::ScreenObject* copy = prefab ? parent->Instantiate(prefab, "effect") : parent->AddChild("effect");
    ScreenPoints::SetWorldPosition(*copy, point);
    copy->SetActive(true);
    // The timer belongs to the copy itself, not to the card that asked for it.
    engine::Engine::Current().sequencer().DelayedCall(lifetime, [copy] { copy->Destroy(); })->SetOwner(copy);
    return copy;
}

}  // namespace

// Builds the object tree that the instance methods later rely on: GenerateCells finds cells by
// their order under the grid, and ActivateBingoAnimation finds the messages by path and needs four
// of them.
void BingoCardScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.sizeDelta = {kCellSize * 5 + 10, kCellSize * 5 + 10};
    engine::ScreenObject* banner = engine::MakeObject(&root, "header_banner", {0, kCellSize * 2.5f + 40}, {760, 80});
    engine::ScreenObject* grid = engine::MakeObject(&root, "cells", {0, 0}, {kCellSize * 5, kCellSize * 5});
    for (int k = 0; k < 25; ++k) {
        // Cells are laid down column by column: k = 7 gives x = 1, y = 2, one cell left of the
        // centre and level with it. GenerateCells undoes the same sum, so the two must change
        // together.
        int x = k / 5, y = k % 5;
        BingoCardCellScript::Build(grid, "cell_" + std::to_string(k), {(x - 2) * kCellSize, (2 - y) * kCellSize},
                                   {kCellSize, kCellSize});
    }
    engine::ScreenObject* bingo = engine::MakeObject(&root, "bingo_animation", {0, 0}, {760, 300});
    engine::MakeImage(bingo, "banner", {0, 0}, {760, 300}, engine::Color::White(), "bingo_banner")->raycastTarget =
        false;
    engine::ScreenObject* message = bingo->AddChild("parent")->AddChild("multi bingo message");
    for (int i = 0; i < 4; ++i) message->AddChild("message_" + std::to_string(i))->SetActive(false);
    engine::ScreenObject* win = engine::MakeObject(&root, "win_effect", {0, 0}, {760, 760});
    win->SetActive(false);

    auto* card = root.AddComponent<BingoCardScript>();
    card->headerBanner = banner;
    card->cellsGridParent = grid;
    card->bingoAnimationObject = bingo;
    card->winEffect = {win};
    // Card and items manager point at each other; much of the daub handling is skipped when the
    // card has no items manager.
    auto* items = root.AddComponent<CardItemsManager>();
    items->cardScript = card;
    card->cardItemsManagerInst = items;
}

// Works once per card; a second call returns at once, so the numbers and the click listeners are
// not made again. The card number is stored first because GenerateCells copies it into the cells.
void BingoCardScript::Init(int number) {
    if (isIntilized) return;
    cardNumber = number;
    cellsStateController = &cellsState_;
    cellsStateController->Init();
    GenerateCells();
    isIntilized = true;
    if (bingoAnimationObject) bingoAnimationObject->SetActive(false);
}

void BingoCardScript::GenerateCells() {
    cardCells = {};
    numberGeneratorInst = &numberGenerator_;
    // Numbers are read as [x][y], column first, like cardCells.
    onBoardList = numberGeneratorInst->GetOnBoardList();
    // The cells keep this callback, so it holds the card weakly and a tap after the card is gone
    // does nothing.
    engine::Weak<BingoCardScript> self(this);
    auto onClick = [self](BingoCardCellScript* cell) {
        if (BingoCardScript* card = self.get()) card->commandToCallOnClick(cell);
    };
    for (int k = 0; k < 25 && cellsGridParent; ++k) {
        engine::ScreenObject* child = cellsGridParent->child(static_cast<std::size_t>(k));
        // The child order gives the place: child 13 goes to column 2, row 3. A missing child
        // leaves a null entry, which the loops over the cells have to allow for.
        if (child) cardCells[k / 5][k % 5] = child->GetComponent<BingoCardCellScript>();
    }
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            BingoCardCellScript* cell = cardCells[x][y];
            if (!cell) continue;
            // The centre has no number and no tap callback. It gets its place and card number by
            // hand, since Init is skipped, and its cellNumber stays 0.
            if (x == 2 && y == 2) {
                cell->posX = x;
                cell->posY = y;
                cell->cardNumber = cardNumber;
                cell->SetMiddleButtonCell();
                continue;
            }
            cell->Init(cardNumber, onBoardList[x][y], x, y, onClick);
        }
    }
}

void BingoCardScript::commandToCallOnClick(BingoCardCellScript* cell) {
    // A daubed cell drops out here, before the called-number test, so it neither counts again nor
    // answers as a wrong tap.
    if (!cell || !cellsStateController->IsNonDaubedCell(cell->posX, cell->posY)) return;
    // A good daub moves the power-up bar on before the daub is carried out. Power-up daubs do not
    // come this way and so do not fill the bar.
    if (BallMovementManager::CheckIfBallCalled(cell->cellNumber)) {
        if (gameplayPowerUpsManagerInst) gameplayPowerUpsManagerInst->IncreasePowerupBarCompletion();
        OnCellDaubed(cell, cell->posX, cell->posY, false);
        return;
    }
    // The sound plays at each wrong tap, but the feedback and the shake wait until the last shake
    // has ended.
    GameplaySoundManager::Play(Clip::WRONG_DAUB_CLIP, badDaubSfx);
    if (!cell->IsWrongMoveActive()) {
        RoundServices::Current().WrongDaubFeedback();
        cell->ShowWrongTap();
    }
}

// Goes through the same path as a tap, so the number must already count as called; otherwise the
// card would answer with the wrong-daub sound and shake.
void BingoCardScript::AutoDaubNumber(int number) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            BingoCardCellScript* cell = cardCells[x][y];
            if (cell && !(x == 2 && y == 2) && cell->cellNumber == number &&
                cellsStateController->IsNonDaubedCell(x, y))
                commandToCallOnClick(cell);
        }
}

// Daubs without asking whether the number was called, and without adding to the power-up bar.
void BingoCardScript::SetPowerUpDaubedCell(BingoCardCellScript* cell) {
    if (cell) OnCellDaubed(cell, cell->posX, cell->posY, true);
}

// The one place where a daub takes effect. The controller is changed first, so everything after
// it, including a power-up that daubs further cells through SetPowerUpDaubedCell, sees this cell
// as done. A nested daub ends because a cell already daubed returns at the test below.
void BingoCardScript::OnCellDaubed(BingoCardCellScript* cell, int x, int y, bool powerUpDaubed) {
    if (!cell) return;
    // Only a new daub goes on: a cell daubed before keeps its count, its item and its power-ups.
    if (cellsStateController->DaubCell(x, y, powerUpDaubed) != BingoCellsStateController::DaubResult::Daubed) return;

    cell->SetDaubed();
    SummaryManager::IncreaseDaubs(cell->cardNumber);
    if (haslinkedSmallCard && linkedSmallCardScript) linkedSmallCardScript->SetCellDaubed(x, y);
    if (!powerUpDaubed) {
        RoundServices::Current().DaubFeedback();
        if (auto* p = Particles()) {
            auto* params = GameplayParamsManager::Instance();
            if (params && params->playWithPowerUps)
                p->ShowDaubWithPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
            else p->ShowDaubWithoutPowerUpsParticles(cardNumber, cell->GetCellScreenPosition());
        }
        GameplaySoundManager::Play(Clip::CELL_DAUB_CLIP, daubCellSfx);
    } else if (haslinkedSmallCard && linkedSmallCardScript && !object().activeSelf()) {
        // For a power-up daub while the big card is switched off, the effect is shown on the
        // matching small cell instead, for 2 s.
        if (BingoSmallCardCellScript* mini = linkedSmallCardScript->GetCell(x, y)) {
            engine::ScreenObject* copy =
                TimedCopy(&mini->object(), powerupDaubParticleSmall, mini->GetCellScreenPosition(), 2.0f);
            copy->name = "powerup_daub_small";
        }
    }
    RoundServices::Current().RegisterCellDaub();

    if (cardItemsManagerInst && cardItemsManagerInst->HasInitialItemInCell(x, y)) {
        // The kind is read before the item is collected, because both the feedback and the
        // collecting need it.
        InitialItem kind = cardItemsManagerInst->GetInitialItem(x, y);
        ItemFeedback(kind, cell);
        cardItemsManagerInst->CollectInitialItem(kind);
        cell->RemoveItem();
    }
    if (cardItemsManagerInst && cardItemsManagerInst->HasPowerUpInCell(x, y) && gameplayPowerUpsManagerInst) {
        // The loop walks its own copy of the list, so a handler may remove power-ups from this
        // cell while it runs.
        const std::vector<PowerUpType> types = cardItemsManagerInst->GetPowerUpsInCell(x, y);
        for (PowerUpType type : types) gameplayPowerUpsManagerInst->PowerUpCellDaubed(type, this, cell);
    }
    // Neighbours are hit before the bingo check, so daubs made in answer to the hit are already in
    // the controller when lines are looked for.
    HitAdjacentCells(cell, x, y);
    ValidateCardBingos();
}

// Only the three chests that set off the card animation have a colour of their own; anything else
// falls back to white.
engine::Color BingoCardScript::ChestColor(InitialItem item) {
    switch (item) {
        case InitialItem::GoldenChest: return {1.0f, 0.7607843f, 0.0f, 1};
        case InitialItem::PlatinumChest: return {0.4784314f, 0.9764706f, 0.8588235f, 1};
        case InitialItem::UniqueChest: return {0.6784314f, 0.2666667f, 0.8745098f, 1};
        default: return engine::Color::White();
    }
}

void BingoCardScript::ItemFeedback(InitialItem kind, BingoCardCellScript* cell) {
    BingoScreenParticlesManager* p = Particles();
    const engine::Vec2 at = cell->GetCellScreenPosition();
    switch (kind) {
        case InitialItem::Coins:
            if (p) p->ShowCoinsCellParticles(cardNumber, at);
            GameplaySoundManager::Play(Clip::COINS_CELL_CLIP, effectSoundClip4CoinBoostEffect);
            break;
        case InitialItem::WoodenChest:
        case InitialItem::BronzeChest:
        case InitialItem::SilverChest:
        case InitialItem::GoldenChest:
        case InitialItem::PlatinumChest:
        case InitialItem::UniqueChest:
            if (p) p->ShowCellItemParticles(cardNumber, kind, at);
            GameplaySoundManager::Play(Clip::CHEST_CELL_CLIP, effectSoundClip4TresasureChestPowerUp);
            // Wooden, bronze and silver chests stop at particles and sound; the three higher ones
            // also make the whole card pulse in their colour.
            if (kind == InitialItem::GoldenChest || kind == InitialItem::PlatinumChest ||
                kind == InitialItem::UniqueChest)
                AnimateChestCollected(ChestColor(kind));
            break;
        case InitialItem::JackpotGem:
            // The gem has two particle effects and, unlike coins and chests, no sound from here.
            if (p) {
                p->ShowCellItemParticles(cardNumber, kind, at);
                p->ShowJackpotCellParticles(cardNumber, at);
            }
            break;
        case InitialItem::None: break;
    }
}

// The card dips to 97.5 % of its size and comes back, 0.15 s each way.
void BingoCardScript::AnimateChestCollected(engine::Color colour) {
    if (auto* p = Particles()) p->ShowCardChestCollectedAnimation(colour, &object());
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&object(), 0.975f, 0.15f));
    s->Append(tw::Scale(&object(), 1.0f, 0.15f));
}

// Passes a daub on to the cells that share a side with it, for power-ups that react to a daub next
// to them. The daubed cell and its place are handed over together with the neighbour, so the
// receiver knows where the hit came from.
void BingoCardScript::HitAdjacentCells(BingoCardCellScript* cell, int x, int y) {
    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    if (!catalogue || !gameplayPowerUpsManagerInst || !cardItemsManagerInst) return;
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : neighbours) {
        const int nx = n[0], ny = n[1];
        // Cells off the grid and cells already daubed are left out: for (0, 3) the neighbour (-1,
        // 3) is dropped and (1, 3), (0, 2) and (0, 4) are looked at. The range test must stand
        // first, as it guards the later index into cardCells.
        if (nx < 0 || nx > 4 || ny < 0 || ny > 4 || !cellsStateController->IsNonDaubedCell(nx, ny)) continue;
        const std::vector<PowerUpType> types = cardItemsManagerInst->GetPowerUpsInCell(nx, ny);
        for (PowerUpType type : types)
            if (catalogue->IsAdjacentPowerUp(type))
                gameplayPowerUpsManagerInst->AdjacentPowerUpCellHitted(type, this, cell, cardCells[nx][ny], x, y);
    }
}

// Asks the controller for new lines and shows them. CheckIfBingo comes first and the count is read
// after it; one daub can finish several lines, so sounds and the banner run once while the
// counters receive n.
void BingoCardScript::ValidateCardBingos() {
    if (!cellsStateController->CheckIfBingo()) return;
    const int n = cellsStateController->GetNewBingosCount();
    // Added before the banner starts, because ActivateBingoAnimation picks its message from the
    // new total.
    bingosCount += n;
    if (n <= 0) return;
    ActivateBingoAnimation();
    GameplaySoundManager::Play(Clip::BINGO_SOUND_CLIP, bingoSfx);
    RoundServices::Current().BingoFeedback();
    SummaryManager::RegisterNewBingo(n);
    RoundServices::Current().RegisterNewBingo(n);
    for (engine::ScreenObject* effect : winEffect)
        if (effect && effect->parent())
            TimedCopy(effect->parent(), {}, ScreenPoints::WorldPosition(*effect), 2.0f)->name = "win_effect_copy";
    // The map lists every line scored so far; the last n are this daub's.
    const auto& lines = cellsStateController->GetNewBingosCellsMap();
    // With three lines in the map and n = 2, the loop runs over entries 1 and 2. It needs n to be
    // no larger than the map, as the subtraction is unsigned and would wrap.
    for (std::size_t i = lines.size() - static_cast<std::size_t>(n); i < lines.size(); ++i) {
        for (CellPosition c : lines[i]) {
            cellsStateController->SetBingoedCell(c.x, c.y);
            if (BingoCardCellScript* v = cardCells[c.x][c.y]) v->SetBingoed();
            if (haslinkedSmallCard && linkedSmallCardScript) linkedSmallCardScript->SetCellBingoed(c.x, c.y);
        }
    }
}

void BingoCardScript::ActivateBingoAnimation() {
    if (!bingoAnimationObject) return;
    // Switching off and on again starts the banner afresh even when the one for the last bingo is
    // still up.
    bingoAnimationObject->SetActive(false);
    bingoAnimationObject->SetActive(true);
    if (engine::ScreenObject* message = bingoAnimationObject->Find("parent/multi bingo message");
        message && message->childCount() >= 4 && bingosCount >= 2) {
        // The message follows the card's total: 2 bingos show message 0, 3 show message 1, 4 to 12
        // show message 2 and 13 or more show message 3. A first bingo skips this block.
        int shown = bingosCount == 2 ? 0 : bingosCount == 3 ? 1 : bingosCount <= 12 ? 2 : 3;
        for (int i = 0; i < 4; ++i) message->child(static_cast<std::size_t>(i))->SetActive(i == shown);
    }
    const std::string id = "card_" + std::to_string(cardNumber) + "bingo_animation";
    auto& seq = engine::Engine::Current().sequencer();
    // Drops the hide timer of an earlier bingo. Without this, a second bingo 1 s after the first
    // would lose its banner after 1.25 s instead of 2.25 s.
    seq.Kill(id);
    engine::ScreenObject* banner = bingoAnimationObject;
    auto s = seq.CreateSequence();
    s->SetId(id);
    s->SetOwner(banner);
    s->AppendInterval(2.25f);
    s->AppendCallback([banner] { banner->SetActive(false); });
}

// Places a power-up in the items record, on the cell and on the small card, all under the same
// slot number. The slot must be 1 to 3, as the cell view ignores others, so a -1 from
// GetCellEmptySlot has to be caught by the caller.
void BingoCardScript::SetPowerUpToCell(int slot, PowerUpType powerUpId, BingoCardCellScript* cell,
                                       const std::string& sprite) {
    if (!cell || !cardItemsManagerInst) return;
    cardItemsManagerInst->SetPowerUpInCell(powerUpId, cell->GetCellPosition(), slot);
    cell->SetPowerupItem(slot, sprite);
    GameplaySoundManager::Play(Clip::POWERUP_CELL_CLIP, cellPowerUpSfx);
    // A card that is switched off gets no particles, though the record and both pictures are still
    // updated.
    if (object().activeSelf())
        if (auto* p = Particles()) p->ShowPowerUpToCellParticles(cardNumber, cell->GetCellScreenPosition());
    if (haslinkedSmallCard && linkedSmallCardScript)
        linkedSmallCardScript->SetPowerUpItem(slot, sprite, cell->posX, cell->posY);
}

// Undoes SetPowerUpToCell in the same three places; leaving one out would let the record and the
// pictures disagree.
void BingoCardScript::RemoveCellPowerUp(int x, int y, int slot) {
    if (cardItemsManagerInst) cardItemsManagerInst->RemoveCellPowerUp({x, y}, slot);
    if (BingoCardCellScript* cell = GetCell(x, y)) cell->RemovePowerUp(slot);
    if (haslinkedSmallCard && linkedSmallCardScript) linkedSmallCardScript->RemovePowerup(slot, x, y);
}

// Only starts the blink; the power-up stays in its slot until RemoveCellPowerUp is called.
void BingoCardScript::StartPowerUpDestroyAnimation(int x, int y, int slot) {
    if (BingoCardCellScript* cell = GetCell(x, y)) cell->AnimatePowerUpDestroy(slot);
}

void BingoCardScript::SetPowerUpLockedCell(int x, int y) { cellsStateController->SetPowerUpLockedCell(x, y); }

bool BingoCardScript::HasEmptyPowerUpSlot(int x, int y) const {
    // The controller answers -1 when the cell has no free slot.
    return cellsStateController->GetEmptyPowerUpSlotIndex(x, y) != -1;
}

int BingoCardScript::GetCellEmptySlot(int x, int y) const {
    return cellsStateController->GetEmptyPowerUpSlotIndex(x, y);
}

// Null for a place off the grid, and also for a cell that GenerateCells did not find, so callers
// must test the result.
BingoCardCellScript* BingoCardScript::GetCell(int x, int y) const {
    if (x < 0 || x > 4 || y < 0 || y > 4) return nullptr;
    return cardCells[x][y];
}

// Places without a cell are left out, so the result can be shorter than the list asked for.
std::vector<BingoCardCellScript*> BingoCardScript::Cells(const std::vector<CellPosition>& positions) const {
    std::vector<BingoCardCellScript*> out;
    for (CellPosition p : positions)
        if (BingoCardCellScript* c = GetCell(p.x, p.y)) out.push_back(c);
    return out;
}

BingoCardCellScript* BingoCardScript::GetRandomEmptyCell() const {
    CellPosition p = cellsStateController->GetRandomEmptyCellPosition();
    // GetCell turns a position off the grid into null, so the pickers need no range test of their
    // own.
    return GetCell(p.x, p.y);
}
BingoCardCellScript* BingoCardScript::GetRandomCell() const {
    CellPosition p = cellsStateController->GetRandomCellPosition();
    return GetCell(p.x, p.y);
}
std::vector<BingoCardCellScript*> BingoCardScript::GetRandomCells(int amount) const {
    return Cells(cellsStateController->GetRandomCellsPositionList(amount));
}
std::vector<BingoCardCellScript*> BingoCardScript::GetRandomEmptyCells(int amount) const {
    return Cells(cellsStateController->GetRandomEmptyCellsPositionList(amount));
}
BingoCardCellScript* BingoCardScript::GetNonDaubedCell() const {
    CellPosition p = cellsStateController->GetRandomNonDaubedCellPosition();
    return GetCell(p.x, p.y);
}
BingoCardCellScript* BingoCardScript::GetSmartCell() const {
    auto p = cellsStateController->GetSmartCellPositionForBingo();
    // There may be no smart cell at all; the empty answer becomes null.
    return p ? GetCell(p->x, p->y) : nullptr;
}

// Goes by the daubedCell flag of the views, column by column. The centre is skipped because its
// cellNumber is 0 and not a number that can be called.
std::vector<int> BingoCardScript::GetNonDaubedNumbers() const {
    std::vector<int> numbers;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!(x == 2 && y == 2) && cardCells[x][y] && !cardCells[x][y]->daubedCell)
                numbers.push_back(cardCells[x][y]->cellNumber);
    return numbers;
}

engine::Vec2 BingoCardScript::GetCardScreenPosition() const { return ScreenPoints::WorldPosition(object()); }

engine::Vec2 BingoCardScript::GetCardBannerScreenPosition() const {
    // Without a banner the centre of the card's own object stands in for it.
    return headerBanner ? ScreenPoints::WorldPosition(*headerBanner) : GetCardScreenPosition();
}

// Passing null unlinks the small card; pointer and flag are set together, as the other methods
// test both.
void BingoCardScript::SetLinkedSmallCard(BingoSmallCardScript* smallCardScript) {
    linkedSmallCardScript = smallCardScript;
    haslinkedSmallCard = smallCardScript != nullptr;
}

// The big and the small card take separate pictures for the same place. The three public setters
// below all come here.
void BingoCardScript::ShowItemPicture(CellPosition position, const std::string& big, const std::string& small) {
    if (BingoCardCellScript* cell = GetCell(position.x, position.y)) cell->SetItemSprite(big, 1);
    if (haslinkedSmallCard && linkedSmallCardScript)
        linkedSmallCardScript->ShowItemSprite(position.x, position.y, small);
}

void BingoCardScript::SetInitialCoinsSprite(CellPosition position, const std::string& big, const std::string& small) {
    ShowItemPicture(position, big, small);
}
void BingoCardScript::SetInitialChestSprites(CellPosition position, const std::string& big, const std::string& small) {
    ShowItemPicture(position, big, small);
}
void BingoCardScript::SetJackpotGemSprite(CellPosition position, const std::string& big, const std::string& small) {
    ShowItemPicture(position, big, small);
}

void BingoCardScript::SetInitialJackpotGems() {
    if (cardItemsManagerInst) cardItemsManagerInst->InitializeJackpotGems();
}

// A card switched off while its bingo banner was up must not show it again on its return. Before
// Init has run there is nothing to hide.
void BingoCardScript::OnEnable() {
    if (isIntilized && bingoAnimationObject) bingoAnimationObject->SetActive(false);
}
