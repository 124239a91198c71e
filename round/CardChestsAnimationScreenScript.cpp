/*
 * Drops the chests of a round start from above the screen, bounces them and flies them onto their
 * cells while the ball calls are locked. RunChestStep draws a chest per card, hides its picture in
 * the cell, queues it in cardChestData with the cell's screen position, and starts the animation
 * through Init. StartChestsSequence then works through that queue, wooden chests together and the
 * others one after another, with AnimateChest building the tweens for one chest. Two callbacks
 * lead back to the round: one shows the picture in the cell as its chest arrives, the other
 * unlocks the balls. Chests must be queued before Init, since the task reads the list while it
 * runs.
 */
#include "round/CardChestsAnimationScreenScript.h"

#include "core/GameConfig.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoSmallCardCellScript.h"
#include "round/BingoSmallCardScript.h"
#include "round/CardItemsManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/RoundServices.h"
#include "round/ScreenPoints.h"

namespace tw = engine::tween;

// Without a parent the root is created directly by the engine. The background's 0.7 alpha holds
// until Init, which sets it to 0 and fades it in.
CardChestsAnimationScreenScript* CardChestsAnimationScreenScript::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = parent ? parent->AddChild("card_chests_animation")
                                        : engine::Engine::Current().CreateObject("card_chests_animation");
    root->rect.Stretch();
    engine::Image* bg = engine::MakeImage(root, "background", {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
    bg->object().rect.Stretch();
    engine::ScreenObject* chests = root->AddChild("chests");
    chests->rect.Stretch();
    auto* script = root->AddComponent<CardChestsAnimationScreenScript>();
    script->background = bg;
    script->chestsParent = chests;
    return script;
}

// Counts 1 to 4 have hand-set places centred on 0. A count of 5 takes the default branch and gives
// -550, -275, 0, 275, 550; a count of 0 gives an empty list.
std::vector<float> CardChestsAnimationScreenScript::WoodenPositions(int count) {
    switch (count) {
        case 1: return {0};
        case 2: return {-250, 250};
        case 3: return {-350, 0, 350};
        case 4: return {-550, -180, 180, 550};
        default: {
            // More chests than cards never come; spread them evenly all the same.
            std::vector<float> out;
            for (int i = 0; i < count; ++i) out.push_back(-550 + 1100.0f * i / std::max(1, count - 1));
            return out;
        }
    }
}

// The scale is the size the chest shrinks or grows to in flight: 0.6 for a cell of a full card,
// 0.3 for one of a small card. The cell light is sized from it too.
void CardChestsAnimationScreenScript::AddChest(ChestType chestType, CellPosition cellPosition, int cardNumber,
                                               engine::Vec2 position) {
    cardChestData.push_back({chestType, position, cellPosition, cardNumber, 0.6f});
}

void CardChestsAnimationScreenScript::AddSmallChest(ChestType chestType, CellPosition cellPosition, int cardNumber,
                                                    engine::Vec2 position) {
    cardChestData.push_back({chestType, position, cellPosition, cardNumber, 0.3f});
}

// Starts the animation; finished is called once the last chest's wait is over, a little before the
// screen hides itself.
void CardChestsAnimationScreenScript::Init(std::function<void()> finished) {
    animationFinishedCallback = std::move(finished);
    if (background) {
        background->SetAlpha(0);
        engine::Engine::Current().sequencer().Play(tw::Fade(background, 1, 0.25f))->SetOwner(this);
    }
    // Without config data the default times of the header stay in force. The order of kinds must
    // match ChestType, because the same index also picks the templates and colours.
    if (GameConfig* config = GameConfig::Instance(); config && config->GameplayData()) {
        const auto& t = config->GameplayData()->card_chests_animation_times;
        const GameplayData::ChestAnimationTimes::ChestTimes* kinds[6] = {&t.wooden, &t.bronze,   &t.silver,
                                                                         &t.golden, &t.platinum, &t.unique};
        for (int k = 0; k < 6; ++k) {
            chestDelayTime[k] = kinds[k]->delay_time;
            chestFallTime[k] = kinds[k]->fall_time;
            chestBounceTime[k] = kinds[k]->bounce_time;
            chestIdleTime[k] = kinds[k]->idle_time;
            chestCardMoveTime[k] = kinds[k]->card_move_time;
        }
    }
    StartTask(StartChestsSequence());
}

// Runs as a task, so the waits below suspend it without blocking the frame. With no chests queued
// it still runs to the end, so the finished callback comes after the first delay.
engine::Task CardChestsAnimationScreenScript::StartChestsSequence() {
    constexpr int kWooden = static_cast<int>(ChestType::Wooden);
    float wait = chestDelayTime[kWooden];
    co_await engine::Seconds(wait);

    // These pointers into cardChestData are used up before the next wait. Keep it so: a chest
    // added during a wait could move the vector's storage and leave them dangling.
    std::vector<const CardChestData*> wooden;
    for (const auto& chest : cardChestData)
        if (chest.chestType == ChestType::Wooden) wooden.push_back(&chest);
    if (!wooden.empty()) {
        std::vector<float> places = WoodenPositions(static_cast<int>(wooden.size()));
        for (std::size_t i = 0; i < wooden.size(); ++i) AnimateChest(*wooden[i], places[i]);
        wait = chestFallTime[kWooden] + chestBounceTime[kWooden] + chestDelayTime[kWooden] + chestCardMoveTime[kWooden];
        co_await engine::Seconds(wait);
    }
    // The other kinds fall one at a time in the middle, in rising order of kind. Indexing the
    // vector afresh after each wait keeps this valid even if the list has grown.
    for (int kind = 1; kind < 6; ++kind) {
        for (std::size_t i = 0; i < cardChestData.size(); ++i) {
            if (static_cast<int>(cardChestData[i].chestType) != kind) continue;
            wait = chestDelayTime[kind];
            co_await engine::Seconds(wait);
            wait = AnimateChest(cardChestData[i], 0);
            co_await engine::Seconds(wait);
        }
    }
    if (background) engine::Engine::Current().sequencer().Play(tw::Fade(background, 0, 0.2f))->SetOwner(this);
    if (animationFinishedCallback) animationFinishedCallback();
    // The last chest is still being handed to its cell when its wait ends: with the default times
    // the wait is 1.4 s but the activation comes at 1.5 s. The extra 0.45 s leaves room for that
    // and for the 0.2 s fade before the screen is switched off.
    wait = 0.45f;
    co_await engine::Seconds(wait);
    object().SetActive(false);
}

// Builds the whole sequence for one chest and returns its length up to the landing on the cell,
// 0.4 + 0.3 + 0.3 + 0.4 = 1.4 s by default. It returns at once without waiting; the caller does
// the waiting. A kind outside 0 to 5 would overrun the arrays, so it shows nothing and takes no
// time.
float CardChestsAnimationScreenScript::AnimateChest(const CardChestData& chest, float chestPosX) {
    const int k = static_cast<int>(chest.chestType);
    if (k < 0 || k > 5) return 0;
    const float fall = chestFallTime[k], bounce = chestBounceTime[k], idle = chestIdleTime[k],
                move = chestCardMoveTime[k];
    engine::ScreenObject* parent = chestsParent ? chestsParent : &object();
    engine::ScreenObject* spotlight =
        spotlightTemplates[k] ? parent->Instantiate(spotlightTemplates[k], "spotlight") : parent->AddChild("spotlight");
    engine::ScreenObject* box =
        chestTemplates[k] ? parent->Instantiate(chestTemplates[k], "chest") : parent->AddChild("chest");
    const engine::Vec2 start{chestPosX, static_cast<float>(initialPosition)};
    spotlight->rect.anchoredPosition = start;
    box->rect.anchoredPosition = start;

    // The callbacks run later and may find the screen gone, so they hold it weakly and check it
    // before they touch the box or spotlight.
    engine::Weak<CardChestsAnimationScreenScript> self(this);
    const float land = static_cast<float>(chestPosition);
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::MoveY(box, land, fall).SetEase(engine::Ease::Linear));
    s->AppendCallback([self] {
        if (auto* c = self.get()) c->playedClips.push_back("bounce");
    });
    // The bounce is a rise of 50 and a return, each taking half the bounce time.
    s->Append(tw::MoveY(box, land + 50, bounce / 2));
    s->Append(tw::MoveY(box, land, bounce / 2));
    s->AppendInterval(idle);
    const float flightStart = fall + bounce + idle;
    // A copy, because the callbacks outlive the reference passed in.
    const CardChestData data = chest;
    // The target is converted into the box's own anchored coordinates when the flight starts. The
    // flight is a sequence of its own whose three tweens run together; OutBack on y carries the
    // box slightly past the cell before it settles.
    s->AppendCallback([self, box, data, move] {
        CardChestsAnimationScreenScript* c = self.get();
        if (!c) return;
        c->playedClips.push_back("exit");
        engine::Vec2 to = ScreenPoints::AnchoredPositionFor(*box, data.screenPosition);
        auto flight = engine::Engine::Current().sequencer().CreateSequence();
        flight->SetOwner(c);
        flight->Append(tw::MoveX(box, to.x, move));
        flight->Join(tw::MoveY(box, to.y, move).SetEase(engine::Ease::OutBack));
        flight->Join(tw::Scale(box, data.scale, move));
    });
    // Lights the cell 0.1 s before the chest lands: by default the flight starts at 1.0 s, the
    // light comes at 1.3 s and the landing at 1.4 s. The max keeps a move shorter than 0.1 s from
    // putting the light before the flight.
    s->InsertCallback(flightStart + std::max(0.0f, move - 0.1f), [self, data, k] {
        CardChestsAnimationScreenScript* c = self.get();
        if (!c) return;
        engine::ScreenObject* light = c->chestCellLightTemplate
                                          ? c->object().Instantiate(c->chestCellLightTemplate, "cell_light")
                                          : c->object().AddChild("cell_light");
        if (engine::ScreenObject* first = light->child(0))
            if (auto* image = first->GetComponent<engine::Image>()) image->color = c->chestColors[k];
        ScreenPoints::SetWorldPosition(*light, data.screenPosition);
        // The light is drawn for a full card's chest, so 0.6 gives scale 1 and a small card's 0.3
        // gives 0.5.
        light->rect.localScale = {data.scale / 0.6f, data.scale / 0.6f};
    });
    // Comes 0.2 s after the light, by default 0.1 s after landing. The cell's own picture is
    // switched on in the same step that hides the flying chest, so the one replaces the other.
    s->InsertCallback(flightStart + std::max(0.0f, move - 0.1f) + 0.2f, [self, data, box, spotlight] {
        CardChestsAnimationScreenScript* c = self.get();
        if (!c) return;
        if (c->chestActivatedCallback) c->chestActivatedCallback(data.cellPosition, data.cardNumber);
        box->SetActive(false);
        spotlight->SetActive(false);
    });
    return idle + fall + bounce + move;
}

