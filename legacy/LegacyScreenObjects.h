// Small helpers of the earlier flow's screens: the live object behind a handle, texts by object name,
// the pictures of a resource folder and the sound switch.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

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

// Sets every text named `name` under `root` (hidden ones included).
void SetTextsNamed(engine::ScreenObject* root, const std::string& name, const std::string& text);
// The pictures of a resource folder; none where the platform ships none.
std::vector<std::string> FolderPictures(const std::string& folder);
bool SoundOn();
void PlaySfx(const std::string& clip);
std::string ActiveScreen();
void LoadScreen(const std::string& name);

}  // namespace legacy
