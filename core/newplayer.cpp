/*
 * Start copies the stored flag into the toggle, Update shows the reset button only while the
 * toggle is on, and isnewplayer wipes the stored data and ends the app. The wipe itself does not
 * depend on the toggle, which only decides whether 11 or 0 is stored.
 */
#include "core/newplayer.h"

#include "platform/device.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

void newplayer::Awake() { instance_ = engine::Weak(this); }

void newplayer::Start() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    // Set without notifying, so that loading the state does not run the toggle's listeners.
    if (auto* toggle = newPlayerToggle.get(); toggle && settings)
        toggle->SetIsOnWithoutNotify(settings->GetInt(KEY_ISNEWPLAYER, 0) == NEW_PLAYER_VALUE);
}

void newplayer::Update(float) {
    engine::Toggle* toggle = newPlayerToggle.get();
    if (engine::Button* reset = resetBtn.get()) reset->object().SetActive(toggle && toggle->isOn());
}

void newplayer::isnewplayer() {
    engine::Toggle* toggle = newPlayerToggle.get();
    const bool on = toggle && toggle->isOn();
    const int value = on ? NEW_PLAYER_VALUE : 0;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (settings) {
        settings->SetInt(KEY_ISNEWPLAYER, value);
        settings->DeleteAll();
    }
    if (auto* device = engine::Services::Get<engine::Device>()) device->ClearDownloadCache();
    if (settings) {
        // DeleteAll has removed this key with the rest, so the flag must be written after it to
        // reach the next start.
        settings->SetInt(KEY_ISNEWPLAYER, value);
        // Written before the app ends, or the wipe would not outlive the quit.
        settings->Save();
    }
    if (!on) engine::Log::Info("aaa");
    if (auto* device = engine::Services::Get<engine::Device>()) device->Quit();
    engine::Engine::Current().PostQuit();
}
