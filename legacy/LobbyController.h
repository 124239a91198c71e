// The earlier lobby's room entries: classic rooms on "levelSelectionScene", special and limited rooms on
// "SpecialRooms"; the limited rooms open at player level 8.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class LobbyController : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> LockMsgPanel;
    engine::Weak<engine::ScreenObject> limitedCollLockBtn;

    static bool IsLimitedRoomOpened();
    void LoadScene(const std::string& sceneName);
    void SelectClassicRooms();
    void SelectSpecialRooms();
    void SelectLimitedRooms();
    void PrepareForRoomSelectionScene();
    void CheckLimitedCollectionLock();
    void InitiateCollection() {}
    // Debug switch only: a simulation from the classic selector, and the level table "MyLevelXpTest.txt".
    void StartSimulation();
    void Simu();
    static constexpr const char* LEVEL_XP_FILE = "MyLevelXpTest.txt";

    void Start() override;

  private:
    void ShowLockMessage();
};
