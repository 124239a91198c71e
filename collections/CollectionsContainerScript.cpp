/*
 * Shows a long row of collections with only a few panels, which are bound to new data as the row
 * scrolls. Init creates the panels and sizes the content for the full count. After that each
 * scroll change goes through UpdateVisiblePanels, which turns the position into a collection
 * number, and ArrangePanels, which gives the ring the range of data to show; the ring calls Bind
 * to fill and place a panel. The data stays with the caller and must outlive this object's use of
 * it.
 */
#include "collections/CollectionsContainerScript.h"

#include <algorithm>
#include <cmath>

#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionMilestonesNodesScript.h"
#include "collections/CollectionsDataManager.h"
#include "platform/ui.h"

// A viewport of 1000 with panels of 300 gives ceil(3.33) + 1 = 5; the extra panel covers the one
// cut off at an edge. A width of 0 or less would break the division, so it gives the minimum.
int CollectionsContainerScript::RingSize(float viewportWidth, float width) {
    if (width <= 0) return MIN_VISIBLE_PANELS;
    return std::max(static_cast<int>(std::ceil(viewportWidth / width)) + 1, MIN_VISIBLE_PANELS);
}

int CollectionsContainerScript::ScrollIndex(float scrollPosition, int count) {
    if (count <= 0) return 0;
    // In float, as the position itself is held: 0.95 x 10 gives 9.5 and so 10.
    const float product = scrollPosition * static_cast<float>(count);
    const int k = static_cast<int>(std::nearbyint(product));
    // Position 0 rounds to 0 and is raised to 1, so with collections present the result is a valid
    // number counted from 1.
    return std::clamp(k, 1, count);
}

void CollectionsContainerScript::Init(std::vector<CollectionCirclePanelData>& data, float contentLeftPadding) {
    // Only the address is kept, so later changes to the caller's vector are seen here, and the
    // vector must not be destroyed while the row is in use.
    dataItems = &data;
    const int n = Count();
    visiblePanelCount = RingSize(ViewportWidth(), panelWidth);
    ring_.boundIndex = [](const CollectionCirclePanelScript& panel) { return panel.panelIndex; };
    ring_.bind = [this](CollectionCirclePanelScript& panel, int index) { Bind(panel, index); };
    const int created = std::min(visiblePanelCount, n);
    for (int i = 0; i < created && contentTransform && panelTemplate; ++i) {
        engine::ScreenObject* o = contentTransform->Instantiate(panelTemplate, "Panel");
        auto* panel = o->GetComponent<CollectionCirclePanelScript>();
        if (!panel) continue;
        // The callbacks are copied into the panels here, so they have to be set before Init;
        // setting them later does not reach panels already made.
        panel->playButtonClickedCallback = playButtonClickedCallback;
        panel->panelStarClickedCallback = panelStarClickedCallback;
        if (panel->nodesPanelScript) {
            panel->nodesPanelScript->craftButtonCallback = craftButtonCallback;
            panel->nodesPanelScript->nodeClickedCallback = nodeClickedCallback;
        }
        Bind(*panel, i);
        visiblePanels.push_back(panel);
    }
    ArrangePanels();
    if (contentTransform) {
        contentTransform->rect.anchoredPosition = {contentLeftPadding, 0};
        // With a width of 300, 10 collections and leftPadding 20 this is 2980. A
        // contentLeftPadding of 50 on both sides makes the content 3080 wide.
        contentWidth = panelWidth * static_cast<float>(n) - leftPadding;
        const engine::Vec2 size{2 * contentLeftPadding + contentWidth, CONTENT_HEIGHT};
        contentTransform->rect.sizeDelta = size;
        if (engine::ScreenObject* content = contentTransform->parent()) content->rect.sizeDelta = size;
    }
    UpdateVisiblePanels();
}

float CollectionsContainerScript::ViewportWidth() const {
    if (!scrollRect) return 0;
    // In the row's own units: the canvas width divided by the scales above the row.
    float scale = 1;
    for (const engine::ScreenObject* o = contentTransform ? contentTransform->parent() : nullptr; o; o = o->parent())
        scale *= o->rect.localScale.x;
    return scale != 0 ? scrollRect->ViewportRect().Size().x / scale : 0;
}

// The index counts from 0 and is not checked, so it must be below Count(). With a width of 300 and
// leftPadding 20, index 2 is placed at x = 580.
void CollectionsContainerScript::Bind(CollectionCirclePanelScript& panel, int dataIndex) {
    panel.ConfigureCell((*dataItems)[static_cast<std::size_t>(dataIndex)], dataIndex);
    panel.object().rect.anchoredPosition = {panelWidth * static_cast<float>(dataIndex) - leftPadding, 0};
}

void CollectionsContainerScript::UpdateVisiblePanels() {
    if (!scrollRect) return;
    scrollPos = scrollRect->horizontalNormalizedPosition();
    const int k = ScrollIndex(scrollPos, Count());
    if (k == currentVisiblePanelIndex || (k == 1 && currentVisiblePanelIndex != 0)) return;
    if (currentVisiblePanelIndex < k) {
        if (!visiblePanels.empty()) {
            // Moving forward, the first panel goes to the end, in the vector and among its
            // siblings alike, so that both keep the same order. Moving back does the reverse with
            // the last panel.
            std::rotate(visiblePanels.begin(), visiblePanels.begin() + 1, visiblePanels.end());
            visiblePanels.back()->object().SetAsLastSibling();
        }
    } else if (!visiblePanels.empty()) {
        std::rotate(visiblePanels.rbegin(), visiblePanels.rbegin() + 1, visiblePanels.rend());
        visiblePanels.front()->object().SetAsFirstSibling();
    }
    currentVisiblePanelIndex = k;
    ArrangePanels();
}

void CollectionsContainerScript::ArrangePanels() {
    const int n = Count();
    const int k = ScrollIndex(scrollPos, n);
    // The range starts one panel before the current one. With 10 collections and 5 panels, number
    // 7 is index 6, so the range is 5 up to but not including 10. Near the end it gets shorter:
    // number 10 gives only 8 and 9.
    const int first = k < 1 ? 0 : std::max(0, std::min(k, n) - 2);
    const int end = std::min(n, first + visiblePanelCount);
    ring_.cells = visiblePanels;
    ring_.Show(first, end);
}

float CollectionsContainerScript::GetCollectionPosition(const std::string& collectionId) const {
    return panelWidth * static_cast<float>(CollectionsDataManager::GetCollectionIndex(collectionId) - 1);
}

void CollectionsContainerScript::FocusCollection(float posX) {
    engine::ScreenObject* content = contentTransform ? contentTransform->parent() : nullptr;
    if (!content) return;
    // For the third collection posX is two widths, so the content moves to minus one width and
    // leaves room for one panel to the left of the focused one.
    content->rect.anchoredPosition = {panelWidth - posX, 0};
    if (scrollRect) scrollRect->Refresh();
}
