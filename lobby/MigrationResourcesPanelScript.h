// The migration screen's table: what the player held in the earlier edition and what it became here, kind
// by kind, and the migration bonus.
#pragma once

#include <array>

#include "core/PlayerMigrationData.h"
#include "platform/object.h"

namespace engine {
class Text;
}

class MigrationResourcesPanelScript : public engine::Behaviour {
  public:
    enum Row { Tickets = 0, Gems, Coins, PowerUps, Keys, CollectionItems, RowCount };

    // Per row: the earlier edition's cell and this game's cell.
    std::array<engine::Weak<engine::Text>, RowCount> earlierTexts;
    std::array<engine::Weak<engine::Text>, RowCount> laterTexts;
    engine::Weak<engine::Text> bonusTicketsText;
    engine::Weak<engine::Text> bonusCoinsText;

    // Rows are filled only by entries whose earlier amount is above 0; a later entry overwrites an earlier
    // one's row, a row no entry fills keeps its template text.
    void Init(const PlayerMigrationData::MigrationData& migrationData);
};
