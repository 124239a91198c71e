/*
 * Helpers for the reward screens that tolerate absent objects: a null source, root, child or grid
 * turns the call into a no-op or a default value. RevealGridIcons hands its steps to the
 * sequencer, and its sounds pass through PlaySfx and so obey the sound switch at the moment they
 * play.
 */
#include "collections/RewardWidgets.h"

#include "core/GameSettingsManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace reward_widgets {

bool SoundOn() {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->IsSoundEnabled();
}

void PlaySfx(engine::AudioSource* source, const std::string& clip) {
    if (source && !clip.empty() && SoundOn()) source->PlayOneShot(clip);
}

void SetActive(const engine::ScreenObject* root, const std::string& path, bool active) {
    if (engine::ScreenObject* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

void RevealGridIcons(const engine::Component* owner, engine::ScreenObject* grid,
                     engine::Weak<engine::AudioSource> audio, const std::string& clip) {
    if (!grid) return;
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        // Weak handles, since an icon or the source may be destroyed before its turn. The third
        // icon, for example, appears 0.25 s after the call.
        engine::Weak<engine::ScreenObject> icon(grid->child(i));
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(
                0.125f * static_cast<float>(i),
                [icon, audio, clip] {
                    engine::ScreenObject* o = icon.get();
                    if (!o) return;
                    if (engine::ScreenObject* content = o->child(0)) content->SetActive(true);
                    PlaySfx(audio.get(), clip);
                },
                true)
            ->SetOwner(owner);
    }
}

engine::Vec2 WorldPosition(const engine::ScreenObject* object) {
    return object ? ScreenPoints::WorldPosition(*object) : engine::Vec2{};
}

// Turns a<b into a&lt;b. Ampersands pass unchanged, so an entity already in the text is not
// escaped twice.
std::string EscapeRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace reward_widgets
