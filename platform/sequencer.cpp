/*
 * Plays timed sequences of tweens and callbacks, and builds the tweens that animate the position,
 * scale, colour and other values of screen objects. The builder calls lay steps on a time line
 * through a moving cursor; Sequencer::Update then picks a clock for each sequence and hands its
 * time to Advance, which spends the delay and runs passes through AdvanceLoop and ApplySteps.
 * Tweens are computed from the absolute time in the pass, not from the last frame's value, so
 * steps do not drift. Callbacks may kill, start or drop sequences while a pass is running, which
 * explains the copies, the flag order and the dropped_ list. The functions in the tween namespace
 * only describe a change; nothing moves until a sequence holding the spec is advanced.
 */
#include "platform/sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/frame.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace engine {

// Maps linear progress to eased progress. The input is clamped to 0..1 but the result is not: the
// Back and Elastic curves leave that range on purpose, for example InBack at 0.5 gives about
// -0.088, so setters must cope with values a little outside the two ends.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        // Four parabolas joined where each reaches 1: n1 is d1 squared, so the first arc gives
        // exactly 1 at t = 1 / d1 (about 0.364). The later arcs are shifted to their own low
        // points and dip only to 0.75, 0.9375 and 0.984375.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::OutElastic: {
            // Without this the formula would end at about 1.0005 instead of 1, leaving the value
            // slightly off its target.
            if (t == 0 || t == 1) return t;
            constexpr float c4 = (2 * pi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

// ---- Sequence ----

Sequence& Sequence::Append(TweenSpec tween) {
    // The step starts at the cursor and pushes it on by its length; lastStart_ remembers the start
    // so that a following Join can run alongside. Negative durations count as 0.
    Step s;
    s.start = cursor_;
    s.duration = std::max(0.0f, tween.duration);
    s.tween = std::move(tween);
    lastStart_ = s.start;
    cursor_ += s.duration;
    AddStep(std::move(s));
    return *this;
}

// Starts with the last appended step. The cursor moves only if this step ends later: a 1 s Append
// joined by a 2 s tween leaves it at 2. lastStart_ stays, so several Joins in a row share one
// start.
Sequence& Sequence::Join(TweenSpec tween) {
    Step s;
    s.start = lastStart_;
    s.duration = std::max(0.0f, tween.duration);
    s.tween = std::move(tween);
    cursor_ = std::max(cursor_, s.start + s.duration);
    AddStep(std::move(s));
    return *this;
}

// Places the tween at an absolute time. It may lengthen the sequence, but lastStart_ is left
// alone, so a later Join still pairs with the last append.
Sequence& Sequence::Insert(float at, TweenSpec tween) {
    Step s;
    s.start = std::max(0.0f, at);
    s.duration = std::max(0.0f, tween.duration);
    s.tween = std::move(tween);
    cursor_ = std::max(cursor_, s.start + s.duration);
    AddStep(std::move(s));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join straight after an interval therefore starts with the interval, not after it.
    lastStart_ = cursor_;
    cursor_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    // Everything already placed moves later by the same amount, cursor and lastStart_ included, so
    // that later Append and Join calls keep their relation to the existing steps.
    for (auto& s : steps_) s.start += seconds;
    duration_ = -1;
    cursor_ += seconds;
    lastStart_ += seconds;
    return *this;
}

// A callback takes no time: neither the cursor nor lastStart_ moves, so a Join after it still
// pairs with the tween before it.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Step s;
    s.start = cursor_;
    s.isCallback = true;
    s.callback = std::move(callback);
    AddStep(std::move(s));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Step s;
    s.start = std::max(0.0f, at);
    s.isCallback = true;
    s.callback = std::move(callback);
    // Stretches the sequence to the callback's time; otherwise a pass could end before the
    // callback is due.
    cursor_ = std::max(cursor_, s.start);
    AddStep(std::move(s));
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    // A count of 0 means one pass, and -1 repeats without end (see AdvanceLoop).
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

// Chooses between scaled and fully unscaled time. With true, the sequencer's own timeScale is
// ignored as well; SetUnscaledFollowingGlobalScale is the variant that keeps it.
Sequence& Sequence::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    followGlobalScale_ = false;
    return *this;
}

