// One sequencer for fades, moves, scales, fills, count-ups, intervals, callbacks and delayed calls.
// Rules that hold: the time of a long frame flows through every step in order, so callbacks fire in order;
// a callback may kill or start sequences, its own included; nothing runs after its owner is destroyed;
// the global time scales apply unless a sequence ignores them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {

class Image;
class Graphic;
class Text;
class CanvasGroup;
class LayoutGroup;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic
};
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

// One animated value. Most are a plain value of the target (an alpha, a fill, a position, a scale, a
// colour): it is kept by type with its ends and stepped in place. Any other is a pair of calls: `begin`
// captures the starting value when the tween first runs, `apply` sets the value at an eased fraction 0..1.
struct TweenSpec {
    // What `field` points at; Calls: the tween is `begin` and `apply`.
    enum class Value : std::uint8_t { Calls, Float, Vec2, Color };

    float duration = 0;
    Ease ease = Ease::OutQuad;
    Value value = Value::Calls;
    WeakToken target;  // the tween does nothing once its target is gone
    bool hasTarget = false;
    const void* targetKey = nullptr;
    // A plain value: where it lives in the target, where it starts (taken when the tween begins) and ends.
    void* field = nullptr;
    engine::Color from{}, to{};
    std::function<void()> begin;
    std::function<void(float)> apply;

    void Begin() {
        switch (value) {
            case Value::Calls:
                if (begin) begin();
                return;
            case Value::Float: from.r = *static_cast<float*>(field); return;
            case Value::Vec2: {
                const Vec2 v = *static_cast<Vec2*>(field);
                from.r = v.x;
                from.g = v.y;
                return;
            }
            case Value::Color: from = *static_cast<engine::Color*>(field); return;
        }
    }
    void Apply(float e) {
        switch (value) {
            case Value::Calls:
                if (apply) apply(e);
                return;
            case Value::Float: *static_cast<float*>(field) = Lerp(from.r, to.r, e); return;
            case Value::Vec2: *static_cast<Vec2*>(field) = {Lerp(from.r, to.r, e), Lerp(from.g, to.g, e)}; return;
            case Value::Color:
                *static_cast<engine::Color*>(field) = {Lerp(from.r, to.r, e), Lerp(from.g, to.g, e),
                                                       Lerp(from.b, to.b, e), Lerp(from.a, to.a, e)};
                return;
        }
    }

    TweenSpec& SetEase(Ease e) {
        ease = e;
        return *this;
    }
};

