// Animation players and particle effects on screen objects. The clips, curves and particles themselves
// belong to a renderer; the game only names what plays. Headless they keep what was asked of them, so
// tests and scripts can read it.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace engine {

// Plays named states of the clips on its object. Disabling the component freezes it where it is.
class Animator : public Behaviour {
  public:
    struct Entry {
        enum class Kind { Play, Stop, Enable, Disable } kind = Kind::Play;
        std::string state;
        // Seconds into the state; a negative offset starts it that much later.
        float startOffset = 0;
        double time = 0;  // scaled game time of the call
    };

    // Starts `state` from `startOffset` seconds into it.
    void Play(const std::string& state, float startOffset = 0);
    void Stop();
    // Fires a trigger of the state machine; headless only the last one is kept.
    void SetTrigger(const std::string& trigger) { lastTrigger = trigger; }
    std::string lastTrigger;

    const std::string& currentState() const { return currentState_; }
    bool IsPlaying() const { return !currentState_.empty() && enabled(); }
    // Every play, stop, enable and disable, in order.
    const std::vector<Entry>& history() const { return history_; }
    // The plays of one state.
    int PlayCount(const std::string& state) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Record(Entry::Kind kind, const std::string& state = {}, float offset = 0);

    std::string currentState_;
    std::vector<Entry> history_;
};

// A particle effect: emits while playing. Stopping hides what it emitted.
class ParticleSystem : public Behaviour {
  public:
    bool playOnAwake = false;

    // Shows the object and starts emitting.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_ && object().activeInHierarchy(); }
    int PlayCount() const { return plays_; }

    void Awake() override;

  private:
    bool playing_ = false;
    int plays_ = 0;
};

// Where world points (canvas units, origin bottom-left, y up) fall on the screen's viewport: (0, 0) its
// bottom-left corner, (1, 1) its top-right.
class Camera {
  public:
    virtual ~Camera() = default;
    // The canvas fills the viewport: the point divided by the reference canvas.
    virtual Vec2 WorldToViewportPoint(Vec2 world) const;
    // The installed camera service, else the canvas camera.
    static const Camera& Main();
};

}  // namespace engine
