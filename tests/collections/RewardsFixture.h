// The reward screens' world: the collections fixture with a wallet and a recording HUD, sound and
// vibration on, a power-up catalogue, milestone chest lists and a chests settings record, stepped in
// small frames on a clock the test reads.
#pragma once

#include <string>
#include <vector>

#include "collections/CollectionsFixture.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/ServerDataDownloader.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "round/GameplayParamsManager.h"
#include "round/PowerUpsDataManager.h"

// Records what reaches the HUD, with the game time of each call.
class RecordingHud : public CurrenciesDisplay {
  public:
    // Amount and icons keep their 0 default for the plain refresh calls, so only the add and
    // preset entries carry numbers.
    struct Call {
        std::string what;
        int amount = 0;
        int icons = 0;
        double at = 0;
    };
    std::vector<Call> calls;

    void AddTickets(int amount, int icons, engine::Vec2) override { Note("tickets", amount, icons); }
    void AddCoins(int amount, int icons, engine::Vec2) override { Note("coins", amount, icons); }
    void AddGems(int amount, int icons, engine::Vec2) override { Note("gems", amount, icons); }
    void AddXP(int amount, int icons, engine::Vec2) override { Note("xp", amount, icons); }
    // The "=" in the label keeps a refresh apart from an add: Find compares whole strings, so
    // Find("tickets") passes over "tickets=".
    void UpdateTicketsHud(bool) override { Note("tickets=", 0, 0); }
    void UpdateCoinsHud() override { Note("coins=", 0, 0); }
    void UpdateGemsHud() override { Note("gems=", 0, 0); }
    void SetTicketsAmountToAnimation(int a) override { Note("preset tickets", a, 0); }
    void SetCoinsAmountToAnimation(int a) override { Note("preset coins", a, 0); }
    void SetGemsAmountToAnimation(int a) override { Note("preset gems", a, 0); }
    void SetXpAmountToAnimation(int a) override { Note("preset xp", a, 0); }

    // Gives the calls in the order they arrived, as label, space and amount: AddCoins(50, 3, ...)
    // becomes "coins 50" and a coin refresh "coins= 0". Icons and times are left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what + " " + std::to_string(c.amount));
        return out;
    }
    // Returns the first match only, or null when there is none. The pointer aims into `calls`, so
    // use it before another frame runs: a newly recorded call can make the vector reallocate.
    const Call* Find(const std::string& what) const {
        for (const Call& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }

  private:
    void Note(const std::string& what, int amount, int icons) {
        calls.push_back({what, amount, icons, engine::Engine::Current().time()});
    }
};

class RewardsFixture : public CollectionsFixture {
  protected:
    // Owned here and registered by address in SetUp. The component pointers below stay null until
    // SetUp has run.
    engine::HeadlessAudio audio;
    CurrenciesManager* wallet = nullptr;
    RecordingHud* hud = nullptr;
    CraftingMaterialsManager* materials = nullptr;
    GameplayParamsManager* params = nullptr;
    PowerUpsDataManager* catalogue = nullptr;
    ServerDataDownloader* downloader = nullptr;
    CollectionsSpritesManager* sprites = nullptr;
    // Seconds stepped by RunTo since the last Mark. Frames that a test steps directly on the
    // engine are not counted.
    double clock = 0;

    void SetUp() override {
        CollectionsFixture::SetUp();
        engine::Services::Set<engine::Audio>(&audio);
        store->settingsData.sound = true;
        store->settingsData.vibaration = true;
        // The balances go into the store before the wallet is added, so the wallet never runs a
        // frame with other amounts.
        store->nCoins = 100;
        store->nBingoTickets = 100;
        store->nGems = 10;
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        Add<GameSettingsManager>("GameSettingsManager");
        Add<HapticFeedbackManager>("HapticFeedbackManager");
        hud = Add<RecordingHud>("Hud");
        wallet->SetCurrenciesHud(hud);
        // The settings records without their download.
        downloader = Add<ServerDataDownloader>("ServerDataDownloader");
        // Switched off before the first Step below, so the component gets no frame in which to
        // start its work.
        downloader->SetEnabled(false);
        // An empty record has to exist here, because DefineChest appends through this object
        // without checking it.
        downloader->chestsDataObject = ChestsRewardsData{};
        materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
        sprites = Add<CollectionsSpritesManager>("CollectionsSpritesManager");
        params = Add<GameplayParamsManager>("GameplayParamsManager");
        params->selectedCollectionId = "collection_4";

        PowerUpsData::PowerUpData bees;
        bees.powerup_Id = "bees_powerup";
        bees.name = "Bees";
        bees.category = "Daub";
        bees.rarity = "good";
        gameplay.powerups_data.powerups = {bees};
        // The two easy lists differ in all three numbers, so a result shows which one was used.
        // The hard list holds one entry of zeros and is not empty.
        gameplay.milestones_chests_rewards.regular_chest_easy = {{50, 0, 2}};
        gameplay.milestones_chests_rewards.gold_star_chest_easy = {{30, 4, 1}};
        gameplay.milestones_chests_rewards.regular_chest_hard = {{0, 0, 0}};
        DefineCollections(5);
        catalogue = Add<PowerUpsDataManager>("PowerUpsDataManager");
        catalogue->SetEnabled(false);  // no start-up: the catalogue is taken here
        catalogue->InitialiseFromCatalogue(config->MutableGameplayData()->powerups_data);
        // Two frames let the enabled components start before the test body. Engine time has then
        // moved on by 0.032 s, while `clock` is still 0.
        engine.Step(0.016f);
        engine.Step(0.016f);
    }

    // A chest kind of the chests settings: `guaranteed` of one rarity, the other draws all common.
    void DefineChest(const std::string& name, int materialsCount, const std::string& guaranteedKey = {},
                     int guaranteed = 0) {
        ChestsRewardsData::MaterialsData c;
        c.name = name;
        c.materials = materialsCount;
        c.common = 1;
        c.guaranteed = {guaranteedKey, guaranteed};
        // Appended without a look at the names: defining the same name twice leaves two entries.
        downloader->chestsDataObject->chests.push_back(c);
    }

    // Frames of 5 ms until `at` seconds after the last Mark.
    void RunTo(double at) {
        // The target is absolute from the Mark: RunTo(0.02) and then RunTo(0.03) step four frames
        // and two more, and a target already reached steps none. The 1e-9 absorbs the rounding of
        // the summed 0.005 steps, which could otherwise cost an extra frame.
        while (clock < at - 1e-9) {
            engine.Step(0.005f);
            clock += 0.005;
        }
    }
    // Engine time runs on, so Now() and Call::at are not relative to the Mark. Keep Now() at the
    // Mark and subtract it to compare them.
    void Mark() { clock = 0; }
    double Now() const { return engine.time(); }
};
