/*
 * Copies the player's saved data into the text fields and avatar image of the player tab.
 * LoadProfileData reads the data store, then adds what the device, tournament, collection and
 * avatar services supply, and each value passes through Show, which skips a field that is not
 * there. It is a one-time copy: later changes to the data appear only after another call.
 */
#include "lobby/ProfilePanelScript.h"

#include "collections/CollectionsProgressManager.h"
#include "core/MasterDataSaver.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace {

void Show(const engine::Weak<engine::Text>& field, const std::string& value) {
    if (engine::Text* t = field.get()) t->text = value;
}

}  // namespace

std::string ProfilePanelScript::HighestTierText(int highestTierId, int highestRank, const std::string& tierName) {
    // The tier is tested before the rank, so a rank without a tier is never shown: tier 0 with
    // rank 5 still gives "None".
    if (highestTierId <= 0) return NO_TIER;
    if (highestRank <= 0) return tierName;
    return tierName + ", " + tournament_texts::Ordinal(highestRank);
}

void ProfilePanelScript::LoadProfileData() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // Without the store nothing is written, and the fields keep their previous text.
    if (!store) return;
    const auto* device = engine::Services::Get<engine::Device>();
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    const auto& stats = store->dailyTournamentStatsData;

    Show(playerIdText, store->playerID);
    Show(versionText, device ? device->AppVersion() : std::string());
    Show(usernameText, store->playerUsername);
    Show(levelText, "Lvl. " + std::to_string(store->level));
    Show(installDateText, store->installDate.empty() ? std::string(NO_INSTALL_DATE) : store->installDate);
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    Show(completedCollectionsText, std::to_string(progress ? progress->GetCompletedCollections() : 0));
    Show(cardsPlayedText, std::to_string(store->cardsPlayed));
    Show(totalBingosText, std::to_string(store->cardBingoed));
    Show(highestScoreText, std::to_string(stats.highestScore));
    // The name is looked up only for ids above 0, the same limit at which HighestTierText stops
    // ignoring it.
    const std::string tierName =
        tournaments && stats.highestTierId > 0 ? tournaments->GetTierName(stats.highestTierId) : std::string();
    Show(highestTierText, HighestTierText(stats.highestTierId, stats.highestRank, tierName));
    Show(tournamentsPlayedText, std::to_string(stats.playedCount));
    // trophyTexts takes its size from TROPHY_TYPES, so one index fits both. Without a tournament
    // manager each count shows 0.
    for (std::size_t i = 0; i < TROPHY_TYPES.size(); ++i)
        Show(trophyTexts[i], std::to_string(tournaments ? tournaments->GetTrophyCount(TROPHY_TYPES[i]) : 0));
    if (engine::Image* avatar = avatarImage.get())
        if (const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance()) {
            const auto& sprite = avatars->GetAvatarSprite(store->avatarIndex);
            // Sprite and colour come from the same avatar entry and are set together, so the
            // placeholder grey does not tint the picture.
            avatar->sprite = sprite.profileSprite;
            avatar->color = sprite.avatarColor;
        }
}
