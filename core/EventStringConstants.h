// The names the game sends to the analytics service: events, their parameters and user properties.
#pragma once

#include <string>

// Holds the texts of analytics reports as constants, so that callers name a constant instead of
// retyping a text. There is no logic and no state here, and nothing enforces the order of the
// funnel steps; their numbers live in the texts alone. The text is what gets reported, not the
// constant's name, and the two differ in several places, so search by text when matching a report
// to code. Changing a text splits a figure into an old and a new name.
class EventStringConstants {
  public:
    // User properties.
    static inline const std::string Property_LastLogin = "last_login";
    // Unlike Property_LastLogin, a std::string, the constants from here on are plain pointers to
    // literals, ready for use even in static initialisers of other files. Comparing two of them
    // with == compares addresses, so wrap one side in std::string to compare the text.
    static constexpr const char* Property_NumTransactions = "num_transactions";
    static constexpr const char* Property_Bingos = "bingos";
    static constexpr const char* Property_TotalXp = "total_xp";
    static constexpr const char* Property_CardsPlayed = "cards_played";
    static constexpr const char* Property_Tickets = "tickets";
    static constexpr const char* Property_Gems = "gems";
    static constexpr const char* Property_Coins = "coins";
    // Param_Level holds the same text, "level". The two are separate constants, one for a user
    // property and one for an event parameter, so an edit to one leaves the other as it was.
    static constexpr const char* Property_Level = "level";
    static constexpr const char* Property_Daubs = "daubs";
    static constexpr const char* Property_RoundsPlayed = "rounds_played";
    static constexpr const char* Property_Payer = "payer";
    static constexpr const char* Property_LastPurchaseSku = "last_purchase_sku";

    // Start-up funnel.
    static constexpr const char* Event_SessionStartFunnel_AppOpened = "sf1_app_opened";
    static constexpr const char* Event_SessionStartFunnel_S3ConfigObtained = "sf2_s3_config_obtained";
    static constexpr const char* Event_SessionStartFunnel_PlayerDataObtained = "sf3_player_data_obtained";
    // A dotted number marks a step inside the funnel: sf3.1 falls between sf3 and sf4, so the
    // later steps keep their whole numbers.
    static constexpr const char* Event_SessionStartFunnel_PlayerLevelLoaded = "sf3.1_player_level_loaded";
    static constexpr const char* Event_SessionStartFunnel_IapInitialized = "sf4_iap_initialized";
    static constexpr const char* Event_SessionStartFunnel_ChestTreasuresInitialized = "sf5_chest_treasures_initialized";
    static constexpr const char* Event_SessionStartFunnel_CraftingAndMaterialsInitialized =
        "sf6_crafting_and_materials_initialized";
    static constexpr const char* Event_SessionStartFunnel_DailyMissionsInitialized = "sf7_daily_missions_initialized";
    // The constant speaks of boxes, the text of "mystery_box"; a search for the plural text finds
    // nothing.
    static constexpr const char* Event_SessionStartFunnel_MysteryBoxesInitialized = "sf8_mystery_box_initialized";
    static constexpr const char* Event_SessionStartFunnel_DailyTournamentsInitialized =
        "sf9_daily_tournaments_initialized";
    static constexpr const char* Event_SessionStartFunnel_ActiveTournamentsFetched = "sf9.1_active_tournaments_fetched";
    // The text has "tournaments_tiers", while the neighbouring steps use the singular
    // "tournament_". Filters have to follow each text letter by letter.
    static constexpr const char* Event_SessionStartFunnel_TournamentTiersFetched = "sf9.2_tournaments_tiers_fetched";
    // A third level of numbering: sf9.2.1 comes after sf9.2 and before sf9.3.
    static constexpr const char* Event_SessionStartFunnel_TournamentJoinRequested = "sf9.2.1_tournament_join_requested";
    static constexpr const char* Event_SessionStartFunnel_TournamentLeaderboardFetched =
        "sf9.3_tournament_leaderboard_fetched";
    static constexpr const char* Event_SessionStartFunnel_TournamentTrophyGalleryFetched =
        "sf9.4_tournament_trophy_gallery_fetched";
    static constexpr const char* Event_SessionStartFunnel_TournamentPendingResultsFetched =
        "sf9.5_tournament_pending_results_fetched";
    // Plain alphabetical sorting puts "sf10" before "sf2", because it compares character by
    // character. A listing in funnel order has to sort by the number.
    static constexpr const char* Event_SessionStartFunnel_LobbyLoaded = "sf10_lobby_loaded";

