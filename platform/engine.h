// The engine core: screen objects with components and behaviours, the clock and the frame step.
//
// Behaviour lifecycle, in this order:
//   Awake      when the component is added to an object active in the hierarchy, else at its first activation
//   OnEnable   right after Awake, and whenever object and behaviour become active and enabled again
//   Start      once, in phase 6 of the first frame the behaviour is active and enabled (before its Update)
//   Update(dt) every frame while active and enabled (phase 6)
//   LateUpdate(dt) every frame while active and enabled, after every behaviour's Update (phase 6); fixed
//              steps and "after the frame's updates" work run here, once per frame
//   OnDisable  when the object is deactivated, the behaviour disabled, or before OnDestroy
//   OnDestroy  once, when the object (or the component) is destroyed at the end of the frame (phase 9)
// Tasks of a behaviour are polled only while its object is active in the hierarchy; they die with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/tasks.h"
#include "platform/types.h"

namespace engine {

class Engine;
class ScreenObject;
class Screen;

// A liveness token: handles hold a weak copy and see nullptr once the owner is gone.
using AliveToken = std::shared_ptr<int>;
using WeakToken = std::weak_ptr<int>;

template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* p) : ptr_(p), token_(p ? p->Token() : WeakToken{}) {}
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }

  private:
    T* ptr_ = nullptr;
    WeakToken token_;
};

// The behaviour of a kind that others must know of while it lives (a screen's controller, a popup, a
// manager reached from anywhere): it announces itself when it starts and when it ends, so that nobody
// searches the object tree for it. The last one announced is current; it is gone once it said so or was
// destroyed.
template <class T>
class Announced {
  public:
    // Not while it waits for its destruction at the end of the frame.
    static T* Current() {
        T* t = current_.get();
        return t && t->IsAlive() ? t : nullptr;
    }
    static void Shown(T& behaviour) { current_ = Weak<T>(&behaviour); }
    static void Gone(const T& behaviour) {
        if (current_.get() == &behaviour) current_ = {};
    }

  private:
    static inline Weak<T> current_;
};

// Rectangle of a screen object, read the way UI layout reads it: the anchors place a reference area in
// the parent's rectangle, the pivot is moved by anchoredPosition, and sizeDelta is added to the area.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise

    // Stretches to the parent's rectangle with the given margins (left/bottom, right/top).
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        sizeDelta = offsetMax - offsetMin;
        anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    }
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
};

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    ScreenObject& object() const { return *object_; }
    ScreenObject* objectPtr() const { return object_; }
    WeakToken Token() const { return alive_; }
    bool IsAlive() const;
    // Removes this component at the end of the frame.
    void DestroyComponent();

  private:
    friend class ScreenObject;
    friend class Engine;
    ScreenObject* object_ = nullptr;
    AliveToken alive_ = std::make_shared<int>(0);
    bool destroyPending_ = false;
};

