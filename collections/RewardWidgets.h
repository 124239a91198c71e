// Small pieces shared by the reward screens and sequences: sounds behind the player's switch, children
// reached by path, and names from downloaded settings made safe for rich text.
//
// Flying-icon origins and targets are world positions: on our canvases a widget's world position is
// already the display's coordinate, so these positions go to the HUD unchanged.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/object.h"

namespace reward_widgets {

// The player's sound switch.
bool SoundOn();
// Plays a clip once on the source when sound is on.
void PlaySfx(engine::AudioSource* source, const std::string& clip);
void SetActive(const engine::ScreenObject* root, const std::string& path, bool active);
template <class T>
T* ComponentAt(const engine::ScreenObject* root, const std::string& path) {
    engine::ScreenObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}
// Shows the grid's icons one by one, 0.125 s apart in real time (a raised time scale does not bunch
// them up), each with the clip; the calls die with the owner.
void RevealGridIcons(const engine::Component* owner, engine::ScreenObject* grid,
                     engine::Weak<engine::AudioSource> audio, const std::string& clip);
// The centre of an object on the canvas.
engine::Vec2 WorldPosition(const engine::ScreenObject* object);
// "<" and ">" of a name written into rich text, so that settings text cannot add tags or links.
std::string EscapeRichText(const std::string& text);

}  // namespace reward_widgets
