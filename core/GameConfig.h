// The configuration store the whole game reads: the gameplay record and the values derived from it, and the
// remote-config prices and quantities. Written at start-up and by the admin panel only.
#pragma once

#include <optional>
#include <string>

#include "core/GameplayData.h"
#include "platform/json_fwd.h"
#include "platform/object.h"

// One number per card_N field; the same four-field shape returns in the daub, coin and chest
// records, but they are separate types, so the compiler refuses one where another is expected.
struct BallSpeedGame {
    float card_1 = 0, card_2 = 0, card_3 = 0, card_4 = 0;
};
BINGO_JSON_DECLARE(BallSpeedGame)

struct RequiredPowerUpDaubs {
    int card_1 = 0, card_2 = 0, card_3 = 0, card_4 = 0;
};
BINGO_JSON_DECLARE(RequiredPowerUpDaubs)

struct InAppUpdateVersions {
    // The versions are plain numbers, so 1.10 and 1.1 are the same value and 1.9 is greater than
    // 1.10; version numbers have to be chosen with that order in mind.
    double flexible_update = 0;
    double fixed_update = 0;
};
BINGO_JSON_DECLARE(InAppUpdateVersions)

struct IAPpriceString {
    // Prices are kept as text. This list has a gem_pack4b entry that IAPGemQuantitiesGame lacks,
    // so prices and quantities cannot be paired by position after gem_pack4.
    std::string gem_pack1, gem_pack2, gem_pack3, gem_pack4, gem_pack4b, gem_pack5, gem_pack6;
};
BINGO_JSON_DECLARE(IAPpriceString)

struct Dev_IAPpriceString {
    std::string dev_gem_pack1, dev_gem_pack2, dev_gem_pack3, dev_gem_pack4, dev_gem_pack4b, dev_gem_pack5,
        dev_gem_pack6;
};
BINGO_JSON_DECLARE(Dev_IAPpriceString)

struct IAPGemQuantitiesGame {
    // A float holds whole quantities exactly up to 16,777,216; above that, neighbouring whole
    // numbers start to collapse into one.
    float gem_pack1 = 0, gem_pack2 = 0, gem_pack3 = 0, gem_pack4 = 0, gem_pack5 = 0, gem_pack6 = 0;
};
BINGO_JSON_DECLARE(IAPGemQuantitiesGame)

struct CoinCellGame {
    float card_1 = 0, card_2 = 0, card_3 = 0, card_4 = 0;
};
BINGO_JSON_DECLARE(CoinCellGame)

struct ChestsCellGame {
    float card_1 = 0, card_2 = 0, card_3 = 0, card_4 = 0;
};
BINGO_JSON_DECLARE(ChestsCellGame)

struct ConfigSimpleValue {
    // Each number starts at 0 and each switch at false, so a field that nobody filled looks just
    // like one set to 0 or false.
    bool DevelopmentMode = false;
    int PowerupCooldown = 0;
    int RateusDuration = 0;
    int TotalBallCalls = 0;
    bool SkipButtonOn = false;
    int PowerupDaubs = 0;
    float HourlyBonusTime = 0;
    int HourlyBonusTicketsReward = 0;
    int SaveQrCodeCooldown = 0;
    int NotificationDuration = 0;
    bool PowerUpAutoFire = false;
    int PlayWithPowerUpsCost = 0;
    std::string BaseUrl;
    float TransitionTipDuration = 0;
    float TransitionCountdownDuration = 0;
    float BingoLinesSequenceDuration = 0;
    float WrongTapDuration = 0;
    int CreateUsernamePopupTriggerRounds = 0;
    int NotificationsExplainedTrigger = 0;
    int NotificationsNativeTrigger = 0;
    int DailyMissionRefreshTime_devonly = 0;
    int MysteryBoxesRefreshTime_devonly = 0;
    int SkipButtonSpeedX = 0;
    float TournamentDataFetchMainMenu = 0;
    float RoundOverDelayTime = 0;
    int ChestsPerDay = 0;
    std::string SupportEmailAdress;
    std::string SupportEmailSubject;
    std::string ActiveTournamentID;
    float PostBingoRankingAnimationMaxTime = 0;
};

// What the last remote-config fetch answered, as far as the game keeps it.
struct ConfigResponse {
    bool fetched = false;
};

// Several accessors carry the same name as the record type they return. Inside the class that name
// means the method, which is why the types are written with a leading `::`; dropping it breaks the
// build.
class GameConfig : public engine::Behaviour {
  public:
    static constexpr char SplitShar = ',';
    static constexpr const char* KEY_CLIENT_ADMIN_PANEL = "Client_Admin_Panel";

    // Callers in other files test the result for null before using it, and new callers should do
    // the same.
    static GameConfig* Instance();

    void Awake() override;
    void Start() override;

