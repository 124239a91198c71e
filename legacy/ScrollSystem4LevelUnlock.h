// The earlier flow's room selector: one page per room of the kind being browsed, paged by drag (snapping
// to a page) and by the step buttons (wrapping around), rooms above the player's level locked, the last
// classic and special room remembered, and the play button starting the room on the current page.
// Class-wide fields carry over between selector visits; the lobby's entries reset them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"

class CollectItemsScript;

class ScrollSystem4LevelUnlock : public engine::Behaviour, public engine::PointerHandler {
  public:
    static constexpr const char* LAST_CLASSIC_ROOM_KEY = "LastClassicRoom";
    static constexpr const char* LAST_SPECIAL_ROOM_KEY = "LastSpecialRoom";
    static constexpr const char* CLASSIC_PICTURES = "1_Classic_Room_Selector";
    static constexpr const char* SPECIAL_PICTURES = "2_Special_Room_Selector";
    static constexpr const char* LIMITED_PICTURES = "0_Limited_Room_Selector";

    // The selector of the current screen; empty once that screen is gone.
    static inline engine::Weak<ScrollSystem4LevelUnlock> instance;

    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    engine::Weak<engine::Button> prevButton, nextButton;
    int _fastSwipeThresholdMaxLimit = 0;
    engine::Weak<engine::ScrollRect> _scrollRectComponent;
    engine::Weak<engine::ScreenObject> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    static inline int currentPage = 0;
    bool _lerp = false;
    engine::Vec2 _lerpTo;
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0;
    engine::Vec2 _startPosition;
    engine::Weak<engine::ScreenObject> levelContainer;
    static inline std::vector<engine::Weak<engine::Button>> levels;
    static inline std::string levelName;
    engine::Prefab btnPreFab;
    engine::Weak<engine::ScreenObject> parentPanel, tempParentPanel, idleBtn;
    std::vector<std::string> levelsNames;
    static inline std::vector<std::string> levelsNames4use;
    static inline std::vector<std::string> btnSprits;
    engine::Weak<engine::ScreenObject> playBtnLocker;
    int curRoomIndex = 0;
    int leveltoRoomValue = 0;
    engine::Weak<engine::ScreenObject> ohNoPopup;
    static inline engine::Weak<engine::ScreenObject> ohNoPop;
    static inline std::vector<std::string> rooms;
    engine::Weak<engine::Text> levelHave2upText;
    static inline std::string level2upText;
    engine::Weak<CollectItemsScript> collectItemsScript;
    std::string SoundClip4swishNext, SoundClip4swishPrevious;
    static inline bool isTuteOn = false;
    engine::Weak<engine::ScreenObject> indicator, masksTute;
    // Room progress: created empty with room-count capacity; nothing fills them.
    static inline std::vector<std::int32_t> clRoomProgressList;
    static inline std::vector<std::int32_t> spRoomProgressList;
    using LimitedRoomTimerUpdate = std::function<void(bool islocked)>;
    static inline LimitedRoomTimerUpdate updateLimitedTimer;
    static inline std::string roomname;

    // Index of the highest unlocked room of the kind being browsed; -1 when no special room is open.
    static int GetRoomValue();
    static int GetRoomValue(int playerLevel, bool classic);
    static bool IsRoomUnlocked(int indx);
    static bool IsRoomUnlocked();
    // The unlock level shown on a locked classic or special room.
    static int LockLevel(int roomIndex, bool special);

    void NextScreen();
    void PreviousScreen();
    void OnClickPlayBtn();
    static void PlayBtnFunctionality();
    static void ShowRoomLock();
    void CloseOHNOScreen();
    std::string GetLevelName() const;
    static std::string GetCurrentLevel() { return levelName; }
    int GetCurrentLevelIndex() const { return currentPage; }
    static int GetRoomIndex(const std::string& RoomName);
    static std::string GetAUnlockedRoom();
    int getSpriteNamedAs(const std::string& spriteName) const;
    static int getSpriteNamedAsFromThisArray(const std::vector<std::string>& backgroundSprites,
                                             const std::string& spriteName);

    void SetPage(int aPageIndex);
    void LerpToPage(int aPageIndex);
    int GetNearestPage() const;
    void SetPagePositions();

    static void IncreaseRoomProgress(int /*roomIndex*/, int /*nCollectionItems*/) {}
    void UpdateRoomProgress() {}
    void IncrzRmPro() {}
    void InitPageSelection() {}
    void SetPageSelection(int /*aPageIndex*/) {}
    void UpdatedLimitedRoomTimer() {}
    void PrintLevelName() {}

    enum class DragOutcome { Next, Previous, Nearest };
    // A drag of `distance` (positive: towards the next page) lasting `seconds`: a fast swipe steps,
    // anything else snaps to the nearest page. Every limit is strict.
    static DragOutcome ClassifyDrag(float distance, double seconds, float thresholdTime, int thresholdDistance,
                                    int maxDistance);

    // Every class-wide value back to its start value.
    static void RestoreStartValues();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnBeginDrag(const engine::Touch&) override;
    void OnDrag(const engine::Touch&) override;
    void OnEndDrag(const engine::Touch&) override;

  private:
    engine::ScreenObject* Content() const;
    void Build();
    void AfterStep();
    void PlaySound(const std::string& clip) const;
};
