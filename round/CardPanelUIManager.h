// Places two cards on the slots of the device's class and aspect group, on its first frame.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

class CardPanelUIManager : public engine::Behaviour {
  public:
    std::string cards;
    engine::ScreenObject* card1 = nullptr;
    engine::ScreenObject* card2 = nullptr;
    std::vector<engine::ScreenObject*> phonePostList;
    std::vector<engine::ScreenObject*> tabletPostList;
    std::vector<engine::ScreenObject*> tabletPostList2;

    void Start() override;
};
