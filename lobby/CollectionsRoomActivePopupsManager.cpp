/*
 * Keeps the list of open popups and decides what comes when it runs empty. SetPopupOpened and
 * SetPopupClosed change the list and the sorting of the currencies strip. A close that empties the
 * list goes on to ActivatePendingPopups, which does nothing while the lobby sequence still holds
 * kinds. After that it shows the waiting popups one at a time and finally calls the finished
 * callback.
 */
#include "lobby/CollectionsRoomActivePopupsManager.h"

#include <algorithm>

#include "engagement/MysteryBoxesManager.h"
#include "lobby/CollectionsRoomPopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "platform/log.h"
#include "tournaments/DailyTournamentsManager.h"

// The enum value is the index into this table, so the names must stay in the order of the enum. A
// new kind needs its name here too: AppUpdatePopup is 36, the last entry, and a value of 37 gives
// "Unknown".
const char* CollectionsRoomActivePopupsManager::PopupTypeName(PopupType kind) {
    static const char* const names[] = {"MilestoneAndInventoryPopup",
                                        "CollectionsCraftingPopup",
                                        "DailyTournamentsPopup",
                                        "DailyMissionsPopup",
                                        "ProfileAndSettingsPopup",
                                        "EditProfilePopup",
                                        "UsernamePopup",
                                        "AvatarPopup",
                                        "LevelUpPopup",
                                        "CollectionUnlockedPopup",
                                        "BuyTicketsPopup",
                                        "BuyCoinsPopup",
                                        "BuyGemsPopup",
                                        "PurchaseConfirmationPopup",
                                        "DailyMissionsSummaryPopup",
                                        "MysteryBoxesOpeningPopup",
                                        "TournamentResultsPopup",
                                        "TournamentPromotionScreen",
                                        "TiersInfoScreen",
                                        "NotificationsExplainedPopup",
                                        "LoadingScreen",
                                        "RateUsPopup",
                                        "PreBingoScreen",
                                        "StoreScreen",
                                        "PostBingoScreen",
                                        "CollectionCompletedPopup",
                                        "WelcomePackPopup",
                                        "DailyBundlePopup",
                                        "PowerUpSelectorScreen",
                                        "TutorialScreen",
                                        "NewLobbyPopup",
                                        "PowerUpDemoScreen",
                                        "PlayerCommunityPopup",
                                        "NextRoundScreen",
                                        "UnusedMaterialsPopup",
                                        "LeaderboardPlayerProfilePopup",
                                        "AppUpdatePopup"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

bool CollectionsRoomActivePopupsManager::RaisesHud(PopupType kind) const {
    return std::find(currenciesHudRequiredPopups.begin(), currenciesHudRequiredPopups.end(), kind) !=
           currenciesHudRequiredPopups.end();
}

void CollectionsRoomActivePopupsManager::SetPopupOpened(PopupType kind) {
    // The same kind can be in the list more than once; OpenCount tells how often, and each close
    // takes out one entry.
    activePopups.push_back(kind);
    if (!RaisesHud(kind)) return;
    if (CurrenciesHudManager* hud = currenciesHudManager.get()) {
        // The store and the pre-round screen get the store order; the other kinds in
        // currenciesHudRequiredPopups get the popup order.
        const bool store = kind == PopupType::StoreScreen || kind == PopupType::PreBingoScreen;
        hud->SetOverrideSorting(
            true, store ? CurrenciesHudManager::STORE_SORTING_ORDER : CurrenciesHudManager::POPUP_SORTING_ORDER);
    }
}

void CollectionsRoomActivePopupsManager::SetPopupClosed(PopupType kind) {
    if (auto it = std::find(activePopups.begin(), activePopups.end(), kind); it != activePopups.end())
        activePopups.erase(it);
    // The strip is lowered before the pending check below, so a waiting popup that raises it again
    // has the last word.
    if (RaisesHud(kind))
        if (CurrenciesHudManager* hud = currenciesHudManager.get()) hud->SetOverrideSorting(false, -1);
    if (activePopups.empty()) ActivatePendingPopups();
}

bool CollectionsRoomActivePopupsManager::IsPopupOpen(PopupType kind) const { return OpenCount(kind) > 0; }

int CollectionsRoomActivePopupsManager::OpenCount(PopupType kind) const {
    return static_cast<int>(std::count(activePopups.begin(), activePopups.end(), kind));
}

SequencePopupType CollectionsRoomActivePopupsManager::NextSequencePopup() const {
    return lobbyPopupSequence.empty() ? SequencePopupType::None : lobbyPopupSequence.front();
}

void CollectionsRoomActivePopupsManager::LobbySequencePopupClosed(SequencePopupType kind) {
    // A kind that has already left the sequence is ignored, so a repeated close does no harm to
    // the kinds behind it.
    if (auto it = std::find(lobbyPopupSequence.begin(), lobbyPopupSequence.end(), kind); it != lobbyPopupSequence.end())
        lobbyPopupSequence.erase(it);
}

void CollectionsRoomActivePopupsManager::FinishPostBingoSequence() {
    lobbyPopupSequence.clear();
    // A popup still open runs the pending check when it closes.
    if (activePopups.empty()) ActivatePendingPopups();
}

void CollectionsRoomActivePopupsManager::ActivatePendingPopups() {
    // While the sequence still has kinds, the pending popups stay in their list;
    // FinishPostBingoSequence clears the sequence and lets them through.
    if (!lobbyPopupSequence.empty()) return;
    while (!pendingPopupsList.empty()) {
        const PopupType next = pendingPopupsList.front();
        // Taken off the list before it is shown, because its close can come back into this method
        // and must not find it again.
        pendingPopupsList.erase(pendingPopupsList.begin());
        if (next == PopupType::MysteryBoxesOpeningPopup) {
            const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
            // Due or not is decided now and not when the popup was queued: boxes that can no
            // longer be opened are dropped, and the loop tries the next entry.
            if (!boxes || !boxes->CanOpenMysteryBoxes() || !popupsManager) continue;
            popupsManager->ShowMysteryBoxesOpeningPopup(nullptr);
        } else if (next == PopupType::TournamentResultsPopup) {
            const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
            if (!tournaments || !tournaments->HasPendingTournamentResults() || !popupsManager) continue;
            popupsManager->ShowTournamentResultsPopup(nullptr);
        } else {
            engine::Log::Warning(std::string("CollectionsRoomActivePopupsManager: pending ") + PopupTypeName(next) +
                                 " is not shown on its own, dropped");
            continue;
        }
        // Its close comes back here for the next one; a popup that could not be made is closed already.
        if (!activePopups.empty()) return;
    }
    if (lobbySequenceFinishedCallback) {
        // Moved out first: a popup closed inside the callback finds it gone.
        auto finished = std::move(lobbySequenceFinishedCallback);
        // A moved-from std::function may still hold something, so it is emptied explicitly; the
        // test above then fails on later calls and the callback runs once.
        lobbySequenceFinishedCallback = nullptr;
        finished();
    }
}
