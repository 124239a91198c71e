/*
 * Keeps the player's round choices in memory and mirrors them to two places: card amount and bet
 * go to the stored settings, daub speed and collection to the player record. Start reads them
 * back, so getters return the built-in defaults until it has run. The settings or the record may
 * be absent; the value then lives in memory alone.
 */
#include "round/GameplayParamsManager.h"

#include <algorithm>
#include <cctype>

#include "core/PlayerDataFields.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/RoundServices.h"

namespace {

using engine::Stored;

}  // namespace

void GameplayParamsManager::selectedCardsAmount(int value) {
    _selectedCardsAmount = value;
    if (auto* s = Stored()) {
        s->SetInt(KEY_SELECTED_CARDS_AMOUNT, value);
        s->Save();
    }
}

void GameplayParamsManager::selectedBet(int value) {
    _selectedBet = value;
    if (auto* s = Stored()) {
        s->SetInt(KEY_SELECTED_BET, value);
        s->Save();
    }
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for non-ASCII text.
DaubSpeed GameplayParamsManager::ToDaubSpeed(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == ROOM_SLOW) return DaubSpeed::Slow;
    if (lower == ROOM_FAST) return DaubSpeed::Fast;
    return DaubSpeed::Regular;
}

void GameplayParamsManager::CurrentDaubSpeed(DaubSpeed speed) {
    const DaubSpeed before = currentDaubSpeed;
    currentDaubSpeed = speed;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    if (player) {
        switch (speed) {
            case DaubSpeed::Fast: player->selectedRoom = ROOM_FAST; break;
            // None leaves the record's room text as it was.
            case DaubSpeed::Slow: player->selectedRoom = ROOM_SLOW; break;
            case DaubSpeed::Regular: player->selectedRoom = ROOM_REGULAR; break;
            case DaubSpeed::None: break;
        }
    }
    if (speed != before) RoundServices::Current().SaveDataToStoredSettings();
}

void GameplayParamsManager::SelectedCollectionId(const std::string& id) {
    lastPlayedCollectionIndex = RoundServices::Current().GetCollectionIndex(id);
    if (PlayerDataFields* player = RoundServices::Current().PlayerRecord()) player->selectedCollectionId = id;
    selectedCollectionId = id;
}

// -1 means not resolved yet. A found index is cached; when there is none the field stays -1, so
// the next call asks again.
int GameplayParamsManager::LastPlayedCollectionIndex() {
    if (lastPlayedCollectionIndex != -1) return lastPlayedCollectionIndex;
    int first = RoundServices::Current().GetFirstIncompleteCollectionIndex();
    lastPlayedCollectionIndex = first;
    return first == -1 ? selectedCollectionIndex : first;
}

void GameplayParamsManager::Start() {
    if (!IsInstance()) return;
    engine::StoredSettings* s = Stored();
    _selectedCardsAmount = s ? s->GetInt(KEY_SELECTED_CARDS_AMOUNT, 1) : 1;
    _selectedBet = s ? s->GetInt(KEY_SELECTED_BET, 1) : 1;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    // Before the first round is played two cards are preset, in memory only; the stored amount is
    // untouched.
    if (player && player->roundsPlayed == 0) _selectedCardsAmount = 2;

    // A stored speed outranks the record's room text once: the key is deleted after use, so later
    // starts read the record.
    if (s && s->HasKey(KEY_SELECTED_DAUB_SPEED)) {
        CurrentDaubSpeed(ToDaubSpeed(s->GetString(KEY_SELECTED_DAUB_SPEED)));
        s->DeleteKey(KEY_SELECTED_DAUB_SPEED);
        s->Save();
        return;
    }
    if (player && player->selectedRoom.empty()) {
        engine::Log::Warning("Setting default room speed!!");
        CurrentDaubSpeed(DaubSpeed::Regular);
        player->selectedRoom = ROOM_REGULAR;
        return;
    }
    // Set directly, since the value comes from the record and needs no saving back.
    if (player) currentDaubSpeed = ToDaubSpeed(player->selectedRoom);
}

void GameplayParamsManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (auto* device = engine::Services::Get<engine::Device>()) device->SetTargetFrameRate(60);
}
