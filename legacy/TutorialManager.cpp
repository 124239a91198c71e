/*
 * Runs the scripted tutorial from card selection to the return to the lobby. The handlers check
 * stage_ before they act, so a tap out of turn or a second tap is ignored, and each step moves
 * stage_ on. The shared counter picks the entry of bingoBtns that the hand points at and, while
 * daubing, the next ball to roll in, so the order of bingoBtns and of the ball children must match
 * the script. Delayed steps hold weak handles and end quietly if the manager is gone.
 */
#include "legacy/TutorialManager.h"

#include "legacy/LegacyScreenObjects.h"
#include "legacy/TutorialPopUpController.h"
#include "platform/frame.h"
#include "platform/log.h"

namespace {

constexpr float U = legacy::WORLD_UNIT;

using engine::Seq;

engine::Vec2 WorldCentre(const engine::ScreenObject& o) { return engine::Engine::Current().WorldRect(o).Center(); }

// Moves an object so that its centre lies on a world point.
void PlaceAt(engine::ScreenObject& o, engine::Vec2 world) {
    // Adds the offset between the two centres instead of setting a position, so anchor and pivot
    // need no handling: a point 30 to the right adds 30 to x.
    o.rect.anchoredPosition = o.rect.anchoredPosition + (world - WorldCentre(o));
}

using legacy::SetShown;

engine::SequencePtr Bob(engine::ScreenObject* o) {
    if (!o) return nullptr;
    // The swing starts from the current x, so the object must be placed before this is called.
    auto bob = Seq().Play(engine::tween::MoveX(o, o->rect.anchoredPosition.x + 0.5f * U, 0.5f));
    // The loop has no end of its own; whoever moves the object must kill it first, or it keeps
    // writing x.
    bob->SetLoops(-1, engine::LoopType::Yoyo);
    bob->SetOwner(o);
    return bob;
}

void Kill(engine::SequencePtr& s) {
    if (s) s->Kill();
    // Clearing the caller's handle makes a second Kill harmless.
    s = nullptr;
}

}  // namespace

void TutorialBingoBall::Update(float dt) {
    // One world unit per second, frozen while the class-wide pause flag is set.
    if (!TutorialManager::paused) object().rect.anchoredPosition.x += U * dt;
}

void TutorialManager::Start() {
    bingoBallList.clear();
    counter = 0;
    indicatorSeq = Bob(legacy::Live(indicator));
}

engine::ScreenObject* TutorialManager::Target(int index) const {
    if (index < 0 || index >= static_cast<int>(bingoBtns.size())) return nullptr;
    return legacy::Live(bingoBtns[static_cast<std::size_t>(index)]);
}

