// The engine: the clock and the frame step over the screen objects, and the searches of the object tree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {

struct Clock {
    double time = 0;          // scaled game time, seconds
    double unscaledTime = 0;  // real frame time summed
    float deltaTime = 0;      // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // global time scale
    std::uint64_t frameCount = 0;
};

class ScreenManager;
class Sequencer;
class Canvas;
class EventSystem;

class Engine {
  public:
    // The reference canvas every root object is laid out in (portrait phone).
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame. The phases, in order:
    //  1. clock: scaled and unscaled time; dt is 0 on the first frame after a resume
    //  2. platform events: lifecycle, touches, back key
    //  3. HTTP poll and delivery of finished requests
    //  4. work queued for the next frame (stored-settings saves requested in the previous frame)
    //  5. stepwise tasks: each checks its wait once
    //  6. behaviours: Start for the new ones, then Update, then LateUpdate (the late pass: a behaviour's
    //     fixed step and whatever must follow the frame's updates; it runs once per frame)
    //  7. sequencer: timed sequences, tweens, delayed calls
    //  8. pending screen loads and activations
    //  9. deferred destruction
    // 10. draw (the renderer, when one is installed)
    void Step(float dt);

    const Clock& clock() const { return clock_; }
    double time() const { return clock_.time; }
    double unscaledTime() const { return clock_.unscaledTime; }
    float deltaTime() const { return clock_.deltaTime; }
    float timeScale() const { return clock_.timeScale; }
    void SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return clock_.frameCount; }

    ScreenManager& screens() { return *screens_; }
    Sequencer& sequencer() { return *sequencer_; }
    EventSystem& events() { return *events_; }
    const InputState& input() const { return input_; }

    // A new root object in the active screen.
    ScreenObject* CreateObject(std::string name);
    // The first active object with this name, or this path from a root, over every loaded screen.
    ScreenObject* Find(const std::string& path) const;
    // Any object (active or not) with this name.
    ScreenObject* FindAny(const std::string& name) const;
    // Every active object with this tag, over every loaded screen, in drawing order.
    std::vector<ScreenObject*> FindObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        ++treeSearches_;
        for (ScreenObject* root : Roots())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        ++treeSearches_;
        std::vector<T*> out;
        for (ScreenObject* root : Roots()) {
            auto v = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }
    std::vector<ScreenObject*> Roots() const;
    // Searches of the whole tree (Find, FindAny, FindObjectsWithTag, FindObjectOfType, FindObjectsOfType)
    // since the engine was made. A frame makes none: whatever others must know of announces itself
    // (see Announced); benches and tests read this to keep it so.
    std::uint64_t treeSearches() const { return treeSearches_; }

    // Platform events, queued and delivered in phase 2 of the next frame.
    void PostPause(bool paused);
    void PostFocus(bool focused);
    void PostQuit();
    void PostBackKey();
    void PostTouch(Touch touch);
    // A tap (touch began and ended) at a point, or at the centre of an object's rectangle.
    void PostTap(Vec2 position);
    bool PostTap(ScreenObject* object);
    bool quitRequested() const { return quitRequested_; }

    // Runs `work` in phase 4 of the next frame; a second request with the same key in the same frame
    // is dropped, so many requests in one frame give one run.
    void RunNextFrame(const void* key, std::function<void()> work);
    // Work the next frame has waiting whatever the network does: queued work, platform events.
    bool HasQueuedWork() const { return !nextFrame_.empty() || !pendingEvents_.empty(); }

    // Phase 10: installed by a renderer.
    std::function<void()> drawHook;

    // Rectangle of an object in canvas units, following anchors, pivots and scale up to its root.
    Rect WorldRect(const ScreenObject& object) const;
    // Starts a pass over many objects in which rectangles do not move: within it, WorldRectInPass works
    // each object's rectangle out once and reuses it for its children.
    void BeginRectPass() { ++rectPass_; }
    Rect WorldRectInPass(const ScreenObject& object) const;

    // Calls `visit` for each graphic whose object may be active (the raycast's candidates), in order of
    // registration; graphics found inactive are dropped until they are active again.
    void ForEachActiveGraphic(const std::function<void(Behaviour&)>& visit);
    // The same for the drawing layers (canvases) on active objects, so that a layer lifted above the
    // others is found without a search of the tree.
    void ForEachActiveCanvas(const std::function<void(Canvas&)>& visit);

  private:
    friend class ScreenObject;
    friend class Component;
    friend class Behaviour;
    friend class Screen;
    friend class ScreenManager;

    // Behaviours by order of registration, one list per kind of visit, kept up to date as behaviours are
    // enabled, disabled, activated, deactivated, given tasks and destroyed. The update list holds exactly
    // the behaviours that update; the others may hold ones that no longer qualify, dropped when next
    // visited. Entries taken off are left empty and squeezed out after the frame's destruction.
    struct RunList {
        struct Entry {
            std::uint64_t order;
            Behaviour* behaviour;
        };
        std::vector<Entry> entries;
        std::uint64_t moves = 0;  // counts insertions that shifted entries
        std::size_t holes = 0;
        std::size_t Live() const { return entries.size() - holes; }
        void Insert(Behaviour* b);
        void Erase(const Behaviour* b);
        bool Contains(const Behaviour* b) const;
        void Compact();
    };
    enum RunListBit : std::uint8_t {
        kAllList = 1,
        kStartList = 2,
        kUpdateList = 4,
        kTaskList = 8,
        kGraphicList = 16,
        kLateUpdateList = 32,
        kCanvasList = 64
    };
    RunList& ListFor(RunListBit bit);
    void Link(Behaviour* b, RunListBit bit);
    void Unlink(Behaviour* b, RunListBit bit);
    // Called from ~Behaviour.
    void Forget(Behaviour* b);
    // The behaviour's object became active in the hierarchy, or the behaviour was enabled: it goes on
    // the lists it now qualifies for.
    void MayRun(Behaviour* b);
    // The behaviour was disabled or marked for destruction, or (`inactive`) its object left the hierarchy.
    void MayNotRun(Behaviour* b, bool inactive);
    // The task list: a task was started.
    void HasTasks(Behaviour* b) { Link(b, kTaskList); }
    // Visits the list's behaviours registered before `limit`, in order, including ones added ahead of
    // the visit while it runs; `visit` answers whether the behaviour stays on the list.
    template <class F>
    void Visit(RunListBit bit, std::uint64_t limit, F&& visit);
    void CompactRunLists();

    void RegisterBehaviour(Behaviour* b);
    void MarkDestroyed(ScreenObject* o);
    void MarkDestroyed(Component* c);
    void DeliverEvents();
    void RunTasks();
    void RunBehaviours(float dt);
    struct Frame {
        Rect rect;
        Vec2 scale;  // the scale of the object and all its ancestors
    };
    static Frame ChildFrame(const Frame& parent, const RectTransform& r);
    Frame WorldFrame(const ScreenObject& object) const;
    Frame WorldFrameInPass(const ScreenObject& object) const;
    void FlushDestroyed();

    Clock clock_;
    bool resumedSinceLastFrame_ = false;
    bool quitRequested_ = false;
    std::unique_ptr<ScreenManager> screens_;
    std::unique_ptr<Sequencer> sequencer_;
    std::unique_ptr<EventSystem> events_;
    InputState input_;

    struct PendingEvent {
        enum Kind { Pause, Focus, Quit, Back, TouchEvent } kind;
        bool flag = false;
        Touch touch;
    };
    std::vector<PendingEvent> pendingEvents_;

    RunList allBehaviours_;
    RunList startList_;
    RunList updateList_;
    RunList lateUpdateList_;
    RunList taskList_;
    RunList graphicList_;
    RunList canvasList_;
    std::uint64_t nextRunOrder_ = 1;
    std::uint64_t rectPass_ = 1;
    mutable std::uint64_t treeSearches_ = 0;
    struct NextFrameWork {
        const void* key;
        std::function<void()> work;
    };
    std::vector<NextFrameWork> nextFrame_;
    std::vector<ScreenObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    Engine* previous_ = nullptr;
};

// The running engine's sequencer, which the screens' tweens and delayed calls go through.
inline Sequencer& Seq() { return Engine::Current().sequencer(); }

// Where an object's middle lies in the canvas; the origin for a missing one.
inline Vec2 CentreOf(const ScreenObject* o) { return o ? Engine::Current().WorldRect(*o).Center() : Vec2{}; }

}  // namespace engine
