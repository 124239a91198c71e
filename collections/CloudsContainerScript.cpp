/*
 * Covers the map from a given x onwards with two cloud panels that are moved along as it scrolls.
 * Init creates the panels and listens to the scroll view, whose changes lead to
 * UpdateVisiblePanels. The template, its width, the scroll view and the content object must be set
 * before Init. The layer's start position feeds the scroll calculation, so both methods that place
 * the layer update it.
 */
#include "collections/CloudsContainerScript.h"

#include <algorithm>
#include <cmath>

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void CloudsContainerScript::Init(float, float rowContentWidth) {
    contentWidth = rowContentWidth;
    if (scrollRect) {
        engine::Weak<CloudsContainerScript> self(this);
        // Holds the layer weakly, so a scroll event after its destruction does nothing.
        listener_ = scrollRect->onValueChanged.AddListener([self](engine::Vec2) {
            if (CloudsContainerScript* clouds = self.get()) clouds->UpdateVisiblePanels();
        });
    }
    contentParent = &object();
    for (int i = 0; i < 2 && contentTransform && panelTemplate; ++i) {
        engine::ScreenObject* cloud = contentTransform->Instantiate(panelTemplate, "Clouds " + std::to_string(i + 1));
        cloud->rect.anchoredPosition = {panelWidth * static_cast<float>(i), 0};
        visiblePanels.push_back(cloud);
    }
    currentVisiblePanelIndex = 1;
    UpdateVisiblePanels();
}

// The left panel sits at panelWidth * (index - 1) and the right one at panelWidth * index. With
// width 1000, start 500, margin 300 and content at -1900, b is 1100, above 1000, so the index
// becomes 2 and the panels go from 0 and 1000 to 1000 and 2000. One call shifts them by at most
// one width.
void CloudsContainerScript::UpdateVisiblePanels() {
    if (!scrollRect || !scrollRect->content || visiblePanels.size() < 2) return;
    engine::ScreenObject* left = visiblePanels[0];
    engine::ScreenObject* right = visiblePanels[1];
    const float b = std::abs(scrollRect->content->rect.anchoredPosition.x) - cloudsStartPos - scrollMargin;
    const float index = static_cast<float>(currentVisiblePanelIndex);
    if (b > panelWidth * index) {
        ++currentVisiblePanelIndex;
        left->rect.anchoredPosition = right->rect.anchoredPosition;
        right->rect.anchoredPosition.x += panelWidth;
    } else if (currentVisiblePanelIndex > 1 && b < panelWidth * (index - 1)) {
        --currentVisiblePanelIndex;
        right->rect.anchoredPosition = left->rect.anchoredPosition;
        left->rect.anchoredPosition.x -= panelWidth;
    }
}

void CloudsContainerScript::SetInitialPosition(float x) {
    cloudsStartPos = x;
    object().rect.anchoredPosition = {x, 0};
    // The layer reaches from x to the content's end: 5000 wide with x 1200 leaves 3800. An x past
    // the end gives width 0, not a negative one.
    object().rect.sizeDelta = {std::max(0.0f, contentWidth - x), LAYER_HEIGHT};
}

void CloudsContainerScript::MoveFocusedCollection(float targetPos, float duration, float delay) {
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(&object());
    // Set to the target at once, so scrolling during the delay and the slide already reckons with
    // the final position.
    cloudsStartPos = targetPos;
    auto seq = sequencer.CreateSequence();
    seq->SetOwner(this);
    seq->AppendInterval(delay);
    seq->Append(engine::tween::MoveX(&object(), targetPos, duration).SetEase(engine::Ease::InOutSine));
}
