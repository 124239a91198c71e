/*
 * Builds the objects through which the features answer calls from the core, and publishes them in
 * engine::Services under their interfaces. The constructor makes the sync participants and lists
 * them in sync, but publishes nothing. That takes a call to Install, which registers the addresses
 * of this object's own members. Remove withdraws them again, and the destructor runs it too.
 */
#include "app/common/GameFeatureServices.h"

#include "collections/CollectionsSyncParticipant.h"
#include "core/GameSettingsManager.h"
#include "engagement/EngagementSyncParticipant.h"
#include "engagement/GameNotificationsManager.h"
#include "legacy/LegacySyncParticipant.h"
#include "lobby/LobbySyncParticipant.h"
#include "platform/services.h"
#include "round/RoundSyncParticipant.h"
#include "store/StoreSyncParticipant.h"
#include "tournaments/TournamentsSyncParticipant.h"

bool SettingsManagerSwitches::IsSoundEnabled() const {
    const GameSettingsManager* m = GameSettingsManager::Instance();
    return m && m->IsSoundEnabled();
}

bool SettingsManagerSwitches::IsVibrationEnabled() const {
    const GameSettingsManager* m = GameSettingsManager::Instance();
    return !m || m->IsVibrationEnabled();
}

bool SettingsManagerSwitches::PushNotificationsAvailable() const {
    return GameNotificationsManager::ArePushNotificationsAvailable();
}

GameFeatureServices::GameFeatureServices() {
    // The tournaments come first: a restored player's tournament data is reloaded before the chest limit
    // starts again.
    participants_.push_back(std::make_unique<TournamentsSyncParticipant>());
    participants_.push_back(std::make_unique<CollectionsSyncParticipant>());
    participants_.push_back(std::make_unique<EngagementSyncParticipant>());
    participants_.push_back(std::make_unique<StoreSyncParticipant>());
    participants_.push_back(std::make_unique<RoundSyncParticipant>());
    participants_.push_back(std::make_unique<LobbySyncParticipant>());
    participants_.push_back(std::make_unique<LegacySyncParticipant>());
    // sync receives bare pointers, in the vector's order, while participants_ keeps ownership. A
    // participant must therefore stay in the vector for as long as sync may use it.
    for (const auto& participant : participants_) sync.Add(participant.get());
}

// The registry holds addresses of members, which are destroyed right after this body, so they have
// to be withdrawn here.
GameFeatureServices::~GameFeatureServices() { Remove(); }

void GameFeatureServices::Install() {
    engine::Services::Set<RoundServices>(&round);
    engine::Services::Set<StartupServices>(&startup);
    engine::Services::Set<SyncParticipants>(&sync);
    engine::Services::Set<AvatarCatalogue>(&avatars);
    // One object fills three slots, each under a different interface, so Remove has to clear three
    // slots for it.
    engine::Services::Set<SoundSwitch>(&switches);
    engine::Services::Set<VibrationSwitch>(&switches);
    engine::Services::Set<NotificationPermission>(&switches);
}

void GameFeatureServices::Remove() {
    // Each slot is compared before it is cleared. If set A is installed and then set B, destroying
    // A finds B's addresses and leaves them in place. For the same reason a second call changes
    // nothing.
    if (engine::Services::Get<RoundServices>() == &round) engine::Services::Set<RoundServices>(nullptr);
    if (engine::Services::Get<StartupServices>() == &startup) engine::Services::Set<StartupServices>(nullptr);
    if (engine::Services::Get<SyncParticipants>() == &sync) engine::Services::Set<SyncParticipants>(nullptr);
    if (engine::Services::Get<AvatarCatalogue>() == &avatars) engine::Services::Set<AvatarCatalogue>(nullptr);
    if (engine::Services::Get<SoundSwitch>() == &switches) engine::Services::Set<SoundSwitch>(nullptr);
    if (engine::Services::Get<VibrationSwitch>() == &switches) engine::Services::Set<VibrationSwitch>(nullptr);
    if (engine::Services::Get<NotificationPermission>() == &switches)
        engine::Services::Set<NotificationPermission>(nullptr);
}
