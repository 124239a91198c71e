// The lobby's crafting popup: the collections tab (a pooled row per collection, where pieces are crafted
// one by one) and the materials tab. The popups factory makes it from its template and calls Init.
#pragma once

#include <functional>
#include <string>

#include "core/PopupAnimator.h"
#include "platform/tasks.h"
#include "platform/types.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

class CollectionsTabManager;
class MaterialsTabManager;

class CollectionsAndMaterialsPopupManager : public PopupAnimator {
  public:
    static constexpr float COMPLETION_DELAY = 1;

    engine::ScreenObject* popupCanvasParent = nullptr;
    engine::Color selectedTabTextColor = engine::Color::White();
    engine::Color unselectedTabTextColor{0.7f, 0.7f, 0.8f, 1};
    std::string selectedTabTextFont, unselectedTabTextFont;
    engine::Text* collectionsTabText = nullptr;
    engine::Text* materialsTabText = nullptr;
    engine::ScreenObject* tab1Content = nullptr;
    engine::ScreenObject* tab2Content = nullptr;
    // The collections tab is hidden by opacity and never switched off, so that its list lives on.
    engine::CanvasGroup* tab1CanvasGroup = nullptr;
    engine::ScrollRect* collectionsScrollRect = nullptr;
    engine::Toggle* collectionsTabToggle = nullptr;
    engine::Toggle* materialsTabToggle = nullptr;
    CollectionsTabManager* collectionsTabManager = nullptr;
    MaterialsTabManager* materialsTabManager = nullptr;
    engine::Prefab craftedPieceAnimationTemplate;
    engine::AudioSource* popupAudioSource = nullptr;
    std::string pieceCraftedSfx, pieceCollectedSfx;
    std::function<void(const std::string&)> collectionCompletedPopupCallback;

    void Init(std::function<void()> noEnoughCoinsCallback);
    void OnTabChanged();
    void OnCloseButtonClicked() { AnimateExit(); }
    void SetOnCollectionCompletedCallback(std::function<void(const std::string&)> callback) {
        collectionCompletedPopupCallback = std::move(callback);
    }
    void OnPieceCrafted(const std::string& collectionId, int pieceIndex, engine::Vec2 pieceScreenPosition);
    void OnCollectionCompleted(const std::string& collectionId);

    void Start() override;
    void OnDestroy() override;

    // A tab title in the selected or the unselected style.
    static void SetStyle(engine::Text* title, const engine::Color& color, const std::string& font);

  private:
    engine::Task Enter();
    bool completionListener_ = false;
};
