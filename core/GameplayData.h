// The "gameplay" settings: the game's central remote tuning record. Field names are the file's keys.
#pragma once

#include <string>
#include <vector>

#include "core/AutoDaubData.h"
#include "core/BetTierUnlockLevels.h"
#include "core/CollectionAssetsData.h"
#include "core/CollectionsMilestonesRewardsData.h"
#include "core/DebuggerAllowedPlayersData.h"
#include "core/HapticFeedbackParamsData.h"
#include "core/JackpotRewardsData.h"
#include "core/MilestonesChestsRewardsData.h"
#include "core/NotificationsTextsData.h"
#include "core/PlayerCommunityPopupData.h"
#include "core/PowerUpCostsData.h"
#include "core/PowerUpsData.h"
#include "core/PreviousPowerupsUnlockData.h"
#include "core/RateUsMixedConditionsInstancesData.h"
#include "core/RateUsTriggeringInstancesData.h"
#include "core/TransitionScreenTipsData.h"
#include "core/VariableDaubSpeedData.h"
#include "core/VariableGuaranteedDaubData.h"
#include "platform/json_fwd.h"

// A plain value record. The numbers declared here start at 0, the flags at false and the strings
// empty, so a default-built record can be read at once but looks the same as one loaded with
// zeros. A reader that must tell the two apart needs another sign, such as the null check on
// GameplayData() that HapticFeedbackManager::Start makes before it copies haptic_feedback.
struct GameplayData {
    // One int per card count, reached by member name and not by index: code that holds a count has
    // to pick the member itself, and a count outside 1 to 4 has none.
    struct PowerUpDaubs {
        int card_1 = 0;
        int card_2 = 0;
        int card_3 = 0;
        int card_4 = 0;
    };
    struct TicketsCellItemsAmount {
        int tier_1 = 0;
        int tier_2 = 0;
        int tier_3 = 0;
        int tier_4 = 0;
        int tier_5 = 0;
        int tier_6 = 0;
    };
    // Holds two layouts side by side, four flat values and two groups of four.
    // ball_call_time.card_2 and ball_call_time.with_powerups.card_2 are independent, and nothing
    // here copies one into the other.
    struct BallCallTime {
        // Has the same fields as CustomBallCallSpeed::CallTime but is a distinct type, so a value
        // moves between the two only field by field.
        struct CallTime {
            double card_1 = 0.0;
            double card_2 = 0.0;
            double card_3 = 0.0;
            double card_4 = 0.0;
        };
        double card_1 = 0.0;
        double card_2 = 0.0;
        double card_3 = 0.0;
        double card_4 = 0.0;
        CallTime with_powerups;
        CallTime without_powerups;
    };
    // Nested as speed, then power-ups, then cards: 3 x 2 x 4 = 24 values, for example
    // slow.without_powerups.card_4. A value left unfilled stays 0.0; there is no fallback to
    // ball_call_time here.
    struct CustomBallCallSpeed {
        struct CallTime {
            double card_1 = 0.0;
            double card_2 = 0.0;
            double card_3 = 0.0;
            double card_4 = 0.0;
        };
        struct BallSpeeds {
            CallTime with_powerups;
            CallTime without_powerups;
        };
        BallSpeeds slow;
        BallSpeeds regular;
        BallSpeeds fast;
    };
    // The values are doubles, so they compare as numbers and not as dotted text: 2.10 equals 2.1
    // and is below 2.9.
    struct InAppUpdateVersions {
        double flexible_update = 0.0;
        double fixed_update = 0.0;
    };
    struct CollectionsScrollParams {
        double scroll_elasticity = 0.0;
        double scroll_deceleration_rate = 0.0;
        double scroll_sensitivity = 0.0;
    };
    // Each chest kind has its own five timings, 30 floats in all, so tuning one kind leaves the
    // others alone. A new kind needs a member here and its name in the JSON list.
    struct ChestAnimationTimes {
        struct ChestTimes {
            float delay_time = 0.0f;
            float fall_time = 0.0f;
            float bounce_time = 0.0f;
            float idle_time = 0.0f;
            float card_move_time = 0.0f;
        };
        ChestTimes wooden;
        ChestTimes bronze;
        ChestTimes silver;
        ChestTimes golden;
        ChestTimes platinum;
        ChestTimes unique;
    };

