// The object model: screen objects with components and behaviours, and the handles that see them go.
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

}  // namespace engine
