#include "legacy/scoreTextEffect.h"

#include "legacy/LegacyScreenObjects.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"

void scoreTextEffect::Start() {
    engine::Engine& e = engine::Engine::Current();
    engine::ScreenObject* canvas = legacy::FirstTagged(legacy::CANVAS_MAIN_TAG);
    if (!canvas || !textTemplate) {
        engine::Log::Warning(canvas ? "score text: no text template" : "score text: no object tagged canvasMain");
    } else {
        engine::ScreenObject* copy = canvas->Instantiate(textTemplate, "scoreText");
        // Placed so that its centre lies on the spawn point, whatever the canvas's own place.
        const engine::Vec2 at = e.WorldRect(*copy).Center();
        copy->rect.anchoredPosition = copy->rect.anchoredPosition + (txtBxSpawnPosition - at);
        copy->rect.localScale = {1, 1};
        txtLable = copy->GetComponentInChildren<engine::Text>(true);
        if (engine::Text* label = txtLable.get()) label->text = std::to_string(scoretoShow);
        copy_ = copy;
    }
    engine::Weak<engine::ScreenObject> self(&object());
    engine::Weak<engine::ScreenObject> copyHandle = copy_;
    e.sequencer()
        .DelayedCall(destroyTime,
                     [self, copyHandle] {
                         if (engine::ScreenObject* c = legacy::Live(copyHandle)) c->Destroy();
                         if (engine::ScreenObject* o = legacy::Live(self)) o->Destroy();
                     })
        ->SetOwner(&object());
}

void scoreTextEffect::Update(float dt) {
    const float rise = speedY * legacy::WORLD_UNIT * dt;
    object().rect.anchoredPosition.y += rise;
    if (engine::ScreenObject* c = legacy::Live(copy_)) c->rect.anchoredPosition.y += rise;
}
