/*
 * Shows a long leaderboard with a small set of row widgets that are re-filled as the content
 * scrolls. Build makes the scroll view; Init then takes the rows, measures one, sizes the content
 * and fills the first widgets. After that, scrolling leads to OnScrollValueChanged, which rebinds
 * the widgets when another row reaches the top edge and shows or hides the pinned copy of the
 * player's row. Places count from 1 and dataItems from 0, so place p reads item p - 1.
 */
#include "tournaments/TournamentRecyclableScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

// Gives the place of the row at the viewport's top edge. With rows of 100 and an offset of 250,
// floor(350 / 100) is 3, the row that spans 200 to 300. Pulled past the top to -50, the result 0
// is raised to 1.
int TournamentRecyclableScrollPanel::WindowIndex(float contentOffset, float rowHeight, int rowCount) {
    if (rowHeight <= 0 || rowCount <= 0) return 1;
    const int k = static_cast<int>(std::floor(std::fabs(contentOffset + rowHeight) / rowHeight));
    // 0 would address a row before the first.
    return std::clamp(k, 1, rowCount);
}

float TournamentRecyclableScrollPanel::ContentOffset() const {
    return contentTransform ? contentTransform->rect.anchoredPosition.y : 0;
}

void TournamentRecyclableScrollPanel::SetContentOffset(float offset) {
    if (!contentTransform) return;
    contentTransform->rect.anchoredPosition.y = offset;
    OnScrollValueChanged();
}

float TournamentRecyclableScrollPanel::ViewportHeight() const {
    const engine::ScreenObject* viewport = viewportTransform;
    if (!viewport) return 0;
    // In the list's own units, whatever scale the popup has while it slides in.
    if (viewport->rect.anchorMin.y != viewport->rect.anchorMax.y && viewport->parent())
        return viewport->parent()->rect.sizeDelta.y + viewport->rect.sizeDelta.y;
    return viewport->rect.sizeDelta.y;
}

void TournamentRecyclableScrollPanel::SetRowClickedCallback(
    std::function<void(engine::Vec2, const LeaderboardPlayerData&)> callback) {
    playerRowClickedCallback = std::move(callback);
}

// ---- Building ----

void TournamentRecyclableScrollPanel::Init(std::vector<LeaderboardRow> leaderboardPlayers) {
    // Rows are dereferenced unchecked later on, so null ones go first; the rows behind a removed
    // one move up a place.
    std::erase(leaderboardPlayers, nullptr);
    dataItems = std::move(leaderboardPlayers);
    if (!contentTransform) return;
    // The row height comes from a throwaway instance of the template. The widget count, content
    // height and pinned row's threshold all depend on it, so it is read first.
    engine::ScreenObject* probe = contentTransform->Instantiate(rowTemplate, "row_probe");
    panelHeight = probe->rect.sizeDelta.y;
    probe->Destroy();
    CalculateVisiblePanelCount();
    CreateInitialPanels();
    UpdateVisiblePanels();
    MakeFixedPlayerRow();
    CheckPlayerPanelInList();
}

void TournamentRecyclableScrollPanel::CalculateVisiblePanelCount() {
    const float viewport = ViewportHeight();
    // A viewport of 650 with rows of 100 gives 7 + 8 = 15 widgets. A zero row height leaves just
    // the 8 extra ones instead of dividing by zero.
    visiblePanelCount = (panelHeight > 0 ? static_cast<int>(std::ceil(viewport / panelHeight)) : 0) + kExtraPanels;
}

TournamentRowScript* TournamentRecyclableScrollPanel::InstantiatePanel() {
    // Each widget its own name, so that a path tells the widgets apart.
    engine::ScreenObject* o =
        contentTransform->Instantiate(rowTemplate, "tournament_row_" + std::to_string(visiblePanels.Count() + 1));
    auto* row = o->GetComponent<TournamentRowScript>();
    if (!row) return nullptr;
    // The row holds the list weakly, so a tap that comes after the list is gone does nothing.
    engine::Weak<TournamentRecyclableScrollPanel> self(this);
    row->SetOnRowClickedCallback([self](engine::Vec2 position, int placeIndex) {
        if (auto* list = self.get()) list->OnRowClicked(position, placeIndex);
    });
    return row;
}

