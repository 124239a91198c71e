// Rewarded-video advertising: initialise once, then load and show per ad unit. Every answer comes back
// as an event on the main thread, inside a later frame step.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Opened,
    RewardEarned,
    Closed,
    ShowFailed,
    Paid,
    Impression,
    Clicked,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string adUnitId;
    std::string error;  // LoadFailed, ShowFailed
};

class Ads {
  public:
    using Listener = std::function<void(const AdEvent&)>;
    virtual ~Ads() = default;

    // `done(true)` once the service can load; `done(false)` when it cannot.
    virtual void Initialize(std::function<void(bool)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded(const std::string& adUnitId) const = 0;
    // A show of an unit that is not loaded answers ShowFailed.
    virtual void Show(const std::string& adUnitId) = 0;

    virtual int AddListener(Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};

}  // namespace engine
