/*
 * Runs the slide show: the entry, the paging, the change from Next to Start and the exit to the
 * next screen. Arrow and Next taps lead to SetActivePanel, which queues the move as one sequence;
 * the swap of slides and the update of activeTipPanel happen in the middle of it.
 * UpdateMoveButtons brings Start in on the first visit to the last slide, and the Start click sets
 * leaving_, after which taps are ignored. The sequences are owned by this object, and callbacks
 * that touch it use weak handles.
 */
#include "lobby/IntroductorySlidesScreenManager.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/widgets/NavigationMarkerPanelScript.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

using engine::Seq;

float Width(const engine::ScreenObject* o) { return o ? engine::Engine::Current().WorldRect(*o).Size().x : 0; }

}  // namespace

void IntroductorySlidesScreenManager::Awake() { engine::Announced<IntroductorySlidesScreenManager>::Shown(*this); }

void IntroductorySlidesScreenManager::OnDestroy() { engine::Announced<IntroductorySlidesScreenManager>::Gone(*this); }

void IntroductorySlidesScreenManager::Start() {
    if (panels.empty()) {
        engine::Log::Warning("IntroductorySlidesScreenManager: no slides, on to the transition screen");
        leaving_ = true;
        engine::Engine::Current().screens().LoadScreen(NEXT_SCREEN);
        return;
    }
    if (navigationMarkerPanel) navigationMarkerPanel->Init(Count());
    activeTipPanel = 1;
    for (engine::ScreenObject* p : panels)
        if (p) p->SetActive(false);
    if (panels[0]) panels[0]->SetActive(true);
    if (navigationMarkerPanel) navigationMarkerPanel->SetDotActive(1);
    for (engine::CanvasGroup* button : {nextButton, startButton})
        if (button) button->object().SetActive(false);
    // Comes before the entry animation, as a single slide is also the last one: this call then
    // brings Start in and sets startButtonActive, which the entry's callback checks so as not to
    // add Next.
    UpdateMoveButtons(1);
    StartEnterAnimation();
    SendSlideEvent(1);
}

void IntroductorySlidesScreenManager::SendSlideEvent(int panel) {
    // A slide reports once, however often the player pages back to it. Numbers outside 1 to 5 have
    // no slot in slideActivated and are skipped; slide 3 uses slot 2 and sends intro_slide_3_show.
    if (panel < 1 || panel > EVENT_SLIDES || slideActivated[static_cast<std::size_t>(panel - 1)]) return;
    slideActivated[static_cast<std::size_t>(panel - 1)] = true;
    AnalyticsManager::RegisterCustomEvent("intro_slide_" + std::to_string(panel) + "_show");
}

void IntroductorySlidesScreenManager::StartEnterAnimation() {
    if (darkBackgroundLayerCanvas) darkBackgroundLayerCanvas->alpha = 0;
    if (!containerTransform) {
        ShowNextButton();
        return;
    }
    // The container starts its own width to the right, waits 0.5 s and moves in for 0.3 s. Next is
    // asked for at 0.8 s and takes taps 0.9 s later, when its own fade ends.
    containerTransform->rect.anchoredPosition = {Width(containerTransform), 0};
    engine::Weak<IntroductorySlidesScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.5f);
    s->Append(engine::tween::MoveX(containerTransform, 0, 0.3f));
    s->AppendCallback([self] {
        // A single slide has its Start button in already.
        if (auto* m = self.get(); m && !m->startButtonActive) m->ShowNextButton();
    });
}

// Two sequences run side by side: the fade ends at 0.75 + 0.15 = 0.9 s and enables taps, while the
// drop from 240 dips to 105 and settles at 115 by 1.05 s. Until the fade ends interactable is
// false, which OnStartButtonClicked also checks.
void IntroductorySlidesScreenManager::BringButtonIn(engine::CanvasGroup* button) {
    if (!button) return;
    engine::ScreenObject& o = button->object();
    o.SetActive(true);
    button->interactable = false;
    button->alpha = 0;
    o.rect.anchoredPosition.y = 240;
    engine::Weak<engine::CanvasGroup> handle(button);
    auto fade = Seq().CreateSequence();
    fade->SetOwner(this);
    fade->AppendInterval(0.75f);
    fade->Append(engine::tween::Fade(button, 1, 0.15f));
    fade->AppendCallback([handle] {
        if (engine::CanvasGroup* b = handle.get()) b->interactable = true;
    });
    auto drop = Seq().CreateSequence();
    drop->SetOwner(this);
    drop->AppendInterval(0.75f);
    drop->Append(engine::tween::MoveY(&o, 105, 0.2f));
    drop->Append(engine::tween::MoveY(&o, 115, 0.1f));
}