std::string TutorialManager::InstructionText() const {
    engine::ScreenObject* box = legacy::Live(Instractions);
    // The text sits on the first child of the box's first child; if either is missing, reading
    // gives an empty string and writing does nothing.
    engine::ScreenObject* holder = box && box->child(0) ? box->child(0)->child(0) : nullptr;
    auto* text = holder ? holder->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

void TutorialManager::SetInstruction(const std::string& text) {
    engine::ScreenObject* box = legacy::Live(Instractions);
    engine::ScreenObject* holder = box && box->child(0) ? box->child(0)->child(0) : nullptr;
    if (auto* label = holder ? holder->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void TutorialManager::SlideInstructionsX(float units) {
    // Slides are relative to where the box is now, so they add up. From the power-up on they are
    // -10, +9.5, -10 and +10.5, which brings the box back to its start if each one finishes before
    // the next begins.
    if (engine::ScreenObject* box = legacy::Live(Instractions))
        Seq().Play(engine::tween::MoveX(box, box->rect.anchoredPosition.x + units * U, 1))->SetOwner(box);
}

void TutorialManager::PointAt(int index, float unitsLeft) {
    // The old swing stops even when there is no new target; the hand then stays where it is.
    Kill(sq);
    engine::ScreenObject* hand = legacy::Live(indicator);
    engine::ScreenObject* target = Target(index);
    if (!hand || !target) return;
    PlaceAt(*hand, WorldCentre(*target) - engine::Vec2{unitsLeft * U, 0});
    hand->SetActive(true);
    sq = Bob(hand);
}

void TutorialManager::OnclickCardSelection() {
    if (stage_ != Stage::CardSelection) return;
    stage_ = Stage::Daubing;
    // The opening swing has its own handle, which PointAt does not kill, so it must stop here
    // before PointAt starts another on the same hand.
    Kill(indicatorSeq);
    if (engine::Image* f = legacy::Live(fader)) {
        f->object().SetActive(true);
        Seq().Play(engine::tween::Fade(f, 0, 1))->SetOwner(f);
    }
    SetShown(cardSelectionPanel, false);
    SetShown(gamePlayPanel, true);
    engine::ScreenObject* balls = legacy::Live(bingoBalls);
    if (engine::ScreenObject* first = balls ? balls->child(0) : nullptr) {
        // The first ball must be in the list before MoveBingoBalls, which takes the last entry as
        // the current ball.
        first->SetActive(true);
        bingoBallList.emplace_back(first);
    }
    MoveBingoBalls();
    SetShown(Instractions, false);
    engine::Weak<TutorialManager> self(this);
    // The box stays hidden for one second and returns with its new text.
    Seq()
        .DelayedCall(1,
                     [self] {
                         TutorialManager* t = self.get();
                         if (!t) return;
                         SetShown(t->Instractions, true);
                         t->SetInstruction("Press the matching number on the Bingo Card");
                     })
        ->SetOwner(this);
}

void TutorialManager::MoveBingoBalls() {
    // PointAt and the focus frame use the counter before it is raised, so afterwards it is one
    // ahead of the target shown.
    PointAt(counter, 1.34f);
    if (engine::ScreenObject* target = Target(counter)) {
        if (engine::ScreenObject* focus = legacy::Live(focusBtn)) {
            if (auto* picture = focus->GetComponent<engine::Image>())
                picture->sprite = focusBtnSprite[counter == POWER_UP_TARGET ? 1 : 0];
            engine::Log::Info("tutorial target " + std::to_string(counter));
            PlaceAt(*focus, WorldCentre(*target));
        }
    }
    ++counter;
    // Only the newest ball can be matched by a tap.
    ball = bingoBallList.empty() ? engine::Weak<engine::ScreenObject>() : bingoBallList.back();
    // The whole row shifts by 1.3 units on each call, so earlier balls make room for the new one.
    for (auto& handle : bingoBallList)
        if (engine::ScreenObject* b = legacy::Live(handle))
            Seq().Play(engine::tween::MoveX(b, b->rect.anchoredPosition.x + 1.3f * U, 1))->SetOwner(b);
}

void TutorialManager::OnClickButtons(engine::ScreenObject* btn) {
    if (!btn) return;
    engine::ScreenObject* current = legacy::Live(ball);
    // A card button matches by having the same name as the current ball.
    if (stage_ == Stage::Daubing && current && btn->name == current->name) {
        Kill(sq);
        const engine::Prefab& effect = btn->name == CHEST_BALL ? chestEffect : daubEffect;
        if (effect && btn->parent()) {
            engine::ScreenObject* placed =
                btn->parent()->Instantiate(effect, btn->name == CHEST_BALL ? "chestEffect" : "daubEffect");
            PlaceAt(*placed, WorldCentre(*btn));
        }
        if (auto* image = btn->GetComponent<engine::Image>()) {
            image->sprite = daubImage;
            image->color = engine::Color::White();
        }
        // The next ball rolls in; past the last one there is none to add.
        engine::ScreenObject* balls = legacy::Live(bingoBalls);
        // The counter already stands one past the current ball: at the first daub it is 1, which
        // is the second child.
        if (engine::ScreenObject* next = balls ? balls->child(static_cast<std::size_t>(counter)) : nullptr) {
            next->SetActive(true);
            bingoBallList.emplace_back(next);
        }
        // The fourth daub points the hand at entry 4 and raises the counter to 5; the power bar
        // then fills and ends daubing.
        MoveBingoBalls();
        IncreasePowerBar();
    }
    if (btn->name == BINGO_BUTTON && stage_ == Stage::Bingo) {
        // Set at once, so that further presses during the five-second wait do not start the
        // rewards again.
        stage_ = Stage::AwaitingRewards;
        SetShown(bingoMask, false);
        SetShown(bingoPanel, true);
        Kill(sq);
        // The hand stays hidden until PointAt in StartRewards shows it again.
        SetShown(indicator, false);
        if (engine::ScreenObject* focus = legacy::Live(focusBtn))
            if (focus->parent()) focus->parent()->SetActive(false);
        SlideInstructionsX(-10);
        engine::Weak<TutorialManager> self(this);
        Seq()
            .DelayedCall(5,
                         [self] {
                             if (TutorialManager* t = self.get()) t->StartRewards();
                         })
            ->SetOwner(this);
        ++counter;
    }
}

void TutorialManager::IncreasePowerBar() {
    // The remainder keeps the index within the four bar animations.
    if (engine::ScreenObject* charge =
            legacy::Live(powerUpBarAnimations[static_cast<std::size_t>(powerUpBarCounter % 4)]))
        charge->SetActive(true);
    // Each daub adds a quarter of the maximum: from 0 with a maximum of 1, the bar reads 0.25,
    // 0.5, 0.75 and 1.
    if (Slider* bar = legacy::Live(powerUpSlider)) bar->SetValue(bar->value() + bar->maxValue / 4);
    ++powerUpBarCounter;
    // True from the fourth daub on, when the bar is full and the player must press the power-up.
    if (powerUpBarCounter > 3) {
        stage_ = Stage::PowerUp;
        SetInstruction("Press the PowerUp button, for extra chances of getting a Bingo");
        SetShown(Instractions, true);
        SetShown(powerUpFull, true);
    }
}

void TutorialManager::DecreasePowerBar() {
    if (stage_ != Stage::PowerUp) return;
    stage_ = Stage::Bingo;
    SlideInstructionsX(-10);
    decreasePowerup = true;
    SetShown(powerUpFull, false);
    SetShown(bingoMask, true);
    // Raised before pointing, unlike in MoveBingoBalls, so the hand goes from entry 4 to entry 6
    // and skips 5.
    ++counter;
    PointAt(counter, 1.2f);
    if (engine::ScreenObject* target = Target(counter)) {
        if (engine::ScreenObject* focus = legacy::Live(focusBtn)) {
            PlaceAt(*focus, WorldCentre(*target) + engine::Vec2{1.35f * U, 0});
            focus->rect.localScale = {3.5f, 1};
        }
    }
    // The power-up daubs this cell itself, without a tap, a daub effect or a charge of the bar.
    if (engine::ScreenObject* cell = Target(POWER_UP_CELL))
        if (auto* image = cell->GetComponent<engine::Image>()) {
            image->sprite = daubImage;
            image->color = engine::Color::White();
        }
    engine::Weak<TutorialManager> self(this);
    auto prompt = Seq().CreateSequence();
    // Waits out the one-second slide begun above, so the box returns with the new text after it
    // has left.
    prompt->AppendInterval(1);
    prompt->AppendCallback([self] {
        TutorialManager* t = self.get();
        if (!t) return;
        t->SlideInstructionsX(9.5f);
        t->SetInstruction("Yayy!! You got a Bingo!!");
    });
    prompt->AppendInterval(3);
    prompt->AppendCallback([self] {
        if (TutorialManager* t = self.get()) t->SetInstruction("Press the Bingo button to claim your Bingo");
    });
    prompt->SetOwner(this);
}

// Drains the bar over several frames after the power-up is used, and stops at its minimum or when
// the bar is gone.
void TutorialManager::LateUpdate(float dt) {
    if (!decreasePowerup) return;
    Slider* bar = legacy::Live(powerUpSlider);
    if (!bar) {
        decreasePowerup = false;
        return;
    }
    bar->SetValue(bar->value() - DRAIN_PER_SECOND * dt);
    if (bar->value() <= bar->minValue) decreasePowerup = false;
}

void TutorialManager::StartRewards() {
    stage_ = Stage::Rewards;
    SetShown(gamePlayPanel, false);
    SetShown(rewardsPanel, true);
    if (engine::ScreenObject* box = legacy::Live(Instractions)) {
        // The height jumps at once while the slide animates only x, so the two do not conflict.
        box->rect.anchoredPosition.y += 6 * U;
        SlideInstructionsX(10.5f);
    }
    SetInstruction("Win Bonuses after every Round");
    // The Bingo press raised the counter to 7, so this is entry 7; the chest follows at 8 and the
    // last button at 9.
    PointAt(counter, 1.34f);
}

void TutorialManager::OnClickRewardContinue() {
    if (stage_ != Stage::Rewards) return;
    stage_ = Stage::Chest;
    ++counter;
    PointAt(counter, 1.34f);
    SetInstruction("Unlock the Chest to win even more Bonuses");
    SetShown(openChestPanel, true);
    // Only the panel's first child is hidden; the panel itself stays active.
    if (engine::ScreenObject* panel = legacy::Live(rewardsPanel))
        if (engine::ScreenObject* first = panel->child(0)) first->SetActive(false);
    if (engine::ScreenObject* box = legacy::Live(Instractions)) {
        // Both legs are measured from the position before the slide, so the box ends half a unit
        // to the right of it.
        const float from = box->rect.anchoredPosition.x;
        auto slide = Seq().CreateSequence();
        slide->Append(engine::tween::MoveX(box, from - 10 * U, 1));
        slide->Append(engine::tween::MoveX(box, from + 0.5f * U, 1));
        slide->SetOwner(box);
    }
}

void TutorialManager::OnOpenChest() {
    if (stage_ != Stage::Chest) return;
    stage_ = Stage::Finished;
    if (engine::Image* chest = legacy::Live(chestImage)) chest->sprite = chestSprite;
    SetShown(rewardEffect, true);
    SetShown(chestBtn, false);
    ++counter;
    PointAt(counter, 1.34f);
    SetInstruction("Congratulations!! Go ahead and play some more Bingo");
    SetShown(finalContinueBtn, true);
}

void TutorialManager::ToHome() {
    // Any earlier stage may leave for the lobby, but only the first call loads it.
    if (stage_ == Stage::Home) return;
    stage_ = Stage::Home;
    TutorialPopUpController::isTutorialOn = false;
    legacy::LoadScreen("Lobby");
}
