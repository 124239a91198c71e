/*
 * Matches a small set of row objects to the records around the scroll position and sizes the
 * content for the whole list. Init keeps a pointer to the caller's records, so they must outlive
 * the list, and it sets up the pool before the first rows are placed. Each later scroll event
 * rereads the position, and rows are rebound and moved only when the first record in view changes.
 */
#include "collections/RecyclableScrollViewPanel.h"

#include <algorithm>
#include <cmath>

#include "collections/CollectionsDataManager.h"
#include "collections/RecyclableCollectionCraftingPanelScript.h"
#include "platform/log.h"
#include "platform/ui.h"

// A 1000-high viewport with 300-high rows gives 4 + 3 = 7. Without the guard, a zero height would
// divide to infinity, which has no valid int value.
int RecyclableScrollViewPanel::VisiblePanelCount(float viewportHeight, float rowHeight) {
    if (rowHeight <= 0) return EXTRA_ROWS;
    return static_cast<int>(std::ceil(viewportHeight / rowHeight)) + EXTRA_ROWS;
}

// With 10 records, position 1 gives 10 - 10 = 0, raised to 1, and 0.75 gives 7.5, rounded to 8, so
// 2. The empty case returns early because clamp needs a lower bound no greater than its upper one.
int RecyclableScrollViewPanel::FirstVisible(float scrollPosition, int count) {
    if (count <= 0) return 0;
    // In float, as the position is held; nearbyint rounds halves to the even neighbour.
    const int r = static_cast<int>(std::nearbyint(scrollPosition * static_cast<float>(count)));
    return std::clamp(count - r, 1, count);
}

int RecyclableScrollViewPanel::WindowStart(float scrollPosition, int count) {
    return std::max(0, FirstVisible(scrollPosition, count) - WINDOW_ROWS_ABOVE);
}

// Divides out the y scales of the content and its ancestors, so the result is comparable with
// panelHeight: 800 under a total scale of 0.5 counts as 1600.
float RecyclableScrollViewPanel::ViewportHeight() const {
    if (!scrollRect) return 0;
    float scale = 1;
    for (const engine::ScreenObject* o = contentTransform; o; o = o->parent()) scale *= o->rect.localScale.y;
    return scale != 0 ? scrollRect->ViewportRect().Size().y / scale : 0;
}

void RecyclableScrollViewPanel::Init(std::vector<CollectionPanelData>& data) {
    dataItems = &data;
    pool_.boundIndex = [](const Row& row) { return row.panelIndex - 1; };
    pool_.bind = [this](Row& row, int record) { Bind(row, record); };
    // Init may run again: the flag prevents a second listener, and through the weak handle an
    // event after the list is gone does nothing.
    if (scrollRect && !listening_) {
        listening_ = true;
        engine::Weak<RecyclableScrollViewPanel> self(this);
        scrollRect->onValueChanged.AddListener([self](engine::Vec2) {
            if (RecyclableScrollViewPanel* list = self.get()) list->OnScrollValueChanged();
        });
    }
    CalculateVisiblePanelCount();
    CreateInitialPanels();
    UpdateVisiblePanels();
}

void RecyclableScrollViewPanel::CalculateVisiblePanelCount() {
    visiblePanelCount = VisiblePanelCount(ViewportHeight(), panelHeight);
}

RecyclableScrollViewPanel::Row* RecyclableScrollViewPanel::InstantiatePanel() {
    if (!contentTransform || !panelTemplate) return nullptr;
    engine::ScreenObject* o = contentTransform->Instantiate(panelTemplate, "Panel");
    return o->GetComponent<Row>();
}

void RecyclableScrollViewPanel::Bind(Row& row, int record) {
    row.ConfigureCell((*dataItems)[static_cast<std::size_t>(record)], record + 1);
}

void RecyclableScrollViewPanel::CreateInitialPanels() {
    const int n = Count();
    // Rows left from an earlier Init count towards the total, so only the shortfall is created.
    for (int i = static_cast<int>(visiblePanels.size()); i < std::min(visiblePanelCount, n); ++i) {
        Row* row = InstantiatePanel();
        if (!row) break;
        Bind(*row, i);
        visiblePanels.push_back(row);
    }
    contentHeight = topPadding + panelHeight * static_cast<float>(n) + bottomPadding;
    if (contentTransform) contentTransform->rect.sizeDelta.y = contentHeight;
    UpdatePanelPositions();
}

void RecyclableScrollViewPanel::UpdateVisiblePanels() {
    if (scrollRect) scrollPos = scrollRect->normalizedPosition.y;
    const int n = Count();
    const int first = FirstVisible(scrollPos, n);
    // The stored index starts at 0 while a list with records yields at least 1, so the first call
    // goes on.
    if (first == currentVisiblePanelIndex) return;
    currentVisiblePanelIndex = first;
    // Only a list whose records grew lacks rows here.
    while (static_cast<int>(visiblePanels.size()) < visiblePanelCount &&
           first + static_cast<int>(visiblePanels.size()) < n) {
        Row* row = InstantiatePanel();
        if (!row) break;
        Bind(*row, first + static_cast<int>(visiblePanels.size()));
        visiblePanels.push_back(row);
    }
    UpdatePanelPositions();
}

void RecyclableScrollViewPanel::UpdatePanelPositions() {
    const int n = Count();
    const int start = WindowStart(scrollPos, n);
    // Scrolled to the end of 10 records with 7 rows, the window holds only records 8 and 9.
    const int end = std::min(n, start + visiblePanelCount);
    pool_.cells = visiblePanels;
    pool_.Show(start, end);
    for (std::size_t k = 0; k < visiblePanels.size(); ++k) {
        const int record = start + static_cast<int>(k);
        if (record >= end) continue;
        // Downwards is negative: record 3 with 300-high rows and a top padding of 52 sits at -952.
        visiblePanels[k]->object().rect.anchoredPosition = {0, -static_cast<float>(record) * panelHeight - topPadding};
    }
}

void RecyclableScrollViewPanel::ScrollToPanel(int focusedCollection) {
    if (!contentTransform) return;
    // Focusing 4 with 300-high rows gives 900; 0 counts as the first record. The top padding is
    // not added, so it stays visible above the row. The limit below uses contentHeight, which Init
    // sets.
    float y = panelHeight * static_cast<float>(std::max(focusedCollection - 1, 0));
    // As an elastic scroll view settles: the content's end stays at the viewport's end.
    y = std::min(y, std::max(0.0f, contentHeight - ViewportHeight()));
    contentTransform->rect.anchoredPosition = {0, y};
    if (scrollRect) scrollRect->Refresh();
}

void RecyclableScrollViewPanel::UpdateUnlockedCollections() {
    if (!dataItems) return;
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    for (Row* row : visiblePanels) {
        const std::string& id = row->GetPanelCollectionId();
        auto record = std::find_if(dataItems->begin(), dataItems->end(),
                                   [&](const CollectionPanelData& d) { return d.collectionId == id; });
        if (record == dataItems->end()) continue;
        engine::Log::Info("checking locked panel " + id);
        if (record->unlockedCollection) continue;
        record->unlockedCollection = data && data->IsCollectionUnlocked(id);
        engine::Log::Info("updating panel " + id);
        // Saved before ForgetBinding zeroes it. Without forgetting, ConfigureCell would ignore the
        // unchanged index and the row would keep its old look.
        const int index = row->panelIndex;
        row->ForgetBinding();
        row->ConfigureCell(*record, index);
    }
}
