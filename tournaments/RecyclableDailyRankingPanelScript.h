// The after-round ranking list: the player's tier leaderboard drawn with a small fixed set of row widgets
// that are re-filled as the list scrolls, the first places pinned as a header once the list leaves the
// top, and a floating copy of the player's row that stays on screen while the rows scroll under it and
// then lands on the player's new place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/PooledRows.h"
#include "platform/object.h"
#include "tournaments/DailyRankingRowScript.h"
#include "tournaments/LeaderboardPlayerData.h"

namespace engine {
class AudioSource;
class ScrollRect;
}  // namespace engine

class RecyclableDailyRankingPanelScript : public engine::Behaviour {
  public:
    static constexpr const char* RANK_SEQUENCE_ID = "daily_ranking_rank_animation";

    int rankingListRowMargin = 2;
    int fixedPanelsCount = 3;
    engine::ScreenObject* screenRectTransform = nullptr;
    engine::ScreenObject* fixedGridContainer = nullptr;
    engine::ScreenObject* fixedGridParent = nullptr;
    engine::ScreenObject* scrollableGridParent = nullptr;
    std::string rankMoveSfx = "rank_move";
    std::string rankPlaceSfx = "rank_place";
    engine::AudioSource* audioSource = nullptr;
    int oldPlayerRankingPosition = 0;
    int newPlayerRankingPosition = 0;
    int visiblePanelCount = 0;
    PooledRows<DailyRankingRowScript> visiblePanels;
    std::vector<LeaderboardRow> dataItems;
    engine::ScrollRect* scrollRect = nullptr;
    engine::ScreenObject* contentTransform = nullptr;
    float panelHeight = 0;
    float contentHeight = 0;
    float topPadding = 0;
    float bottomPadding = 0;
    LeaderboardRow updatedPlayerData;
    float scrollPos = 1;
    engine::ScreenObject* currentPlayerRowObject = nullptr;
    bool currentPlayerRowVisible = false;
    float cellSpeed = 0.025f;
    float MAX_RANKING_PLACE_ANIMATION_DURATION = 3;
    std::function<void()> sequenceFinishedCallback;
    bool fixedListActive = false;
    bool rankDown = false;
    bool rankUp = false;
    bool sameRank = false;
    int currentVisiblePanelIndex = 0;
    bool animationFinished = false;

    // The row templates, set up with the screen.
    engine::Prefab rowTemplate = &DailyRankingRowScript::BuildTemplate;
    engine::Prefab floatingRowTemplate = &DailyRankingRowScript::BuildFloatingTemplate;
    // The pinned rows, in place order.
    std::vector<DailyRankingRowScript*> fixedPanels;

    void Init(std::vector<LeaderboardRow> leaderboardPlayers, LeaderboardRow previousPlayerData,
              LeaderboardRow currentPlayerData, std::function<void()> finishedCallback);
    void AnimateEnter();
    void AnimateExit();
    void OnScrollValueChanged();

    // ---- The list's arithmetic ----
    // The window index for n rows at normalised position v (1 top, 0 bottom): n - round(v n), halves to
    // even, within 1..n.
    static int WindowIndex(int rowCount, float normalisedPosition);
    // The first row the window shows for window index k.
    static int FirstRow(int windowIndex, int panelCount);
    // The content offset that shows place p in its slot (0 for the first places).
    float FocusOffset(int place) const;
    // Where the floating row lands for the new place, in the list's frame.
    float LandingPosition(int newPlace) const;
    // The scrolling time from the old place to the new one.
    float ScrollDuration() const;
    float ViewportHeight() const;
    float ContentOffset() const;
    void SetContentOffset(float offset);

    // ---- Steps ----
    void CreateFixedPanels();
    void CalculateVisiblePanelCount();
    void CreateInitialPanels();
    void FocusPlayerRow(int place);
    void UpdateVisiblePanels();
    DailyRankingRowScript* InstantiatePanel();
    void UpdatePanelPositions();
    void CheckFixedList();
    void AnimateScoreUpdate();
    void UpdatePlayerScore();
    void UpdatePlayerPlace();

    DailyRankingRowScript* FloatingRow() const;

    // The list's widget inside the screen: its scroll view, content, pinned header and sound player.
    static RecyclableDailyRankingPanelScript* Build(engine::ScreenObject& parent);

  private:
    void Landing(bool resort);
    void RowShift();
    void StartMoveFeedback();
    void Finished();
    static bool SoundOn();
};