    // Purchase funnel.
    static constexpr const char* Event_PurchaseFlowFunnel_VisitCoinsStoreTab = "pf0_visit_coins_tab";
    // The three store tabs share step pf0 under different texts, so the number of visits at that
    // step is the sum of all three.
    static constexpr const char* Event_PurchaseFlowFunnel_VisitTicketsStoreTab = "pf0_visit_tickets_tab";
    static constexpr const char* Event_PurchaseFlowFunnel_VisitGemsStoreTab = "pf0_visit_gems_tab";
    // From pf1 on there is one text per step whatever the tab, so the tab can't be read from the
    // event name any more.
    static constexpr const char* Event_PurchaseFlowFunnel_PressCardProduct = "pf1_press_card_product";
    static constexpr const char* Event_PurchaseFlowFunnel_InitiatePurchase = "pf2_initiate_purchase";
    static constexpr const char* Event_PurchaseFlowFunnel_ProcessPurchase = "pf3_process_purchase";
    static constexpr const char* Event_PurchaseFlowFunnel_PurchasedItemsAdded = "pf4_purchased_item_added";
    static constexpr const char* Event_PurchaseFlowFunnel_ShowPurchasingPopup = "pf5_show_purchasing_popup";

    // Migration funnel.
    static constexpr const char* Event_Funnel_MigrationAvailable = "m1_migration_available";
    // The prefix m keeps these steps apart from the sf and pf ones, which lets the numbering start
    // again at 1.
    static constexpr const char* Event_Funnel_MigrationDataObtained = "m2_migration_data_obtained";
    static constexpr const char* Event_Funnel_MigrationScreenActivated = "m3_migration_screen_activated";
    static constexpr const char* Event_Funnel_MigrationSubmitted = "m4_migration_submitted";
    static constexpr const char* Event_Funnel_MigrationScreenCompleted = "m5_migration_screen_completed";

    // Tutorials: every tutorial reports under the same pair of names.
    static constexpr const char* Event_Tutorial1Started_FirstRound = "tutorial_1_started";
    // The ending of the constant's name is not part of the text. A player who starts the first and
    // the second tutorial produces "tutorial_1_started" twice, and the event name alone can't tell
    // the two apart.
    static constexpr const char* Event_Tutorial2Started_UsePowerups = "tutorial_1_started";
    static constexpr const char* Event_Tutorial3Started_BetHigher = "tutorial_1_started";
    static constexpr const char* Event_Tutorial4Started_BetAnd4Cards = "tutorial_1_started";
    static constexpr const char* Event_Tutorial5Started_MilestoneCrafting = "tutorial_1_started";
    static constexpr const char* Event_Tutorial6Started_MilestoneMaterials = "tutorial_1_started";
    static constexpr const char* Event_Tutorial7Started_PowerupUnlocked = "tutorial_1_started";
    static constexpr const char* Event_Tutorial8Started_CollectionUnlocked = "tutorial_1_started";
    static constexpr const char* Event_Tutorial9Started_TournamentTiers = "tutorial_1_started";
    static constexpr const char* Event_Tutorial1Finished_FirstRound = "tutorial_1_finished";
    // Finishes share one text just as starts do, so by event name the two can be compared as
    // totals over the nine tutorials, not tutorial by tutorial.
    static constexpr const char* Event_Tutorial2Finished_UsePowerups = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial3Finished_BetHigher = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial4Finished_BetAnd4Cards = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial5Finished_MilestoneCrafting = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial6Finished_MilestoneMaterials = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial7Finished_PowerupUnlocked = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial8Finished_CollectionUnlocked = "tutorial_1_finished";
    static constexpr const char* Event_Tutorial9Finished_TournamentTiers = "tutorial_1_finished";

