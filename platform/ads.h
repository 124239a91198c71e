// Rewarded-video advertising: initialise once, then load ads per ad unit and show each loaded ad. Every
// answer comes back on the main thread, inside a later frame step.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One loaded ad; 0 is none.
using AdHandle = int;

enum class AdEventKind {
    Paid,
    Impression,
    Clicked,
    Opened,
    Closed,
    ShowFailed,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Opened;
    std::string error;  // ShowFailed
    double value = 0;   // Paid: what the impression earned
};

struct AdRequest {
    std::vector<std::string> keywords;
};

class Ads {
  public:
    // The loaded ad, or 0 and the reason none was loaded.
    using LoadCallback = std::function<void(AdHandle ad, const std::string& error)>;
    using EventHandler = std::function<void(const AdEvent&)>;
    virtual ~Ads() = default;

    // `done(status)` once the service has finished initialising, whether or not it can serve ads.
    virtual void Initialize(std::function<void(bool)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
    // The ad exists and can be shown now.
    virtual bool CanShow(AdHandle ad) const = 0;
    // The ad's full-screen events go to `handler`, replacing an earlier one.
    virtual void SetEventHandler(AdHandle ad, EventHandler handler) = 0;
    // `rewardEarned` runs when the player has watched enough to earn the reward.
    virtual void Show(AdHandle ad, std::function<void()> rewardEarned) = 0;
    // The ad and its handlers are dropped: nothing more is heard of it.
    virtual void Destroy(AdHandle ad) = 0;
};

}  // namespace engine
