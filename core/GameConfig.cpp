/*
 * Keeps the game's settings in one object reached through Instance. Two overloads of SetGameConfig
 * fill it: gameplay data supplies the simple values, ball speeds and update versions, then passes
 * the base address to the player store and starts its login; the config response is stored while
 * prices and gem quantities are read from remote config, in prod or dev form. The admin setters
 * replace one group at a time in memory, and only while the remote flag allows it.
 */
#include "core/GameConfig.h"

#include "platform/json.h"

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "platform/formats.h"
#include "platform/remote_config.h"
#include "platform/services.h"

// An object already marked for destruction counts as absent, so callers don't pick up an instance
// that is about to go, and a new one can take its place in Awake.
GameConfig* GameConfig::Instance() {
    GameConfig* g = instance_.get();
    return g && !g->object().IsDestroyPending() ? g : nullptr;
}

void GameConfig::Awake() {
    GameConfig* current = Instance();
    if (current && current != this) {
        // A second copy removes itself and leaves before touching instance_, so the first keeps
        // its settings and no extra fetch is made.
        object().Destroy();
        return;
    }
    instance_ = engine::Weak<GameConfig>(this);
    object().DontDestroyOnLoad();
    // Start raises this flag, so an Awake that finds it raised skips the fetch. Without the remote
    // config service nothing is asked for.
    if (!_isInitializationConfig)
        if (auto* remote = engine::Services::Get<engine::RemoteConfig>()) remote->Fetch();
}

void GameConfig::Start() { _isInitializationConfig = true; }

void GameConfig::SetGameConfig(const ::GameplayData& data) {
    // Created only when empty: fields that are not assigned below keep the values they already
    // had.
    if (!_configSimpleValue) _configSimpleValue.emplace();
    gameplayData = data;
    // Refers to the stored copy, not to the caller's argument; it holds until gameplayData is next
    // assigned.
    const ::GameplayData& g = *gameplayData;

    // Filled by position, so the order must match the struct's fields; the call times are
    // converted to float here.
    _ballSpeedGame =
        ::BallSpeedGame{static_cast<float>(g.ball_call_time.card_1), static_cast<float>(g.ball_call_time.card_2),
                        static_cast<float>(g.ball_call_time.card_3), static_cast<float>(g.ball_call_time.card_4)};
    _requiredPowerUpDaubs =
        ::RequiredPowerUpDaubs{g.required_powerup_daubs_by_cards.card_1, g.required_powerup_daubs_by_cards.card_2,
                               g.required_powerup_daubs_by_cards.card_3, g.required_powerup_daubs_by_cards.card_4};

    ::ConfigSimpleValue& s = *_configSimpleValue;
    // Plain copies, but several names change on the way: hourly_bonus_reward becomes
    // HourlyBonusTicketsReward and daily_tournament_id becomes ActiveTournamentID.
    s.DevelopmentMode = g.development_mode;
    s.RateusDuration = g.rateus_duration;
    s.TotalBallCalls = g.total_ball_calls;
    s.HourlyBonusTime = g.hourly_bonus_time;
    s.HourlyBonusTicketsReward = g.hourly_bonus_reward;
    s.NotificationDuration = g.notification_duration;
    s.PowerUpAutoFire = g.powerup_autofire;
    s.PlayWithPowerUpsCost = g.play_with_power_ups_cost;
    s.BaseUrl = g.base_url;
    s.TransitionTipDuration = g.tip_duration;
    s.TransitionCountdownDuration = g.countdown_duration;
    s.BingoLinesSequenceDuration = g.bingo_lines_sequence_duration;
    s.WrongTapDuration = g.wrong_tap_duration;
    s.CreateUsernamePopupTriggerRounds = g.create_username_popup_trigger;
    s.NotificationsExplainedTrigger = g.notifications_explained_trigger;
    s.NotificationsNativeTrigger = g.notification_native_trigger;
    s.DailyMissionRefreshTime_devonly = g.daily_mission_refresh_time_devonly;
    s.MysteryBoxesRefreshTime_devonly = g.mystery_boxes_refresh_time_devonly;
    s.SkipButtonSpeedX = g.skip_button_speedx;
    s.TournamentDataFetchMainMenu = g.tournament_data_fetch_main_menu;
    s.RoundOverDelayTime = g.round_over_delay_time;
    s.ChestsPerDay = g.chests_per_day;
    s.SupportEmailAdress = g.support_email_address;
    s.SupportEmailSubject = g.support_email_subject;
    s.ActiveTournamentID = g.daily_tournament_id;
    s.PostBingoRankingAnimationMaxTime = g.post_bingo_ranking_animation_max_time;

    androidUpdateVersions =
        InAppUpdateVersions{g.android_in_app_update.flexible_update, g.android_in_app_update.fixed_update};
    iosUpdateVersions = InAppUpdateVersions{g.ios_in_app_update.flexible_update, g.ios_in_app_update.fixed_update};

    // Comes last, so the settings are complete before the login begins.
    HandOverToPlayerStore(g.base_url);
}

