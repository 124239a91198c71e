/*
 * Keeps the loaded screens with the objects at their roots, and carries out loads and unloads from
 * a queue. The Load and Unload requests only append to pending_; ProcessPending later works
 * through them in order and calls Activate or Unload, so a request itself tears nothing down.
 * Activate finds the builder, clears the old screens unless the load is additive, runs the
 * builder, then wakes the roots and tells the listeners. Each Screen owns its roots, and the raw
 * pointers handed out are only borrowed.
 */
#include "platform/screens.h"

#include <algorithm>

#include "platform/frame.h"
#include "platform/log.h"

namespace engine {

ScreenObject* Screen::CreateRoot(std::string objectName) {
    auto o = std::make_unique<ScreenObject>(std::move(objectName));
    o->screen_ = this;
    ScreenObject* raw = o.get();
    roots_.push_back(std::move(o));
    return raw;
}

// Roots sharing a name are tried in order until one holds the rest of the path. For "A/B/C" the
// root must be named "A" and is asked for "B/C"; roots waiting to be destroyed are skipped.
ScreenObject* Screen::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->IsDestroyPending() || r->name != first) continue;
        if (slash == std::string::npos) return r.get();
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

// Hands ownership to the caller without destroying the object. Null means it is not a root of this
// screen.
std::unique_ptr<ScreenObject> Screen::Release(ScreenObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Screen::Adopt(std::unique_ptr<ScreenObject> root) {
    root->parent_ = nullptr;
    root->RefreshActiveInHierarchy();
    roots_.push_back(std::move(root));
}

ScreenManager::ScreenManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Screen>("DontDestroyOnLoad")) {}

ScreenManager::~ScreenManager() {
    // Members die in reverse order of declaration, which would take persistent_ first; clearing by
    // hand makes the loaded screens go before it.
    loaded_.clear();
    persistent_.reset();
}

void ScreenManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

std::string ScreenManager::LastSegment(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// An exact name wins. Otherwise the first match in the map's key order is taken, so two registered
// names ending in the same segment are told apart only by their full names.
std::map<std::string, ScreenManager::Builder>::const_iterator ScreenManager::FindBuilder(
    const std::string& name) const {
    auto it = builders_.find(name);
    if (it != builders_.end()) return it;
    // "Game Assets/Scenes/X" and "X" are the same screen.
    const std::string last = LastSegment(name);
    for (it = builders_.begin(); it != builders_.end(); ++it)
        if (LastSegment(it->first) == last) return it;
    return builders_.end();
}

bool ScreenManager::IsRegistered(const std::string& name) const { return FindBuilder(name) != builders_.end(); }

void ScreenManager::LoadScreen(const std::string& name) { pending_.push_back({name, false, false, nullptr}); }

void ScreenManager::LoadScreenAdditive(const std::string& name) { pending_.push_back({name, true, false, nullptr}); }

// The caller and the queue share the operation: ProcessPending writes progress and isDone, and
// reads allowSceneActivation on each pass after the first.
std::shared_ptr<AsyncOperation> ScreenManager::LoadScreenAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    op->screenName = name;
    pending_.push_back({name, additive, false, op});
    return op;
}

void ScreenManager::UnloadScreen(const std::string& name) { pending_.push_back({name, false, true, nullptr}); }

std::string ScreenManager::ActiveScreenName() const { return active_ ? active_->name() : std::string(); }

Screen* ScreenManager::Loaded(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Screen*> ScreenManager::LoadedScreens() const {
    std::vector<Screen*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    return out;
}

int ScreenManager::AddLoadedListener(LoadedListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ScreenManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void ScreenManager::Unload(Screen* s) {
    // Objects go with their screen now, with their destruction callbacks.
    for (auto& r : s->roots_) {
        engine_.MarkDestroyed(r.get());
    }
    engine_.FlushDestroyed();
    // Cleared before the erase below frees the screen, so active_ is not left pointing at it.
    if (active_ == s) active_ = nullptr;
    std::erase_if(loaded_, [s](auto& p) { return p.get() == s; });
}

void ScreenManager::Activate(const std::string& name, bool additive) {
    auto it = FindBuilder(name);
    // Checked before anything is unloaded, so an unknown name leaves the current screens as they
    // are.
    if (it == builders_.end()) {
        Log::Error("Screen '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    if (!additive) {
        while (!loaded_.empty()) Unload(loaded_.back().get());
    }
    loaded_.push_back(std::make_unique<Screen>(name));
    Screen* s = loaded_.back().get();
    Screen* previousActive = active_;
    active_ = s;
    s->building_ = true;
    it->second(*s);
    s->building_ = false;
    // An additive screen is active only while it is being built, unless no screen was active
    // before it.
    if (additive && previousActive) active_ = previousActive;
    // Awake and OnEnable of the new objects, now that the whole screen exists.
    // Over a copy: an Awake that keeps its object across screens moves the root out of this screen.
    std::vector<std::pair<ScreenObject*, WeakToken>> roots;
    for (auto& r : s->roots_) roots.emplace_back(r.get(), r->Token());
    for (auto& [r, token] : roots)
        if (!token.expired() && r->activeSelf()) r->OnHierarchyActivated();
    // Called from a copy, so a listener may add or remove listeners; one removed during this round
    // still gets its call.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(name);
}

void ScreenManager::ProcessPending() {
    if (pending_.empty()) return;
    // Taking the queue first lets builders and listeners append to pending_ while this loop walks
    // over work.
    auto work = std::move(pending_);
    pending_.clear();
    std::vector<Pending> keep;
    for (auto& p : work) {
        if (p.unload) {
            if (Screen* s = Loaded(p.name)) Unload(s);
            continue;
        }
        if (p.op) {
            // A background load takes a frame to reach 0.9, then waits for its activation.
            if (p.framesWaited == 0) {
                p.framesWaited = 1;
                p.op->progress = 0.9f;
                keep.push_back(std::move(p));
                continue;
            }
            if (!p.op->allowSceneActivation) {
                keep.push_back(std::move(p));
                continue;
            }
            Activate(p.name, p.additive);
            p.op->progress = 1.0f;
            p.op->isDone = true;
            continue;
        }
        Activate(p.name, p.additive);
    }
    // Loads requested while activating run next frame, after those still held.
    keep.insert(keep.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_ = std::move(keep);
}

}  // namespace engine
