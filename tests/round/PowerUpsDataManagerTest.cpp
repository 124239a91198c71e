/*
 * Exercises the manager that decides which power-ups a player has unlocked and which five are
 * equipped. The fixture puts a catalogue into GameConfig and reports one collection as completed.
 * A test then prepares the player record or the stored settings and only afterwards calls Start(),
 * because the manager reads them while it starts. Results are checked in the manager's own lists,
 * in the player record and in the fixture's count of saves.
 */
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "core/GameConfig.h"
#include "round/PowerUpsDataManager.h"

namespace {

using PT = PowerUpType;
using Names = std::vector<std::string>;

// The five slots take the rarities regular, regular, good, great and epic in that order. Each
// rarity has one entry more than the initial stack uses, which gives the tests a locked or
// replacement power-up for every slot.
PowerUpsData Catalogue() {
    PowerUpsData data;
    data.daub_power_bar_min_value = 5;
    data.daub_power_bar_max_value = 25;
    auto add = [&](const char* id, const char* rarity, double power, const char* activation = "instant") {
        PowerUpsData::PowerUpData e;
        e.powerup_Id = id;
        e.rarity = rarity;
        e.daub_power = power;
        e.activation = activation;
        data.powerups.push_back(e);
    };
    // The capital letter must not matter: this power-up still has to be accepted as regular in
    // slots 1 and 2. The same goes for the activation of bees_powerup below.
    add("single_daub_powerup", "Regular", 1);
    add("double_daub_powerup", "regular", 2);
    add("tickets_cell_powerup", "regular", 1);
    add("bees_powerup", "good", 3, "Adjacent");
    add("balloons_powerup", "good", 3);
    add("daub_rain_powerup", "great", 4);
    add("double_butterflies_powerup", "great", 4);
    add("pinwheel_powerup", "epic", 5);
    add("eye_dropper_powerup", "epic", 5);
    data.initial_powerups = {"single_daub_powerup", "double_daub_powerup", "bees_powerup", "daub_rain_powerup",
                             "pinwheel_powerup"};
    return data;
}

const Names kInitial{"single_daub_powerup", "double_daub_powerup", "bees_powerup", "daub_rain_powerup",
                     "pinwheel_powerup"};

class PowerUpsTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        GameplayData gameplay;
        gameplay.powerups_data = Catalogue();
        gameplay.previous_powerups_by_collections.powerups_by_collections = {{"collection_2", "balloons_powerup"},
                                                                             {"collection_3", "eye_dropper_powerup"}};
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        config->SetGameConfig(gameplay);
        // Only collection_2 counts as completed, so its balloons_powerup can be unlocked at the
        // start while the eye_dropper_powerup of collection_3 stays locked.
        roundServices.isCollectionCompleted = [](const std::string& id) { return id == "collection_2"; };
    }
    // Two frames are stepped so that start-up has finished before a test looks at the manager.
    // Whatever the manager is to read must be in place before this call.
    PowerUpsDataManager* Start() {
        auto* m = engine.CreateObject("PowerUpsDataManager")->AddComponent<PowerUpsDataManager>();
        engine.Step(0.016f);
        engine.Step(0.016f);
        return m;
    }
    GameConfig* config = nullptr;
};

TEST_F(PowerUpsTest, NewPlayerGetsTheInitialPowerUpsAndThoseOfCompletedCollections) {
    PowerUpsDataManager* m = Start();
    Names expected = kInitial;
    expected.push_back("balloons_powerup");
    EXPECT_EQ(m->unlockedPowerUpsIds, expected);
    EXPECT_EQ(player.powerupsData.selected_powerups, kInitial);
    EXPECT_EQ(m->GetSelectedPowerUpsStack().size(), 5u);
    EXPECT_TRUE(m->unlockedPowerUpsSubmitPending);
    EXPECT_TRUE(m->selectedPowerUpsSubmitPending);
    // One save belongs to the unlocked list and one to the selected stack, matching the two
    // pending flags.
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(m->IsAdjacentPowerUp(PT::bees_powerup));
    EXPECT_FALSE(m->IsAdjacentPowerUp(PT::balloons_powerup));
}

// When saved is true, the stored stack had to be repaired, and the result must be saved and marked
// for submission. When it is false, start-up must cause no save at all.
struct StackCase {
    const char* name;
    Names stored;
    Names expected;
    bool saved;
};

