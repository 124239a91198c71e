// The time left to the tournament's close as the lobby's button and the tournament popup count it: read
// from the manager at the start and once a second, the seconds in between falling with the frames, frozen
// while an account is being recovered.
#pragma once

#include <string>

struct TournamentFinishCountdown {
    enum class Tick { None, Redraw, Stopped };

    bool countdownRunning = false;
    float tournamentFinishSeconds = 0;
    float updateTimer = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // Starts from the manager's seconds left.
    void StartCountdown();
    // One frame: Redraw after a re-read that left time, Stopped once the close has passed.
    Tick TickCountdown(float dt);
    // "1d 01h 01m" or "1h 02m 05s"; the parts are kept.
    std::string CountdownString();
};
