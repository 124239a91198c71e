/*
 * Counts down to the tournament's close by frame time and corrects itself from the manager about
 * once a second. StartCountdown must run before TickCountdown does anything, and CountdownString
 * formats the seconds last held.
 */
#include "tournaments/TournamentFinishCountdown.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVars.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace {

double SecondsLeft() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    return tournaments ? tournaments->GetTournamentFinishTimer() : 0;
}

}  // namespace

void TournamentFinishCountdown::StartCountdown() {
    tournamentFinishSeconds = static_cast<float>(SecondsLeft());
    updateTimer = 1;
    countdownRunning = true;
}

TournamentFinishCountdown::Tick TournamentFinishCountdown::TickCountdown(float dt) {
    const GlobalVars* globals = GlobalVars::Instance();
    if (!countdownRunning || (globals && globals->BWhileRecovery)) return Tick::None;
    tournamentFinishSeconds -= dt;
    updateTimer -= dt;
    if (updateTimer >= 0) return Tick::None;
    // Adding 1 instead of setting it keeps the overshoot: a timer at -0.02 restarts at 0.98, so
    // the re-reads don't drift.
    updateTimer += 1;
    tournamentFinishSeconds = static_cast<float>(SecondsLeft());
    if (tournamentFinishSeconds < 0) {
        countdownRunning = false;
        return Tick::Stopped;
    }
    return Tick::Redraw;
}

std::string TournamentFinishCountdown::CountdownString() {
    // Negative time shows as zero and fractions are dropped: 93784.7 gives 1 day, 2 hours, 3
    // minutes and 4 seconds.
    const double t = std::floor(std::max(0.0, static_cast<double>(tournamentFinishSeconds)));
    days = static_cast<int>(t / 86400);
    hours = static_cast<int>(std::fmod(t, 86400) / 3600);
    minutes = static_cast<int>(std::fmod(t, 3600) / 60);
    seconds = static_cast<int>(std::fmod(t, 60));
    return tournament_texts::CountdownText(t);
}
