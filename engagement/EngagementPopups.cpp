#include "engagement/EngagementPopups.h"

#include "engagement/DailyMissionsManager.h"
#include "platform/sequencer.h"

void DailyMissionsButtonScript::UpdateState() {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    int completed = 0, toClaim = 0;
    if (missions)
        for (const ActiveMissionData& m : missions->activeMissions) {
            if (m.IsCompleted()) ++completed;
            if (m.IsCompleted() && !m.claimed) ++toClaim;
        }
    if (engine::Text* t = countText.get()) t->text = std::to_string(completed) + "/3";
    if (engine::ScreenObject* marker = claimMarker.get()) marker->SetActive(toClaim > 0 && !sortingOverridden);
}

void DailyMissionsButtonScript::SetOverrideSorting(bool active, int order) {
    sortingOverridden = active;
    sortingOrder = active ? order : 0;
    if (auto* canvas = object().GetComponent<engine::Canvas>()) {
        canvas->overrideSorting = active;
        if (active) canvas->sortingOrder = order;
    }
    if (active)
        if (engine::ScreenObject* marker = claimMarker.get()) marker->SetActive(false);
}

void DailyMissionsButtonScript::OnButtonClicked() {
    if (buttonClickedCallback) {
        auto callback = buttonClickedCallback;
        callback();
    }
}

void DailyMissionsAndMysteryBoxesPopupManager::Init(CurrenciesDisplay* currenciesHudManager) {
    currenciesHud = currenciesHudManager;
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    std::string body;
    if (missions)
        for (const ActiveMissionData& m : missions->activeMissions)
            body += m.logicId + ": " + std::to_string(m.steps) + "/" + std::to_string(m.missionSteps) +
                    (m.claimed ? " (claimed)" : "") + "\n";
    SetBody(body.empty() ? "No missions today" : body);
}

void DailyMissionsSummaryScreenManager::Layout() {
    AddButton<DailyMissionsSummaryScreenManager>("ContinueButton", "CONTINUE",
                                                 &DailyMissionsSummaryScreenManager::OnContinueButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
}

void DailyMissionsSummaryScreenManager::Start() {
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    std::string body;
    if (missions)
        for (const ActiveMissionData& m : missions->activeMissions)
            body += m.logicId + ": " + std::to_string(m.steps) + "/" + std::to_string(m.missionSteps) + "\n";
    SetBody(body);
    SmallPopup::Start();
}

void DailyMissionsSummaryScreenManager::OnContinueButtonClicked() {
    if (IsExiting()) return;
    const DailyMissionsManager* missions = DailyMissionsManager::Instance();
    int claimed = 0;
    if (missions)
        for (const ActiveMissionData& m : missions->activeMissions) claimed += m.claimed ? 1 : 0;
    if (claimed == 3 && missionsClaimedCallback) {
        exitCallback = nullptr;
        auto claimedCallback = missionsClaimedCallback;
        claimedCallback();
        SetBackgroundLayerDisabled();
    }
    Close();
}

void CollectedKeyPostBingoAnimationScript::MoveKeyToButton(engine::Vec2 target,
                                                           std::function<void()> finishedCallback) {
    engine::ScreenObject* flying = key ? key.get() : &object();
    auto& sequencer = engine::Engine::Current().sequencer();
    auto s = sequencer.CreateSequence();
    s->SetOwner(this);
    s->Append(engine::tween::Move(flying, target, FLIGHT_SECONDS));
    engine::Weak<CollectedKeyPostBingoAnimationScript> self(this);
    s->AppendCallback([self, finishedCallback] {
        if (finishedCallback) finishedCallback();
        if (auto* k = self.get()) k->object().Destroy();
    });
}

void MysteryBoxesOpeningScreenManager::Init(int keys) {
    keysCollected = keys;
    SetBody(std::to_string(keys) + (keys == 1 ? " key" : " keys") + " to open boxes with");
}

void NotificationsExplainedPopupScript::Layout() {
    AddButton<NotificationsExplainedPopupScript>("AcceptButton", "YES",
                                                 &NotificationsExplainedPopupScript::OnAcceptButtonClicked);
    AddButton<NotificationsExplainedPopupScript>("DeclineButton", "NOT NOW",
                                                 &NotificationsExplainedPopupScript::OnDeclineButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Turn on notifications to hear when your rewards are ready");
}

void NotificationsExplainedPopupScript::Answer(bool accepted) {
    if (IsExiting()) return;
    if (onExitCallback) onExitCallback(accepted);
    Close();
}