Sequence& Sequence::SetUnscaledFollowingGlobalScale() {
    ignoreTimeScale_ = true;
    followGlobalScale_ = true;
    return *this;
}

// Ties the sequence to the object's life through a weak token, so the owner is not kept alive. The
// raw address is kept beside it for KillOwner, which only compares it. Null removes the owner.
Sequence& Sequence::SetOwner(const ScreenObject* owner) {
    hasOwner_ = owner != nullptr;
    owner_ = owner ? owner->Token() : WeakToken{};
    ownerKey_ = owner;
    return *this;
}

Sequence& Sequence::SetOwner(const Component* owner) {
    hasOwner_ = owner != nullptr;
    owner_ = owner ? owner->Token() : WeakToken{};
    ownerKey_ = owner;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Sequence::AddStep(Step step) {
    // The count lets ApplySteps take its short path when there are no callbacks.
    if (step.isCallback) ++callbacks_;
    steps_.push_back(std::move(step));
    duration_ = -1;
}

float Sequence::Duration() const {
    // A negative duration_ marks the cache as stale. The cursor is compared too because
    // AppendInterval lengthens the sequence without resetting duration_. Starting from the cursor
    // makes a trailing interval count: a 1 s tween plus 0.5 s of interval lasts 1.5 s.
    if (duration_ >= 0 && durationCursor_ == cursor_) return duration_;
    float d = cursor_;
    for (auto& s : steps_) d = std::max(d, s.start + s.duration);
    duration_ = d;
    durationCursor_ = cursor_;
    return d;
}

// Brings the tweens to time `to` of the current pass, whose length is d, and fires the callbacks
// due on the way. It may return early when a callback ends the sequence, so the caller has to
// check IsActive afterwards.
void Sequence::ApplySteps(float to, float d) {
    auto applyTweens = [&](float at) {
        for (auto& s : steps_) {
            if (s.isCallback || s.start > at + 1e-6f) continue;
            // A tween whose target is gone is skipped by itself; the other steps go on. The check
            // comes before Begin and Apply because they work through raw pointers into the target.
            if (s.tween.hasTarget && s.tween.target.expired()) continue;
            // Start values are read when the step is first reached, not when it is built, so a
            // tween picks up where an earlier one left the value. The flag is not cleared between
            // loops, so each repeat starts from the same value.
            if (!s.begun) {
                s.begun = true;
                s.tween.Begin();
            }
            float local = reversed_ ? (d - at) : at;
            // A step without length jumps to its end, which also avoids dividing by zero. Finished
            // steps stay clamped at 1 and keep being applied, so where several steps write the
            // same value, the one added last wins.
            float t = s.duration <= 0 ? 1.0f : Clamp01((local - s.start) / s.duration);
            s.tween.Apply(Evaluate(s.tween.ease, t));
        }
    };
    if (callbacks_ == 0) {
        applyTweens(to);
        return;
    }
    // Callbacks due by `to`, in time order (ties in the order they were added).
    std::vector<std::size_t> due;
    // Indices are collected rather than pointers, since a callback may add steps and make the
    // vector move its storage.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].isCallback && !steps_[i].fired && steps_[i].start <= to + 1e-6f) due.push_back(i);
    std::stable_sort(due.begin(), due.end(),
                     [&](std::size_t a, std::size_t b) { return steps_[a].start < steps_[b].start; });
    for (std::size_t i : due) {
        // Tweens are first brought to the callback's own time, so it sees the state of that
        // moment. With a step from 0.9 to 1.1 and a callback at 1.0, it runs with the tweens at
        // 1.0.
        applyTweens(steps_[i].start);
        if (!IsActive()) return;
        // Marked before the call, so that a callback which completes this sequence through Kill
        // does not fire itself again.
        steps_[i].fired = true;
        if (steps_[i].callback) {
            // Runs a copy, because the stored function may be moved or destroyed if the callback
            // changes the steps.
            auto cb = steps_[i].callback;
            cb();
        }
        // The callback may have killed the sequence or destroyed the owner; the remaining
        // callbacks and tweens must then not run.
        if (!IsActive() || !OwnerAlive()) return;
    }
    applyTweens(to);
}

// Runs at most one pass and takes the time it used out of dt; true means another pass should use
// the rest. With a length of 1 s, 0.8 elapsed and dt 0.5, it uses 0.2 and leaves 0.3 for the next
// loop, so repeats keep time at uneven frame rates.
bool Sequence::AdvanceLoop(float& dt) {
    float d = Duration();
    float from = elapsed_;
    float to = std::min(elapsed_ + dt, d);
    dt -= (to - from);
    ApplySteps(to, d);
    if (!IsActive()) return false;
    elapsed_ = to;
    if (to + 1e-6f < d) return false;
    ++loopsDone_;
    if (loops_ != -1 && loopsDone_ >= loops_) {
        // Set before the handler runs, so the sequence already counts as finished if the handler
        // asks about it or kills it.
        completed_ = true;
        if (onComplete_) {
            auto cb = onComplete_;
            cb();
        }
        return false;
    }
    elapsed_ = 0;
    // Callbacks fire again in each pass, while the tweens keep their first start values.
    for (auto& s : steps_) s.fired = false;
    if (loopType_ == LoopType::Yoyo) reversed_ = !reversed_;
    // A loop of no length would spin for ever inside one frame.
    return d > 0 && dt > 0;
}

void Sequence::Advance(float dt) {
    if (!IsActive() || paused_) return;
    if (delay_ > 0) {
        // The delay is spent once, before the first pass, and what is left of the frame goes to
        // the steps: with 0.3 s of delay and dt 0.5, the sequence advances by 0.2.
        float used = std::min(delay_, dt);
        delay_ -= used;
        dt -= used;
        if (delay_ > 0) return;
    }
    started_ = true;
    while (AdvanceLoop(dt)) {
    }
}

// Ends the sequence, and with `complete` first runs the rest of the current pass, firing its
// remaining callbacks and onComplete_. Completion is skipped when the owner is gone.
void Sequence::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && OwnerAlive()) {
        // A callback on the way to the end may drop the caller's last reference.
        auto self = shared_from_this();
        // The extra second makes sure that rounding cannot leave the pass short of its end;
        // AdvanceLoop clamps to the length, so the surplus has no effect on the tweens.
        float remaining = Duration() - elapsed_ + 1.0f;
        int savedLoops = loops_;
        // With 2 loops done the limit becomes 3, which the current pass reaches. This also stops
        // sequences that would otherwise repeat for ever.
        loops_ = loopsDone_ + 1;  // the current loop is the last
        delay_ = 0;
        Advance(remaining);
        loops_ = savedLoops;
    }
    killed_ = true;
}

