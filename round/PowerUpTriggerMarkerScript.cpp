/*
 * Builds and drives a power-up icon with three marks that count triggers. BuildTemplate creates
 * the objects and wires them into the script, and Init sets the pictures and hides the marks. Each
 * IncreaseTrigger then starts one animation and shows its mark a little later. SetCompleted ends
 * the sequence by hiding the icon and marks after a delay and calling back.
 */
#include "round/PowerUpTriggerMarkerScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

void PowerUpTriggerMarkerScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.sizeDelta = {120, 120};
    engine::Image* icon = engine::MakeImage(&root, "powerup_icon", {0, 0}, {100, 100});
    engine::Image* light = engine::MakeImage(&root, "powerup_icon_light", {0, 0}, {100, 100});
    engine::ScreenObject* burst = engine::MakeObject(&root, "powerup_icon_animation", {0, 0}, {120, 120});
    burst->SetActive(false);
    // The marks and their animations share this parent, so SetCompleted can hide them all at once.
    engine::ScreenObject* container = engine::MakeObject(&root, "markers", {0, -70}, {120, 30});
    auto* m = root.AddComponent<PowerUpTriggerMarkerScript>();
    m->powerUpIcon = icon;
    m->powerUpIconLightImage = light;
    m->powerUpIconAnimation = burst;
    m->markersContainer = container;
    // Pointers to the member pointers let one loop fill all six fields, with index i giving marker
    // i + 1.
    engine::ScreenObject** marks[3] = {&m->marker1, &m->marker2, &m->marker3};
    engine::ScreenObject** animations[3] = {&m->markerAnimation1, &m->markerAnimation2, &m->markerAnimation3};
    // The offset (i - 1) * 35 puts the marks at x -35, 0 and 35, and each animation lies on its
    // own mark.
    for (int i = 0; i < 3; ++i) {
        *marks[i] = engine::MakeObject(container, "marker_" + std::to_string(i + 1), {(i - 1) * 35.0f, 0}, {30, 30});
        *animations[i] =
            engine::MakeObject(container, "marker_animation_" + std::to_string(i + 1), {(i - 1) * 35.0f, 0}, {30, 30});
    }
}

void PowerUpTriggerMarkerScript::Init(const std::string& iconSprite, const std::string& iconLightSprite) {
    if (powerUpIcon) powerUpIcon->sprite = iconSprite;
    if (powerUpIconLightImage) powerUpIconLightImage->sprite = iconLightSprite;
    for (engine::ScreenObject* o : {marker1, marker2, marker3, markerAnimation1, markerAnimation2, markerAnimation3})
        if (o) o->SetActive(false);
}

void PowerUpTriggerMarkerScript::IncreaseTrigger() {
    engine::ScreenObject* animation = nullptr;
    engine::ScreenObject* mark = nullptr;
    // The count before this call picks the mark, so the first trigger, at 0, takes marker1. From
    // the fourth on the count still rises but nothing is shown.
    switch (currentTriggers) {
        case 0: animation = markerAnimation1, mark = marker1; break;
        case 1: animation = markerAnimation2, mark = marker2; break;
        case 2: animation = markerAnimation3, mark = marker3; break;
        default: break;
    }
    ++currentTriggers;
    if (animation) animation->SetActive(true);
    // The callback holds a bare pointer to the mark, so the delayed call is owned by the mark and
    // not by this script.
    if (mark)
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(kMarkSeconds, [mark] { mark->SetActive(true); })
            ->SetOwner(mark);
}

// The trigger count is not checked here; the caller decides when the marker is complete.
void PowerUpTriggerMarkerScript::SetCompleted(std::function<void()> animationFinishedCallback) {
    if (powerUpIconAnimation) powerUpIconAnimation->SetActive(true);
    engine::Weak<PowerUpTriggerMarkerScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(kCompletedSeconds,
                     [self, done = std::move(animationFinishedCallback)] {
                         if (PowerUpTriggerMarkerScript* m = self.get()) {
                             if (m->powerUpIcon) m->powerUpIcon->object().SetActive(false);
                             if (m->markersContainer) m->markersContainer->SetActive(false);
                         }
                         // Runs even if the script is gone by then, as it lies outside the check
                         // above.
                         if (done) done();
                     })
        ->SetOwner(this);
}
