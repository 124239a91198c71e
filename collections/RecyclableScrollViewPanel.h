// The crafting popup's vertical list: a few row objects, rebound to the collection records as the list
// scrolls. At most ceil(viewport / row height) + 3 rows exist; rows past the window are switched off
// and kept for when it moves back.
#pragma once

#include <string>
#include <vector>

#include "collections/CollectionPanelData.h"
#include "core/widgets/PooledList.h"
#include "platform/object.h"

namespace engine {
class ScrollRect;
}

class RecyclableCollectionCraftingPanelScript;

class RecyclableScrollViewPanel : public engine::Behaviour {
  public:
    using Row = RecyclableCollectionCraftingPanelScript;
    static constexpr int EXTRA_ROWS = 3;
    static constexpr int WINDOW_ROWS_ABOVE = 2;

    engine::ScrollRect* scrollRect = nullptr;
    engine::Prefab panelTemplate;
    engine::ScreenObject* contentTransform = nullptr;
    float topPadding = 52;
    float bottomPadding = 100;
    std::vector<Row*> visiblePanels;
    std::vector<CollectionPanelData>* dataItems = nullptr;
    // The row template's height, given with the template.
    float panelHeight = 0;
    float contentHeight = 0;
    int visiblePanelCount = 0;
    int currentVisiblePanelIndex = 0;
    // The last vertical position read: 1 at the top, 0 at the bottom.
    float scrollPos = 1;

    void Init(std::vector<CollectionPanelData>& data);
    // Puts record `focusedCollection` (counted from 1) at the top of the viewport, as far as the
    // content reaches.
    void ScrollToPanel(int focusedCollection);
    void OnScrollValueChanged() { UpdateVisiblePanels(); }
    // Rebinds the rows whose records were locked, after a collection was completed.
    void UpdateUnlockedCollections();

    // ceil(viewport / row) + 3.
    static int VisiblePanelCount(float viewportHeight, float rowHeight);
    // The first record in view: N minus the position times N (halves to even), clamped to 1..N.
    static int FirstVisible(float scrollPosition, int count);
    // The first record of the window of rows: two above the first in view.
    static int WindowStart(float scrollPosition, int count);

  private:
    int Count() const { return dataItems ? static_cast<int>(dataItems->size()) : 0; }
    float ViewportHeight() const;
    void CalculateVisiblePanelCount();
    void CreateInitialPanels();
    Row* InstantiatePanel();
    void UpdateVisiblePanels();
    void UpdatePanelPositions();
    void Bind(Row& row, int record);

    PooledList<Row> pool_;
    bool listening_ = false;
};