class Sequence : public std::enable_shared_from_this<Sequence> {
  public:
    Sequence& Append(TweenSpec tween);
    Sequence& Join(TweenSpec tween);  // runs with the previously added step
    Sequence& Insert(float at, TweenSpec tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& SetId(std::string id);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Sequence& SetDelay(float seconds);
    Sequence& SetUpdate(bool ignoreTimeScale);
    // Real time that still follows the facility's own global scale (a skip that speeds every sequence up
    // also shortens it), whatever the engine's time scale is.
    Sequence& SetUnscaledFollowingGlobalScale();
    Sequence& SetOwner(const ScreenObject* owner);
    Sequence& SetOwner(const Component* owner);
    Sequence& OnComplete(std::function<void()> callback);

    const std::string& id() const { return id_; }
    float Duration() const;
    float Elapsed() const { return elapsed_; }
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Stops it; with `complete` it first jumps to the end (callbacks fire, values reach their ends).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

  private:
    friend class Sequencer;
    struct Step {
        float start = 0;
        float duration = 0;
        bool isCallback = false;
        std::function<void()> callback;
        TweenSpec tween;
        bool begun = false;
        bool fired = false;
    };
    void AddStep(Step step);
    void Advance(float dt);
    bool AdvanceLoop(float& dt);
    // The steps up to `to` of a loop of `duration`.
    void ApplySteps(float to, float duration);
    bool OwnerAlive() const { return !hasOwner_ || !owner_.expired(); }

    std::vector<Step> steps_;
    int callbacks_ = 0;
    // Worked out when first asked after a change of the steps or the cursor.
    mutable float duration_ = -1;
    mutable float durationCursor_ = 0;
    float lastStart_ = 0;
    float cursor_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;  // within the current loop
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool reversed_ = false;
    bool ignoreTimeScale_ = false;
    bool followGlobalScale_ = false;  // with ignoreTimeScale_: real time times the facility's scale
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool started_ = false;
    bool hasOwner_ = false;
    WeakToken owner_;
    const void* ownerKey_ = nullptr;
    std::string id_;
    std::function<void()> onComplete_;
    std::uint64_t bornFrame_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

class Sequencer {
  public:
    // A new, running sequence; it starts advancing in this frame's sequencer phase.
    SequencePtr CreateSequence();
    // A single tween as a sequence of its own.
    SequencePtr Play(TweenSpec tween);
    SequencePtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    // A delayed call on real time, shortened by the global `timeScale` below.
    SequencePtr DelayedCallUnscaled(float delay, std::function<void()> callback);

    // Kills every sequence with the id; returns how many.
    int Kill(const std::string& id, bool complete = false);
    int KillOwner(const void* owner, bool complete = false);
    // Kills every tween that animates the target (a widget or object).
    int KillTweensOf(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsRunning(const std::string& id) const;
    std::size_t Count() const;

    // The facility's own global time scale, on top of the engine's.
    float timeScale = 1;

    // Phase 7.
    void Update(float scaledDt, float unscaledDt);

  private:
    std::vector<SequencePtr> sequences_;
    bool updating_ = false;
    // What KillAll dropped during Update, kept until the pass is over.
    std::vector<SequencePtr> dropped_;
};

// Tweens of widgets and objects. Each is bound to its target's lifetime.
namespace tween {
TweenSpec Float(const ScreenObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                float duration);
TweenSpec Fade(Graphic* graphic, float to, float duration);
TweenSpec Fade(CanvasGroup* group, float to, float duration);
TweenSpec Color(Graphic* graphic, engine::Color to, float duration);
TweenSpec Fill(Image* image, float to, float duration);
TweenSpec Move(ScreenObject* object, Vec2 to, float duration);  // anchoredPosition
TweenSpec MoveX(ScreenObject* object, float to, float duration);
TweenSpec MoveY(ScreenObject* object, float to, float duration);
// To a world point (canvas units): the object's centre ends there, whatever its parents' anchors and scales.
TweenSpec MoveWorld(ScreenObject* object, Vec2 to, float duration);
TweenSpec MoveWorldX(ScreenObject* object, float to, float duration);
TweenSpec MoveWorldY(ScreenObject* object, float to, float duration);
TweenSpec Scale(ScreenObject* object, Vec2 to, float duration);
TweenSpec Scale(ScreenObject* object, float to, float duration);
TweenSpec Rotate(ScreenObject* object, float degrees, float duration);
TweenSpec Size(ScreenObject* object, Vec2 to, float duration);
// The space a layout group leaves between its children.
TweenSpec Spacing(LayoutGroup* group, float to, float duration);
// A whole-number count from `from` to `to`, e.g. for a coin counter.
TweenSpec CountUp(const ScreenObject* target, int from, int to, float duration, std::function<void(int)> set);
// Scale punch: out to 1 + strength and back, for icon pops.
TweenSpec PunchScale(ScreenObject* object, float strength, float duration);
// Punches: a decaying oscillation that starts at the current value, reaches out by `punch` and settles
// back on it, with `vibrato` oscillations; `elasticity` (0..1) is how far each swing goes back past the
// start, as a share of the swing out.
TweenSpec PunchScale(ScreenObject* object, Vec2 punch, float duration, int vibrato, float elasticity = 0.5f);
TweenSpec PunchPosition(ScreenObject* object, Vec2 punch, float duration, int vibrato, float elasticity = 0.5f);
TweenSpec PunchRotation(ScreenObject* object, float degrees, float duration, int vibrato, float elasticity = 0.5f);
// A rotation shake of `strength` degrees with `vibrato` oscillations, fading to nothing when `fadeOut`.
// `randomness` (0..180) lets each swing fall short of the full strength by a random share of up to
// randomness / 180; 0 gives the same regular shake every time.
TweenSpec ShakeRotation(ScreenObject* object, float duration, float strength, int vibrato, float randomness = 0,
                        bool fadeOut = true);
}  // namespace tween

}  // namespace engine
