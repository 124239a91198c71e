// The panel row of the collections map: a small ring of reused collection panels that show the
// collections around the scroll position.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collections/CollectionCirclePanelData.h"
#include "core/widgets/PooledList.h"
#include "platform/object.h"

namespace engine {
class ScrollRect;
}

class CollectionCirclePanelScript;

class CollectionsContainerScript : public engine::Behaviour {
  public:
    using CollectionCirclePanelData = ::CollectionCirclePanelData;
    static constexpr float CONTENT_HEIGHT = 800;
    static constexpr int MIN_VISIBLE_PANELS = 4;

    int currentVisiblePanelIndex = -1;
    float scrollPos = 0;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Prefab panelTemplate;
    engine::ScreenObject* contentTransform = nullptr;
    float leftPadding = 0;  // Pc: shifts every panel left inside the row
    std::vector<CollectionCirclePanelScript*> visiblePanels;
    std::vector<CollectionCirclePanelData>* dataItems = nullptr;
    float panelWidth = 0;  // W: the panel template's width, given with the template
    float contentWidth = 0;
    int visiblePanelCount = MIN_VISIBLE_PANELS;
    std::function<void(const std::string&)> playButtonClickedCallback;
    std::function<void(int, CollectionCirclePanelScript*)> panelStarClickedCallback;
    std::function<void(const std::string&, int, int)> craftButtonCallback;
    std::function<void(const std::string&, int, int)> nodeClickedCallback;

    void Init(std::vector<CollectionCirclePanelData>& data, float contentLeftPadding);
    void UpdateVisiblePanels();
    void OnScrollValueChanged() { UpdateVisiblePanels(); }
    // X(id) = W x (index(id) - 1).
    float GetCollectionPosition(const std::string& collectionId) const;
    // Places the scroll content at x = W - posX, y = 0.
    void FocusCollection(float posX);
    const std::vector<CollectionCirclePanelScript*>& GetActivePanels() const { return visiblePanels; }
    float GetContentWidth() const { return contentWidth; }
    void SetFocusedCollectionId(const std::string& collectionId) { focusedCollectionId_ = collectionId; }
    // max(ceil(viewportWidth / W) + 1, 4).
    static int RingSize(float viewportWidth, float panelWidth);
    // Scroll position times the count rounded halves to even, clamped to 1..n (0 without collections).
    static int ScrollIndex(float scrollPosition, int count);

  private:
    int Count() const { return dataItems ? static_cast<int>(dataItems->size()) : 0; }
    void ArrangePanels();
    float ViewportWidth() const;
    void Bind(CollectionCirclePanelScript& panel, int dataIndex);
    PooledList<CollectionCirclePanelScript> ring_;
    std::string focusedCollectionId_;
};
