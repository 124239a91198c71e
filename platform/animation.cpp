/*
 * Keeps the playback state of animations and particle effects and maps canvas points to the
 * viewport. Animator calls pass through Record, which adds them to a history in call order.
 */
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/services.h"

namespace engine {

void Animator::Play(const std::string& state, float startOffset) {
    currentState_ = state;
    Record(Entry::Kind::Play, state, startOffset);
}

void Animator::Stop() {
    currentState_.clear();
    Record(Entry::Kind::Stop);
}

int Animator::PlayCount(const std::string& state) const {
    int n = 0;
    for (const Entry& e : history_)
        if (e.kind == Entry::Kind::Play && e.state == state) ++n;
    return n;
}

void Animator::OnEnable() { Record(Entry::Kind::Enable); }
void Animator::OnDisable() { Record(Entry::Kind::Disable); }

void Animator::Record(Entry::Kind kind, const std::string& state, float offset) {
    // Without a running engine the entry is stamped with time 0.
    const Engine* e = Engine::TryCurrent();
    history_.push_back({kind, state, offset, e ? e->time() : 0});
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // IsPlaying also needs the object active in its hierarchy, so the flag alone would not do.
    object().SetActive(true);
    playing_ = true;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    // Half the reference width gives x = 0.5; points off the canvas are not clamped and fall
    // outside 0 to 1.
    return {world.x / Engine::kReferenceResolution.x, world.y / Engine::kReferenceResolution.y};
}

const Camera& Camera::Main() {
    static const Camera canvasCamera;
    const Camera* installed = Services::Get<Camera>();
    return installed ? *installed : canvasCamera;
}

}  // namespace engine