// Returns null when the limit is used up, so callers must check the result before using it.
CardChestsAnimationScreenScript* CardChestsAnimationScreenScript::RunChestStep(BingoCardsPanelManager& panel,
                                                                               InitialCardItemsManager& items,
                                                                               engine::ScreenObject* parent,
                                                                               bool tabletLayout, int selectedBet) {
    // The daily limit is asked once per round: every card gets its chest even when fewer remain.
    if (!RoundServices::Current().CanCollectChests()) return nullptr;
    CardChestsAnimationScreenScript* screen = Create(parent);
    const std::vector<BingoCardScript*>& cards = panel.GetCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        BingoCardScript* card = cards[i];
        if (!card || !card->cardItemsManagerInst) continue;
        CellPosition cell;
        InitialItem kind = card->cardItemsManagerInst->PlaceChest(selectedBet, cell);
        // A card with no empty cell or no chest drawn is passed over; the others still get theirs.
        if (kind < InitialItem::WoodenChest || kind > InitialItem::UniqueChest) continue;
        card->SetInitialChestSprites(cell, items.BigSprite(kind), items.SmallSprite(kind));
        // The shift by 2 lines up the chest values of InitialItem with ChestType, which starts at
        // wooden. Both enums must keep the same chest order.
        const auto type = static_cast<ChestType>(static_cast<int>(kind) - 2);
        BingoSmallCardScript* mini = card->GetSmallCard();
        // On a phone the third and fourth cards land their chest on the small card. The activation
        // callback below makes the same choice from cardNumber >= 3, so cardNumber must be i + 1
        // and the two tests must change together; otherwise the picture is hidden in one view and
        // shown in the other.
        const bool onMini = !tabletLayout && i >= 2 && mini;
        // The picture of the landing cell waits for its chest.
        if (onMini) {
            screen->AddSmallChest(type, cell, card->cardNumber, mini->GetCellScreenPosition(cell.x, cell.y));
            if (BingoSmallCardCellScript* m = mini->GetCell(cell.x, cell.y)) m->ShowInitialChest(false);
        } else if (BingoCardCellScript* c = card->GetCell(cell.x, cell.y)) {
            screen->AddChest(type, cell, card->cardNumber, c->GetCellScreenPosition());
            c->ShowInitialChest(false);
        }
    }
    // The lock is taken before the animation starts and released by the callback given to Init.
    BallMovementManager::SetLocked(true);
    screen->Init([] { BallMovementManager::SetLocked(false); });
    engine::Weak<BingoCardsPanelManager> weakPanel(&panel);
    // The panel is held weakly because the callback lives in the screen and may run after the
    // panel is gone.
    screen->SetChestActivatedCallback([weakPanel, tabletLayout](CellPosition cell, int cardNumber) {
        BingoCardsPanelManager* p = weakPanel.get();
        if (!p || cardNumber < 1 || cardNumber > static_cast<int>(p->GetCards().size())) return;
        BingoCardScript* card = p->GetCards()[cardNumber - 1];
        BingoSmallCardScript* mini = card->GetSmallCard();
        if (!tabletLayout && cardNumber >= 3 && mini) {
            if (BingoSmallCardCellScript* m = mini->GetCell(cell.x, cell.y)) m->ShowInitialChest(true);
        } else if (BingoCardCellScript* c = card->GetCell(cell.x, cell.y)) {
            c->ShowInitialChest(true);
        }
    });
    return screen;
}
