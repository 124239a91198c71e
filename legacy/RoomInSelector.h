// Small widgets of the room selector screens: a room button's lock picture, a picture acting as the play
// button, a row of collection pictures with one highlighted, and an idle timer.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

class RoomInSelector : public engine::Behaviour {
  public:
    engine::Weak<engine::Image> selectorBG;
    engine::Weak<engine::ScreenObject> lockPanel;
    std::vector<engine::Weak<engine::ScreenObject>> lockGOs;
    engine::Weak<engine::ScreenObject> limitedLock;

    void Unlock();
    void Lock();
    void SetBG() {}
};

class levelscenebtn : public engine::Behaviour {
  public:
    void onclickimage();
};

class collectionactive : public engine::Behaviour {
  public:
    std::vector<std::string> disablesprite, enablesprite;
    std::string bgActiveImgae, bgDeactivateImage;
    std::vector<engine::Weak<engine::Image>> collectionImage, bgImage;

    void Start() override { collectionselect(0); }
    void collectionselect(int i);
};

// Its loop changes nothing on screen.
class LevelSelectionAnimation : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> playButtonLocker;
    void PlayWithDelay(float waitTime);
};
