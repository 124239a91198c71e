// The admin panel: pages of configuration values held in memory, some of which a tester may change while
// the app runs. Edits go only into the configuration store's records; nothing is stored or sent.
//
// A save is all or nothing: every typed value is checked first, and when one cannot be applied (not a
// number, not above 0, more ball calls than a card's 75 numbers) nothing is saved, the refused inputs show
// the stored value again and the status line says why. An input left showing its stored value is not
// an edit and is never refused. Numbers are read in the invariant form.
#pragma once

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "platform/json_fwd.h"
#include "platform/object.h"
#include "platform/ui.h"

class ConfigFetch : public engine::Behaviour {
  public:
    // The text form of the remote JSON "Android_in_app_update".
    struct AndroidInAppUpdate {
        std::string Flexible_Update;
        std::string Fixed_Update;
    };

    static constexpr float Zero = 0;
    static constexpr char SplitShar = ',';
    // A round calls at most every number of the 75-ball set, and at least one.
    static constexpr int kMinBallCalls = 1;
    static constexpr int kMaxBallCalls = 75;

    std::vector<engine::ScreenObject*> Panels;
    int totalPanel = 0;
    engine::Button* nextBtn = nullptr;
    engine::Button* backBtn = nullptr;
    engine::Weak<GameConfig> _gameConfig;

    engine::Text* AndroidFlexibleupdate = nullptr;
    engine::Text* AndroidFixedupdate = nullptr;
    engine::Text* IapPriceGem_pack1 = nullptr;
    engine::Text* IapPriceGem_pack2 = nullptr;
    engine::Text* IapPriceGem_pack3 = nullptr;
    engine::Text* IapPriceGem_pack4b = nullptr;
    engine::Text* IapPriceGem_pack5 = nullptr;
    engine::Text* IapPriceGem_pack6 = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack1 = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack2 = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack3 = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack4b = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack5 = nullptr;
    engine::Text* IAPGemQuantitiesGem_pack6 = nullptr;
    engine::Text* ClientAdminPanel = nullptr;

    engine::InputField* BallSpeedCard_1 = nullptr;
    engine::InputField* BallSpeedCard_2 = nullptr;
    engine::InputField* BallSpeedCard_3 = nullptr;
    engine::InputField* BallSpeedCard_4 = nullptr;
    engine::InputField* CoinCellCard_1 = nullptr;
    engine::InputField* CoinCellCard_2 = nullptr;
    engine::InputField* CoinCellCard_3 = nullptr;
    engine::InputField* CoinCellCard_4 = nullptr;
    engine::InputField* ChestsCellCard_1 = nullptr;
    engine::InputField* ChestsCellCard_2 = nullptr;
    engine::InputField* ChestsCellCard_3 = nullptr;
    engine::InputField* ChestsCellCard_4 = nullptr;
    engine::InputField* PowerUpCoolDown = nullptr;
    engine::InputField* PowerUpDaubs = nullptr;
    engine::InputField* TotalBallCalls = nullptr;
    engine::InputField* CsEmailAdress = nullptr;  // neither filled nor read
    engine::InputField* RateUsDuration = nullptr;
    engine::InputField* HourlyBonusTime = nullptr;
    engine::Toggle* SkipButtonOn = nullptr;

    // Why the last save was refused (empty after a save that went through).
    engine::Text* statusText = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // Fills every display text and input from the current values.
    void RemoteValues();
    // Takes the inputs into the configuration store; false (nothing changed) when a value is refused.
    bool SaveAdminConfig();
    // Re-reads the remote prices and quantities and shows the current values again.
    void CancelValue();
    void Backbutton();
    void Nextbutton();
    static float ParseFloatValue(const std::string& text);

    // Builds the panel's pages, inputs and buttons under `panel` and answers its script.
    static ConfigFetch* Build(engine::ScreenObject& panel);

  private:
    void ShowPage(int index);
    void SetStatus(const std::string& message);
    GameConfig* Config() const;
};
BINGO_JSON_DECLARE(ConfigFetch::AndroidInAppUpdate)
