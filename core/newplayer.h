// The admin panel's debug new-player switch: with it on, the reset button wipes the stored settings and
// the download cache and quits, so that the next start is a new player's.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class newplayer : public engine::Behaviour {
  public:
    static constexpr const char* KEY_ISNEWPLAYER = "ISNEWPLAYER";
    static constexpr int NEW_PLAYER_VALUE = 11;

    static newplayer* instance() { return instance_.get(); }

    engine::Weak<engine::Toggle> newPlayerToggle;
    engine::Weak<engine::Button> resetBtn;

    void isnewplayer();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    static inline engine::Weak<newplayer> instance_;
};
