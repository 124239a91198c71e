/*
 * Runs a tree of screen objects and their behaviours frame by frame. Step sets the clock, delivers
 * posted events, then runs HTTP, queued work, tasks, behaviours, sequences, screen loads, removal
 * and drawing in that order. Activating an object or attaching a behaviour wakes the behaviour and
 * registers it with the engine, which keeps it in run lists sorted by registration. Enabling,
 * activity and destruction link or unlink it there. Destroy only marks and queues; FlushDestroyed
 * frees near the end of the frame. The current engine is a global, and nothing here is locked.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/http.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace engine {
namespace {
// Null while no engine exists. Current needs one to exist, while TryCurrent passes the null on for
// its callers to test.
Engine* g_current = nullptr;
}

// ---- Component and Behaviour ----

bool Component::IsAlive() const { return !destroyPending_ && object_ && object_->IsAlive(); }

// Only marks and queues; the component is freed in FlushDestroyed. A second call, or one without
// an engine, does nothing.
void Component::DestroyComponent() {
    if (destroyPending_) return;
    if (auto* e = Engine::TryCurrent()) e->MarkDestroyed(this);
}

Behaviour::~Behaviour() {
    // The run lists hold bare pointers, so a behaviour must be taken off them before its memory
    // goes.
    if (engine_) engine_->Forget(this);
}

// Updates the run lists, then calls OnEnable or OnDisable if the behaviour is awake in an active
// object; otherwise the call is left to a later activation. enableCalled_ keeps the two calls
// strictly in turn.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before MayRun, which reads it through IsActiveAndEnabled.
    enabled_ = enabled;
    if (engine_) {
        if (enabled) engine_->MayRun(this);
        else engine_->MayNotRun(this, false);
    }
    if (!objectPtr() || !object().activeInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && objectPtr() && IsAlive() && object().activeInHierarchy();
}

TaskId Behaviour::StartTask(Task task) {
    TaskId id = nextTaskId_++;
    tasks_.push_back({id, std::move(task)});
    // Run to the first wait now, moved out so that the task may start or stop others meanwhile.
    std::size_t index = tasks_.size() - 1;
    Task running = std::move(tasks_[index].task);
    tasks_[index].running = true;
    running.Begin();
    tasks_[index].running = false;
    // A task that was stopped during its own run is not put back and ends with the local variable.
    if (!tasks_[index].stopped) {
        tasks_[index].task = std::move(running);
        tasks_[index].NoteWait();
    }
    // PollTasks walks tasks_ by index, so nothing is removed here while it runs; it clears
    // finished entries itself. A running entry has its task moved out, so its flag must protect
    // it.
    if (!polling_) std::erase_if(tasks_, [](const OwnedTask& t) { return t.task.Done() && !t.running; });
    if (engine_ && !tasks_.empty()) engine_->HasTasks(this);
    return id;
}

// The frame of a running task cannot be freed under it, so the task is only flagged, and dropped
// once it returns to StartTask or PollTasks. Others are reset here and their entries removed
// later.
void Behaviour::StopTask(TaskId id) {
    for (auto& t : tasks_)
        if (t.id == id) {
            if (t.running) t.stopped = true;
            else t.task.Reset();
        }
}

void Behaviour::StopAllTasks() {
    for (auto& t : tasks_) {
        if (t.running) t.stopped = true;
        else t.task.Reset();
    }
}

// While a task runs, its entry holds a moved-out Task, so running is asked before Done. A task
// asking about itself gets true until it is stopped.
bool Behaviour::IsTaskRunning(TaskId id) const {
    for (auto& t : tasks_)
        if (t.id == id && !t.stopped && (t.running || !t.task.Done())) return true;
    return false;
}

std::size_t Behaviour::RunningTasks() const {
    std::size_t n = 0;
    for (auto& t : tasks_)
        if (!t.stopped && (t.running || !t.task.Done())) ++n;
    return n;
}

void Behaviour::RunDestroy() {
    // Once only: tasks stop first, then OnDisable (when enabled) and OnDestroy (when awoken).
    if (destroyedCalled_) return;
    // Set before the callbacks, so that a destroy reached again from one of them returns early.
    destroyedCalled_ = true;
    StopAllTasks();
    if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
    if (awoken_) OnDestroy();
}

void Behaviour::PollTasks() {
    // Tasks started while polling are appended and first polled next frame.
    polling_ = true;
    const double time = engine_ ? engine_->time() : 0;
    const double realtime = engine_ ? engine_->unscaledTime() : 0;
    // The count is fixed before the loop, and tasks_[i] is looked up anew after each run, because
    // a newly started task may make the vector reallocate.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tasks that still wait for a time are passed over without being resumed. With wakeAt at
        // 2.0, a clock at 1.98 skips the task and one at 2.0 polls it; a wakeAt of 0 sets no time
        // to wait for.
        if (!tasks_[i].task.Valid() || tasks_[i].stopped) continue;
        // The same tolerance as the task's own check.
        if (tasks_[i].wakeAt > 0 && (tasks_[i].wakeRealtime ? realtime : time) + 1e-6 < tasks_[i].wakeAt) continue;
        // Moved out while it runs, so that stopping it from inside never destroys the running frame.
        Task running = std::move(tasks_[i].task);
        tasks_[i].running = true;
        running.Poll(time, realtime);
        tasks_[i].running = false;
        if (!tasks_[i].stopped) {
            tasks_[i].task = std::move(running);
            tasks_[i].NoteWait();
        }
    }
    polling_ = false;
    std::erase_if(tasks_, [](const OwnedTask& t) { return t.task.Done() || t.stopped; });
}

// ---- ScreenObject ----

ScreenObject::ScreenObject(std::string n) : name(std::move(n)) {}
ScreenObject::~ScreenObject() = default;

ScreenObject* ScreenObject::AddChild(std::string childName) {
    auto child = std::make_unique<ScreenObject>(std::move(childName));
    child->parent_ = this;
    child->screen_ = screen_;
    // The child takes over the parent's active state, so a component attached to it next knows
    // whether to wake at once.
    child->activeInHierarchy_ = activeInHierarchy_;
    ScreenObject* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

ScreenObject* ScreenObject::Instantiate(const Prefab& prefab, std::string childName) {
    ScreenObject* o = AddChild(std::move(childName));
    // An empty prefab leaves a bare object. In an active tree, components wake one by one as the
    // prefab attaches them, so an early Awake does not see later ones.
    if (prefab) prefab(*o);
    return o;
}

void ScreenObject::SetScreenRecursive(Screen* s) {
    screen_ = s;
    for (auto& c : children_) c->SetScreenRecursive(s);
}

namespace {

// The frame an object is laid out in: its parent's rectangle on screen and the scale it carries.
struct ParentFrame {
    Rect rect{{0, 0}, Engine::kReferenceResolution};
    Vec2 scale{1, 1};
};

ParentFrame FrameOf(const Engine& engine, const ScreenObject* parent) {
    ParentFrame f;
    if (!parent) return f;
    f.rect = engine.WorldRect(*parent);
    // Scales multiply along the whole chain: a parent at 0.5 inside one at 2 gives 1.
    for (const ScreenObject* o = parent; o; o = o->parent()) f.scale = f.scale * o->rect.localScale;
    return f;
}

// The point of the parent's unscaled frame the anchors and pivot put the object at, before its offset.
Vec2 AnchorPivotPoint(const ParentFrame& f, const RectTransform& r) {
    // Dividing the screen size by the scale gives the size that anchors refer to. For a parent 200
    // wide at scale 2, anchors 0 to 1 and pivot 0.5 give 100 * 0.5 = 50. A zero scale gives size 0
    // instead of a division by zero.
    Vec2 size = f.rect.Size();
    Vec2 unscaled{f.scale.x != 0 ? size.x / f.scale.x : 0, f.scale.y != 0 ? size.y / f.scale.y : 0};
    Vec2 aMin = unscaled * r.anchorMin;
    Vec2 aMax = unscaled * r.anchorMax;
    return aMin + (aMax - aMin) * r.pivot;
}

}  // namespace

// Keeps the pivot's place on screen and the scale by solving the layout backwards for the new
// parent. With the pivot at 160, a new parent that starts at 40 with scale 2 and an anchor point
// of 50 gives (160 - 40) / 2 - 50 = 10. sizeDelta stays as it is, so an object with stretched
// anchors takes its size from the new parent.
void ScreenObject::SetParent(ScreenObject* newParent, bool worldPositionStays) {
    Engine* engine = Engine::TryCurrent();
    if (!worldPositionStays || !engine) {
        SetParent(newParent);
        return;
    }
    const ParentFrame before = FrameOf(*engine, parent_);
    const Vec2 pivotOnScreen =
        before.rect.min + (AnchorPivotPoint(before, rect) + rect.anchoredPosition) * before.scale;
    const Vec2 scaleOnScreen = before.scale * rect.localScale;
    SetParent(newParent);
    // The move can be refused, for instance onto itself; the rect is then left alone.
    if (parent_ != newParent) return;
    const ParentFrame after = FrameOf(*engine, parent_);
    auto divide = [](Vec2 a, Vec2 b) { return Vec2{b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0}; };
    rect.anchoredPosition = divide(pivotOnScreen - after.rect.min, after.scale) - AnchorPivotPoint(after, rect);
    rect.localScale = divide(scaleOnScreen, after.scale);
}

// Moves ownership from the old parent or screen to the new one. Flags and run lists of the subtree
// are brought up to date before any callback, and callbacks run only if the object's activity
// changed.
void ScreenObject::SetParent(ScreenObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    bool wasActive = activeInHierarchy();
    std::unique_ptr<ScreenObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        if (it == siblings.end()) return;
        self = std::move(*it);
        siblings.erase(it);
    } else if (screen_) {
        self = screen_->Release(this);
    }
    // No owner gave the object up, so nothing has been changed yet.
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        SetScreenRecursive(newParent->screen_);
        newParent->children_.push_back(std::move(self));
    } else {
        // Without a parent the object becomes a root of its own screen, failing that of the active
        // one, failing that of the persistent one.
        Screen* target = screen_ ? screen_ : Engine::Current().screens().ActiveScreen();
        if (!target) target = &Engine::Current().screens().Persistent();
        SetScreenRecursive(target);
        target->Adopt(std::move(self));
    }
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) OnHierarchyDeactivated();
    if (!wasActive && nowActive) OnHierarchyActivated();
}

int ScreenObject::SiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (screen_ ? &screen_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts places after the object has been taken out: with four siblings the last place
// is 3. Larger values are clamped, which SetAsLastSibling relies on.
void ScreenObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (screen_ ? &screen_->roots_ : nullptr);
    if (!list) return;
    int from = SiblingIndex();
    auto item = std::move((*list)[from]);
    list->erase(list->begin() + from);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(item));
}

void ScreenObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void ScreenObject::SetAsFirstSibling() { SetSiblingIndex(0); }

ScreenObject* ScreenObject::Root() {
    ScreenObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Takes the first matching child at each level and does not go back to a later sibling of the same
// name if the rest of the path fails. Inactive children are found as well.
ScreenObject* ScreenObject::Find(const std::string& path) const {
    const ScreenObject* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const ScreenObject* next = nullptr;
        for (auto& c : node->children_)
            if (!c->destroyPending_ && c->name == part) {
                next = c.get();
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<ScreenObject*>(node == this ? nullptr : node);
}

// Depth first, so a match deep inside the first child wins over a direct second child. Objects
// awaiting destruction are skipped with all below them; inactive ones are not.
ScreenObject* ScreenObject::FindDeep(const std::string& descendantName) const {
    for (auto& c : children_) {
        if (c->destroyPending_) continue;
        if (c->name == descendantName) return c.get();
        if (auto* f = c->FindDeep(descendantName)) return f;
    }
    return nullptr;
}

std::string ScreenObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

// Derives the cached flag from the object's own switch and its parent's flag and adjusts the run
// lists. No callbacks run here, so the subtree is consistent before any do.
void ScreenObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend only on this flag and their own switch, so an unchanged flag ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->engine_) {
            if (now) b->engine_->MayRun(b);
            else b->engine_->MayNotRun(b, true);
        }
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void ScreenObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent the effective state has not changed; the callbacks come when the
    // parent is activated.
    if (!parentActive || destroyPending_) return;
    if (active) OnHierarchyActivated();
    else OnHierarchyDeactivated();
}

// Wakes and enables this object's behaviours, then goes down to its children. Awake runs once in a
// behaviour's life, even for a disabled one, while OnEnable also needs enabled_. Each flag is set
// before its call, so re-entry does not repeat it.
void ScreenObject::OnHierarchyActivated() {
    if (destroyPending_) return;
    WeakToken self = alive_;
    // Index loops: a lifecycle call may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || b->destroyPending_) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Engine::Current().RegisterBehaviour(b);
            b->Awake();
            // Awake may have switched this object off or ended it; OnEnable must not follow then.
            if (self.expired() || !activeInHierarchy()) return;
        }
        if (b->enabled_ && !b->enableCalled_) {
            b->enableCalled_ = true;
            b->OnEnable();
            if (self.expired() || !activeInHierarchy()) return;
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->OnHierarchyActivated();
}

// enableCalled_ limits OnDisable to behaviours whose OnEnable has run. Children with their own
// switch off are already disabled and are passed over.
void ScreenObject::OnHierarchyDeactivated() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (b && b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->OnHierarchyDeactivated();
}

// Takes ownership, and wakes a behaviour at once if the object is active. On an inactive object
// Awake waits for OnHierarchyActivated, and while the screen is being built nothing is woken here
// either.
void ScreenObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b || !activeInHierarchy() || destroyPending_ || IsScreenBuilding()) return;
    // Taken before Awake, which may lead to the component's end; b is touched afterwards only if
    // the token still holds.
    WeakToken token = raw->Token();
    b->awoken_ = true;
    Engine::Current().RegisterBehaviour(b);
    b->Awake();
    if (token.expired() || b->destroyPending_ || !activeInHierarchy()) return;
    if (b->enabled_ && !b->enableCalled_) {
        b->enableCalled_ = true;
        b->OnEnable();
    }
}

bool ScreenObject::IsScreenBuilding() const { return screen_ && screen_->building_; }

// Marks the subtree at once but leaves the freeing to FlushDestroyed. The early return keeps an
// object from being queued twice, and a child from being queued after its parent.
void ScreenObject::Destroy() {
    if (destroyPending_) return;
    if (auto* e = Engine::TryCurrent()) e->MarkDestroyed(this);
}

void ScreenObject::DestroyChildren() {
    // Destroy only marks and queues, so children_ does not change under the loop.
    for (auto& c : children_) c->Destroy();
}

// Acts on the root, so the whole tree around this object moves along. The owner changes, but no
// lifecycle callback is made here.
void ScreenObject::DontDestroyOnLoad() {
    ScreenObject* root = Root();
    Engine& e = Engine::Current();
    Screen& persistent = e.screens().Persistent();
    if (root->screen_ == &persistent) return;
    if (root->screen_) {
        auto owned = root->screen_->Release(root);
        if (!owned) return;
        root->SetScreenRecursive(&persistent);
        persistent.Adopt(std::move(owned));
    }
}

bool ScreenObject::IsPersistent() const {
    auto* e = Engine::TryCurrent();
    return e && screen_ == &e->screens().Persistent();
}

void ScreenObject::RunDestroyCallbacks() {
    // Children go first, so a parent's OnDestroy runs after those of the objects below it.
    for (auto& c : children_) c->RunDestroyCallbacks();
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->RunDestroy();
}

// ---- Services ----

std::unordered_map<std::type_index, void*>& Services::Map() {
    // Built on first use, so it also works during static initialization. It holds bare pointers
    // and owns none of the services.
    static std::unordered_map<std::type_index, void*> map;
    return map;
}

// ---- Engine ----

Engine::Engine()
    : screens_(std::make_unique<ScreenManager>(*this)),
      sequencer_(std::make_unique<Sequencer>()),
      events_(std::make_unique<EventSystem>(*this)) {
    // Engines nest: the newest is current, and its destructor hands back the previous one, so they
    // have to be destroyed in reverse order.
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Objects go before the sequencer so that their OnDestroy may still kill sequences.
    Engine* self = this;
    // The callbacks below must find this engine as the current one.
    g_current = self;
    // The callbacks run while the objects of all screens still exist; their memory goes only with
    // the reset of screens_.
    for (Screen* s : screens_->LoadedScreens())
        for (auto& r : s->roots()) r->RunDestroyCallbacks();
    for (auto& r : screens_->Persistent().roots()) r->RunDestroyCallbacks();
    screens_.reset();
    sequencer_.reset();
    // Behaviours that outlive the engine (objects held outside its screens) must not call back.
    for (auto& e : allBehaviours_.entries)
        if (e.behaviour) e.behaviour->engine_ = nullptr;
    g_current = previous_;
}

Engine& Engine::Current() { return *g_current; }
Engine* Engine::TryCurrent() { return g_current; }

// ---- Run lists ----

void Engine::RunList::Insert(Behaviour* b) {
    // A newly registered behaviour has the highest order and is appended, which shifts nothing. A
    // returning one takes its emptied place or, if that was compacted away, goes in the middle: 5
    // into 1, 4, 7 lands before the 7, and moves tells a running Visit of the shift.
    const std::uint64_t order = b->runOrder_;
    if (entries.empty() || entries.back().order < order) {
        entries.push_back({order, b});
        return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (it != entries.end() && it->order == order) {
        // Its own emptied place, not squeezed out yet.
        if (!it->behaviour) --holes;
        it->behaviour = b;
        return;
    }
    entries.insert(it, {order, b});
    ++moves;
}

// Empties the place instead of removing it, so a Visit in progress keeps its index. Compact
// squeezes the holes out later.
void Engine::RunList::Erase(const Behaviour* b) {
    auto it = std::lower_bound(entries.begin(), entries.end(), b->runOrder_,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (it == entries.end() || it->order != b->runOrder_ || it->behaviour != b) return;
    it->behaviour = nullptr;
    ++holes;
}

bool Engine::RunList::Contains(const Behaviour* b) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), b->runOrder_,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return it != entries.end() && it->order == b->runOrder_ && it->behaviour == b;
}

void Engine::RunList::Compact() {
    if (holes == 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.behaviour == nullptr; });
    holes = 0;
    // Positions changed, so a Visit still under way has to find its place again.
    ++moves;
}

Engine::RunList& Engine::ListFor(RunListBit bit) {
    switch (bit) {
        case kAllList: return allBehaviours_;
        case kStartList: return startList_;
        case kUpdateList: return updateList_;
        case kLateUpdateList: return lateUpdateList_;
        case kTaskList: return taskList_;
        case kCanvasList: return canvasList_;
        case kGraphicList: break;
    }
    return graphicList_;
}

void Engine::Link(Behaviour* b, RunListBit bit) {
    // The bit in runLists_ mirrors membership, so a repeated link costs one test and inserts
    // nothing.
    if (b->runLists_ & bit) return;
    b->runLists_ |= bit;
    ListFor(bit).Insert(b);
}

void Engine::Unlink(Behaviour* b, RunListBit bit) {
    if (!(b->runLists_ & bit)) return;
    b->runLists_ &= static_cast<std::uint8_t>(~bit);
    ListFor(bit).Erase(b);
}

void Engine::Forget(Behaviour* b) {
    for (RunListBit bit : {kAllList, kStartList, kUpdateList, kLateUpdateList, kTaskList, kGraphicList, kCanvasList})
        Unlink(b, bit);
    b->engine_ = nullptr;
}

// Puts a behaviour on the lists its present state allows. One that has not started goes on the
// start list, and RunBehaviours moves it on from there. Tasks, graphics and canvases need just an
// active object, so a disabled behaviour's tasks keep running.
void Engine::MayRun(Behaviour* b) {
    if (b->IsActiveAndEnabled()) {
        if (!b->started_) {
            Link(b, kStartList);
        } else {
            if (!b->hasNoUpdate_) Link(b, kUpdateList);
            if (!b->hasNoLateUpdate_) Link(b, kLateUpdateList);
        }
    }
    if (!b->objectPtr() || !b->object().activeInHierarchy()) return;
    if (!b->tasks_.empty() && !b->destroyPending_) Link(b, kTaskList);
    if (b->isGraphic_) Link(b, kGraphicList);
    if (b->isCanvas_) Link(b, kCanvasList);
}

// With inactive false, as for a disabled behaviour, only Start and the two updates end; the other
// lists keep it.
void Engine::MayNotRun(Behaviour* b, bool inactive) {
    Unlink(b, kStartList);
    Unlink(b, kUpdateList);
    Unlink(b, kLateUpdateList);
    if (!inactive) return;
    Unlink(b, kTaskList);
    Unlink(b, kGraphicList);
    Unlink(b, kCanvasList);
}

// How far ahead Visit prefetches. This is a hint to the processor and changes speed, not results.
constexpr std::size_t kPrefetchAhead = 8;

template <class F>
void Engine::Visit(RunListBit bit, std::uint64_t limit, F&& visit) {
    // Calls visit in registration order for entries below limit and unlinks those for which it
    // returns false. The list may change meanwhile: appended entries below limit are still reached
    // and emptied ones skipped, while one inserted before the current place waits for the next
    // pass.
    RunList& list = ListFor(bit);
    std::size_t i = 0;
    std::uint64_t moves = list.moves;
    std::uint64_t last = 0;
    for (;;) {
        // After order 4 of 1, 4, 7 the index is 2. If 3 is then inserted, index 2 holds the 4
        // again, and the search moves on to index 3, the 7.
        if (list.moves != moves) {
            // Entries were shifted under the visit: carry on after the last one visited.
            moves = list.moves;
            i = static_cast<std::size_t>(
                std::upper_bound(list.entries.begin(), list.entries.end(), last,
                                 [](std::uint64_t o, const RunList::Entry& e) { return o < e.order; }) -
                list.entries.begin());
        }
        if (i >= list.entries.size()) break;
        // Behaviours lie all over the heap: ask for the ones a few places ahead while this one runs.
        if (i + kPrefetchAhead < list.entries.size()) __builtin_prefetch(list.entries[i + kPrefetchAhead].behaviour);
        // Copied, because visit may grow the vector and so move its entries.
        const RunList::Entry entry = list.entries[i++];
        // With a limit of 10 taken from nextRunOrder_, behaviours registered during the pass get
        // 10 and up and are left for a later one.
        if (entry.order >= limit) break;
        last = entry.order;
        if (!entry.behaviour) continue;
        if (!visit(entry.behaviour)) Unlink(entry.behaviour, bit);
    }
}

void Engine::CompactRunLists() {
    for (RunListBit bit : {kAllList, kStartList, kUpdateList, kLateUpdateList, kTaskList, kGraphicList, kCanvasList})
        ListFor(bit).Compact();
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->engine_ = this;
    // Assigned before any Link, which sorts by it. The numbers only grow, so behaviours run in the
    // order they were registered.
    b->runOrder_ = nextRunOrder_++;
    // Asked once here, so that later linking needs no dynamic_cast.
    b->isGraphic_ = dynamic_cast<Graphic*>(b) != nullptr;
    b->isCanvas_ = dynamic_cast<Canvas*>(b) != nullptr;
    Link(b, kAllList);
    MayRun(b);
}

void Engine::ForEachActiveGraphic(const std::function<void(Behaviour&)>& visit) {
    // The limit is the largest value, so it holds no registered behaviour back. Returning false
    // takes an inactive one off the list until MayRun links it again.
    Visit(kGraphicList, ~std::uint64_t{0}, [&](Behaviour* b) {
        if (!b->objectPtr() || !b->object().activeInHierarchy()) return false;
        visit(*b);
        return true;
    });
}

void Engine::ForEachActiveCanvas(const std::function<void(Canvas&)>& visit) {
    Visit(kCanvasList, ~std::uint64_t{0}, [&](Behaviour* b) {
        if (!b->objectPtr() || !b->object().activeInHierarchy()) return false;
        // A canvas awaiting destruction is passed over but keeps its place in the list.
        if (!b->destroyPending_ && !b->object().IsDestroyPending()) visit(static_cast<Canvas&>(*b));
        return true;
    });
}

void Engine::MarkDestroyed(ScreenObject* o) {
    std::function<void(ScreenObject*)> mark = [&](ScreenObject* x) {
        x->destroyPending_ = true;
        // Its behaviours neither start nor update any more; their tasks run to the end of the frame.
        for (auto& c : x->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->engine_) b->engine_->MayNotRun(b, false);
        for (auto& c : x->children_) mark(c.get());
    };
    mark(o);
    // Only the top object is queued, since removing it frees everything below it.
    destroyQueue_.push_back(o);
}

void Engine::MarkDestroyed(Component* c) {
    c->destroyPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->engine_) {
        b->engine_->MayNotRun(b, false);
        // Unlike those of a destroyed object, a destroyed component's tasks stop being polled at
        // once.
        b->engine_->Unlink(b, kTaskList);
    }
    componentDestroyQueue_.push_back(c);
}

ScreenObject* Engine::CreateObject(std::string name) {
    Screen* s = screens_->ActiveScreen();
    if (!s) s = &screens_->Persistent();
    return s->CreateRoot(std::move(name));
}

// A separate list, so adding or removing roots does not disturb a caller's loop. Inactive roots
// are included.
std::vector<ScreenObject*> Engine::Roots() const {
    std::vector<ScreenObject*> out;
    for (Screen* s : screens_->LoadedScreens())
        for (auto& r : s->roots())
            if (!r->destroyPending_) out.push_back(r.get());
    for (auto& r : screens_->Persistent().roots())
        if (!r->destroyPending_) out.push_back(r.get());
    return out;
}

// With a slash, the first name must be that of an active root and the rest is resolved below it;
// for "A/B" a second root A is tried if the first yields no active B. A plain name is tried on the
// roots first and then on active descendants.
ScreenObject* Engine::Find(const std::string& path) const {
    ++treeSearches_;
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (ScreenObject* r : Roots()) {
        if (!r->activeInHierarchy()) continue;
        if (r->name == first) {
            if (slash == std::string::npos) return r;
            ScreenObject* f = r->Find(path.substr(slash + 1));
            if (f && f->activeInHierarchy()) return f;
        }
    }
    if (slash != std::string::npos) return nullptr;
    for (ScreenObject* r : Roots()) {
        if (!r->activeInHierarchy()) continue;
        std::function<ScreenObject*(ScreenObject*)> search = [&](ScreenObject* o) -> ScreenObject* {
            for (auto& c : o->children()) {
                // An object that is switched off hides everything below it, so its subtree is not
                // searched.
                if (!c->activeSelf() || c->IsDestroyPending()) continue;
                if (c->name == path) return c.get();
                if (auto* f = search(c.get())) return f;
            }
            return nullptr;
        };
        if (auto* f = search(r)) return f;
    }
    return nullptr;
}

// Unlike Find, this also sees inactive objects, and it takes a name, not a path.
ScreenObject* Engine::FindAny(const std::string& name) const {
    ++treeSearches_;
    for (ScreenObject* r : Roots()) {
        if (r->name == name) return r;
        if (auto* f = r->FindDeep(name)) return f;
    }
    return nullptr;
}

std::vector<ScreenObject*> Engine::FindObjectsWithTag(const std::string& tag) const {
    ++treeSearches_;
    std::vector<ScreenObject*> found;
    // The lambda receives itself as an argument because it has no name of its own to recurse by.
    auto visit = [&](auto& self, ScreenObject* o) -> void {
        if (!o->activeSelf() || o->IsDestroyPending()) return;
        if (o->tag == tag) found.push_back(o);
        for (auto& c : o->children()) self(self, c.get());
    };
    for (ScreenObject* r : Roots()) visit(visit, r);
    return found;
}

// Posting only queues; the next Step delivers in the order posted. A false pause is a resume,
// which Step also looks for when it sets the clock.
void Engine::PostPause(bool paused) { pendingEvents_.push_back({PendingEvent::Pause, paused, {}}); }
void Engine::PostFocus(bool focused) { pendingEvents_.push_back({PendingEvent::Focus, focused, {}}); }
void Engine::PostQuit() { pendingEvents_.push_back({PendingEvent::Quit, true, {}}); }
void Engine::PostBackKey() { pendingEvents_.push_back({PendingEvent::Back, true, {}}); }
void Engine::PostTouch(Touch touch) { pendingEvents_.push_back({PendingEvent::TouchEvent, false, touch}); }

void Engine::PostTap(Vec2 position) {
    PostTouch({0, position, TouchPhase::Began});
    PostTouch({0, position, TouchPhase::Ended});
}

// Only a position is posted, the centre of the object's rectangle, so the dispatch decides what is
// hit. A null or inactive object gives false and posts nothing.
bool Engine::PostTap(ScreenObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    PostTap(WorldRect(*object).Center());
    return true;
}

// The first work queued under a key wins, and later ones are dropped until Step has taken the
// queue. Work with a null key is always added.
void Engine::RunNextFrame(const void* key, std::function<void()> work) {
    for (auto& w : nextFrame_)
        if (key && w.key == key) return;
    nextFrame_.push_back({key, std::move(work)});
}

// Along one axis: a parent starting at 100, 200 wide at scale 2, is 100 unscaled. Anchors 0.5,
// pivot 0.5, offset 10 and sizeDelta 40 put the pivot at 60 and the edges at 40 and 80; an own
// scale of 0.5 makes them 50 and 70. On screen that is 200 to 240, and the scale passed on is 1.
Engine::Frame Engine::ChildFrame(const Frame& parent, const RectTransform& r) {
    // The parent's rectangle already carries the scale of its ancestors; children are laid out in
    // the parent's unscaled frame and then scaled with it.
    const Rect& parentRect = parent.rect;
    const Vec2 parentScale = parent.scale;
    Vec2 psize = parentRect.Size();
    Vec2 unscaledParentSize{parentScale.x != 0 ? psize.x / parentScale.x : 0,
                            parentScale.y != 0 ? psize.y / parentScale.y : 0};
    Vec2 aMin = unscaledParentSize * r.anchorMin;
    Vec2 aMax = unscaledParentSize * r.anchorMax;
    Vec2 size = (aMax - aMin) + r.sizeDelta;
    Vec2 pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
    Vec2 localMin = pivotPos - size * r.pivot;
    Vec2 localMax = localMin + size;
    // Own scale about the pivot.
    localMin = pivotPos + (localMin - pivotPos) * r.localScale;
    localMax = pivotPos + (localMax - pivotPos) * r.localScale;
    Vec2 worldMin = parentRect.min + localMin * parentScale;
    Vec2 worldMax = parentRect.min + localMax * parentScale;
    // A negative scale swaps the corners; sorting them keeps min below max.
    return {{{std::min(worldMin.x, worldMax.x), std::min(worldMin.y, worldMax.y)},
             {std::max(worldMin.x, worldMax.x), std::max(worldMin.y, worldMax.y)}},
            parentScale * r.localScale};
}

// Recomputes the chain up to the root on each call, so it reflects the present layout.
Engine::Frame Engine::WorldFrame(const ScreenObject& object) const {
    const Frame parent = object.parent() ? WorldFrame(*object.parent()) : Frame{{{0, 0}, kReferenceResolution}, {1, 1}};
    return ChildFrame(parent, object.rect);
}

Engine::Frame Engine::WorldFrameInPass(const ScreenObject& object) const {
    // Reuses a frame while rectPass_ is unchanged, so a shared parent is computed once per pass.
    // An object moved within the pass keeps the frame computed before the move.
    if (object.framePass_ == rectPass_) return {object.worldRect_, object.worldScale_};
    const Frame parent =
        object.parent() ? WorldFrameInPass(*object.parent()) : Frame{{{0, 0}, kReferenceResolution}, {1, 1}};
    const Frame frame = ChildFrame(parent, object.rect);
    object.framePass_ = rectPass_;
    object.worldRect_ = frame.rect;
    object.worldScale_ = frame.scale;
    return frame;
}

Rect Engine::WorldRect(const ScreenObject& object) const { return WorldFrame(object).rect; }

Rect Engine::WorldRectInPass(const ScreenObject& object) const { return WorldFrameInPass(object).rect; }

void Engine::DeliverEvents() {
    input_.touches.clear();
    input_.backKeyDown = false;
    // Taken out before delivery, so events posted by a callback wait for the next frame.
    auto events = std::move(pendingEvents_);
    pendingEvents_.clear();
    for (auto& ev : events) {
        switch (ev.kind) {
            case PendingEvent::Pause:
            case PendingEvent::Focus:
            case PendingEvent::Quit: {
                // Set before any OnApplicationQuit runs, and also when there is no behaviour to
                // tell.
                if (ev.kind == PendingEvent::Quit) quitRequested_ = true;
                // Over a copy: a callback may register behaviours; each is looked up again before its call.
                auto list = allBehaviours_.entries;
                for (auto& entry : list) {
                    Behaviour* b = entry.behaviour;
                    if (!b || !allBehaviours_.Contains(b) || !b->IsActiveAndEnabled()) continue;
                    if (ev.kind == PendingEvent::Pause) b->OnApplicationPause(ev.flag);
                    else if (ev.kind == PendingEvent::Focus) b->OnApplicationFocus(ev.flag);
                    else b->OnApplicationQuit();
                }
                break;
            }
            case PendingEvent::Back: input_.backKeyDown = true; break;
            case PendingEvent::TouchEvent:
                input_.touches.push_back(ev.touch);
                events_->Dispatch(ev.touch);
                break;
        }
    }
}

void Engine::RunTasks() {
    // Behaviours registered by a task start theirs next frame.
    if (taskList_.Live() == 0) return;
    Visit(kTaskList, nextRunOrder_, [](Behaviour* b) {
        // Being enabled is not asked, so the tasks of a disabled behaviour go on.
        if (b->tasks_.empty() || b->destroyPending_ || !b->object().activeInHierarchy()) return false;
        b->PollTasks();
        return !b->tasks_.empty();
    });
}

// The update limits are read after the Start pass, so a behaviour registered by another's Start
// still gets its first Update in this frame.
void Engine::RunBehaviours(float dt) {
    // Start for every behaviour that became active, including ones created by another's Start.
    if (startList_.Live() > 0) {
        Visit(kStartList, ~std::uint64_t{0}, [this](Behaviour* b) {
            if (b->started_ || !b->IsActiveAndEnabled()) return false;
            b->started_ = true;
            // Linked before Start runs, so a Start that disables its own behaviour also takes it
            // off these lists again.
            if (!b->hasNoUpdate_) Link(b, kUpdateList);
            if (!b->hasNoLateUpdate_) Link(b, kLateUpdateList);
            b->Start();
            return false;
        });
    }
    // Behaviours created during Update start next frame. The list holds exactly the started behaviours
    // that are active and enabled (a change mid-frame takes them off at once), so the objects need no look.
    Visit(kUpdateList, nextRunOrder_, [dt](Behaviour* b) {
        b->Update(dt);
        // Read after the call, so a flag set during it drops the behaviour from the list.
        return !b->hasNoUpdate_;
    });
    // The late pass: the same behaviours, once every Update of the frame has run.
    Visit(kLateUpdateList, nextRunOrder_, [dt](Behaviour* b) {
        b->LateUpdate(dt);
        return !b->hasNoLateUpdate_;
    });
}

void Engine::FlushDestroyed() {
    // Destruction callbacks may destroy more objects: run until the queues are empty.
    for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        // Each queue is emptied before its callbacks run, so what they add goes to a later pass.
        // After 16 passes the rest waits for the next Step.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            ScreenObject* o = c->objectPtr();
            if (!o) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->RunDestroy();
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Callbacks first for all, then removal, so that OnDestroy can still reach its siblings.
        std::vector<WeakToken> tokens;
        // An object may be freed along with another of the batch that holds it; its token shows
        // that without touching the object.
        for (ScreenObject* o : objects) tokens.push_back(o->Token());
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!tokens[i].expired()) objects[i]->RunDestroyCallbacks();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (tokens[i].expired()) continue;
            ScreenObject* o = objects[i];
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                // Erasing the owning pointer deletes the object and all below it.
                std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
            } else if (o->screen_) {
                o->screen_->Release(o);  // the returned owner deletes it here
            }
        }
    }
    // Destroyed behaviours left empty places behind them.
    CompactRunLists();
}

void Engine::Step(float dt) {
    // 1. Clock. The frame that delivers a resume covers the stay away: it counts as no time.
    if (dt < 0) dt = 0;
    for (auto& ev : pendingEvents_)
        if (ev.kind == PendingEvent::Pause && !ev.flag) resumedSinceLastFrame_ = true;
    if (resumedSinceLastFrame_) {
        // A frame time of 30 seconds after a stay away becomes 0, so timers do not jump.
        dt = 0;
        resumedSinceLastFrame_ = false;
    }
    clock_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, time grows by 0.01 and unscaledTime by 0.02.
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
    ++clock_.frameCount;

    // 2. Platform events.
    DeliverEvents();

    // 3. HTTP.
    if (auto* http = Services::Get<HttpClient>()) http->Poll();

    // 4. Work queued in the previous frame.
    if (!nextFrame_.empty()) {
        // Moved out first, so work that queues more work does so for the next frame.
        auto work = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& w : work) w.work();
    }

    // 5. Tasks.
    RunTasks();

    // 6. Behaviours.
    RunBehaviours(clock_.deltaTime);

    // 7. Sequencer.
    sequencer_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);

    // 8. Screen loads.
    screens_->ProcessPending();

    // 9. Deferred destruction.
    FlushDestroyed();

    // 10. Draw.
    if (drawHook) drawHook();
}

}  // namespace engine