// ---- Sequencer ----

SequencePtr Sequencer::CreateSequence() {
    auto s = std::make_shared<Sequence>();
    // Stamps the frame of creation, which Update compares so as not to advance the sequence in
    // that same frame.
    if (auto* e = Engine::TryCurrent()) s->bornFrame_ = e->frameCount();
    // The sequencer holds its own reference, so callers may ignore the returned pointer.
    sequences_.push_back(s);
    return s;
}

SequencePtr Sequencer::Play(TweenSpec tween) {
    auto s = CreateSequence();
    s->Append(std::move(tween));
    return s;
}

SequencePtr Sequencer::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto s = CreateSequence();
    // The interval moves the cursor first, so the callback lands at its end. A negative delay
    // counts as 0.
    s->AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(ignoreTimeScale);
    return s;
}

SequencePtr Sequencer::DelayedCallUnscaled(float delay, std::function<void()> callback) {
    auto s = CreateSequence();
    s->AppendInterval(delay).AppendCallback(std::move(callback)).SetUnscaledFollowingGlobalScale();
    return s;
}

int Sequencer::Kill(const std::string& id, bool complete) {
    int n = 0;
    // Works on a copy because completing a sequence runs callbacks that may add to or clear
    // sequences_. Killed entries stay in the list until the next Update removes them.
    auto list = sequences_;
    for (auto& s : list)
        if (s->IsActive() && s->id_ == id) {
            s->Kill(complete);
            ++n;
        }
    return n;
}

