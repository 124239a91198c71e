// The room selector screen's frame: the background and panels by room kind and, for the limited rooms,
// the timer picture and the countdown to the weekly change (Monday 00:00 at UTC+4).
#pragma once

#include <string>

#include "platform/formats.h"
#include "platform/object.h"
#include "platform/ui.h"

class RoomSceneController : public engine::Behaviour {
  public:
    engine::Weak<engine::Image> bg;
    engine::Weak<engine::ScreenObject> hourlyBonusPanel;
    engine::Weak<engine::ScreenObject> limitedPanel;
    engine::Weak<engine::Image> limitedTimerImg;
    engine::Weak<engine::Text> limitTimerText;
    std::string limitedRoomBG, limitedTimerOpensIn, limitedTimerCloseIn, limitedLock;
    engine::Weak<engine::ScreenObject> limitedRewardPanel;
    // The frame of the current screen; empty once that screen is gone.
    static inline engine::Weak<RoomSceneController> roomSceneControllerinstance;
    engine::Weak<engine::Image> collection;
    std::string limitedCollectionSprite;

    // "3 Days 05:12:09", "1 Day 02:00:00", or within the last day "23:59:59".
    static std::string CountdownText(engine::DateTime utcNow);

    void SetTimerPanel(bool isLocked);
    void CheckLimitedRewardPossibility() {}
    void Test();

    void Awake() override { roomSceneControllerinstance = engine::Weak<RoomSceneController>(this); }
    void Start() override;
    void Update(float dt) override;
};
