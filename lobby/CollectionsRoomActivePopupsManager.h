// The lobby's open popups, one tracker per lobby visit: every popup of the factory registers open when
// it is made and closed when its exit begins. It holds the lobby popup sequence (nine kinds walked once
// per visit), raises the currencies strip over the popups that sell currencies and over the store and
// pre-round screens, keeps the popups that arrived on their own while another was open, and tells the
// lobby once when the sequence and those popups are done.
#pragma once

#include <functional>
#include <vector>

#include "platform/object.h"

class CollectionsRoomPopupsManager;
class CurrenciesHudManager;

class CollectionsRoomActivePopupsManager {
  public:
    enum class PopupType {
        MilestoneAndInventoryPopup = 0,
        CollectionsCraftingPopup = 1,
        DailyTournamentsPopup = 2,
        DailyMissionsPopup = 3,
        ProfileAndSettingsPopup = 4,
        EditProfilePopup = 5,
        UsernamePopup = 6,
        AvatarPopup = 7,
        LevelUpPopup = 8,
        CollectionUnlockedPopup = 9,
        BuyTicketsPopup = 10,
        BuyCoinsPopup = 11,
        BuyGemsPopup = 12,
        PurchaseConfirmationPopup = 13,
        DailyMissionsSummaryPopup = 14,
        MysteryBoxesOpeningPopup = 15,
        TournamentResultsPopup = 16,
        TournamentPromotionScreen = 17,
        TiersInfoScreen = 18,
        NotificationsExplainedPopup = 19,
        LoadingScreen = 20,
        RateUsPopup = 21,
        PreBingoScreen = 22,
        StoreScreen = 23,
        PostBingoScreen = 24,
        CollectionCompletedPopup = 25,
        WelcomePackPopup = 26,
        DailyBundlePopup = 27,
        PowerUpSelectorScreen = 28,
        TutorialScreen = 29,
        NewLobbyPopup = 30,
        PowerUpDemoScreen = 31,
        PlayerCommunityPopup = 32,
        NextRoundScreen = 33,
        UnusedMaterialsPopup = 34,
        LeaderboardPlayerProfilePopup = 35,
        // The app-update prompt, which the lobby holds its sequence for.
        AppUpdatePopup = 36,
    };
    static const char* PopupTypeName(PopupType kind);

    // The kinds of the lobby popup sequence, walked in this order.
    enum class SequencePopupType {
        None = 0,
        LobbySequence_DailyMissions = 1,
        LobbySequence_MysteryBoxesOpening = 2,
        LobbySequence_LevelUp = 3,
        LobbySequence_PlayerUsername = 4,
        LobbySequence_NotificationsExplained = 5,
        LobbySequence_RateUs = 6,
        LobbySequence_TournamentResults = 7,
        LobbySequence_DailyBundles = 8,
        LobbySequence_NewLobby = 9,
    };

    CollectionsRoomPopupsManager* popupsManager = nullptr;
    engine::Weak<CurrenciesHudManager> currenciesHudManager;
    std::vector<PopupType> currenciesHudRequiredPopups{PopupType::StoreScreen, PopupType::BuyTicketsPopup,
                                                       PopupType::BuyCoinsPopup, PopupType::BuyGemsPopup,
                                                       PopupType::PreBingoScreen};
    std::vector<PopupType> activePopups;
    std::vector<PopupType> pendingPopupsList;
    // The kinds still to walk; a kind leaves when it has been shown and closed, or skipped.
    std::vector<SequencePopupType> lobbyPopupSequence{SequencePopupType::LobbySequence_DailyMissions,
                                                      SequencePopupType::LobbySequence_MysteryBoxesOpening,
                                                      SequencePopupType::LobbySequence_LevelUp,
                                                      SequencePopupType::LobbySequence_PlayerUsername,
                                                      SequencePopupType::LobbySequence_NotificationsExplained,
                                                      SequencePopupType::LobbySequence_RateUs,
                                                      SequencePopupType::LobbySequence_TournamentResults,
                                                      SequencePopupType::LobbySequence_DailyBundles,
                                                      SequencePopupType::LobbySequence_NewLobby};
    // Called once, when the sequence and the popups that arrived meanwhile are done.
    std::function<void()> lobbySequenceFinishedCallback;

    void Init(CollectionsRoomPopupsManager* factory) { popupsManager = factory; }
    // The first kind still to walk, None when the sequence is done.
    SequencePopupType NextSequencePopup() const;
    void LobbySequencePopupClosed(SequencePopupType kind);
    // The sequence is done: the popups that arrived meanwhile come next, once none is open.
    void FinishPostBingoSequence();
    void SetLobbySequenceFinishedCallback(std::function<void()> callback) {
        lobbySequenceFinishedCallback = std::move(callback);
    }

    void SetPopupOpened(PopupType kind);
    // Removes one entry of the kind (none when it is not open); with nothing left open the pending
    // popups come next.
    void SetPopupClosed(PopupType kind);
    bool HasActivePopups() const { return !activePopups.empty(); }
    bool IsPopupOpen(PopupType kind) const;
    int OpenCount(PopupType kind) const;
    void SetPendingPopup(PopupType kind) { pendingPopupsList.push_back(kind); }
    // After the sequence: the oldest popup that arrived while the lobby was busy and is still due (those
    // no longer due are dropped); the finished callback once none is left.
    void ActivatePendingPopups();

  private:
    bool RaisesHud(PopupType kind) const;
};

using PopupType = CollectionsRoomActivePopupsManager::PopupType;
using SequencePopupType = CollectionsRoomActivePopupsManager::SequencePopupType;
