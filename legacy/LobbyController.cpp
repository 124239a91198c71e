/*
 * Takes the player from the lobby to a room selector. Each entry sets the room kind, refills the
 * shared list of button pictures, returns the selector to page 0 and then loads the screen, so the
 * selector finds its data ready. Limited rooms are also held behind a level check, and the first
 * permitted visit stores the date from which the weekly rotation counts. The two debug entries
 * start a simulation and write a level table.
 */
#include "legacy/LobbyController.h"

#include <chrono>

#include "core/MasterDataSaver.h"
#include "legacy/GameState.h"
#include "legacy/LegacyClock.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/simulatorScript.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

// Level 7 is still locked and level 8 is open. Without a player record the rooms stay locked.
bool LobbyController::IsLimitedRoomOpened() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store && store->level > 7;
}

void LobbyController::Start() {
    // The object is a cover over the limited entry, so it is shown while the rooms are locked.
    if (engine::ScreenObject* cover = legacy::Live(limitedCollLockBtn)) cover->SetActive(!IsLimitedRoomOpened());
    GameState::isSpecialRoomPlaying = false;
    GameState::RoomType = RoomTypes::None;
    collectionPopUpScript::InitiateCollection();
}

void LobbyController::LoadScene(const std::string& sceneName) {
    // The list is shared by the selectors, so pictures of an earlier kind have to go before new
    // ones are appended.
    ScrollSystem4LevelUnlock::btnSprits.clear();
    if (sceneName == "SpecialRooms") {
        engine::Log::Error("Special Room selection coding anywhere else please check.");
    } else {
        GameState::RoomType = RoomTypes::Classic;
        GameState::isSpecialRoomPlaying = false;
        for (auto& p : legacy::FolderPictures(ScrollSystem4LevelUnlock::CLASSIC_PICTURES))
            ScrollSystem4LevelUnlock::btnSprits.push_back(p);
        engine::Log::Info("ClassicRoomSelector total: " + std::to_string(ScrollSystem4LevelUnlock::btnSprits.size()));
    }
    // The page belongs to the list just replaced; an old page number could lie beyond the new
    // list's end.
    ScrollSystem4LevelUnlock::currentPage = 0;
    legacy::LoadScreen(sceneName);
}

void LobbyController::SelectClassicRooms() { GameState::RoomType = RoomTypes::Classic; }

void LobbyController::SelectSpecialRooms() {
    GameState::RoomType = RoomTypes::Special;
    PrepareForRoomSelectionScene();
}

void LobbyController::SelectLimitedRooms() {
    if (!IsLimitedRoomOpened()) {
        ShowLockMessage();
        return;
    }
    // The first visit starts the weekly rotation. The slot holds universal time, as the week count reads it.
    const engine::DateTime now = LegacyUtcNow();
    // A date later than now means the rotation has not begun. Once the current time is stored, cut
    // to whole seconds, it is no longer ahead, so later visits leave it alone and the week count
    // keeps running.
    if (GameState::GetLimitedRoomOpenedDate() > now) {
        if (MasterDataSaver* store = MasterDataSaver::Instance()) {
            store->SetLimitedRoomStartDate(
                std::chrono::sys_seconds(std::chrono::seconds(static_cast<long long>(now.ToUnixSeconds()))));
            store->saveDataToStoredSettings();
        }
    }
    // PrepareForRoomSelectionScene chooses the picture folder by this value, so it has to be set
    // first.
    GameState::RoomType = RoomTypes::Limited;
    PrepareForRoomSelectionScene();
}

void LobbyController::CheckLimitedCollectionLock() {
    if (!IsLimitedRoomOpened()) ShowLockMessage();
}

void LobbyController::ShowLockMessage() {
    if (engine::ScreenObject* message = legacy::Live(LockMsgPanel)) message->SetActive(true);
}

// Expects RoomType to be Limited or Special. For Classic and None it returns after the clearing,
// with no pictures loaded and no change of screen.
void LobbyController::PrepareForRoomSelectionScene() {
    ScrollSystem4LevelUnlock::btnSprits.clear();
    ScrollSystem4LevelUnlock::currentPage = 0;
    const char* text = nullptr;
    const char* folder = nullptr;
    switch (GameState::RoomType) {
        case RoomTypes::Limited:
            text = " limited RoomSelector total: ";
            folder = ScrollSystem4LevelUnlock::LIMITED_PICTURES;
            break;
        case RoomTypes::Special:
            text = "SPRoomSelector total: ";
            folder = ScrollSystem4LevelUnlock::SPECIAL_PICTURES;
            break;
        case RoomTypes::Classic: engine::Log::Error("Classic Room selection not prepared yet."); return;
        case RoomTypes::None: return;
    }
    // Set for limited rooms too, since both kinds share the "SpecialRooms" screen; RoomType tells
    // them apart.
    GameState::isSpecialRoomPlaying = true;
    for (auto& p : legacy::FolderPictures(folder)) ScrollSystem4LevelUnlock::btnSprits.push_back(p);
    engine::Log::Info(text + std::to_string(ScrollSystem4LevelUnlock::btnSprits.size()));
    legacy::LoadScreen("SpecialRooms");
}

void LobbyController::StartSimulation() {
    if (!legacy::DebugOn() || !simulatorScript::Instance()) {
        engine::Log::Warning("simulation: only with the debug switch on");
        return;
    }
    // The simulation's state is set before the screen change, so the classic selector opens with
    // it in place.
    simulatorScript::isSimulating = true;
    simulatorScript::curRoomIdx = 0;
    SaveSimulatorData::AddTextToFile();
    LoadScene("levelSelectionScene");
}

void LobbyController::Simu() {
    auto* files = engine::Services::Get<engine::Files>();
    if (!legacy::DebugOn() || !files) {
        engine::Log::Warning("level table: only with the debug switch on");
        return;
    }
    std::string text;
    // The heading is written just for a new file. Each run appends another hundred rows, for
    // levels 10 to 1000 in steps of 10.
    if (!files->Exists(engine::Folder::PersistentData, "", LEVEL_XP_FILE)) text = "level\told-Xp\tnew-xp\n";
    for (long long level = 10; level <= 1000; level += 10) text += legacy::LevelXpLine(level);
    if (!files->Append(engine::Folder::PersistentData, "", LEVEL_XP_FILE, text))
        engine::Log::Warning(std::string("level table: could not write ") + LEVEL_XP_FILE);
}
