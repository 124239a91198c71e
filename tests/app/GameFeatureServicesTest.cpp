// The earlier folders' managers and screens with the services app/ gives them: the player's switches as
// the settings manager answers them, the chest limit's countdown on the round's panel, and the missions'
// count of a piece crafted in the crafting popup.
#include <gtest/gtest.h>

#include "app/WithGameFeatures.h"
#include "collections/ChestLimitFixture.h"
#include "collections/CraftingPopupFixture.h"
#include "core/GameSettingsManager.h"
#include "core/PlayerSwitches.h"
#include "core/StoreFixture.h"
#include "engagement/DailyMissionsManager.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/ChestsCollectedPanelScript.h"

namespace {

// The settings manager is left out at first, so a test can ask the switches without it and then,
// after StartManager, with it.
class GameSettingsManagerTest : public WithGameFeatures<StoreFixture> {
  protected:
    // The one frame stepped here lets the new component start before the caller uses it.
    GameSettingsManager* StartManager() {
        auto* m = Add<GameSettingsManager>("GameSettingsManager");
        engine.Step(0.016f);
        return m;
    }
};

TEST_F(GameSettingsManagerTest, HapticsAndPopupsFollowTheSwitchesTheAppInstalls) {
    // Both switches are fetched once, before the manager exists, and the same pointers are asked
    // again later, so their answers must be worked out at each call.
    const auto* vibration = engine::Services::Get<VibrationSwitch>();
    const auto* sound = engine::Services::Get<SoundSwitch>();
    ASSERT_TRUE(vibration && sound);
    // Before the settings manager: vibration counts as on, popups stay silent.
    EXPECT_TRUE(vibration->IsVibrationEnabled());
    EXPECT_FALSE(sound->IsSoundEnabled());
    GameSettingsManager* m = StartManager();
    // Each value is the opposite of the answer given without the manager, so a switch still on its
    // fallback would fail; the second pair then checks the way back.
    m->SetVibrationEnabled(false);
    m->SetSoundEnabled(true);
    EXPECT_FALSE(vibration->IsVibrationEnabled());
    EXPECT_TRUE(sound->IsSoundEnabled());
    m->SetVibrationEnabled(true);
    m->SetSoundEnabled(false);
    EXPECT_TRUE(vibration->IsVibrationEnabled());
    EXPECT_FALSE(sound->IsSoundEnabled());
}

class ChestLimit : public WithGameFeatures<ChestLimitFixture> {};

TEST_F(ChestLimit, PanelShowsCountFillAndTheCountdownOnceASecond) {
    gameplay.chest_collected_reset_time = "09:00:00";
    // At 12:00 today's 09:00 reset is three hours past, so the countdown runs to tomorrow's: 24 -
    // 3 = 21 hours.
    StartAt("2025/03/10 12:00:00");
    auto* root = engine.CreateObject("ChestsCollectedPanel");
    auto* panel = root->AddComponent<ChestsCollectedPanelScript>();
    panel->chestCountText = engine::MakeText(root, "ChestCountText", {0, 0}, {100, 40}, "");
    panel->fillImage = engine::MakeImage(root, "FillImage", {0, 0}, {100, 20});
    panel->countdownTimeText = engine::MakeText(root, "CountdownTimeText", {0, 0}, {300, 40}, "");
    panel->Init(3, 12);
    EXPECT_EQ(panel->chestCountText->text, "3/12");
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount, 0.25f);
    // The frames add up to 0.5, 0.9 and then 1.1 s: only the third passes a whole second, and only
    // then does the text change.
    Frame(0.5f);
    EXPECT_EQ(panel->countdownTimeText->text, "Resets in 21h 00m 00s") << "written on the first frame";
    Frame(0.4f);
    EXPECT_EQ(panel->countdownTimeText->text, "Resets in 21h 00m 00s");
    Frame(0.2f);
    EXPECT_EQ(panel->countdownTimeText->text, "Resets in 20h 59m 59s");
    // With a limit of zero the fill must still come out as 0, not as the result of dividing 0 by
    // 0.
    panel->RefreshData(0, 0);
    EXPECT_EQ(panel->chestCountText->text, "0/0");
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount, 0.0f);
}

