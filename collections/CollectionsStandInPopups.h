// The collection popups the lobby opens, in their plain form: the crafting popup, the milestone popup
// and the collection completed popup.
#pragma once

#include <functional>
#include <string>

#include "core/widgets/SmallPopup.h"

class CollectionsAndMaterialsPopupManager : public SmallPopup {
  public:
    std::function<void()> noEnoughCoinsCallback;
    void Init(std::function<void()> noEnoughCoins);
    void OnNoEnoughCoins();

  protected:
    void Layout() override;
};

class MilestoneAndInventoryPopupManager : public SmallPopup {
  public:
    std::string collectionId;
    int collectionLevel = 0;
    int milestoneIndex = 0;
    void Init(const std::string& id, int level, int milestone);
};

class CollectionCompletedPopupScript : public SmallPopup {
  public:
    std::string collectionId;
    void Init(const std::string& collectionName, const std::string& id);
};
