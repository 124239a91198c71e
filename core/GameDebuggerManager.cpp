/*
 * Decides whether the current player gets the log viewer, then applies the answer to the viewer
 * object and to the global debug flag together. The decision is a static function of its two
 * inputs, so it can be tried without any manager alive.
 */
#include "core/GameDebuggerManager.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/LogDebuggerScreenScript.h"
#include "core/MasterDataSaver.h"
#include "platform/log.h"
#include "platform/log_viewer.h"

bool GameDebuggerManager::IsDebuggerAllowed(const GameplayData* gameplayData, const std::string& playerUsername) {
    if (!gameplayData) return false;
    const DebuggerAllowedPlayersData& allowed = gameplayData->debugger_allowed_players;
    // This comes before the allow-all test, so allow_all_players == 1 with an empty list still
    // refuses.
    if (allowed.players_usernames.empty()) return false;
    if (allowed.allow_all_players == 1) return true;
    // An unnamed player never matches a blank entry of the list.
    if (playerUsername.empty()) return false;
    const auto& names = allowed.players_usernames;
    return std::find(names.begin(), names.end(), playerUsername) != names.end();
}

void GameDebuggerManager::CheckDebuggerForCurrentUser() {
    engine::ScreenObject* viewer = logViewerObject.get();
    // Without a viewer object nothing is decided, and GlobalVars::DEBUG keeps its earlier value.
    if (!viewer) return;

    GameConfig* config = GameConfig::Instance();
    MasterDataSaver* store = MasterDataSaver::Instance();
    // A missing configuration or store becomes a null record or an empty name, which
    // IsDebuggerAllowed handles itself.
    bool open =
        IsDebuggerAllowed(config ? config->GameplayData() : nullptr, store ? store->playerUsername : std::string());

    GlobalVars* globals = GlobalVars::Instance();
    if (open) {
        engine::Log::Info("GameDebuggerManager: Debugger enabled");
        if (auto* logViewer = viewer->GetComponent<engine::LogViewer>())
            logViewer->SetScreenTemplate(LogDebuggerScreenScript::Template());
        viewer->SetActive(true);
        if (globals) globals->DEBUG = true;
    } else {
        engine::Log::Info("GameDebuggerManager: Debugger disabled");
        viewer->SetActive(false);
        if (globals) globals->DEBUG = false;
    }
}