using TaskId = std::uint64_t;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that keeps this one is taken off the engine's update list after its first call.
    virtual void Update(float /*dt*/) { hasNoUpdate_ = true; }
    // The same for the late pass that follows every Update of the frame.
    virtual void LateUpdate(float /*dt*/) { hasNoLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    // Its Start has run (the frame after it was made, once active).
    bool HasStarted() const { return started_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a task owned by this behaviour; it runs at once up to its first wait.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();
    bool IsTaskRunning(TaskId id) const;
    std::size_t RunningTasks() const;

  private:
    friend class ScreenObject;
    friend class Engine;
    void PollTasks();
    void RunDestroy();

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyedCalled_ = false;
    bool hasNoUpdate_ = false;
    bool hasNoLateUpdate_ = false;
    bool isGraphic_ = false;
    bool isCanvas_ = false;
    // The engine's run lists this behaviour is on (Engine::RunList bits), its place in them (the order
    // of registration) and the engine it was registered with.
    std::uint8_t runLists_ = 0;
    std::uint64_t runOrder_ = 0;
    Engine* engine_ = nullptr;
    struct OwnedTask {
        TaskId id;
        Task task;
        bool running = false;
        bool stopped = false;
        // A task waiting on a clock is not looked into before its moment (0: look every frame).
        bool wakeRealtime = false;
        double wakeAt = 0;
        void NoteWait() {
            if (!task.WaitsUntil(wakeAt, wakeRealtime)) wakeAt = 0;
        }
    };
    std::vector<OwnedTask> tasks_;
    TaskId nextTaskId_ = 1;
    bool polling_ = false;
};

// A template: a builder that fills a new object, used with Instantiate.
using Prefab = std::function<void(ScreenObject& root)>;

class ScreenObject {
  public:
    explicit ScreenObject(std::string name);
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;
    ~ScreenObject();

    std::string name;
    RectTransform rect;
    std::string tag;

    WeakToken Token() const { return alive_; }
    bool IsAlive() const { return !destroyPending_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Hierarchy.
    ScreenObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<ScreenObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    ScreenObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    ScreenObject* AddChild(std::string childName);
    // Builds a new child from a template.
    ScreenObject* Instantiate(const Prefab& prefab, std::string childName);
    // Moves this object under another parent (or to the root of its screen with nullptr).
    void SetParent(ScreenObject* newParent);
    // With `worldPositionStays` the object keeps its place and size on screen: its position and scale
    // are recomputed in the new parent's frame (anchors, pivot and size stay).
    void SetParent(ScreenObject* newParent, bool worldPositionStays);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    ScreenObject* Root();
    Screen* screen() const { return screen_; }

    // A direct child by name, or a path of names separated by '/'.
    ScreenObject* Find(const std::string& path) const;
    // The first descendant with the name, depth first, active or not.
    ScreenObject* FindDeep(const std::string& descendantName) const;
    std::string Path() const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const ScreenObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys this object and its children at the end of the frame.
    void Destroy();
    void DestroyChildren();
    // Keeps the object (moved to the root of the persistent screen) across every screen change.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

  private:
    friend class Engine;
    friend class Screen;
    friend class ScreenManager;
    friend class Component;
    friend class Behaviour;

    void Attach(std::unique_ptr<Component> c);
    bool IsScreenBuilding() const;
    void OnHierarchyActivated();
    void OnHierarchyDeactivated();
    // Recomputes the cached activeInHierarchy from activeSelf and the parent's, down the subtree it changed in.
    void RefreshActiveInHierarchy();
    void SetScreenRecursive(Screen* s);
    void RunDestroyCallbacks();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    ScreenObject* parent_ = nullptr;
    Screen* screen_ = nullptr;
    std::vector<std::unique_ptr<ScreenObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    AliveToken alive_ = std::make_shared<int>(0);
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // The world rectangle and scale worked out for the pass numbered `framePass_` (see Engine::WorldFrame).
    mutable std::uint64_t framePass_ = 0;
    mutable Rect worldRect_;
    mutable Vec2 worldScale_{1, 1};
};

// Registry of services by type: the executable (or a test) installs the implementations it picked.
class Services {
  public:
    template <class T>
    static T* Get() {
        auto& m = Map();
        auto it = m.find(std::type_index(typeid(T)));
        return it == m.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    static void Set(T* service) {
        if (service) Map()[std::type_index(typeid(T))] = service;
        else Map().erase(std::type_index(typeid(T)));
    }
    static void Clear() { Map().clear(); }

  private:
    static std::unordered_map<std::type_index, void*>& Map();
};

struct Clock {
    double time = 0;          // scaled game time, seconds
    double unscaledTime = 0;  // real frame time summed
    float deltaTime = 0;      // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // global time scale
    std::uint64_t frameCount = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame: touches and the back key, delivered in phase 2.
struct InputState {
    std::vector<Touch> touches;
    bool backKeyDown = false;
    int touchCount() const { return static_cast<int>(touches.size()); }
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

}  // namespace engine