class CraftingPopup : public WithGameFeatures<CraftingPopupFixture> {
  protected:
    DailyMissionsManager* missions = nullptr;
    // The missions manager is added after the inherited set-up and gets a frame of its own, so it
    // is running before a test crafts anything.
    void SetUp() override {
        WithGameFeatures::SetUp();
        missions = Add<DailyMissionsManager>("DailyMissionsManager");
        engine.Step(kFrame);
    }
    // Read from the stored missions data, not from the manager, so a test sees what was recorded.
    int Crafted() const { return store->dailyMissionsData.dailyCraftedPieces; }
};

TEST_F(CraftingPopup, ACraftSpendsRecordsSavesAndRefreshesTheRowLater) {
    DefineCollections(6);
    FirstFourStarred();
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2, 3}),
          Stored("collection_4", {1, 2, 3}), Stored("collection_5", {1, 2})});
    // The craft takes 3 of these, and the 7 left would pay for the same piece again: a repeat
    // would show as 4 and not be stopped by want of material.
    store->materialsData.info.material_common = 10;
    Open();
    // Collection 1's three stored ids make it the first incomplete by the lobby's count: the list starts there.
    EXPECT_NE(RowOf("collection_1"), nullptr);
    ShowRow(5);
    Row* row = RowOf("collection_5");
    ASSERT_NE(row, nullptr);
    // Pieces 1 and 2 are stored for this collection, so 3 is the first one missing; once it is
    // crafted the selection moves on to 4.
    EXPECT_EQ(row->selectedPieceIndex, 3);
    // Counted just before the tap, so saves made during the set-up do not matter.
    const int saves = settings.saves;
    Tap(row->craftButton);
    EXPECT_NE(canvas->Find("CraftedPieceAnimation"), nullptr) << "the piece flies over the popup layer";
    EXPECT_EQ(store->materialsData.info.material_common, 7);
    EXPECT_EQ(EventsNamed("piece_crafted").size(), 1u);
    EXPECT_EQ(Crafted(), 1) << "the missions count it once";
    EXPECT_EQ(progress->GetCraftedPiecesByCollection("collection_5"), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(row->craftButton->interactable);
    // Tapped again before the refresh, and on the crafted piece: nothing more is crafted.
    row->OnCraftButtonClicked();
    // Both handlers are called directly, past the disabled button, so the row itself has to turn
    // them down.
    row->OnPieceClicked(3);
    Run(0.1f);
    auto* counters = row->materialsGridParent->GetComponent<engine::LayoutGroup>();
    EXPECT_LT(counters->spacing, 0) << "the counters close up as the piece is crafted";
    EXPECT_EQ(settings.saves, saves + 1);
    EXPECT_EQ(store->materialsData.info.material_common, 7);
    EXPECT_TRUE(vibrator.calls.empty());
    // This makes 1.3 s since the tap: the refresh has happened, while the flying piece still has
    // 0.1 s to go.
    Run(1.2f);
    EXPECT_FALSE(vibrator.calls.empty()) << "the haptic comes with the refresh";
    EXPECT_EQ(row->selectedPieceIndex, 4);
    EXPECT_FLOAT_EQ(counters->spacing, 8) << "and open again";
    EXPECT_EQ(TextOf(row->collectionProgressText), "Collected pieces 3/9");
    EXPECT_TRUE(row->craftButton->interactable);
    EXPECT_EQ(EventsNamed("piece_crafted").size(), 1u);
    Run(0.2f);
    EXPECT_EQ(canvas->Find("CraftedPieceAnimation"), nullptr) << "and is gone after its 1.4 s";
    // A stored piece selected again is never paid twice.
    row->selectedPieceIndex = 3;
    // The button is enabled again by now and the selection was set back by hand, so only the
    // record of piece 3 can stop a second payment.
    row->OnCraftButtonClicked();
    EXPECT_EQ(store->materialsData.info.material_common, 7);
}

}  // namespace
