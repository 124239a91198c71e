/*
 * Shows the tutorial offer when the lobby starts, hides it on a refusal, and on acceptance turns
 * the same panel into an announcement with a bobbing pointer. The refusal is remembered in the
 * stored settings: NO writes DECLINED and Start reads it back on the next visit. Accepting stores
 * nothing; it raises a static flag on ScrollSystem4LevelUnlock instead. Yes is reached from the
 * button or, one second late, from StartTutorialFromprofile.
 */
#include "legacy/TutorialPopUpController.h"

#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

void TutorialPopUpController::Start() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (settings && !settings->HasKey(PLAYED_TIME_KEY)) {
        settings->SetInt(PLAYED_TIME_KEY, i);
        engine::Log::Info("HasNot");
    }
    // Without stored settings `i` stands in for the value, so with `i` at 0 the offer appears;
    // after a refusal the value is -2 and isTutorialOn alone can bring it up here.
    const int played = settings ? settings->GetInt(PLAYED_TIME_KEY, i) : i;
    if (isTutorialOn || played != DECLINED)
        if (engine::ScreenObject* offer = legacy::Live(tuteIns)) offer->SetActive(true);
}

void TutorialPopUpController::NO() {
    if (engine::ScreenObject* offer = legacy::Live(tuteIns)) offer->SetActive(false);
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) settings->SetInt(PLAYED_TIME_KEY, DECLINED);
}

void TutorialPopUpController::Yes() {
    // A second run would measure the dialog where the first slide had left it and start another
    // bob on the pointer.
    if (accepted_) return;
    accepted_ = true;
    if (engine::ScreenObject* mask = legacy::Live(maskPanel)) mask->SetActive(true);
    ScrollSystem4LevelUnlock::isTuteOn = true;
    engine::ScreenObject* offer = legacy::Live(tuteIns);
    if (!offer) return;
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    if (engine::ScreenObject* dialog = offer->child(0)) {
        // Both moves are measured from this starting x: ten units to the left in the first second,
        // then back to 0.35 units right of the start in the next.
        const float from = dialog->rect.anchoredPosition.x;
        auto slide = sequencer.CreateSequence();
        slide->Append(engine::tween::MoveX(dialog, from - 10 * legacy::WORLD_UNIT, 1));
        slide->Append(engine::tween::MoveX(dialog, from + 0.35f * legacy::WORLD_UNIT, 1));
        slide->SetOwner(dialog);
        // Children 2 and 3 are the answers; child 1, the mascot, stays.
        for (std::size_t k : {std::size_t{2}, std::size_t{3}})
            if (engine::ScreenObject* answer = dialog->child(k)) answer->SetActive(false);
        if (engine::ScreenObject* content = dialog->child(0))
            if (engine::ScreenObject* holder = content->child(0))
                if (auto* text = holder->GetComponent<engine::Text>())
                    text->text = "Let's Play the Classic Bingo Rooms";
    }
    if (engine::ScreenObject* pointer = offer->child(1)) {
        pointer->SetActive(true);
        const float x = pointer->rect.anchoredPosition.x;
        pointerBob_ = sequencer.Play(engine::tween::MoveX(pointer, x + 0.5f * legacy::WORLD_UNIT, 0.5f));
        // -1 repeats without end: half a second out, half a second back.
        pointerBob_->SetLoops(-1, engine::LoopType::Yoyo);
        pointerBob_->SetOwner(pointer);
    }
}

void TutorialPopUpController::StartTutorialFromprofile() {
    if (engine::ScreenObject* offer = legacy::Live(tuteIns)) offer->SetActive(true);
    // The controller may be gone before the second is over, so the delayed call holds a weak
    // handle and then does nothing.
    engine::Weak<TutorialPopUpController> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(1,
                     [self] {
                         if (TutorialPopUpController* c = self.get()) c->Yes();
                     })
        ->SetOwner(this);
}
