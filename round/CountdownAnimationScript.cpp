#include "round/CountdownAnimationScript.h"

#include <cmath>
#include <sstream>

#include "platform/frame.h"
#include "platform/sequencer.h"

namespace tw = engine::tween;

CountdownAnimationScript* CountdownAnimationScript::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "countdown", {0, 0}, {600, 600});
    auto* script = root->AddComponent<CountdownAnimationScript>();
    script->circleImage =
        engine::MakeImage(root, "circle", {0, 0}, {600, 600}, engine::Color::White(), "round_over_circle");
    script->circleImage->raycastTarget = false;
    script->countdownText = engine::MakeText(root, "number", {0, 0}, {600, 300}, "", 160);
    script->missedDaubsText = engine::MakeText(root, "missed_daubs", {0, -250}, {800, 100}, "", 60);
    script->countdownText->color = script->missedDaubsText->color = engine::Color::White();
    return script;
}

std::string CountdownAnimationScript::SecondsText(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<int>(value));
    std::ostringstream out;
    out << value;
    return out.str();
}

void CountdownAnimationScript::Init(float value) {
    seconds = value;
    updateTimer = 1;
    auto& seq = engine::Engine::Current().sequencer();
    countdownText->text = SecondsText(seconds);
    countdownText->color = {1, 1, 1, 0};
    engine::ScreenObject& circle = circleImage->object();
    engine::ScreenObject& number = countdownText->object();
    circle.rect.localScale = {0, 0};
    number.rect.localScale = {0, 0};
    auto s = seq.CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&circle, 0.25f, 0.25f));
    s->Join(tw::Scale(&number, 1.2f, 0.25f));
    s->Join(tw::Fade(countdownText, 1, 0.25f));
    s->Insert(0.35f, tw::Scale(&circle, initialCircleScale, 0.2f));
    s->Insert(0.35f, tw::Scale(&number, 1.0f, 0.25f));
    missedDaubsText->SetAlpha(0);
    missedDaubsText->object().SetActive(false);
}

void CountdownAnimationScript::ShowNumber() {
    countdownText->text = SecondsText(seconds);
    engine::ScreenObject& number = countdownText->object();
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&number, 1.2f, 0.25f));
    s->Append(tw::Scale(&number, 1.0f, 0.25f));
}

void CountdownAnimationScript::Update(float dt) {
    if (seconds <= 0) return;
    updateTimer -= dt;
    if (updateTimer > 0) return;
    seconds -= 1;
    if (seconds > 0) {
        ShowNumber();
        updateTimer += 1;
    } else {
        RoundOver();
    }
}

void CountdownAnimationScript::RoundOver() {
    countdownText->text = SecondsText(seconds);
    engine::ScreenObject& circle = circleImage->object();
    engine::ScreenObject& number = countdownText->object();
    engine::Weak<CountdownAnimationScript> self(this);
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&circle, 0.0f, 0.15f));
    s->Join(tw::Fade(countdownText, 0, 0.15f));
    s->InsertCallback(0.25f, [self] {
        CountdownAnimationScript* c = self.get();
        if (!c) return;
        if (c->roundOverCallback) c->roundOverCallback();
        c->countdownText->text = "ROUND OVER";
    });
    s->Insert(0.25f, tw::Scale(&circle, 5.0f, 1.2f));
    s->Insert(0.25f, tw::Scale(&number, 1.15f, 0.55f));
    s->Insert(0.25f, tw::Fade(countdownText, 1, 0.45f));
    s->Insert(0.8f, tw::Scale(&number, 1.0f, 0.25f));
    s->InsertCallback(0.8f, [self] {
        if (CountdownAnimationScript* c = self.get()) c->missedDaubsText->object().SetActive(true);
    });
    s->Insert(0.8f, tw::Fade(missedDaubsText, 1, 0.25f));
}

void CountdownAnimationScript::SetMissedDaubs(int count) {
    missedDaubsText->text = count <= 0 ? "Perfect Daubing!" : std::to_string(count) + " Missed Daubs";
}
