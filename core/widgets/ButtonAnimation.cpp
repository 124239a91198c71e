/*
 * Animate puts the object into its start state and then builds the tweens that bring it to rest.
 * Punch and endless kinds store a new sequence in sq and return it; the plain moves play a tween
 * of their own and return sq unchanged. A caller can therefore compare sq before and after to
 * learn whether there is a new sequence to delay. Tweens and sequences alike are owned by the
 * animated object.
 */
#include "core/widgets/ButtonAnimation.h"

#include <memory>

#include "platform/frame.h"
#include "platform/log.h"

namespace {

constexpr float kAxisGrowSeconds = 0.25f;
constexpr int kPunchOscillations = 3;
constexpr float kPunchExtraSeconds = 0.1f;
constexpr float kCircularPauseSeconds = 1;

using engine::Seq;

// A full turn to 360 degrees per loop, each loop going on from where the last one ended.
engine::TweenSpec Spin(engine::ScreenObject* o, float duration) {
    struct State {
        float from = 0;
        int loop = 0;
        float last = 0;
    };
    // Shared, because the begin and apply callbacks each hold a copy of the pointer and must see
    // the same loop count.
    auto state = std::make_shared<State>();
    // The setter is empty because apply below writes the rotation itself.
    engine::TweenSpec t = engine::tween::Float(
        o, [o] { return o->rect.rotation; }, [](float) {}, 0, duration);
    t.ease = engine::Ease::Linear;
    t.begin = [state, o] { state->from = o->rect.rotation; };
    t.apply = [state, o](float e) {
        // Progress falls back only when a new loop begins, so a drop counts one loop.
        if (e < state->last) ++state->loop;
        state->last = e;
        // From 90 degrees, halfway through the second loop (loop 1, e 0.5), this gives 90 + 270 *
        // 1.5 = 495.
        o->rect.rotation = state->from + (360 - state->from) * (static_cast<float>(state->loop) + e);
    };
    return t;
}

}  // namespace

engine::SequencePtr ButtonAnimation::Animate(float globalduration) {
    engine::ScreenObject* o = objectToAnim.get();
    if (!o) return sq;
    const float g = globalduration;
    auto& r = o->rect;
    // Replaces sq with a new sequence in which the punch starts when the growth or move has ended.
    auto punchSequence = [&](engine::TweenSpec grow, engine::TweenSpec punch) {
        sq = Seq().CreateSequence();
        sq->SetOwner(o).Append(std::move(grow)).Append(std::move(punch));
        return sq;
    };
    switch (StateName) {
        case states::CentrePunch:
            // The start scale is set here and not by the tween, so the object is already hidden if
            // the sequence is delayed afterwards.
            r.localScale = {0, 0};
            // With a duration of 0.5 and no adjustment, growth takes 0.5 and the punch 0.6, 1.1
            // seconds in all. The adjustment stretches only the punch.
            return punchSequence(engine::tween::Scale(o, engine::Vec2{1, 1}, duration),
                                 engine::tween::PunchScale(o, engine::Vec2{0.25f, 0.25f},
                                                           duration + kPunchExtraSeconds + g, kPunchOscillations));
        case states::VerticalPunch:
            // Only the height grows from 0, over a fixed quarter second; duration sets the length
            // of the punch alone.
            r.localScale = {1, 0};
            return punchSequence(engine::tween::Scale(o, engine::Vec2{1, 1}, kAxisGrowSeconds),
                                 engine::tween::PunchScale(o, engine::Vec2{0, 0.25f}, duration + kPunchExtraSeconds + g,
                                                           kPunchOscillations));
        case states::HorizontalPunch:
            r.localScale = {0, 1};
            return punchSequence(engine::tween::Scale(o, engine::Vec2{1, 1}, kAxisGrowSeconds),
                                 engine::tween::PunchScale(o, engine::Vec2{0.25f, 0}, duration + kPunchExtraSeconds + g,
                                                           kPunchOscillations));
        case states::MoveXPunch: {
            // The current position is taken as the goal, so the object must be at its resting
            // place when Animate runs. At x 100 with displacement 300 it jumps to -200 and slides
            // back to 100.
            const float x = r.anchoredPosition.x;
            r.anchoredPosition.x = x - displacement;
            return punchSequence(engine::tween::MoveX(o, x, duration),
                                 engine::tween::PunchPosition(o, engine::Vec2{25, 0}, duration + kPunchExtraSeconds + g,
                                                              kPunchOscillations));
        }
        case states::MoveYPunch: {
            const float y = r.anchoredPosition.y;
            r.anchoredPosition.y = y - displacement;
            return punchSequence(engine::tween::MoveY(o, y, duration),
                                 engine::tween::PunchPosition(o, engine::Vec2{25, 0}, duration + kPunchExtraSeconds + g,
                                                              kPunchOscillations));
        }
        case states::HorizontalMove: {
            const float x = r.anchoredPosition.x;
            r.anchoredPosition.x = x - displacement;
            // This tween is not stored in sq, so a one-by-one chain does not wait for it.
            Seq().Play(engine::tween::MoveX(o, x, duration + g))->SetOwner(o);
            return sq;
        }
        case states::VerticalMove: {
            const float y = r.anchoredPosition.y;
            r.anchoredPosition.y = y - displacement;
            Seq().Play(engine::tween::MoveY(o, y, duration + g))->SetOwner(o);
            return sq;
        }
        case states::Move: {
            const engine::Vec2 home = r.anchoredPosition;
            // displacementVector is the start position itself, not an offset from home as
            // displacement is in the other moves.
            r.anchoredPosition = displacementVector;
            Seq().Play(engine::tween::Move(o, home, duration + g))->SetOwner(o);
            return sq;
        }
        case states::CirularPunch:
            // Loops without end, with a one-second rest after each punch.
            sq = Seq().CreateSequence();
            sq->SetOwner(o)
                .Append(engine::tween::PunchRotation(o, rotationVal, duration + g, virbration))
                .AppendInterval(kCircularPauseSeconds)
                .SetLoops(-1, engine::LoopType::Restart);
            return sq;
        case states::Rotate360:
            sq = Seq().CreateSequence();
            sq->SetOwner(o).Append(Spin(o, duration)).SetLoops(-1, engine::LoopType::Incremental);
            return sq;
        case states::none: engine::Log::Info("test"); return sq;
    }
    return sq;
}
