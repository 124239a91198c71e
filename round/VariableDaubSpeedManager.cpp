/*
 * Gives a player's first four-card rounds the interval of their table row, driven by a counter in
 * the player record. Initialise has to run first, since it fills the table that a round start is
 * checked against. A round start then raises the counter and looks up the row, and the round end
 * clears the value but leaves the counter alone.
 */
#include "round/VariableDaubSpeedManager.h"

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerDataFields.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/RoundServices.h"

namespace {

void LogSpeed(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog(VariableDaubSpeedManager::CLASS_NAME, method, message);
}

std::string Decimal(float value) {
    std::string text = std::to_string(value);
    // Shortest form: no trailing zeros, no trailing point.
    text.erase(text.find_last_not_of('0') + 1);
    // 2.000000 has become "2." by now, so the point goes too; 1.500000 is already 1.5.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Returns a reference, so callers change the count in place. Without a player record it refers to
// a shared static and the change reaches no record.
int& VariableDaubSpeedManager::RoundsPlayedWith4Cards() {
    static int none = 0;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    return player ? player->vgdData.roundsPlayedWith4Cards : none;
}

void VariableDaubSpeedManager::Awake() {
    BaseManager<VariableDaubSpeedManager>::Awake();
    if (!IsInstance()) return;
}

void VariableDaubSpeedManager::Start() {
    if (!IsInstance()) return;
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    Initialise(gameplay ? gameplay->variable_daub_speed : VariableDaubSpeedData{});
}

void VariableDaubSpeedManager::Initialise(const VariableDaubSpeedData& table) {
    data = table;
    data.Init();
    if (auto* stored = engine::Services::Get<engine::StoredSettings>();
        stored && stored->HasKey(ROUNDS_WITH_4_CARDS_COUNT_KEY)) {
        RoundsPlayedWith4Cards() = stored->GetInt(ROUNDS_WITH_4_CARDS_COUNT_KEY, 0);
        // Deleted once copied, or the next start would put this old count over the newer one in
        // the record.
        stored->DeleteKey(ROUNDS_WITH_4_CARDS_COUNT_KEY);
    }
    daubSpeedAvailable = static_cast<int>(data.roundsSpeed.size()) >= RoundsPlayedWith4Cards();
    LogSpeed("Start", std::string("setting daub speed active: ") + (daubSpeedAvailable ? "True" : "False"));
}

void VariableDaubSpeedManager::OnRoundWith4CardsStarted() {
    int& count = RoundsPlayedWith4Cards();
    // With three rows, counts 0, 1 and 2 lead to rounds 1, 2 and 3; a count of 3 ends the assist
    // and is not raised further.
    if (count >= static_cast<int>(data.roundsSpeed.size())) {
        SetDisabled();
        return;
    }
    ++count;
    for (const auto& entry : data.roundsSpeed) {
        if (entry.roundNumber == count) {
            activeDaubSpeedValue = entry.daubSpeed;
            break;
        }
    }
    dataSubmitPending = true;
    daubSpeedActive = true;
}

void VariableDaubSpeedManager::OnRoundFinished() { SetInactive(); }

void VariableDaubSpeedManager::SetDisabled() {
    LogSpeed("SetDisabled", "setting variable daub speed off!");
    activeDaubSpeedValue = 0;
    daubSpeedAvailable = false;
    daubSpeedActive = false;
}

void VariableDaubSpeedManager::SetInactive() {
    LogSpeed("SetInactive", "setting variable daub speed inactive");
    activeDaubSpeedValue = 0;
    daubSpeedActive = false;
}

std::string VariableDaubSpeedManager::GetDebuggerString() const {
    if (!daubSpeedActive) return "VDS Not active";
    return "VDS Active, Round " + std::to_string(RoundsPlayedWith4Cards()) + " of " +
           std::to_string(data.roundsSpeed.size()) + ", DS: " + Decimal(activeDaubSpeedValue) + "s";
}
