// Screens: registered by name with a builder that creates their objects; loaded replacing the current
// screens, added on top, or in the background with activation held (progress stops at 0.9 until released).
// Loads are carried out in phase 8 of the frame step.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace engine {

class Screen {
  public:
    explicit Screen(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    ScreenObject* CreateRoot(std::string objectName);
    const std::vector<std::unique_ptr<ScreenObject>>& roots() const { return roots_; }
    ScreenObject* Find(const std::string& path) const;

  private:
    friend class ScreenObject;
    friend class ScreenManager;
    friend class Engine;
    std::unique_ptr<ScreenObject> Release(ScreenObject* root);
    void Adopt(std::unique_ptr<ScreenObject> root);
    std::string name_;
    std::vector<std::unique_ptr<ScreenObject>> roots_;
    bool building_ = false;  // Awake waits until the builder has made the whole screen
};

struct AsyncOperation {
    float progress = 0;  // stops at 0.9 while activation is held
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string screenName;
};

class ScreenManager {
  public:
    using Builder = std::function<void(Screen&)>;
    using LoadedListener = std::function<void(const std::string& name)>;

    explicit ScreenManager(Engine& engine);
    ~ScreenManager();

    // A screen answers to its registered name and to the last segment of it ("Game Assets/Scenes/X"
    // and "X").
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    static std::string LastSegment(const std::string& name);

    // Replaces every loaded screen (persistent objects stay) in phase 8 of this frame.
    void LoadScreen(const std::string& name);
    void LoadScreenAdditive(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadScreenAsync(const std::string& name, bool additive = false);
    void UnloadScreen(const std::string& name);

    // The screen a plain load made last (the one new root objects go to).
    std::string ActiveScreenName() const;
    Screen* ActiveScreen() const { return active_; }
    Screen* Loaded(const std::string& name) const;
    Screen& Persistent() { return *persistent_; }
    std::vector<Screen*> LoadedScreens() const;
    bool HasPendingLoads() const { return !pending_.empty(); }

    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

    // Phase 8.
    void ProcessPending();

  private:
    friend class Engine;
    struct Pending {
        std::string name;
        bool additive = false;
        bool unload = false;
        std::shared_ptr<AsyncOperation> op;
        int framesWaited = 0;
    };
    void Activate(const std::string& name, bool additive);
    std::map<std::string, Builder>::const_iterator FindBuilder(const std::string& name) const;
    void Unload(Screen* s);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Screen>> loaded_;
    std::unique_ptr<Screen> persistent_;
    Screen* active_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
