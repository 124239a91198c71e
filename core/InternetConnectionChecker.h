// Connectivity watchdog: tests reachability once a second, tells its listeners when the connection goes
// and comes back, and keeps the no-internet popup on screen while it is gone.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/BaseManager.h"
#include "platform/object.h"

class InternetConnectionChecker : public BaseManager<InternetConnectionChecker> {
  public:
    // Listeners of the connection state: false when lost, true when back. A listener may add or remove
    // listeners (itself included) while being told; a listener removed during a notice is not called
    // afterwards in it.
    class ConnectionCallback {
      public:
        using Listener = std::function<void(bool)>;
        int Add(Listener listener) {
            listeners_.emplace_back(next_, std::move(listener));
            return next_++;
        }
        void Remove(int id) {
            std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
        }
        std::size_t Count() const { return listeners_.size(); }
        void Invoke(bool connected) {
            std::vector<int> ids;
            for (auto& l : listeners_) ids.push_back(l.first);
            for (int id : ids) {
                auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; });
                if (it == listeners_.end()) continue;
                Listener call = it->second;  // the listener may remove itself while it runs
                call(connected);
            }
        }

      private:
        std::vector<std::pair<int, Listener>> listeners_;
        int next_ = 1;
    };

    InternetConnectionChecker();

    ConnectionCallback InternetConnectionCallback;
    engine::Prefab noInternetPopupTemplate;
    engine::Weak<engine::ScreenObject> popupCanvas;
    // Stands in for reachability in an editor run; a headless run asks the device like a phone does.
    bool InternetActiveDebugMode = true;
    bool popupActive = false;
    bool hasInternetConnection = false;

    bool HasInternetConnection() const { return hasInternetConnection; }
    void CheckInternetConnection();
    void ShowInternetConnectionPopup();
    void RetryOnClicked();
    void QuitOnClicked();

    void Start() override;

  private:
    engine::Task Watchdog();
    static bool NetworkReachable();
};