    // The two overloads are told apart by argument type alone: this one takes the gameplay record,
    // the other the outcome of the remote-config fetch.
    void SetGameConfig(const GameplayData& gameplayData);
    void SetGameConfig(const ::ConfigResponse& configResponse);
    // The remote-config number rule: at most the first two comma-separated pieces, read as one number.
    static float ParseFloatValue(const std::string& text);

    // Read accessors.
    const ::ConfigResponse& ConfigResponse() const { return configResponse_; }
    // This and the other accessors that return an optional hand out a reference to the member
    // itself, so the caller has to test it for a value before reading, and sees later changes
    // through it.
    const std::optional<::IAPpriceString>& IAPpriceString() const { return _iAPpriceString; }
    ::ConfigSimpleValue& ConfigSimpleValue() { return *_configSimpleValue; }
    // Ask this before calling ConfigSimpleValue(), which dereferences the optional without a test
    // of its own.
    bool HasConfigSimpleValue() const { return _configSimpleValue.has_value(); }
    const std::optional<::BallSpeedGame>& BallSpeedGame() const { return _ballSpeedGame; }
    const std::optional<IAPGemQuantitiesGame>& IAPGemQuantities() const { return _iAPGemQuantitiesGame; }
    const std::optional<IAPGemQuantitiesGame>& IAPGemQuantities2() const { return _iAPGemQuantitiesGame2; }
    const std::optional<CoinCellGame>& GetCoinCell() const { return _coinCell; }
    const std::optional<ChestsCellGame>& GetChestsCell() const { return _chestsCell; }
    const std::optional<::RequiredPowerUpDaubs>& RequiredPowerUpDaubs() const { return _requiredPowerUpDaubs; }
    const std::optional<InAppUpdateVersions>& AndroidUpdateVersions() const { return androidUpdateVersions; }
    const std::optional<InAppUpdateVersions>& iOSUpdateVersions() const { return iosUpdateVersions; }
    // The pointer leads into the record held by this object and does not own it. Fetch it again
    // when needed instead of storing it, because it ends with the configuration object.
    const PowerUpCostsData* PowerUpCosts() const {
        return gameplayData ? &gameplayData->play_with_powerups_cost : nullptr;
    }
    const ::BetTierUnlockLevels* BetTierUnlockLevels() const {
        return gameplayData ? &gameplayData->bet_tiers_unlock_level : nullptr;
    }
    // The loaded gameplay record, or nullptr before the settings are loaded.
    const ::GameplayData* GameplayData() const { return gameplayData ? &*gameplayData : nullptr; }
    ::GameplayData* MutableGameplayData() { return gameplayData ? &*gameplayData : nullptr; }

    // Write accessors: each replaces its record only while the remote flag "Client_Admin_Panel" is on.
    bool SetConfigSimpleValue(const ::ConfigSimpleValue& value);
    bool SetBallSpeedGame(const ::BallSpeedGame& value);
    bool SetIAPGemQuantities(const IAPGemQuantitiesGame& value);
    bool SetIAPGemQuantities2(const IAPGemQuantitiesGame& value);
    bool SetCoinCell(const CoinCellGame& value);
    bool SetChestsCell(const ChestsCellGame& value);
    // Unlike the setters above, this one stores its value without asking for the remote flag and
    // has no result to test.
    void SetConfigResponse(const ::ConfigResponse& value) { configResponse_ = value; }
    // Static, so the flag can be asked for without a GameConfig object at hand.
    static bool AdminPanelEnabled();

  private:
    bool AdminWriteAllowed() const;
    // Hands the older request form's address to the player data store and starts the login.
    void HandOverToPlayerStore(const std::string& baseUrl);

    ::ConfigResponse configResponse_;
    // An empty optional means that no record was set, which differs from a record whose fields are
    // all 0. Turning these into plain members would lose that difference.
    std::optional<::ConfigSimpleValue> _configSimpleValue;
    std::optional<::BallSpeedGame> _ballSpeedGame;
    std::optional<::IAPpriceString> _iAPpriceString;
    std::optional<IAPGemQuantitiesGame> _iAPGemQuantitiesGame;
    // Same type as the quantities above, so swapping the two sets compiles without a warning;
    // check which one a caller means.
    std::optional<IAPGemQuantitiesGame> _iAPGemQuantitiesGame2;
    std::optional<CoinCellGame> _coinCell;
    std::optional<ChestsCellGame> _chestsCell;
    std::optional<::RequiredPowerUpDaubs> _requiredPowerUpDaubs;
    std::optional<InAppUpdateVersions> androidUpdateVersions;
    std::optional<InAppUpdateVersions> iosUpdateVersions;
    // PowerUpCosts(), BetTierUnlockLevels() and both gameplay accessors point into this one
    // record, so they turn from null to usable together.
    std::optional<::GameplayData> gameplayData;
    bool _isInitializationConfig = false;

    // `static inline` lets the header define the variable itself; all files that include it share
    // the one handle.
    static inline engine::Weak<GameConfig> instance_;
};
