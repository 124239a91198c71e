#include "lobby/CollectionsRoomPopupsManager.h"

#include "lobby/GameTutorialsManager.h"
#include "platform/sequencer.h"
#include "round/PowerUpDemoScreenScript.h"
#include "round/PowerUpSelectorScreenManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundServices.h"

namespace {

engine::ScreenObject* Make(engine::ScreenObject* parent, const engine::Prefab& prefab, const char* name) {
    if (!prefab) return nullptr;
    return parent ? parent->Instantiate(prefab, name) : engine::Engine::Current().CreateObject(name);
}

}  // namespace

void CollectionsRoomPopupsManager::ShowBuyTicketsPopup(std::function<void()> onStoreButton) {
    openPopups.insert(BUY_TICKETS_POPUP);
    storeButtonCallback = std::move(onStoreButton);
    RoundServices::Current().LogEvent("out_of_tickets_popup", {});
    Make(popupCanvas, buyTicketsPopupTemplate, BUY_TICKETS_POPUP);
}

void CollectionsRoomPopupsManager::ShowBuyCoinsPopup(std::function<void()> onStoreButton,
                                                     std::function<void()> onExit) {
    openPopups.insert(BUY_COINS_POPUP);
    storeButtonCallback = std::move(onStoreButton);
    exitCallback = std::move(onExit);
    RoundServices::Current().LogEvent("out_of_coins_popup", {});
    Make(popupCanvas, buyCoinsPopupTemplate, BUY_COINS_POPUP);
}

void CollectionsRoomPopupsManager::ShowPowerUpSelectorScreen(PowerUpType selectedPowerUpId,
                                                             std::function<void()> onExit) {
    openPopups.insert(POWER_UP_SELECTOR_POPUP);
    engine::ScreenObject* popup = Make(popupCanvas, powerUpSelectorTemplate, POWER_UP_SELECTOR_POPUP);
    if (!popup)
        popup = popupCanvas ? popupCanvas->AddChild(POWER_UP_SELECTOR_POPUP)
                            : engine::Engine::Current().CreateObject(POWER_UP_SELECTOR_POPUP);
    auto* selector = popup->GetComponent<PowerUpSelectorScreenManager>();
    if (!selector) selector = popup->AddComponent<PowerUpSelectorScreenManager>();
    powerUpSelector = engine::Weak<PowerUpSelectorScreenManager>(selector);

    PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const PowerUpType newPowerUp = catalogue ? catalogue->GetNewUnlockedPowerUpId() : PowerUpType::none;
    selector->Init(selectedPowerUpId);
    engine::Weak<CollectionsRoomPopupsManager> self(this);
    selector->SetOnDemoButtonClickedCallback([self] {
        if (auto* popups = self.get()) popups->ShowPowerUpDemoScreen(nullptr);
    });
    selector->SetOnExitCallback([self, onExit = std::move(onExit)] {
        if (auto* popups = self.get()) popups->openPopups.erase(POWER_UP_SELECTOR_POPUP);
        if (onExit) onExit();
        if (auto* tutorials = GameTutorialsManager::Instance(); tutorials && tutorials->powerUpTutorialActive) {
            tutorials->powerUpTutorialActive = false;
            tutorials->DestroyActiveTutorialScreen();
        }
    });
    GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    if (tutorials && tutorials->powerUpTutorialActive) StartSelectorTutorial(selector, newPowerUp);
}

void CollectionsRoomPopupsManager::StartSelectorTutorial(PowerUpSelectorScreenManager* selector,
                                                         PowerUpType newPowerUp) {
    selector->SetNewPowerUpTutorialActive(newPowerUp, true);
    selector->SetTapLocked(true);
    engine::Weak<PowerUpSelectorScreenManager> handle(selector);
    engine::ScreenObject* canvas = popupCanvas;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer
        .DelayedCall(0.4f,
                     [handle, newPowerUp, canvas] {
                         PowerUpSelectorScreenManager* s = handle.get();
                         GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
                         if (!s || !tutorials) return;
                         s->SetTapLocked(false);
                         tutorials->ShowNewPowerupTutorial(s->GetTutorialCardScreenPosition(newPowerUp), canvas);
                     })
        ->SetOwner(selector);
    selector->SetTutorialCardClickedCallback([handle, newPowerUp, canvas] {
        PowerUpSelectorScreenManager* s = handle.get();
        GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
        if (!s || !tutorials) return;
        s->FinishTutorialCardTutorial();
        s->SetNewPowerUpTutorialActive(newPowerUp, false);
        tutorials->DestroyActiveTutorialScreen();
        s->SetTutorialEquipButtonActive(true);
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(0.2f,
                         [handle, canvas] {
                             PowerUpSelectorScreenManager* again = handle.get();
                             GameTutorialsManager* t = GameTutorialsManager::Instance();
                             if (!again || !t || !again->equipButton) return;
                             t->ShowNewPowerupTutorial(
                                 engine::Engine::Current().WorldRect(*again->equipButton).Center(), canvas);
                         })
            ->SetOwner(s);
    });
}

void CollectionsRoomPopupsManager::ShowPowerUpDemoScreen(std::function<void()> onExit) {
    openPopups.insert(POWER_UP_DEMO_POPUP);
    engine::ScreenObject* parent = popupCanvas ? popupCanvas->parent() : nullptr;
    engine::ScreenObject* popup = Make(parent ? parent : popupCanvas, powerUpDemoTemplate, POWER_UP_DEMO_POPUP);
    if (!popup) popup = engine::Engine::Current().CreateObject(POWER_UP_DEMO_POPUP);
    auto* demo = popup->GetComponent<PowerUpDemoScreenScript>();
    if (!demo) demo = popup->AddComponent<PowerUpDemoScreenScript>();
    powerUpDemo = engine::Weak<PowerUpDemoScreenScript>(demo);
    engine::Weak<CollectionsRoomPopupsManager> self(this);
    demo->SetOnExitCallback([self, onExit = std::move(onExit)] {
        if (auto* popups = self.get()) popups->openPopups.erase(POWER_UP_DEMO_POPUP);
        if (onExit) onExit();
    });
}

void CollectionsRoomPopupsManager::OnPopupClosed(const std::string& popup) {
    openPopups.erase(popup);
    auto callback = std::move(exitCallback);
    exitCallback = nullptr;
    if (callback) callback();
}
