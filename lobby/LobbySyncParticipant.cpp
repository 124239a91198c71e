/*
 * Picks a random avatar index for a new player, or nullopt while no avatar catalogue exists.
 */
#include "lobby/LobbySyncParticipant.h"

#include "lobby/PlayerAvatarSpritesManager.h"

std::optional<int> LobbySyncParticipant::NewPlayerAvatarIndex() {
    const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance();
    if (!avatars) return std::nullopt;
    return avatars->GetRandomAvatarSpriteIndex();
}