int Sequencer::KillOwner(const void* owner, bool complete) {
    int n = 0;
    auto list = sequences_;
    for (auto& s : list)
        if (s->IsActive() && s->ownerKey_ == owner) {
            s->Kill(complete);
            ++n;
        }
    return n;
}

int Sequencer::KillTweensOf(const void* target, bool complete) {
    int n = 0;
    auto list = sequences_;
    for (auto& s : list) {
        if (!s->IsActive()) continue;
        // One matching tween is enough to kill the whole sequence, including its steps for other
        // targets. The key is the object the tween was built for: a Fade on a Graphic is found by
        // that Graphic's address.
        bool match = std::any_of(s->steps_.begin(), s->steps_.end(), [target](const Sequence::Step& st) {
            return !st.isCallback && st.tween.targetKey == target;
        });
        if (match) {
            s->Kill(complete);
            ++n;
        }
    }
    return n;
}

void Sequencer::KillAll(bool complete) {
    auto list = sequences_;
    for (auto& s : list) s->Kill(complete);
    // During an update the loop still holds a raw pointer to the running sequence, so the
    // references are parked here until the pass is over.
    if (updating_) dropped_.insert(dropped_.end(), list.begin(), list.end());
    sequences_.clear();
}

bool Sequencer::IsRunning(const std::string& id) const {
    for (auto& s : sequences_)
        if (s->IsActive() && s->id_ == id) return true;
    return false;
}

std::size_t Sequencer::Count() const {
    std::size_t n = 0;
    for (auto& s : sequences_)
        if (s->IsActive()) ++n;
    return n;
}

void Sequencer::Update(float scaledDt, float unscaledDt) {
    // A sequence first advances in the frame after the one it was made in, so a delay of d seconds
    // ends d seconds of frames after its creation, like a task waiting d seconds.
    std::uint64_t frame = Engine::TryCurrent() ? Engine::TryCurrent()->frameCount() : 0;
    // By place, not over a copy: sequences started meanwhile go at the end (and wait for the next frame),
    // and none is destroyed before the pass is over (KillAll keeps what it drops until then).
    updating_ = true;
    // The size is read again on each turn, so a KillAll from a callback simply ends the loop.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        Sequence* s = sequences_[i].get();
        if (!s->IsActive() || s->bornFrame_ == frame) continue;
        if (!s->OwnerAlive()) {
            // Sets the flag directly instead of calling Kill: with the owner gone, no callback or
            // completion handler should run.
            s->killed_ = true;
            continue;
        }
        // Three clocks: game time with the sequencer's timeScale, real time with timeScale, or
        // real time alone. With timeScale 0.5, only the last runs at full speed.
        const float dt = !s->ignoreTimeScale_    ? scaledDt * timeScale
                         : s->followGlobalScale_ ? unscaledDt * timeScale
                                                 : unscaledDt;
        s->Advance(dt);
    }
    updating_ = false;
    dropped_.clear();
    std::erase_if(sequences_, [](const SequencePtr& s) { return !s->IsActive(); });
}

// ---- Tweens ----