    float tip_duration = 0.0f;
    float countdown_duration = 0.0f;
    float bingo_lines_sequence_duration = 0.0f;
    float wrong_tap_duration = 0.0f;
    PowerUpDaubs required_powerup_daubs_by_cards;
    bool powerup_autofire = false;
    bool development_mode = false;
    int hourly_bonus_reward = 0;
    // Not the same setting as play_with_powerups_cost below: this one is a single int, the other a
    // PowerUpCostsData, and the two keys differ by one underscore.
    int play_with_power_ups_cost = 0;
    BallCallTime ball_call_time;
    int card_guaranteed_numbers = 0;
    float hourly_bonus_time = 0.0f;
    // This and rateus_duration are ints, unlike the float durations above, so they cannot hold a
    // fraction such as 2.5.
    int notification_duration = 0;
    int rateus_duration = 0;
    int total_ball_calls = 0;
    int create_username_popup_trigger = 0;
    int daily_mission_refresh_time_devonly = 0;
    int mystery_boxes_refresh_time_devonly = 0;
    int notifications_explained_trigger = 0;
    int notification_native_trigger = 0;
    int skip_button_speedx = 0;
    float tournament_data_fetch_main_menu = 0.0f;
    float round_over_delay_time = 0.0f;
    float round_over_countdown_animation_seconds = 0.0f;
    int chests_per_day = 0;
    // GlobalVars::Awake takes its base address from GlobalVarsConfig and not from this field, so
    // changing this value does not change what Awake picks.
    std::string base_url;
    std::string support_email_address;
    std::string support_email_subject;
    std::string log_submit_email_address;
    InAppUpdateVersions android_in_app_update;
    InAppUpdateVersions ios_in_app_update;
    PowerUpCostsData play_with_powerups_cost;
    BetTierUnlockLevels bet_tiers_unlock_level;
    TicketsCellItemsAmount tickets_cell_powerup_items_amount;
    RateUsTriggeringInstancesData rate_us_triggering_instances;
    RateUsMixedConditionsInstancesData rate_us_mixed_conditions_triggering;
    NotificationsTextsData notifications_texts;
    std::string daily_tournament_id;
    float post_bingo_ranking_animation_max_time = 0.0f;
    float offline_or_bg_resume_round_time_limit = 0.0f;
    // The reset and start times are kept as text, and the record neither parses nor checks them; a
    // reader has to cope with the empty default.
    std::string daily_mission_reset_time;
    std::string mystery_boxes_reset_time;
    std::string mystery_boxes_reset_day;
    std::string chest_collected_reset_time;
    std::string daily_bundle_start_time;
    int tournament_tiers_screen_visible_items = 0;
    // HapticFeedbackManager::Start copies this whole block, and each feedback method then picks
    // one field of the copy, such as daub_feedback or wrong_daub.
    HapticFeedbackParamsData haptic_feedback;
    VariableGuaranteedDaubData variable_guaranteed_daubs;
    VariableDaubSpeedData variable_daub_speed;
    CollectionsScrollParams collections_scroll_params;
    std::vector<std::string> transition_screen_tips_order;
    PowerUpsData powerups_data;
    MilestonesChestsRewardsData milestones_chests_rewards;
    CollectionsMilestonesRewardsData final_collection_milestones_rewards;
    JackpotRewardsData jackpot_points_rewards;
    std::string new_lobby_popup_validation_date;
    PlayerCommunityPopupData player_community_popup_data;
    int next_round_countdown_time = 0;
    DebuggerAllowedPlayersData debugger_allowed_players;
    int simplified_flow_start_level = 0;
    CustomBallCallSpeed custom_ball_call_speed;
    ChestAnimationTimes card_chests_animation_times;
    bool disable_completed_collections = false;
    int speed_selector_round_unlock = 0;
    bool introductory_slides_enabled = false;
    AutoDaubData autodaub_data;
    PreviousPowerupsUnlockData previous_powerups_by_collections;
    CollectionAssetsData downloadable_collection_assets_data;
    double background_client_reload_seconds = 0.0;
    int unused_unique_material_coins = 0;
    int tournament_player_online_seconds = 0;
    TransitionScreenTipsData transition_screen_tips_by_level;
};
// These stand after the struct because a nested type can be named from outside only once the
// enclosing struct is defined.
BINGO_JSON_DECLARE(GameplayData::PowerUpDaubs)
BINGO_JSON_DECLARE(GameplayData::TicketsCellItemsAmount)
BINGO_JSON_DECLARE(GameplayData::BallCallTime::CallTime)
BINGO_JSON_DECLARE(GameplayData::BallCallTime)
BINGO_JSON_DECLARE(GameplayData::CustomBallCallSpeed::CallTime)
BINGO_JSON_DECLARE(GameplayData::CustomBallCallSpeed::BallSpeeds)
BINGO_JSON_DECLARE(GameplayData::CustomBallCallSpeed)
BINGO_JSON_DECLARE(GameplayData::InAppUpdateVersions)
BINGO_JSON_DECLARE(GameplayData::CollectionsScrollParams)
BINGO_JSON_DECLARE(GameplayData::ChestAnimationTimes::ChestTimes)
BINGO_JSON_DECLARE(GameplayData::ChestAnimationTimes)
BINGO_JSON_DECLARE(GameplayData)