void GameConfig::SetGameConfig(const ::ConfigResponse& response) {
    configResponse_ = response;
    if (!_configSimpleValue) _configSimpleValue.emplace();
    // Both sets start again from their defaults, which drops values put there by the admin
    // setters. It also makes sure the optionals hold a value when they are dereferenced at the
    // end.
    _iAPGemQuantitiesGame = IAPGemQuantitiesGame{};
    _iAPGemQuantitiesGame2 = IAPGemQuantitiesGame{};

    auto* remote = engine::Services::Get<engine::RemoteConfig>();
    // An empty JSON object stands in when the service or the key is absent, so parsing still gets
    // valid text.
    auto json = [&](const char* key) { return remote ? remote->GetJson(key, "{}") : std::string("{}"); };
    // Without the service this is false, and the dev branches below are taken.
    bool prod = remote && remote->GetBool("ProdVersion", false);
    GlobalVars* globals = GlobalVars::Instance();
    if (globals) globals->ProdVersion = prod;

    // Reads the six quantities as texts, under prod or dev key names, and turns each into a
    // number. The target is filled by position, pack 1 to pack 6.
    auto fillQuantities = [&](IAPGemQuantitiesGame& target, const std::string& text) {
        if (prod) {
            ::IAPpriceString q;
            engine::json::FromText(text, q);
            target = {ParseFloatValue(q.gem_pack1), ParseFloatValue(q.gem_pack2), ParseFloatValue(q.gem_pack3),
                      ParseFloatValue(q.gem_pack4), ParseFloatValue(q.gem_pack5), ParseFloatValue(q.gem_pack6)};
        } else {
            Dev_IAPpriceString q;
            engine::json::FromText(text, q);
            target = {ParseFloatValue(q.dev_gem_pack1), ParseFloatValue(q.dev_gem_pack2),
                      ParseFloatValue(q.dev_gem_pack3), ParseFloatValue(q.dev_gem_pack4),
                      ParseFloatValue(q.dev_gem_pack5), ParseFloatValue(q.dev_gem_pack6)};
        }
    };

    if (prod) {
        _iAPpriceString = ::IAPpriceString{};
        engine::json::FromText(json("IAP_Price"), *_iAPpriceString);
    } else {
        // The search keeps the prefix from piling up when the config is set again: "pack" becomes
        // "dev_pack" and then stays so.
        if (globals && globals->chestGemPack.find("dev_") == std::string::npos)
            globals->chestGemPack = "dev_" + globals->chestGemPack;
        _iAPpriceString = ::IAPpriceString{};
        // Dev prices arrive under dev_ keys and are copied to the common names, so readers deal
        // with one price type in both modes.
        Dev_IAPpriceString dev;
        engine::json::FromText(json("IAP_Price"), dev);
        _iAPpriceString->gem_pack1 = dev.dev_gem_pack1;
        _iAPpriceString->gem_pack2 = dev.dev_gem_pack2;
        _iAPpriceString->gem_pack3 = dev.dev_gem_pack3;
        _iAPpriceString->gem_pack4 = dev.dev_gem_pack4;
        _iAPpriceString->gem_pack5 = dev.dev_gem_pack5;
        _iAPpriceString->gem_pack6 = dev.dev_gem_pack6;
    }
    fillQuantities(*_iAPGemQuantitiesGame, json("IAP_gem_quantities"));
    fillQuantities(*_iAPGemQuantitiesGame2, json("IAP_gem_quantities_2"));
}

