/*
 * Looks up avatars by index, picks a random index and builds the default list; lookups tolerate
 * bad indexes and an empty catalogue.
 */
#include "lobby/PlayerAvatarSpritesManager.h"

#include "platform/random.h"

const PlayerAvatarSpritesManager::AvatarSprite& PlayerAvatarSpritesManager::GetAvatarSprite(int avatarIndex) const {
    // Static, so the reference returned for an empty catalogue stays valid after the call.
    static const AvatarSprite kNone{};
    if (avatarSprites.empty()) return kNone;
    const bool inside = avatarIndex >= 0 && avatarIndex < static_cast<int>(avatarSprites.size());
    return avatarSprites[inside ? static_cast<std::size_t>(avatarIndex) : 0];
}

int PlayerAvatarSpritesManager::GetRandomAvatarSpriteIndex() const {
    const int count = static_cast<int>(avatarSprites.size());
    return count > 0 ? engine::Random::Range(0, count) : 0;
}

std::vector<PlayerAvatarSpritesManager::AvatarSprite> PlayerAvatarSpritesManager::DefaultCatalogue() {
    const engine::Color colours[] = {
        {0.91f, 0.30f, 0.24f, 1}, {0.20f, 0.60f, 0.86f, 1}, {0.18f, 0.80f, 0.44f, 1}, {0.95f, 0.77f, 0.06f, 1},
        {0.61f, 0.35f, 0.71f, 1}, {0.90f, 0.49f, 0.13f, 1}, {0.10f, 0.74f, 0.61f, 1}, {0.93f, 0.35f, 0.60f, 1},
    };
    std::vector<AvatarSprite> catalogue;
    // Sprite names count from 1 while indexes count from 0: entry 0 is "avatar_profile_1" and
    // entry 7 is "avatar_profile_8". Reordering the colours changes which colour a stored index
    // shows.
    int number = 1;
    for (const engine::Color& colour : colours) {
        const std::string n = std::to_string(number++);
        catalogue.push_back({"avatar_profile_" + n, "avatar_marker_" + n, colour});
    }
    return catalogue;
}
