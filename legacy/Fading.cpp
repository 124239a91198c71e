/*
 * Keeps one fade overlay alive across screen changes. Awake claims the single instance, builds the
 * overlay and listens for loaded screens, and LateUpdate moves alpha in the direction set by
 * fadeDir. A change to levelname comes either from the timed Transition or from the
 * starttransition flag on the next Update, and the loaded listener then turns the fade back
 * towards clear.
 */
#include "legacy/Fading.h"

#include <algorithm>

#include "legacy/LegacyScreenObjects.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screens.h"

void Fading::RestoreStartValues() {
    FadingObj = {};
    starttransition = false;
}

void Fading::Awake() {
    // An instance already being destroyed does not count, so a new one can take over. A surplus
    // copy leaves before registering, and its listener id stays 0.
    if (Fading* other = FadingObj.get(); other && other != this && !other->object().IsDestroyPending()) {
        object().Destroy();
        return;
    }
    FadingObj = engine::Weak<Fading>(this);
    object().DontDestroyOnLoad();
    object().rect.Stretch();
    engine::ScreenObject* layer = object().AddChild("FadeOverlay");
    layer->rect.Stretch();
    auto* canvas = layer->AddComponent<engine::Canvas>();
    // The default depth of -1000 gives order 1000.
    canvas->sortingOrder = -drawDepth;
    canvas->overrideSorting = true;
    engine::Image* image = layer->AddComponent<engine::Image>();
    // The overlay covers the screen even when fully clear, so it must let touches through to the
    // buttons below.
    image->raycastTarget = false;
    image->color = {1, 1, 1, alpha};
    overlay_ = image;
    engine::Weak<Fading> self(this);
    loadedListener_ = engine::Engine::Current().screens().AddLoadedListener([self](const std::string&) {
        // Whatever faded out before the change, the new screen fades back in.
        if (Fading* f = self.get()) f->BeginFade(-1);
    });
}

void Fading::OnDestroy() {
    if (loadedListener_ == 0) return;
    // The engine may already be gone at shutdown, hence TryCurrent.
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->screens().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::startTransitionToLevel() { StartTask(Transition()); }

engine::Task Fading::Transition() {
    fadeDir = 1;
    const float wait = fadeSpeed;
    co_await engine::Seconds(wait);
    legacy::LoadScreen(levelname);
}

void Fading::Update(float) {
    if (!starttransition) return;
    engine::Log::Info("****** " + levelname);
    legacy::LoadScreen(levelname);
    // Cleared so that one request loads the screen once.
    starttransition = false;
}

void Fading::LateUpdate(float dt) {
    // From alpha 0.95 at speed 0.6, fading out for 0.1 seconds gives 1.01, which is held at 1.
    alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * dt, 0.0f, 1.0f);
    if (engine::Image* image = overlay_.get()) {
        // Assigned every frame, so a changed fadeOutTexture shows without further calls.
        image->sprite = fadeOutTexture;
        image->color.a = alpha;
    }
}

void Fading::changeTutPanel(bool a) {
    engine::ScreenObject* canvas = legacy::FirstTagged(legacy::CANVAS_MAIN_TAG);
    engine::ScreenObject* panel = canvas ? canvas->Find(TUT_PANEL) : nullptr;
    if (!panel) {
        engine::Log::Warning(canvas ? "fade: the main canvas has no tutPanel" : "fade: no object tagged canvasMain");
        return;
    }
    panel->SetActive(a);
}

int Fading::getSpriteNamedAsFromThisArray(const std::vector<std::string>& backgroundSprites,
                                          const std::string& spriteName) {
    return static_cast<int>(legacy::PicturePosition(backgroundSprites, spriteName));
}