    // Other events.
    static constexpr const char* Event_TournamentJoined = "tournament_joined";
    static constexpr const char* Event_ScreenLoaded = "screen_loaded";
    static constexpr const char* Event_DaubsMissed = "daubs_missed";
    static constexpr const char* Event_NoPowerUps = "no_powerups";
    // Spelled with one p in both the constant and the text; a report filter needs the same
    // spelling.
    static constexpr const char* Event_PowerUpsEquiped = "powerups_equiped";
    // The word order differs between the two: RoundQuitEarly in the name, "quit_round_early" in
    // the text.
    static constexpr const char* Event_RoundQuitEarly = "quit_round_early";
    static constexpr const char* Event_StartRound = "start_round";
    static constexpr const char* Event_FinishRound = "finish_round";
    static constexpr const char* Event_RoundChestOpen = "round_chest_open";
    static constexpr const char* Event_WeeklyChestOpen = "weekly_chest_open";
    static constexpr const char* Event_ChestLimitReached = "chest_limit_reached";
    static constexpr const char* Event_HourlyBonusCollected = "hourly_bonus_collected";
    static constexpr const char* Event_PieceCrafted = "piece_crafted";
    static constexpr const char* Event_CollectionCompleted = "collection_completed";
    static constexpr const char* Event_LevelUp = "level_up";
    static constexpr const char* Event_BingoObtained = "bingo_obtained";
    static constexpr const char* Event_KeyObtained = "key_obtained";
    static constexpr const char* Event_DailyMissionCompleted = "daily_mission_completed";
    // Spending has one event per currency, so a total over currencies adds three names. The
    // matching earned_ events stand at the end of this group.
    static constexpr const char* Event_SpendTickets = "spend_tickets";
    static constexpr const char* Event_SpendCoins = "spend_coins";
    static constexpr const char* Event_SpendGems = "spend_gems";
    static constexpr const char* Event_BuyTickets = "buy_tickets";
    static constexpr const char* Event_BuyCoins = "buy_coins";
    static constexpr const char* Event_BuyGems = "buy_gems";
    static constexpr const char* Event_CollectTournamentRewards = "collect_tournament_rewards";
    // Easily mistaken for Event_BuyCoins: this text is "out_of_coins_popup", that one is
    // "buy_coins". The ticket and gem pairs differ in the same way.
    static constexpr const char* Event_BuyCoinsPopup = "out_of_coins_popup";
    static constexpr const char* Event_BuyTicketsPopup = "out_of_tickets_popup";
    static constexpr const char* Event_BuyGemsPopup = "out_of_gems_popup";
    static constexpr const char* Event_HapticFeedbackOff = "haptic_feedback_off";
    static constexpr const char* Event_DailyBundleShown = "daily_bundle_shown";
    static constexpr const char* Event_DailyBundlePopupOpen = "daily_bundle_popup_open";
    // The four vgd_ events share their prefix with Param_VGDCondition and Param_VGDValue further
    // down.
    static constexpr const char* Event_VGD_ComeBack = "vgd_come_back";
    static constexpr const char* Event_VGD_NoBingo = "vgd_no_bingo";
    static constexpr const char* Event_VGD_NewInstall = "vgd_new_install";
    static constexpr const char* Event_VGD_Purchase = "vgd_purchase";
    static constexpr const char* Event_RewardVideoCoins = "reward_video_coins";
    static constexpr const char* Event_RewardVideoRound = "reward_video_round";
    static constexpr const char* Event_RewardVideoTickets = "reward_video_tickets";
    // This text is also the beginning of the three above it. A match by prefix on "reward_video"
    // would count those as well, so it has to be matched whole.
    static constexpr const char* Event_RewardVideo = "reward_video";
    static constexpr const char* Event_JackpotWon = "jackpot_won";
    // The gem count is part of the event name rather than a parameter; a count other than 7, 6 or
    // 5 would need its own constant.
    static constexpr const char* Event_Jackpot7Gems = "jackpot_7_gems";
    static constexpr const char* Event_Jackpot6Gems = "jackpot_6_gems";
    static constexpr const char* Event_Jackpot5Gems = "jackpot_5_gems";
    static constexpr const char* Event_SurveyClicked = "survey_clicked";
    static constexpr const char* Event_RateUsShown = "rate_us_shown";
    static constexpr const char* Event_RateUsLater = "rate_us_later";
    static constexpr const char* Event_RateUsYes = "rate_us_yes";
    // Each slide has its own event with the number in the text, so adding or reordering slides
    // means touching these names.
    static constexpr const char* Event_IntroSlide1Show = "intro_slide_1_show";
    static constexpr const char* Event_IntroSlide2Show = "intro_slide_2_show";
    static constexpr const char* Event_IntroSlide3Show = "intro_slide_3_show";
    static constexpr const char* Event_IntroSlide4Show = "intro_slide_4_show";
    static constexpr const char* Event_IntroSlide5Show = "intro_slide_5_show";
    // Begins with a capital I, unlike the slide events above; a case-sensitive match on
    // "intro_slide" misses it.
    static constexpr const char* Event_IntroSlideCompleted = "Intro_slide_completed";
    // Counterparts of the spend_ events, again one per currency.
    static constexpr const char* Event_EarnedTickets = "earned_tickets";
    static constexpr const char* Event_EarnedCoins = "earned_coins";
    static constexpr const char* Event_EarnedGems = "earned_gems";

