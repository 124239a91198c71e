/*
 * Writes each migration entry's amounts into paired text cells, one row per kind, then the bonus
 * amounts into two cells of their own. Cells are held weakly, so one that is gone is skipped.
 */
#include "lobby/MigrationResourcesPanelScript.h"

#include <string>

#include "platform/formats.h"
#include "platform/ui.h"

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::string Whole(double value) { return engine::formats::FormatInt(engine::formats::RoundHalfToEvenInt(value)); }

}  // namespace

void MigrationResourcesPanelScript::Init(const PlayerMigrationData::MigrationData& migrationData) {
    auto fill = [this](Row row, const std::string& earlier, const std::string& later) {
        if (engine::Text* t = earlierTexts[row].get()) t->text = earlier;
        if (engine::Text* t = laterTexts[row].get()) t->text = later;
    };
    for (const PlayerMigrationData::Resource& entry : migrationData.resources) {
        const auto& before = entry.pellumar;
        const auto& after = entry.quorrin;
        if (before.nBingoTickets > 0) fill(Tickets, Whole(before.nBingoTickets), std::to_string(after.nBingoTickets));
        if (before.nGems >= 1) fill(Gems, std::to_string(before.nGems), std::to_string(after.nGems));
        if (before.nCoins >= 1) fill(Coins, std::to_string(before.nCoins), Whole(after.nCoins));
        // Power-ups and keys became coins here.
        if (before.nPowerUps >= 1) fill(PowerUps, std::to_string(before.nPowerUps), Whole(after.nCoins));
        // The coin total is not split by source: an entry with coins, power-ups and 3 keys shows
        // the same after.nCoins in all three rows.
        if (before.nKeys >= 1) fill(Keys, std::to_string(before.nKeys), Whole(after.nCoins));
        // This game has no collection items to show for them.
        if (before.ncollectionItems >= 1) fill(CollectionItems, std::to_string(before.ncollectionItems), "-");
    }
    if (engine::Text* t = bonusTicketsText.get()) t->text = std::to_string(migrationData.bonus.nBingoTickets);
    if (engine::Text* t = bonusCoinsText.get()) t->text = std::to_string(migrationData.bonus.nCoins);
}