namespace tween {
namespace {

// Common part of the tweens. The token tells ApplySteps whether the target still lives, and the
// key is the plain address that KillTweensOf compares.
TweenSpec Bound(const void* key, WeakToken token, float duration) {
    TweenSpec t;
    t.duration = duration;
    t.target = std::move(token);
    t.hasTarget = true;
    t.targetKey = key;
    return t;
}

// The getter and setter are kept by type inside the tween's own calls, so a frame makes one call a tween.
template <class Get, class Set>
TweenSpec FloatTween(const void* key, WeakToken token, Get get, Set set, float to, float duration) {
    TweenSpec t = Bound(key, std::move(token), duration);
    // Shared between the two closures: begin stores the start value and apply reads it on each
    // step.
    auto from = std::make_shared<float>(0.0f);
    t.begin = [from, get = std::move(get)] { *from = get(); };
    t.apply = [from, set = std::move(set), to](float e) { set(Lerp(*from, to, e)); };
    return t;
}

// A plain value of the target, stepped in place.
TweenSpec FieldTween(const void* key, WeakToken token, float* field, float to, float duration) {
    TweenSpec t = Bound(key, std::move(token), duration);
    t.value = TweenSpec::Value::Float;
    // Points straight into the target, so it may be used only while the token has not expired.
    t.field = field;
    t.to.r = to;
    return t;
}

TweenSpec FieldTween(const void* key, WeakToken token, Vec2* field, Vec2 to, float duration) {
    TweenSpec t = Bound(key, std::move(token), duration);
    t.value = TweenSpec::Value::Vec2;
    t.field = field;
    // The end value's colour channels double as storage: a Vec2 goes into r and g, as a single
    // float goes into r.
    t.to.r = to.x;
    t.to.g = to.y;
    return t;
}

}  // namespace

TweenSpec Float(const ScreenObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                float duration) {
    return FloatTween(target, target ? target->Token() : WeakToken{}, std::move(get), std::move(set), to, duration);
}

// The target must not be null, since its token and field address are taken at once; the same holds
// for the other tweens that call Token() unconditionally.
TweenSpec Fade(Graphic* g, float to, float duration) { return FieldTween(g, g->Token(), &g->color.a, to, duration); }

TweenSpec Fade(CanvasGroup* cg, float to, float duration) {
    return FieldTween(cg, cg->Token(), &cg->alpha, to, duration);
}

// The type is written engine::Color because this function's name hides it inside the tween
// namespace.
TweenSpec Color(Graphic* g, engine::Color to, float duration) {
    TweenSpec t = Bound(g, g->Token(), duration);
    t.value = TweenSpec::Value::Color;
    t.field = &g->color;
    t.to = to;
    return t;
}

TweenSpec Fill(Image* image, float to, float duration) {
    return FieldTween(image, image->Token(), &image->fillAmount, to, duration);
}

TweenSpec Move(ScreenObject* o, Vec2 to, float duration) {
    return FieldTween(o, o->Token(), &o->rect.anchoredPosition, to, duration);
}

// Touches x alone, so it can run beside a MoveY with another ease or duration.
TweenSpec MoveX(ScreenObject* o, float to, float duration) {
    return FieldTween(o, o->Token(), &o->rect.anchoredPosition.x, to, duration);
}

TweenSpec MoveY(ScreenObject* o, float to, float duration) {
    return FieldTween(o, o->Token(), &o->rect.anchoredPosition.y, to, duration);
}

namespace {

// The anchored position that puts the object's centre on the world point (the parents' scales undone).
Vec2 AnchoredForWorld(const ScreenObject& o, Vec2 world) {
    const Engine* e = Engine::TryCurrent();
    // Without an engine there is no layout to measure, so the world point is used as the anchored
    // position.
    if (!e) return world;
    Vec2 scale{1, 1};
    // Only the ancestors' scales are multiplied, not the object's own. Under a parent scaled by 2,
    // a centre that must move 100 world units needs 50 units of anchored position.
    for (const ScreenObject* p = o.parent(); p; p = p->parent()) scale = scale * p->rect.localScale;
    const Vec2 delta = world - e->WorldRect(o).Center();
    // An axis scaled to 0 cannot be moved on screen, so it keeps its position instead of dividing
    // by zero.
    return o.rect.anchoredPosition + Vec2{scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
}

// A move whose target is found when it begins, so that it follows where the object is by then.
TweenSpec WorldTween(ScreenObject* o, Vec2 to, bool moveX, bool moveY, float duration) {
    TweenSpec t = Bound(o, o->Token(), duration);
    auto from = std::make_shared<Vec2>();
    auto target = std::make_shared<Vec2>();
    t.begin = [from, target, o, to, moveX, moveY] {
        *from = o->rect.anchoredPosition;
        const Vec2 at = AnchoredForWorld(*o, to);
        *target = {moveX ? at.x : from->x, moveY ? at.y : from->y};
    };
    t.apply = [from, target, o, moveX, moveY](float e) {
        // Only the chosen axes are written, which leaves the other free for a different tween.
        if (moveX) o->rect.anchoredPosition.x = Lerp(from->x, target->x, e);
        if (moveY) o->rect.anchoredPosition.y = Lerp(from->y, target->y, e);
    };
    return t;
}

}  // namespace

TweenSpec MoveWorld(ScreenObject* o, Vec2 to, float duration) { return WorldTween(o, to, true, true, duration); }
TweenSpec MoveWorldX(ScreenObject* o, float to, float duration) {
    // The 0 is a filler: the result for y is discarded because moveY is false.
    return WorldTween(o, {to, 0}, true, false, duration);
}
TweenSpec MoveWorldY(ScreenObject* o, float to, float duration) {
    return WorldTween(o, {0, to}, false, true, duration);
}

TweenSpec Scale(ScreenObject* o, Vec2 to, float duration) {
    return FieldTween(o, o->Token(), &o->rect.localScale, to, duration);
}

TweenSpec Scale(ScreenObject* o, float to, float duration) { return Scale(o, Vec2{to, to}, duration); }

// The angle is treated as a plain number without wrapping, so going from 350 to 10 is a change of
// -340, not +20.
TweenSpec Rotate(ScreenObject* o, float degrees, float duration) {
    return FieldTween(o, o->Token(), &o->rect.rotation, degrees, duration);
}

TweenSpec Size(ScreenObject* o, Vec2 to, float duration) {
    return FieldTween(o, o->Token(), &o->rect.sizeDelta, to, duration);
}

TweenSpec Spacing(LayoutGroup* group, float to, float duration) {
    return FieldTween(group, group->Token(), &group->spacing, to, duration);
}

TweenSpec CountUp(const ScreenObject* target, int from, int to, float duration, std::function<void(int)> set) {
    TweenSpec t = Bound(target, target ? target->Token() : WeakToken{}, duration);
    // Without a target the tween must not count as bound, or ApplySteps would skip it for its
    // expired token.
    t.hasTarget = target != nullptr;
    t.ease = Ease::Linear;
    // Works in double so that large integers stay exact and to - from cannot overflow an int. From
    // 0 to 10 at 0.26 gives 2.6, shown as 3. The setter is called on each step, even if the number
    // has not changed.
    t.apply = [from, to, set](float e) {
        set(static_cast<int>(std::lround(static_cast<double>(from) + (static_cast<double>(to) - from) * e)));
    };
    return t;
}

// A single swell along half a sine wave: with strength 0.2 the scale rises to 1.2 times its start
// at the midpoint and returns by the end.
TweenSpec PunchScale(ScreenObject* o, float strength, float duration) {
    TweenSpec t = Bound(o, o->Token(), duration);
    auto base = std::make_shared<Vec2>();
    t.ease = Ease::Linear;
    t.begin = [base, o] { *base = o->rect.localScale; };
    t.apply = [base, o, strength](float e) {
        float k = 1 + strength * std::sin(e * std::numbers::pi_v<float>);
        o->rect.localScale = *base * k;
    };
    return t;
}

namespace {

// The punch's offset at t (0..1) as a share of the punch: swings of falling size, the swings back
// shortened by the elasticity; 0 at both ends.
float PunchOffset(float t, int vibrato, float elasticity) {
    // vibrato is the number of half waves, at least 1. With vibrato 2 and elasticity 0.5, t = 0.25
    // gives 0.75, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    const float swing = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
    return (1 - t) * (swing < 0 ? swing * Clamp01(elasticity) : swing);
}

// Shared by the punches of scale, position and rotation; Value is Vec2 or float. Each step sets
// the start value plus an offset, so nothing accumulates and the value returns to where it began.
template <class Get, class Set, class Value>
TweenSpec Punch(ScreenObject* o, float duration, Get get, Set set, Value punch, int vibrato, float elasticity) {
    TweenSpec t = Bound(o, o->Token(), duration);
    auto base = std::make_shared<Value>();
    t.ease = Ease::Linear;
    t.begin = [base, get] { *base = get(); };
    t.apply = [base, set, punch, vibrato, elasticity](float e) {
        set(*base + punch * PunchOffset(e, vibrato, elasticity));
    };
    return t;
}

}  // namespace

TweenSpec PunchScale(ScreenObject* o, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        o, duration, [o] { return o->rect.localScale; }, [o](Vec2 v) { o->rect.localScale = v; }, punch, vibrato,
        elasticity);
}

TweenSpec PunchPosition(ScreenObject* o, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        o, duration, [o] { return o->rect.anchoredPosition; }, [o](Vec2 v) { o->rect.anchoredPosition = v; }, punch,
        vibrato, elasticity);
}

