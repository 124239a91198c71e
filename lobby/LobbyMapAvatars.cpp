/*
 * Gives an avatar's map marker sprite, or an empty string while no avatar catalogue instance
 * exists.
 */
#include "lobby/LobbyMapAvatars.h"

#include "lobby/PlayerAvatarSpritesManager.h"

std::string LobbyMapAvatars::GetMarkerSprite(int avatarIndex) const {
    const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance();
    return avatars ? avatars->GetAvatarSprite(avatarIndex).markerSprite : std::string();
}
