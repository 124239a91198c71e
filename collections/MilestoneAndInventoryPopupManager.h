// The popup of a tapped milestone node: what the milestone needs against what is held, its level's
// nodes, reward and power-up (the milestone tab), and the materials held (the inventory tab). It only
// informs; milestones are crafted on the map.
#pragma once

#include <string>

#include "core/PopupAnimator.h"
#include "platform/types.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class MaterialsTabManager;
class MilestoneTabManager;

class MilestoneAndInventoryPopupManager : public PopupAnimator {
  public:
    MilestoneTabManager* milestoneTabManager = nullptr;
    MaterialsTabManager* materialsTabManager = nullptr;
    engine::Color selectedTabTextColor = engine::Color::White();
    engine::Color unselectedTabTextColor{0.7f, 0.7f, 0.8f, 1};
    std::string selectedTabTextFont, unselectedTabTextFont;
    engine::Text* collectionsTabText = nullptr;
    engine::Text* materialsTabText = nullptr;
    engine::ScreenObject* tab1Content = nullptr;
    engine::ScreenObject* tab2Content = nullptr;
    engine::Toggle* collectionsTabToggle = nullptr;
    engine::Toggle* materialsTabToggle = nullptr;

    void Init(const std::string& collectionId, int collectionLevel, int milestoneIndex);
    void OnTabChanged();
    void OnCloseButtonClicked() { AnimateExit(); }
    void SetSelectedStyle(engine::Text* text);
    void SetUnselectedStyle(engine::Text* text);

    void Start() override;
};
