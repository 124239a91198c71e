// The tournament popup's leaderboard: the whole tier drawn with ceiling(viewport / row) + 8 row widgets that
// are re-filled as the list scrolls, a pinned copy of the player's row at the viewport's bottom while the
// real row is out of view, and every tap reported with the row's position and record.
#pragma once

#include <functional>
#include <vector>

#include "core/widgets/PooledRows.h"
#include "platform/object.h"
#include "tournaments/LeaderboardPlayerData.h"
#include "tournaments/TournamentRowScript.h"

namespace engine {
class ScrollRect;
}  // namespace engine

class TournamentRecyclableScrollPanel : public engine::Behaviour {
  public:
    static constexpr int kExtraPanels = 8;

    engine::ScrollRect* scrollRect = nullptr;
    engine::Prefab rowTemplate = &TournamentRowScript::BuildTemplate;
    engine::ScreenObject* viewportTransform = nullptr;
    engine::ScreenObject* contentTransform = nullptr;
    float topPadding = 0;
    float bottomPadding = 0;
    PooledRows<TournamentRowScript> visiblePanels;
    std::vector<LeaderboardRow> dataItems;
    float panelHeight = 0;
    float contentHeight = 0;
    int visiblePanelCount = 0;
    engine::ScreenObject* fixedPlayerRow = nullptr;
    int playerRowIndex = 0;
    float playerRowContainerPosition = 0;
    bool playerRowInBottom = false;
    std::function<void(engine::Vec2, const LeaderboardPlayerData&)> playerRowClickedCallback;
    // Any value from 1 works: the first scroll change sets it from the offset.
    int currentVisiblePanelIndex = 1;
    float scrollPos = 1;

    void Init(std::vector<LeaderboardRow> leaderboardPlayers);
    void SetRowClickedCallback(std::function<void(engine::Vec2, const LeaderboardPlayerData&)> callback);
    void OnScrollValueChanged();
    TournamentRowScript* GetPlayerRow() const;
    TournamentRowScript* GetFixedPlayerRow() const;

    // The scrolled content's vertical offset (0 at the top) and its direct placement, which the list
    // follows at once.
    float ContentOffset() const;
    void SetContentOffset(float offset);
    float ViewportHeight() const;
    // The window index for a content offset and a row count: floor(|offset + row| / row), within 1..n.
    static int WindowIndex(float contentOffset, float panelHeight, int rowCount);

    // ---- Steps ----
    void CalculateVisiblePanelCount();
    void CreateInitialPanels();
    TournamentRowScript* InstantiatePanel();
    void UpdateVisiblePanels();
    void UpdatePanelPositions();
    void CheckPlayerPanelInList();
    void OnRowClicked(engine::Vec2 position, int placeIndex);

    // The list inside a parent: a vertical scroll view of the given size, its viewport and content.
    static TournamentRecyclableScrollPanel* Build(engine::ScreenObject& parent, engine::Vec2 position,
                                                  engine::Vec2 size);

  private:
    void MakeFixedPlayerRow();
    void Configure(TournamentRowScript& row, int placeIndex) const;
};