void TournamentRecyclableScrollPanel::Configure(TournamentRowScript& row, int placeIndex) const {
    row.ConfigureCell(*dataItems[static_cast<std::size_t>(placeIndex - 1)], placeIndex);
    // Rows hang from the content's top edge, so y falls as places grow: place 3 with rows of 100
    // and no padding sits at -200.
    row.object().rect.anchoredPosition = {0, panelHeight * static_cast<float>(1 - placeIndex) - topPadding};
}

void TournamentRecyclableScrollPanel::CreateInitialPanels() {
    const int n = static_cast<int>(dataItems.size());
    for (int i = 0; i < std::min(visiblePanelCount, n); ++i)
        if (TournamentRowScript* row = InstantiatePanel()) {
            Configure(*row, i + 1);
            visiblePanels.Add(row);
        }
    // The content is as tall as the whole list, not the widgets, so the scroll range covers rows
    // that have no widget.
    contentHeight = topPadding + panelHeight * static_cast<float>(n) + bottomPadding;
    contentTransform->rect.sizeDelta.y = contentHeight;
    UpdatePanelPositions();
}

void TournamentRecyclableScrollPanel::MakeFixedPlayerRow() {
    if (fixedPlayerRow || !viewportTransform) return;
    const auto own =
        std::find_if(dataItems.begin(), dataItems.end(), [](const LeaderboardRow& r) { return r->currentPlayer; });
    if (own == dataItems.end()) return;
    const int i = static_cast<int>(own - dataItems.begin());
    playerRowIndex = i + 1;
    const float viewport = ViewportHeight();
    // The scroll offset at which the real row is in view with a quarter row to spare below it. For
    // place 10, rows of 100 and a viewport of 600 that is 1000 - 600 + 25 = 425.
    playerRowContainerPosition = panelHeight * static_cast<float>(i + 1) - viewport + 0.25f * panelHeight;
    // A child of the viewport rather than the content, so it stays put while the list scrolls.
    fixedPlayerRow = viewportTransform->Instantiate(rowTemplate, "fixed_player_row");
    if (auto* row = fixedPlayerRow->GetComponent<TournamentRowScript>()) {
        row->ConfigureCell(**own, playerRowIndex);
        engine::Weak<TournamentRecyclableScrollPanel> self(this);
        row->SetOnRowClickedCallback([self](engine::Vec2 position, int placeIndex) {
            if (auto* list = self.get()) list->OnRowClicked(position, placeIndex);
        });
    }
    fixedPlayerRow->rect.anchoredPosition = {0, panelHeight - viewport};
    // The hidden widget and the false flag must agree, since CheckPlayerPanelInList acts only on a
    // change; Init calls it next to show the copy if needed.
    fixedPlayerRow->SetActive(false);
    playerRowInBottom = false;
}

// ---- The scrolled window ----

void TournamentRecyclableScrollPanel::OnScrollValueChanged() {
    UpdateVisiblePanels();
    CheckPlayerPanelInList();
}

void TournamentRecyclableScrollPanel::UpdateVisiblePanels() {
    const int n = static_cast<int>(dataItems.size());
    if (n == 0 || !contentTransform) return;
    const float range = contentHeight - ViewportHeight();
    // 1 at the top and 0 at the bottom: content of 2010 in a viewport of 600 has a range of 1410,
    // so offset 705 gives 0.5. A list that fits stays at 1.
    scrollPos = range > 0 ? std::clamp(1 - ContentOffset() / range, 0.0f, 1.0f) : 1.0f;
    const int k = WindowIndex(ContentOffset(), panelHeight, n);
    if (k == currentVisiblePanelIndex) return;
    currentVisiblePanelIndex = k;
    // Only a list built shorter than its window grows here.
    while (static_cast<int>(visiblePanels.Count()) < visiblePanelCount &&
           k + static_cast<int>(visiblePanels.Count()) < n) {
        TournamentRowScript* row = InstantiatePanel();
        if (!row) break;
        visiblePanels.Add(row);
    }
    UpdatePanelPositions();
}

