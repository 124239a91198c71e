// The crafting popup over a player holding collections and materials: opening it, stepping it, finding
// its rows and tapping them.
#pragma once

#include <string>
#include <vector>

#include "collections/CollectionCardPanelScript.h"
#include "collections/CollectionCardScript.h"
#include "collections/CollectionCompletedPopupScript.h"
#include "collections/CollectionSelectorPanel.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CollectionsButtonScript.h"
#include "collections/CollectionsFixture.h"
#include "collections/CollectionsTabManager.h"
#include "collections/CraftingPopupTemplates.h"
#include "collections/MaterialsTabManager.h"
#include "collections/MilestoneAndInventoryPopupManager.h"
#include "collections/MilestoneNodesPanelScript.h"
#include "collections/MilestoneTabManager.h"
#include "collections/RecyclableCollectionCraftingPanelScript.h"
#include "collections/RecyclableScrollViewPanel.h"
#include "core/HapticFeedbackManager.h"
#include "platform/headless/HeadlessVibrator.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/GameplayParamsManager.h"
#include "round/PowerUpsDataManager.h"

// Steps a headless engine at 120 frames a second with the crafting popup on a stretched canvas.
// SetUp adds the managers on top of the collections fixture; a test then sets holdings and
// materials and calls Open, which sets popup. List, RowOf and ShowRow read through popup, so they
// work only after Open.
class CraftingPopupFixture : public CollectionsFixture {
  public:
    static constexpr float kFrame = 1.0f / 120.0f;
    using Row = RecyclableCollectionCraftingPanelScript;

  protected:
    CraftingMaterialsManager* materials = nullptr;
    GameplayParamsManager* params = nullptr;
    HapticFeedbackManager* haptics = nullptr;
    // A member, since SetUp registers its address with the services; a local there would dangle.
    engine::HeadlessVibrator vibrator{engine::HeadlessVibratorSettings{"android", 30, true, true, false, 0}};
    engine::ScreenObject* canvas = nullptr;
    CollectionsAndMaterialsPopupManager* popup = nullptr;

    void SetUp() override {
        CollectionsFixture::SetUp();
        engine::Services::Set<engine::Vibrator>(&vibrator);
        materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
        params = Add<GameplayParamsManager>("GameplayParamsManager");
        haptics = Add<HapticFeedbackManager>("HapticFeedbackManager");
        engine.Step(kFrame);
        haptics->paramsData.piece_craft.android_legacy_ms = 40;
        // Difficulty 1 costs 3 common materials, 2 costs nothing.
        materials->piecesDifficultyData.difficulty = {{1, "easy", 3, 0, 0, 0, 0}, {2, "free", 0, 0, 0, 0, 0}};
        canvas = engine.CreateObject("PopupCanvas");
        canvas->rect.Stretch();
    }
    // Replaces the whole stored list, so a second call drops what the first held, then has
    // progress recomputed from it.
    void Hold(std::vector<CollectionsProgress> list) {
        store->collectionsProgressData.info.collections_progress = std::move(list);
        progress->UpdateProgressData(store->collectionsProgressData);
    }
    // Collections 1 to 4 with their first star, so collection 5 is open and 6 locked.
    void FirstFourStarred() {
        Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
              Stored("collection_4", {1, 2, 3})});
    }
    // number counts from 1 and must not pass the number of defined collections.
    void Name(int number, const std::string& name) {
        data->collectionsData->collections[static_cast<std::size_t>(number - 1)].name_us = name;
    }
    void Open() {
        engine::ScreenObject* o = canvas->Instantiate(CraftingPopupTemplates::CollectionsCraftingPopup(), "Crafting");
        popup = o->GetComponent<CollectionsAndMaterialsPopupManager>();
        popup->SetPreEnterState();
        popup->Init(nullptr);
        Run(0.5f);
    }
    void Run(float seconds) {
        // The small tolerance absorbs float rounding: 0.1 s is 12 frames, and a sum landing just
        // under 0.1 would otherwise add a thirteenth.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
    }
    // record counts from 1, as the collection ids do; the 12 frames after the scroll let the
    // pooled rows settle.
    void ShowRow(int record) {
        List()->ScrollToPanel(record);
        Run(0.1f);
    }
    RecyclableScrollViewPanel* List() const { return popup->collectionsTabManager->recyclableView; }
    // The shown row of a collection.
    Row* RowOf(const std::string& id) const {
        // Rows are pooled, so a matching id is not enough: the row must also be active. Null means
        // the collection has no shown row, which tests check before using the result.
        for (Row* r : List()->visiblePanels)
            if (r->GetPanelCollectionId() == id && r->object().activeInHierarchy()) return r;
        return nullptr;
    }
    static std::string TextOf(const engine::Text* t) { return t ? t->text : "<none>"; }
    static bool Shown(const engine::ScreenObject* o) { return o && o->activeSelf(); }
    static std::string CounterText(engine::ScreenObject* counter, const std::string& path) {
        engine::ScreenObject* o = counter ? counter->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void Tap(engine::Button* button) {
        // A failed ASSERT leaves only this helper: the test is marked failed but carries on. The
        // tap goes through the engine's input and takes effect in the frame that follows.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine.PostTap(&button->object()));
        engine.Step(kFrame);
    }
};
