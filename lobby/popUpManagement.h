// Shows and hides a panel with an opening and a closing sound; the first copy's clip is shared by all.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/tasks.h"

class popUpManagement : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> popUpPanel;
    std::string closeSoundClip;
    std::string openPopUpSoundClip;
    static inline std::string popupActiveAudio;

    void Start() override;
    void showThePanel();
    void hideThePanel();
    // Sets the global time scale to `f` one second later.
    void stopbg(float f);

  private:
    void PlayShared();
    engine::Task SetTimeScaleLater(float f);
};