void TournamentRecyclableScrollPanel::UpdatePanelPositions() {
    const int n = static_cast<int>(dataItems.size());
    const int p = std::max(1, currentVisiblePanelIndex);
    // Widget i shows place p + i: the first shows the row at the viewport's top edge.
    visiblePanels.BindWindow(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n),
                             [this](TournamentRowScript& row, std::size_t item) {
                                 // A widget that already shows this place is left alone; an
                                 // inactive one is filled again even if its place matches.
                                 if (row.panelIndex != static_cast<int>(item) + 1 || !row.object().activeSelf())
                                     Configure(row, static_cast<int>(item) + 1);
                             });
}

// Toggles the copy only when the threshold is crossed. It shows while the real row lies further
// down and stays hidden once the list has scrolled beyond that row.
void TournamentRecyclableScrollPanel::CheckPlayerPanelInList() {
    if (!fixedPlayerRow) return;
    const float offset = ContentOffset();
    if (playerRowInBottom && offset >= playerRowContainerPosition) {
        playerRowInBottom = false;
        fixedPlayerRow->SetActive(false);
    } else if (!playerRowInBottom && offset < playerRowContainerPosition) {
        playerRowInBottom = true;
        fixedPlayerRow->SetActive(true);
    }
}

TournamentRowScript* TournamentRecyclableScrollPanel::GetPlayerRow() const {
    // Inactive widgets can still carry the flag from the record they last showed, so they are
    // passed over.
    for (TournamentRowScript* row : visiblePanels.Rows())
        if (row->object().activeSelf() && row->currentPlayerRow) return row;
    return nullptr;
}

TournamentRowScript* TournamentRecyclableScrollPanel::GetFixedPlayerRow() const {
    return fixedPlayerRow ? fixedPlayerRow->GetComponent<TournamentRowScript>() : nullptr;
}

void TournamentRecyclableScrollPanel::OnRowClicked(engine::Vec2 position, int placeIndex) {
    if (placeIndex < 1 || placeIndex > static_cast<int>(dataItems.size())) return;
    // A copy: the callback may open screens that outlive this list.
    const LeaderboardPlayerData record = *dataItems[static_cast<std::size_t>(placeIndex - 1)];
    if (playerRowClickedCallback) playerRowClickedCallback(position, record);
}

TournamentRecyclableScrollPanel* TournamentRecyclableScrollPanel::Build(engine::ScreenObject& parent,
                                                                        engine::Vec2 position, engine::Vec2 size) {
    engine::ScreenObject* scroll = engine::MakeObject(&parent, "ScrollView", position, size);
    auto* list = scroll->AddComponent<TournamentRecyclableScrollPanel>();
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    engine::ScreenObject* viewport = engine::MakeObject(scroll, "Viewport", {0, 0}, {0, 0});
    viewport->rect.Stretch();
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    engine::MakeImage(viewport, "mask", {0, 0}, {0, 0})->object().rect.Stretch();
    engine::ScreenObject* content = engine::MakeObject(viewport, "Content", {0, 0}, {0, 0});
    // Anchored and pivoted at the top, so anchoredPosition.y is 0 at the top and grows as the list
    // scrolls down, which the offset arithmetic relies on.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    scrollRect->content = content;
    scrollRect->viewport = viewport;
    list->scrollRect = scrollRect;
    list->viewportTransform = viewport;
    list->contentTransform = content;
    list->topPadding = 0;
    list->bottomPadding = 10;
    engine::Weak<TournamentRecyclableScrollPanel> weak(list);
    scrollRect->onValueChanged.AddListener([weak](engine::Vec2) {
        if (auto* l = weak.get()) l->OnScrollValueChanged();
    });
    return list;
}
