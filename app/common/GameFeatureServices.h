// What app/ gives the earlier folders of the later ones: the round's services, the start-up's services,
// the sync participants of every feature, the player's switches and the lobby's avatar catalogue, made
// together and installed through engine::Services.
// GameApp holds one; a test that runs real managers without the whole app installs one itself.
#pragma once

#include <memory>
#include <vector>

#include "app/common/GameRoundServices.h"
#include "app/common/GameStartupServices.h"
#include "app/common/LobbyAvatarCatalogue.h"
#include "core/PlayerSwitches.h"
#include "core/SyncParticipant.h"

// The settings manager's switches for the features that only read one, and the system's answer whether
// the app may notify for the settings manager. While no settings manager lives, vibration counts as on and
// popups stay silent.
class SettingsManagerSwitches : public SoundSwitch, public VibrationSwitch, public NotificationPermission {
  public:
    bool IsSoundEnabled() const override;
    bool IsVibrationEnabled() const override;
    bool PushNotificationsAvailable() const override;
};

class GameFeatureServices {
  public:
    GameFeatureServices();
    ~GameFeatureServices();
    GameFeatureServices(const GameFeatureServices&) = delete;
    GameFeatureServices& operator=(const GameFeatureServices&) = delete;

    void Install();
    // Takes back what Install put in, where it is still this set's.
    void Remove();

    GameRoundServices round;
    GameStartupServices startup;
    SyncParticipants sync;
    LobbyAvatarCatalogue avatars;
    SettingsManagerSwitches switches;

  private:
    std::vector<std::unique_ptr<SyncParticipant>> participants_;
};
