/*
 * Animates the mascot and its speech bubble, rising on Start and collapsing when a story hint
 * ends. Both animations share one sequence handle, so starting either first kills the other, and
 * OnDestroy kills what is left. Other code reaches the popup through Instance, which keeps the
 * last one found.
 */
#include "legacy/StoryPopUpAnim.h"
#include "platform/frame.h"

StoryPopUpAnim* StoryPopUpAnim::Instance() {
    if (StoryPopUpAnim* kept = instance.get(); kept && !kept->object().IsDestroyPending()) return kept;
    engine::Engine* engine = engine::Engine::TryCurrent();
    StoryPopUpAnim* found = engine ? engine->FindObjectOfType<StoryPopUpAnim>(true) : nullptr;
    // A failed search stores an empty handle, so the next call searches again.
    instance = engine::Weak<StoryPopUpAnim>(found);
    return found;
}

void StoryPopUpAnim::Start() {
    // Guards the rise against a zero or negative duration.
    if (popUptime <= 0) popUptime = 1;
    StoryAnimSequence();
}

void StoryPopUpAnim::OnDestroy() { KillSequence(); }

void StoryPopUpAnim::KillSequence() {
    if (sq) sq->Kill();
    sq.reset();
}

void StoryPopUpAnim::StoryAnimSequence() {
    engine::ScreenObject* bubble = speechBubble.get();
    engine::ScreenObject* mascot = cat.get();
    KillSequence();
    sq = engine::Engine::Current().sequencer().CreateSequence();
    sq->SetOwner(this);
    if (mascot) sq->Append(engine::tween::MoveY(mascot, maxY, popUptime));
    if (bubble) {
        sq->Append(engine::tween::Scale(bubble, engine::Vec2{1, 1}, 0.2f));
        sq->Append(engine::tween::PunchScale(bubble, engine::Vec2{0.5f, 0.5f}, 0.25f, 2, 0));
        sq->Append(engine::tween::ShakeRotation(bubble, 0.5f, 20, 4, 0, true));
    }
}

void StoryPopUpAnim::StoryAnimColupse() {
    engine::ScreenObject* bubble = speechBubble.get();
    engine::ScreenObject* mascot = cat.get();
    KillSequence();
    sq = engine::Engine::Current().sequencer().CreateSequence();
    sq->SetOwner(this);
    if (bubble) {
        // The content shrinks before the bubble around it.
        if (engine::ScreenObject* content = bubble->child(0)) sq->Append(engine::tween::Scale(content, 0.0f, 0.3f));
        sq->Append(engine::tween::PunchScale(bubble, engine::Vec2{0.5f, 0.5f}, 0.25f, 2, 0));
        sq->Append(engine::tween::Scale(bubble, 0.0f, 0.4f));
    }
    if (mascot) {
        // The mascot goes to temporaryY first and then on to minY, 0.7 s in all.
        sq->Append(engine::tween::MoveY(mascot, temporaryY, 0.3f));
        sq->Append(engine::tween::MoveY(mascot, minY, 0.4f));
    }
}
