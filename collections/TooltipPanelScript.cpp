/*
 * Runs a map tooltip from fade-in to removal. Awake makes sure there is a canvas group and notes
 * the current frame, Start fades the tooltip in, and Update hands the first touch in contact on a
 * later frame to OnTooltipClicked. That method sets destroyed, after which Update and further
 * clicks do nothing, and a sequence then fades the tooltip out and destroys its object.
 */
#include "collections/TooltipPanelScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void MapTooltipScript::Awake() {
    group_ = object().GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = object().AddComponent<engine::CanvasGroup>();
    shownFrame_ = engine::Engine::Current().frameCount();
}

void MapTooltipScript::Start() {
    group_->alpha = 0;
    engine::Engine::Current().sequencer().Play(engine::tween::Fade(group_, 1, FADE_SECONDS))->SetOwner(this);
}

void MapTooltipScript::Update(float) {
    if (destroyed) return;
    const engine::Engine& e = engine::Engine::Current();
    if (e.frameCount() <= shownFrame_) return;
    for (const engine::Touch& t : e.input().touches)
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) {
            OnTooltipClicked();
            return;
        }
}

void MapTooltipScript::OnTooltipClicked() {
    if (destroyed) return;
    destroyed = true;
    auto seq = engine::Engine::Current().sequencer().CreateSequence();
    seq->SetOwner(this);
    seq->Append(engine::tween::Fade(group_, 0, FADE_SECONDS));
    engine::Weak<MapTooltipScript> self(this);
    // This runs only after the fade, when the tooltip may already be gone, hence the weak
    // reference.
    seq->AppendCallback([self] {
        if (MapTooltipScript* tooltip = self.get()) {
            tooltip->object().SetActive(false);
            tooltip->object().Destroy();
        }
    });
}

void MapTooltipScript::ShowMessage(engine::Text* text, engine::Vec2 position, const char* message) {
    PlaceAt(position);
    if (text) text->text = message;
}
