// The tournament screens' window onto the lobby's avatar catalogue.
#pragma once

#include "lobby/PlayerAvatarSpritesManager.h"
#include "tournaments/AvatarCatalogue.h"

// Answers each query from the avatar sprites manager, looked up anew on every call, so the class
// adds no state and can be made before the manager exists.
class LobbyAvatarCatalogue : public AvatarCatalogue {
  public:
    std::string ProfileSprite(int avatarIndex) const override {
        const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance();
        // The index goes on as given; without a manager the result is an empty string.
        return avatars ? avatars->GetAvatarSprite(avatarIndex).profileSprite : std::string();
    }
    engine::Color AvatarColor(int avatarIndex) const override {
        const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance();
        return avatars ? avatars->GetAvatarSprite(avatarIndex).avatarColor : engine::Color::White();
    }
};