class StoredStack : public PowerUpsTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StoredStack, IsValidatedSlotBySlot) {
    const StackCase& c = GetParam();
    // A player who already has an unlocked list gets nothing more from completed collections at
    // start-up. That is why balloons_powerup is still locked in the locked_good case, although
    // collection_2 is completed.
    player.powerupsData.unlocked_powerups = kInitial;
    player.powerupsData.selected_powerups = c.stored;
    PowerUpsDataManager* m = Start();
    EXPECT_EQ(player.powerupsData.selected_powerups, c.expected);
    Names equipped;
    // The manager keeps enum values and the record keeps strings, so the ids are turned back into
    // names to compare both with one expected list.
    for (PT id : m->selectedPowerUpStackIds) equipped.push_back(PowerUpsDataManager::PowerUpName(id));
    EXPECT_EQ(equipped, c.expected);
    EXPECT_EQ(m->selectedPowerUpsSubmitPending, c.saved);
    EXPECT_EQ(saves > 0, c.saved);
}

// Slots are repaired one at a time, and valid entries keep their place. In the valid case the two
// regular power-ups are merely in the other order, which is allowed. In retired_name, slot 2 gets
// double_daub_powerup because slot 1 already holds the single one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredStack,
    ::testing::Values(
        StackCase{
            "valid",
            {"double_daub_powerup", "single_daub_powerup", "bees_powerup", "daub_rain_powerup", "pinwheel_powerup"},
            {"double_daub_powerup", "single_daub_powerup", "bees_powerup", "daub_rain_powerup", "pinwheel_powerup"},
            false},
        StackCase{
            "locked_good",
            {"single_daub_powerup", "double_daub_powerup", "balloons_powerup", "daub_rain_powerup", "pinwheel_powerup"},
            kInitial,
            true},
        // An unlocked power-up of another rarity gets one of the slot's own rarity.
        StackCase{
            "wrong_rarity",
            {"single_daub_powerup", "double_daub_powerup", "bees_powerup", "pinwheel_powerup", "pinwheel_powerup"},
            {"single_daub_powerup", "double_daub_powerup", "bees_powerup", "daub_rain_powerup", "pinwheel_powerup"},
            true},
        StackCase{
            "retired_name",
            {"single_daub_powerup", "triple_daub_powerup", "bees_powerup", "daub_rain_powerup", "pinwheel_powerup"},
            kInitial,
            true},
        StackCase{"too_short",
                  {"single_daub_powerup", "double_daub_powerup", "bees_powerup", "daub_rain_powerup"},
                  kInitial,
                  true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PowerUpsTest, EarlierStoredFormIsRestoredMovedIntoTheRecordAndDeleted) {
    player.powerupsData.unlocked_powerups = kInitial;
    // The older form is a JSON object with one key per slot. Its first two entries are swapped
    // compared with the initial stack, so a manager that ignored this text and used the defaults
    // would fail the check below.
    stored.SetString(PowerUpsDataManager::KEY_SAVED_POWERUP_STACK,
                     R"({"powerUp1":"double_daub_powerup","powerUp2":"single_daub_powerup","powerUp3":"bees_powerup",)"
                     R"("powerUp4":"daub_rain_powerup","powerUp5":"pinwheel_powerup"})");
    Start();
    EXPECT_FALSE(stored.HasKey(PowerUpsDataManager::KEY_SAVED_POWERUP_STACK));
    EXPECT_EQ(player.powerupsData.selected_powerups, (Names{"double_daub_powerup", "single_daub_powerup",
                                                            "bees_powerup", "daub_rain_powerup", "pinwheel_powerup"}));
}

TEST_F(PowerUpsTest, EquippingSwapsOrFillsSlotOne) {
    PowerUpsDataManager* m = Start();
    // The first argument is the power-up to replace, the second the one to equip. The second
    // already sits in slot 2, so the two change places and none is equipped twice.
    m->SetPowerUpInStack(PT::single_daub_powerup, PT::double_daub_powerup);
    EXPECT_EQ(m->selectedPowerUpStackIds[0], PT::double_daub_powerup);
    EXPECT_EQ(m->selectedPowerUpStackIds[1], PT::single_daub_powerup);
    // eye_dropper_powerup is not in the stack, so there is no slot to replace and the new power-up
    // goes into slot 1.
    m->SetPowerUpInStack(PT::eye_dropper_powerup, PT::tickets_cell_powerup);
    EXPECT_EQ(m->selectedPowerUpStackIds[0], PT::tickets_cell_powerup);
    // The ids, the catalogue data and the player record each hold the stack, and one change has to
    // reach all three.
    EXPECT_EQ(m->GetSelectedPowerUpsStack()[0].powerup_Id, "tickets_cell_powerup");
    EXPECT_EQ(player.powerupsData.selected_powerups[0], "tickets_cell_powerup");
}

TEST_F(PowerUpsTest, UnlockFromInitialListAddsItAndCollectionUnlockMarksItNew) {
    player.powerupsData.unlocked_powerups = {"single_daub_powerup"};
    PowerUpsDataManager* m = Start();
    // Start-up can save as well, so counting restarts here to isolate the save made by the query
    // below.
    saves = 0;
    // This query also writes: a power-up that is in the initial list but missing from the unlocked
    // list is added to it and saved.
    EXPECT_TRUE(m->IsPowerUpUnlocked(PT::bees_powerup));
    EXPECT_EQ(m->unlockedPowerUpsIds.back(), "bees_powerup");
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(m->IsPowerUpUnlocked(PT::eye_dropper_powerup));
    m->SetPowerUpUnlocked(PT::eye_dropper_powerup);
    EXPECT_TRUE(m->IsPowerUpUnlocked(PT::eye_dropper_powerup));
    EXPECT_EQ(m->GetNewUnlockedPowerUpId(), PT::eye_dropper_powerup);
    EXPECT_TRUE(m->HasNewUnlockedPowerUpInRarity(PowerUpsDataManager::Rarity::Epic));
    // Focusing the power-up takes away its new mark but leaves it unlocked.
    m->SetNewPowerUpFocused(PT::eye_dropper_powerup);
    EXPECT_FALSE(m->HasNewUnlockedPowerUp());
}

TEST_F(PowerUpsTest, RatingIsTheDistanceRatioCappedAtOne) {
    PowerUpsDataManager* m = Start();
    auto rate = [&](std::vector<double> powers) {
        for (std::size_t i = 0; i < powers.size(); ++i) m->selectedPowerUpStackData[i].daub_power = powers[i];
        return m->GePowerUpStackRatingPercent();
    };
    // The results follow |sum - min| / (max - min) with the catalogue's range of 5 to 25. Five
    // powers of 3 give 10 / 20 = 0.5, five of 9 give 40 / 20 = 2, capped at 1, and five of 0 give
    // 5 / 20 = 0.25, because the distance below the minimum counts as well.
    EXPECT_FLOAT_EQ(rate({1, 1, 1, 1, 1}), 0.0f);
    EXPECT_FLOAT_EQ(rate({3, 3, 3, 3, 3}), 0.5f);
    EXPECT_FLOAT_EQ(rate({9, 9, 9, 9, 9}), 1.0f);
    EXPECT_FLOAT_EQ(rate({0, 0, 0, 0, 0}), 0.25f);
}

TEST_F(PowerUpsTest, NamesAndListTexts) {
    EXPECT_EQ(PowerUpsDataManager::GetPowerUpType("bees_powerup"), PT::bees_powerup);
    EXPECT_EQ(PowerUpsDataManager::GetPowerUpType("triple_daub_powerup"), PT::none);
    // Names are matched exactly, including case, unlike rarities. An unknown name gives none.
    EXPECT_EQ(PowerUpsDataManager::GetPowerUpType("Bees_powerup"), PT::none);
    auto* m = engine.CreateObject("PowerUpsDataManager")->AddComponent<PowerUpsDataManager>();
    // No frame has been stepped, so the unlocked list is still empty and must come out as an empty
    // JSON array, not as empty text.
    EXPECT_EQ(m->GetUnlockedPowerUpsString(), "[]");
    m->selectedPowerUpStackIds = {PT::bees_powerup, PT::pinwheel_powerup};
    EXPECT_EQ(m->GetSelectedPowerUpsString(), R"(["bees_powerup","pinwheel_powerup"])");
}

}  // namespace