void IntroductorySlidesScreenManager::ShowNextButton() { BringButtonIn(nextButton); }

void IntroductorySlidesScreenManager::ShowStartButton() {
    startButtonActive = true;
    BringButtonIn(startButton);
}

void IntroductorySlidesScreenManager::HideNextButton() {
    if (!nextButton) return;
    Seq().KillTweensOf(nextButton);
    nextButton->interactable = false;
    Seq().Play(engine::tween::Fade(nextButton, 0, 0.15f))->SetOwner(this);
}

void IntroductorySlidesScreenManager::ShowNextTipPanel() {
    if (leaving_ || panels.empty()) return;
    // A tap while a slide still moves finishes that move first.
    Seq().Kill(PANELS_SEQUENCE_ID, true);
    // The number is read after the Kill above, since finishing the running move writes
    // activeTipPanel. Two quick taps on slide 2 therefore lead to 3 and then 4. From the last
    // slide it wraps to 1.
    SetActivePanel(PANEL_MOVE_LEFT, activeTipPanel >= Count() ? 1 : activeTipPanel + 1);
}

void IntroductorySlidesScreenManager::ShowPreviousTipPanel() {
    if (leaving_ || panels.empty()) return;
    Seq().Kill(PANELS_SEQUENCE_ID, true);
    SetActivePanel(PANEL_MOVE_RIGHT, activeTipPanel <= 1 ? Count() : activeTipPanel - 1);
}

// For the next slide d is -1: the old one backs up to 25 in 0.1 s, runs to -120 in 0.15 s and is
// swapped out, then the new one comes from -60 to 0 in 0.1 s. Going back mirrors the signs. A
// number outside 1 to Count changes nothing.
void IntroductorySlidesScreenManager::SetActivePanel(int direction, int panel) {
    if (panel < 1 || panel > Count()) return;
    engine::ScreenObject* outgoing = panels[static_cast<std::size_t>(activeTipPanel - 1)];
    engine::ScreenObject* incoming = panels[static_cast<std::size_t>(panel - 1)];
    const float d = static_cast<float>(direction);
    engine::Weak<IntroductorySlidesScreenManager> self(this);
    auto s = Seq().CreateSequence();
    s->SetId(PANELS_SEQUENCE_ID).SetOwner(this);
    if (outgoing) {
        s->Append(engine::tween::MoveX(outgoing, d * -25, MOVE_BOUNCE_DURATION));
        s->Append(engine::tween::MoveX(outgoing, d * 120, MOVE_DURATION).SetEase(engine::Ease::InQuad));
    }
    s->AppendCallback([self, outgoing, incoming, panel, d] {
        IntroductorySlidesScreenManager* m = self.get();
        if (!m) return;
        // With a single slide both are the same object, which has to stay active.
        if (outgoing && outgoing != incoming) outgoing->SetActive(false);
        if (incoming) {
            incoming->rect.anchoredPosition.x = d * 60;
            incoming->SetActive(true);
        }
        m->activeTipPanel = panel;
        if (m->navigationMarkerPanel) m->navigationMarkerPanel->SetDotActive(panel);
    });
    if (incoming) s->Append(engine::tween::MoveX(incoming, 0, MOVE_BOUNCE_DURATION));
    // These run at the tap, about 0.25 s before activeTipPanel changes, which is why the new
    // number is passed in and not read from the field.
    UpdateMoveButtons(panel);
    SendSlideEvent(panel);
}

void IntroductorySlidesScreenManager::UpdateMoveButtons(int activePanel) {
    const bool last = activePanel >= Count();
    if (leftButton) leftButton->SetActive(activePanel > 1);
    if (rightButton) rightButton->SetActive(!last);
    // startButtonActive is not cleared again, so paging back from the last slide keeps Start and
    // does not bring Next back.
    if (last && !startButtonActive) {
        HideNextButton();
        ShowStartButton();
    }
}

void IntroductorySlidesScreenManager::OnStartButtonClicked() {
    if (leaving_ || !startButton || !startButton->interactable) return;
    leaving_ = true;
    startButton->interactable = false;
    Seq().Play(engine::tween::Fade(startButton, 0, 0.15f))->SetOwner(this);
    AnalyticsManager::RegisterCustomEvent("Intro_slide_completed");
    StartExitAnimation();
}

void IntroductorySlidesScreenManager::StartExitAnimation() {
    auto next = [] { engine::Engine::Current().screens().LoadScreen(NEXT_SCREEN); };
    if (!containerTransform) {
        next();
        return;
    }
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // Leaves to the left, the side opposite the entry, and loads the next screen after these 0.5
    // s.
    s->Append(engine::tween::MoveX(containerTransform, -Width(containerTransform), 0.5f));
    s->AppendCallback(next);
}
