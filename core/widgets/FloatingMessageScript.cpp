#include "core/widgets/FloatingMessageScript.h"

#include "platform/sequencer.h"
#include "platform/ui.h"

engine::CanvasGroup* FloatingMessageScript::Group() {
    auto* group = object().GetComponent<engine::CanvasGroup>();
    return group ? group : object().AddComponent<engine::CanvasGroup>();
}

void FloatingMessageScript::Init(const std::string& message) {
    if (auto* text = object().GetComponentInChildren<engine::Text>(true)) text->text = message;
    if (auto* button = object().GetComponent<engine::Button>(); button && !listening_) {
        engine::Weak<FloatingMessageScript> self(this);
        button->onClick.AddListener([self] {
            if (auto* banner = self.get()) banner->Dismiss();
        });
        listening_ = true;
    }
    exiting = false;
    engine::CanvasGroup* group = Group();
    group->alpha = 0;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillOwner(this);
    engine::Weak<FloatingMessageScript> self(this);
    auto sequence = sequencer.CreateSequence();
    sequence->SetOwner(this).Append(engine::tween::Fade(group, 1, FADE_IN_SECONDS));
    sequence->InsertCallback(duration, [self] {
        if (auto* banner = self.get()) banner->AnimateExit();
    });
}

void FloatingMessageScript::AnimateExit() {
    if (exiting) return;
    exiting = true;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillOwner(this);
    engine::ScreenObject* banner = &object();
    auto sequence = sequencer.CreateSequence();
    sequence->SetOwner(this).Append(engine::tween::Fade(Group(), 0, FADE_OUT_SECONDS));
    sequence->AppendCallback([banner] { banner->Destroy(); });
}
