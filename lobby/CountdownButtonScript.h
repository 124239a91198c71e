// A lobby button with a badge while something is free to take and, until then, a countdown under it,
// refreshed once a second. Its source's listener slot moves it between the two states.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"

namespace engine {
class Text;
}

class CountdownButtonScript : public engine::Behaviour {
  public:
    static constexpr float UPDATE_INTERVAL = 1;

    engine::Weak<engine::Text> bottomText;
    engine::Weak<engine::ScreenObject> notificationIcon;
    bool countdownRunning = false;
    float updateTimer = 0;

    void Init();
    void UpdateBottomCounterText(const std::string& countdownString);
    void Update(float dt) override;
    void OnDestroy() override;

  protected:
    // What the button shows and where it listens.
    virtual bool SourceAvailable() const = 0;
    virtual std::string SourceCountdown() const = 0;
    virtual const char* AvailableText() const = 0;
    virtual std::function<void()>* ListenerSlot() const = 0;
    virtual bool& AvailableFlag() = 0;

    void SetAvailable(bool available);
    void Refresh();

  private:
    // The slot's content; it tells whether the slot still holds this button.
    struct Listener {
        engine::Weak<CountdownButtonScript> button;
        const CountdownButtonScript* owner;
        void operator()() const {
            if (auto* b = button.get()) b->Refresh();
        }
    };
};
