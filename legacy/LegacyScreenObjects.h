// Small helpers of the earlier flow's screens: the live object behind a handle, texts by object name,
// the pictures and templates of the resources, objects by tag, the sound switch and world units.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace legacy {

// The object behind the handle unless it is gone or about to go.
template <class T>
T* Live(const engine::Weak<T>& handle) {
    T* p = handle.get();
    return p && !p->object().IsDestroyPending() ? p : nullptr;
}
inline engine::ScreenObject* Live(const engine::Weak<engine::ScreenObject>& handle) {
    engine::ScreenObject* p = handle.get();
    return p && !p->IsDestroyPending() ? p : nullptr;
}

// Shows or hides the object behind a handle, or a widget's object, unless it is gone or about to go.
inline void SetShown(const engine::Weak<engine::ScreenObject>& handle, bool on) {
    if (engine::ScreenObject* o = Live(handle)) o->SetActive(on);
}
template <class T>
void SetShown(const engine::Weak<T>& handle, bool on) {
    if (T* widget = Live(handle)) widget->object().SetActive(on);
}

// Sets every text named `name` under `root` (hidden ones included).
void SetTextsNamed(engine::ScreenObject* root, const std::string& name, const std::string& text);
// The pictures of a resource folder; none where the platform ships none.
std::vector<std::string> FolderPictures(const std::string& folder);
// The position of the first picture of `pictures` named `name` (a folder's picture is named by its part
// after the folder); `pictures.size()` when none is.
std::size_t PicturePosition(const std::vector<std::string>& pictures, const std::string& name);
bool SoundOn();
void PlaySfx(const std::string& clip);
std::string ActiveScreen();
void LoadScreen(const std::string& name);

// The first active object with the tag over the loaded screens, or none.
engine::ScreenObject* FirstTagged(const std::string& tag);
inline constexpr const char* CANVAS_MAIN_TAG = "canvasMain";

// Templates the older screens load from the resources by name (the screens register theirs).
void RegisterTemplate(const std::string& name, engine::Prefab prefab);
// The template, or none when no screen registered it.
const engine::Prefab* FindTemplate(const std::string& name);
void ClearTemplates();

// The older screens measure moves in world units: the 1920-unit-tall canvas is 10 of them.
inline constexpr float WORLD_UNIT = 192;

}  // namespace legacy
