#include "engagement/EngagementPopups.h"

#include "engagement/DailyMissionsManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "engagement/MysteryBoxesTabManager.h"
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

namespace {

int KeysHeld() {
    const MysteryBoxesManager* boxes = MysteryBoxesManager::Instance();
    return boxes ? boxes->GetCollectedKeys() : 0;
}

}  // namespace

void DailyMissionsAndMysteryBoxesPopupManager::Layout() {
    engine::ScreenObject* container = panel ? panel.get() : &object();
    engine::ScreenObject* tabObject = engine::MakeObject(container, "MysteryBoxesTab", {0, -420}, {520, 120});
    auto* tab = tabObject->AddComponent<MysteryBoxesTabManager>();
    engine::Text* caption = engine::MakeText(tabObject, "Caption", {-130, 0}, {240, 100}, "Keys", 40);
    caption->color = engine::Color::White();
    engine::Image* glow = engine::MakeImage(tabObject, "KeyGlow", {50, 0}, {120, 120}, {1, 1, 1, 0}, "key_glow");
    glow->raycastTarget = false;
    glow->objectPtr()->SetActive(false);
    engine::Image* key =
        engine::MakeImage(tabObject, "KeyIcon", {50, 0}, {90, 90}, {0.98f, 0.84f, 0.2f, 1}, "key_icon");
    key->raycastTarget = false;
    engine::Text* count = engine::MakeText(tabObject, "CollectedKeysText", {150, 0}, {100, 100}, "0", 56);
    count->color = engine::Color::White();
    engine::ScreenObject* particles = engine::MakeObject(tabObject, "KeyParticles", {50, 0}, {160, 160});
    particles->SetActive(false);
    tab->collectedKeysText = engine::Weak<engine::Text>(count);
    tab->keyImage = engine::Weak<engine::Image>(key);
    tab->keyGlowImage = engine::Weak<engine::Image>(glow);
    tab->keyParticles = engine::Weak<engine::ScreenObject>(particles);
    mysteryBoxesTab = engine::Weak<MysteryBoxesTabManager>(tab);
}

void DailyMissionsAndMysteryBoxesPopupManager::Update(float dt) {
    tabRefreshTimer_ -= dt;
    if (tabRefreshTimer_ > 0) return;
    tabRefreshTimer_ = 1;
    if (MysteryBoxesTabManager* tab = mysteryBoxesTab.get()) tab->Init(KeysHeld());
}

void DailyMissionsAndMysteryBoxesPopupManager::Init(CurrenciesDisplay* currenciesHudManager) {
    currenciesHud = currenciesHudManager;
    if (MysteryBoxesTabManager* tab = mysteryBoxesTab.get()) tab->Init(KeysHeld());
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

void NotificationsExplainedPopupScript::Layout() {
    AddButton<NotificationsExplainedPopupScript>("AcceptButton", "Allow",
                                                 &NotificationsExplainedPopupScript::OnAcceptButtonClicked);
    AddButton<NotificationsExplainedPopupScript>("DeclineButton", "Not Now",
                                                 &NotificationsExplainedPopupScript::OnDeclineButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Turn on notifications to hear when your rewards are ready");
}

void NotificationsExplainedPopupScript::Answer(bool accepted) {
    if (IsExiting()) return;
    if (onExitCallback) onExitCallback(accepted);
    Close();
}