float GameConfig::ParseFloatValue(const std::string& text) {
    // The first two pieces stay joined by the separator, which the invariant number form reads as a group
    // separator: "1,5,9" reads as 15, "1,000" as 1000. The machine's locale never takes part.
    std::string joined = text;
    std::size_t first = text.find(SplitShar);
    if (first != std::string::npos) {
        std::size_t second = text.find(SplitShar, first + 1);
        // Takes the characters between the two separators, or everything after the first when
        // there is no second. In "1,5,9" they stand at 1 and 3, so one character is taken and the
        // joined text is "15".
        joined = text.substr(0, first) +
                 text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    auto v = engine::formats::ParseFloat(joined);
    // Text that gives no number counts as 0, so the caller can't tell it from a real zero.
    return v ? *v : 0.0f;
}

// False when the service is absent as well as when the flag is off or not set.
bool GameConfig::AdminPanelEnabled() {
    auto* remote = engine::Services::Get<engine::RemoteConfig>();
    return remote && remote->GetBool(KEY_CLIENT_ADMIN_PANEL, false);
}

bool GameConfig::AdminWriteAllowed() const { return AdminPanelEnabled(); }

// Replaces the whole group, not single fields. A refusal returns false and leaves the old value;
// the flag is asked for again on each call.
bool GameConfig::SetConfigSimpleValue(const ::ConfigSimpleValue& value) {
    if (!AdminWriteAllowed()) return false;
    _configSimpleValue = value;
    return true;
}

// Lasts until gameplay data is next set, which rebuilds the ball speeds.
bool GameConfig::SetBallSpeedGame(const ::BallSpeedGame& value) {
    if (!AdminWriteAllowed()) return false;
    _ballSpeedGame = value;
    return true;
}

bool GameConfig::SetIAPGemQuantities(const IAPGemQuantitiesGame& value) {
    if (!AdminWriteAllowed()) return false;
    _iAPGemQuantitiesGame = value;
    return true;
}

bool GameConfig::SetIAPGemQuantities2(const IAPGemQuantitiesGame& value) {
    if (!AdminWriteAllowed()) return false;
    _iAPGemQuantitiesGame2 = value;
    return true;
}

// Neither SetGameConfig overload writes this group or the chest one, so a value set here is not
// replaced by them.
bool GameConfig::SetCoinCell(const CoinCellGame& value) {
    if (!AdminWriteAllowed()) return false;
    _coinCell = value;
    return true;
}

bool GameConfig::SetChestsCell(const ChestsCellGame& value) {
    if (!AdminWriteAllowed()) return false;
    _chestsCell = value;
    return true;
}

// Reached only from the gameplay data overload; setting a config response starts no login. Without
// a player store nothing happens, and the login is not tried again from here.
void GameConfig::HandOverToPlayerStore(const std::string& baseUrl) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    // Assigned before the call below, so the address is in place when the login runs.
    store->baseUrl = baseUrl;
    store->LoginToServer();
}

// Field lists for the JSON conversion. The two price types carry a pack 4b that the quantities
// type lacks, so their lists are not interchangeable.
BINGO_JSON_DEFINE(BallSpeedGame, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(RequiredPowerUpDaubs, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(InAppUpdateVersions, flexible_update, fixed_update)
BINGO_JSON_DEFINE(IAPpriceString, gem_pack1, gem_pack2, gem_pack3, gem_pack4, gem_pack4b, gem_pack5, gem_pack6)
BINGO_JSON_DEFINE(Dev_IAPpriceString, dev_gem_pack1, dev_gem_pack2, dev_gem_pack3, dev_gem_pack4, dev_gem_pack4b,
                  dev_gem_pack5, dev_gem_pack6)
BINGO_JSON_DEFINE(IAPGemQuantitiesGame, gem_pack1, gem_pack2, gem_pack3, gem_pack4, gem_pack5, gem_pack6)
BINGO_JSON_DEFINE(CoinCellGame, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(ChestsCellGame, card_1, card_2, card_3, card_4)
