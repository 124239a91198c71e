// The lobby's tournament button: hidden while no tournament is available, the tier's name on it while
// one runs.
#pragma once

#include <functional>

#include "platform/engine.h"
#include "platform/ui.h"

class DailyTournamentButtonScript : public engine::Behaviour {
  public:
    engine::Weak<engine::Text> stateText;
    std::function<void()> buttonClickedCallback;

    void Init();
    void UpdateTournamentState();
    void OnButtonClicked();
};
