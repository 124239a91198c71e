/*
 * Plays the AudioSource on its own object at start; a missing settings manager counts as sound
 * off.
 */
#include "core/widgets/BingoLogoAnimationScript.h"

#include "core/GameSettingsManager.h"
#include "platform/audio.h"

void BingoLogoAnimationScript::Start() {
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    if (!switches || !switches->IsSoundEnabled()) return;
    if (auto* source = object().GetComponent<engine::AudioSource>()) source->Play();
}
