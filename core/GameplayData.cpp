/*
 * Defines the JSON mapping of the gameplay settings record, one macro line per struct, each naming
 * the members that take part. The lines pair with the BINGO_JSON_DECLARE lines in the header, so a
 * new nested struct needs both. Inner structs come before the structs that hold them, and
 * GameplayData, which holds them all, comes last. A member added to a struct has to be added to
 * its list here too, because the macro sees only the names it is given. Members whose types come
 * from other headers, such as autodaub_data, appear by name only.
 */
#include "core/GameplayData.h"

#include "platform/json.h"

// The same member name recurs in several structs, and only the path tells the values apart:
// ball_call_time.card_1, ball_call_time.with_powerups.card_1 and
// custom_ball_call_speed.slow.with_powerups.card_1 are three separate numbers. The two CallTime
// structs list the same four names but are unrelated types, so each needs its own line. Renaming a
// member changes its key as well, so a rename has to go together with the settings data.
BINGO_JSON_DEFINE(GameplayData::PowerUpDaubs, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(GameplayData::TicketsCellItemsAmount, tier_1, tier_2, tier_3, tier_4, tier_5, tier_6)
BINGO_JSON_DEFINE(GameplayData::BallCallTime::CallTime, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(GameplayData::BallCallTime, card_1, card_2, card_3, card_4, with_powerups, without_powerups)
BINGO_JSON_DEFINE(GameplayData::CustomBallCallSpeed::CallTime, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(GameplayData::CustomBallCallSpeed::BallSpeeds, with_powerups, without_powerups)
BINGO_JSON_DEFINE(GameplayData::CustomBallCallSpeed, slow, regular, fast)
BINGO_JSON_DEFINE(GameplayData::InAppUpdateVersions, flexible_update, fixed_update)
BINGO_JSON_DEFINE(GameplayData::CollectionsScrollParams, scroll_elasticity, scroll_deceleration_rate,
                  scroll_sensitivity)
BINGO_JSON_DEFINE(GameplayData::ChestAnimationTimes::ChestTimes, delay_time, fall_time, bounce_time, idle_time,
                  card_move_time)
BINGO_JSON_DEFINE(GameplayData::ChestAnimationTimes, wooden, bronze, silver, golden, platinum, unique)
BINGO_JSON_DEFINE(GameplayData, tip_duration, countdown_duration, bingo_lines_sequence_duration, wrong_tap_duration,
                  required_powerup_daubs_by_cards, powerup_autofire, development_mode, hourly_bonus_reward,
                  play_with_power_ups_cost, ball_call_time, card_guaranteed_numbers, hourly_bonus_time,
                  notification_duration, rateus_duration, total_ball_calls, create_username_popup_trigger,
                  daily_mission_refresh_time_devonly, mystery_boxes_refresh_time_devonly,
                  notifications_explained_trigger, notification_native_trigger, skip_button_speedx,
                  tournament_data_fetch_main_menu, round_over_delay_time, round_over_countdown_animation_seconds,
                  chests_per_day, base_url, support_email_address, support_email_subject, log_submit_email_address,
                  android_in_app_update, ios_in_app_update, play_with_powerups_cost, bet_tiers_unlock_level,
                  tickets_cell_powerup_items_amount, rate_us_triggering_instances, rate_us_mixed_conditions_triggering,
                  notifications_texts, daily_tournament_id, post_bingo_ranking_animation_max_time,
                  offline_or_bg_resume_round_time_limit, daily_mission_reset_time, mystery_boxes_reset_time,
                  mystery_boxes_reset_day, chest_collected_reset_time, daily_bundle_start_time,
                  tournament_tiers_screen_visible_items, haptic_feedback, variable_guaranteed_daubs,
                  variable_daub_speed, collections_scroll_params, transition_screen_tips_order, powerups_data,
                  milestones_chests_rewards, final_collection_milestones_rewards, jackpot_points_rewards,
                  new_lobby_popup_validation_date, player_community_popup_data, next_round_countdown_time,
                  debugger_allowed_players, simplified_flow_start_level, custom_ball_call_speed,
                  card_chests_animation_times, disable_completed_collections, speed_selector_round_unlock,
                  introductory_slides_enabled, autodaub_data, previous_powerups_by_collections,
                  downloadable_collection_assets_data, background_client_reload_seconds, unused_unique_material_coins,
                  tournament_player_online_seconds, transition_screen_tips_by_level)