TweenSpec PunchRotation(ScreenObject* o, float degrees, float duration, int vibrato, float elasticity) {
    return Punch(
        o, duration, [o] { return o->rect.rotation; }, [o](float v) { o->rect.rotation = v; }, degrees, vibrato,
        elasticity);
}

TweenSpec ShakeRotation(ScreenObject* o, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    TweenSpec t = Bound(o, o->Token(), duration);
    const int swings = std::max(1, vibrato);
    struct State {
        float base = 0;
        std::vector<float> reach;  // each half swing's share of the strength
    };
    auto state = std::make_shared<State>();
    // Turns randomness into the largest share a half swing may lose: 0 keeps full swings, 90
    // allows up to half to be lost, 180 all of it.
    const float shortfall = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    t.ease = Ease::Linear;
    t.begin = [state, o, swings, shortfall] {
        state->base = o->rect.rotation;
        // Two entries per swing, one for each side. They are drawn once at the beginning, so the
        // frames of one half swing agree on its height and a looped shake repeats the same
        // pattern.
        state->reach.assign(static_cast<std::size_t>(swings) * 2, 1.0f);
        if (shortfall > 0)
            for (float& r : state->reach) r = 1 - Random::Range(0.0f, shortfall);
    };
    t.apply = [state, o, strength, swings, fadeOut](float e) {
        const float phase = e * 2 * std::numbers::pi_v<float> * static_cast<float>(swings);
        // Picks the half swing that e falls in: with 10 swings, e = 0.26 gives index 5. At e = 1
        // the product is one past the end, hence the limit. The index changes where the sine
        // crosses zero, so a new reach causes no jump.
        const auto half =
            std::min(state->reach.size() - 1, static_cast<std::size_t>(e * static_cast<float>(swings) * 2));
        const float reach = state->reach.empty() ? 1.0f : state->reach[half];
        // The number of swings is whole, so the sine is back at about 0 at the end and the
        // rotation returns to its base even without fadeOut.
        o->rect.rotation = state->base + strength * reach * std::sin(phase) * (fadeOut ? 1 - e : 1.0f);
    };
    return t;
}

}  // namespace tween
}  // namespace engine
