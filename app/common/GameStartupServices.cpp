/*
 * Answers the start-up's questions by asking the first-time-experience and tournaments managers
 * afresh on each call. A missing manager reads as no prompt pending and as loading not yet
 * finished.
 */
#include "app/common/GameStartupServices.h"

#include "core/GlobalVars.h"
#include "lobby/FTUEManager.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "tournaments/DailyTournamentsManager.h"

bool GameStartupServices::PrivacyPolicyPopupPending() {
    const FTUEManager* ftue = FTUEManager::Instance();
    return ftue && ftue->PrivacyPolicyPopupPending();
}

void GameStartupServices::SetPrivacyPolicyPopupAccepted() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->SetPrivacyPolicyPopupAccepted();
}

bool GameStartupServices::SetTermsPromptExitCallback(engine::ScreenObject& prompt, std::function<void()> onExit) {
    auto* script = prompt.GetComponent<TermsOfServicePopupScript>();
    // False tells the caller that the prompt has no terms script; onExit is then dropped and will
    // never run.
    if (!script) return false;
    script->SetExitCallback(std::move(onExit));
    return true;
}

bool GameStartupServices::StartupLoadReady() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // A missing manager counts as not ready, so the wait goes on until one exists and has set
    // isReady.
    return tournaments && tournaments->isReady;
}

void GameStartupServices::DumpStateToLog() {
    const DailyTournamentsManager* t = DailyTournamentsManager::Instance();
    if (t)
        GlobalVars::ShowLog(std::string("DailyTournamentsManager.Instance.isReady: ") +
                            (t->isReady ? "True" : "False"));
    else GlobalVars::ShowLog("DailyTournamentsManager.Instance null");
    // The detailed dump is for a manager that exists but is still loading; a ready one needs just
    // the line above.
    if (t && !t->isReady) {
        GlobalVars::ShowLog(":: :: :: :: DailyTournamentsManager state :: :: :: :: ");
        t->DumpInitStateToLog();
    }
}