    // Parameters.
    static constexpr const char* Param_TournamentId = "tournament_id";
    // The text is only "bundle_id"; the word daily appears in the constant alone.
    static constexpr const char* Param_DailyBundleId = "bundle_id";
    static constexpr const char* Param_BetTier = "bet_tier";
    static constexpr const char* Param_CollectionId = "collection_id";
    static constexpr const char* Param_PowerUpCost = "powerup_cost";
    // Written with capitals, as are "Player_ID" and "Bonus_Collected_Time", while the other
    // parameters are lower case. The words are also swapped: NumberOfCards is sent as
    // "Card_Number".
    static constexpr const char* Param_NumberOfCards = "Card_Number";
    static constexpr const char* Param_PlayerId = "Player_ID";
    static constexpr const char* Param_NumbersMissed = "numbers_missed";
    static constexpr const char* Param_QuitOrResume = "quit_or_resume";
    static constexpr const char* Param_ProductId = "product_id";
    static constexpr const char* Param_Platform = "platform";
    static constexpr const char* Param_Purchased = "purchased";
    static constexpr const char* Param_Source = "source";
    static constexpr const char* Param_ScreenName = "screen_name";
    static constexpr const char* Param_TicketCost = "ticket_cost";
    static constexpr const char* Param_Level = "level";
    static constexpr const char* Param_PricePaid = "price_paid";
    static constexpr const char* Param_TicketsPack = "tickets_pack";
    static constexpr const char* Param_CoinsPack = "coins_pack";
    static constexpr const char* Param_DaubNumber = "daub_number";
    static constexpr const char* Param_BingoNumber = "bingo_number";
    static constexpr const char* Param_ChestId = "chest_id";
    static constexpr const char* Param_ChestItems = "chest_items";
    static constexpr const char* Param_RewardItems = "reward_items";
    static constexpr const char* Param_BonusCollectedTime = "Bonus_Collected_Time";
    static constexpr const char* Param_AmountCollected = "amount_collected";
    static constexpr const char* Param_CoinsCost = "coins_cost";
    // A parameter of its own beside "price_paid", whose text it begins with; the unit is named
    // only here.
    static constexpr const char* Param_PricePaidGems = "price_paid_gems";
    static constexpr const char* Param_TicketRewards = "ticket_rewards";
    static constexpr const char* Param_TournamentPoints = "tournament_points";
    static constexpr const char* Param_PowerUpsUsed = "powerups_used";
    static constexpr const char* Param_Xp = "xp";
    static constexpr const char* Param_ChestsAmount = "chests_amount";
    static constexpr const char* Param_DaubsPerCard = "daubs_per_card";
    static constexpr const char* Param_SurveyID = "survey_id";
    static constexpr const char* Param_Sink = "sink";
    // Four amount parameters exist side by side: "amount", "amount_collected", "tickets_amount"
    // and "coins_amount". A query on one does not pick up the others.
    static constexpr const char* Param_Amount = "amount";
    static constexpr const char* Param_PieceId = "piece_id";
    static constexpr const char* Param_MissionId = "mission_id";
    // Singular, where the other two packs are "tickets_pack" and "coins_pack".
    static constexpr const char* Param_GemPack = "gem_pack";
    static constexpr const char* Param_PositionId = "position_id";
    static constexpr const char* Param_TierId = "tier_id";
    static constexpr const char* Param_TicketsAmount = "tickets_amount";
    static constexpr const char* Param_CoinsAmount = "coins_amount";
    static constexpr const char* Param_VGDCondition = "vgd_condition";
    static constexpr const char* Param_VGDValue = "vgd_value";
    static constexpr const char* Param_InstanceNumber = "instance_number";
};
