// The background music. When created it plays on the splash screen unless the player switched music
// off ("music_enabled_param" stored as other than 1).
#pragma once

#include "platform/engine.h"
#include "platform/stored_settings.h"

class backGroundMusic : public engine::Behaviour {
public:
    static constexpr const char* KEY_MUSIC_ENABLED = "music_enabled_param";

    bool musicPlaying = false;

    void Awake() override {
        auto* settings = engine::Services::Get<engine::StoredSettings>();
        musicPlaying = !settings || !settings->HasKey(KEY_MUSIC_ENABLED) || settings->GetInt(KEY_MUSIC_ENABLED, 1) == 1;
    }
};
