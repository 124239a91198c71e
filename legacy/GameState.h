// The earlier room-based flow's room catalogue: the three fixed lists of rooms, the kind being browsed,
// the room being played, the weekly rotation of the limited rooms and a background lookup by room name.
// Its state is class-wide: built with the start values below for the whole run of the app, never saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "legacy/RoomTypes.h"
#include "legacy/collectionPopUpScript.h"
#include "platform/formats.h"
#include "platform/object.h"

class GameState : public engine::Behaviour {
  public:
    // The stored name of this week's limited room.
    static constexpr const char* WEEK_INDEX_STORE_NAME = "WeekIndexStoreName";
    // The rotation passes through the limited list this many times; after that nothing is offered.
    static constexpr int ROTATION_PASSES = 22;

    static inline bool isSpecialRoomPlaying = false;
    static inline RoomTypes RoomType = RoomTypes::None;
    static inline std::string currentCity = "Washington DC";
    static inline std::string currentCityName = "Washington DC";
    static inline int currentCityIndex = 0;
    // Room backgrounds by picture name.
    static inline std::vector<std::string> BGs;
    static std::vector<std::string> classicRooms;
    static std::vector<std::string> specialRooms;
    // Shrinks during the run as finished limited rooms are removed.
    static std::vector<std::string> limitedRooms;
    static inline const std::vector<std::string> roomTypes = {"Classic", "Special", "Limited", "None"};
    // Objects of the current screen, looked up again whenever they are needed.
    static inline engine::Weak<engine::ScreenObject> scrollPanel;
    static inline engine::Weak<engine::ScreenObject> LimitedRewardCanvas;
    static inline engine::Weak<engine::ScreenObject> PlayButton;

    static std::string GetRoomName();
    static engine::DateTime GetLimitedRoomOpenedDate();
    // Steps up by one every Monday 00:00 at UTC+4 after the start date.
    static int GetCurrentWeekIndex(engine::DateTime limitedRoomInitDT);
    static int GetCurrentWeekIndex(engine::DateTime limitedRoomInitDT, engine::DateTime utcNow);
    // -1 while the stored start date is not earlier than now.
    static int GetCurrentWeekIndex();
    // This week's limited room and next week's (at most two), switching the selector's panels.
    static std::vector<std::string> GetLimitedRoomsToShow();
    // The same for a given week index.
    static std::vector<std::string> LimitedRoomsForWeek(int weekIndex);
    static std::optional<std::string> GetBG(const std::string& cityName);
    static std::optional<std::string> GetBG();
    // Distinct values from startAt to startAt + count - 1, at most `count` of them.
    static std::vector<int> GetRandomIntList(int startAt, int count, int retListLength);
    static void LoadScene(const std::string& sceneName);

    // Every class-wide value back to its start value, as at the start of the app.
    static void RestoreStartValues();

    void Awake() override;

  private:
    static void SwitchChild(const engine::Weak<engine::ScreenObject>& parent, std::size_t index, bool on);
    static void SwitchLimitedPanel(bool on);
    static void StoreWeekRoom(const std::string& room);
};

// The remote-config pick of this week's limited room; a control of its screen calls `hello`.
class checkcondition : public engine::Behaviour {
  public:
    void hello();
};

// Removes the finished limited rooms when its screen object wakes.
class completelimitedroom : public engine::Behaviour {
  public:
    engine::Weak<collectionPopUpScript> CollectionPopUpScriptInstance;
    void Awake() override;
};
