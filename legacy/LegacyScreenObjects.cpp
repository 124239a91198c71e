/*
 * Gives the older screens short calls into the engine, its services and a table of named
 * templates. Each helper copes with a missing engine or service by doing nothing or returning an
 * empty result, so callers can run without them. The templates live in one table for the whole
 * process until ClearTemplates empties it.
 */
#include "legacy/LegacyScreenObjects.h"

#include <map>

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/pictures.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace legacy {

void SetTextsNamed(engine::ScreenObject* root, const std::string& name, const std::string& text) {
    if (!root) return;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
        if (t->object().name == name) t->text = text;
}

std::vector<std::string> FolderPictures(const std::string& folder) {
    auto* pictures = engine::Services::Get<engine::ResourcePictures>();
    return pictures ? pictures->LoadAll(folder) : std::vector<std::string>{};
}

std::size_t PicturePosition(const std::vector<std::string>& pictures, const std::string& name) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (engine::ResourcePictureName(pictures[i]) == name) return i;
    return pictures.size();
}

// Without a settings manager the sound counts as off, which also silences PlaySfx.
bool SoundOn() {
    GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->IsSoundEnabled();
}

void PlaySfx(const std::string& clip) {
    if (clip.empty() || !SoundOn()) return;
    if (auto* audio = engine::Services::Get<engine::Audio>()) audio->Play("legacy_sfx", clip, false);
}

std::string ActiveScreen() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? engine::ScreenManager::LastSegment(e->screens().ActiveScreenName()) : std::string();
}

void LoadScreen(const std::string& name) {
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->screens().LoadScreen(name);
}

engine::ScreenObject* FirstTagged(const std::string& tag) {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return nullptr;
    // An object already marked for destruction can still be found by its tag, so it is passed over
    // in favour of the next one.
    for (engine::ScreenObject* o : e->FindObjectsWithTag(tag))
        if (!o->IsDestroyPending()) return o;
    return nullptr;
}

namespace {
// The table is built on first use, so a registration made while other globals are still being
// initialised finds it ready.
std::map<std::string, engine::Prefab>& Templates() {
    static std::map<std::string, engine::Prefab> templates;
    return templates;
}
}  // namespace

// Registering a name again replaces its template.
void RegisterTemplate(const std::string& name, engine::Prefab prefab) { Templates()[name] = std::move(prefab); }

const engine::Prefab* FindTemplate(const std::string& name) {
    auto it = Templates().find(name);
    // An entry holding an empty template counts as missing. The pointer leads into the map, where
    // adding other names does not move it; it must not be kept past ClearTemplates.
    return it == Templates().end() || !it->second ? nullptr : &it->second;
}

void ClearTemplates() { Templates().clear(); }

}  // namespace legacy
