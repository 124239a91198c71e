// The pre-round screen, an overlay of the lobby: part 1 chooses the bet tier, the daub speed and the card
// count (ticket costs on the card buttons); part 2 shows the equipped power-ups and starts the round with
// them for coins, without them, or with them after a rewarded video. The choices go into
// GameplayParamsManager; the lobby spends the wallet and starts the round.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/BetCardsCostData.h"
#include "core/ChestsBetData.h"
#include "platform/object.h"
#include "platform/types.h"
#include "round/PowerUpType.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

class ChestsCollectedPanelScript;
class FloatingMessageScript;
class PreBingoBetPanelScript;
class PreBingoCardsPanelScript;
class PreBingoDaubPanelScript;
class PreBingoPart1Script;
class PreBingoPowerupsPanelScript;

// Init is called once the panel pointers are set, StartEnterAnimation at each opening. Both leave
// activeScreen at 1, and the button handlers move it from there.
class PreBingoScreenManager : public engine::Behaviour {
  public:
    // The slide and fade times are also added up by hand in the code that waits for them, so
    // changing one shifts those waits as well.
    static constexpr float FADE_DURATION = 0.25f;
    static constexpr float MOVE_DURATION = 0.25f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    // The sign multiplies the x offsets of a slide: -1 moves a panel towards the left both when it
    // enters and when it leaves.
    static constexpr int PANEL_MOVE_LEFT = -1;
    static constexpr int PANEL_MOVE_RIGHT = 1;
    static constexpr const char* PANELS_SEQUENCE_ID = "pre_bingo_panels";

    // These pointers are set from outside and may be null; the code tests each before use, so a
    // screen built with only some panels still works.
    engine::ScreenObject* panel1Object = nullptr;
    engine::ScreenObject* panel2Object = nullptr;
    engine::ScreenObject* backButton = nullptr;
    PreBingoBetPanelScript* betPanelScript = nullptr;
    PreBingoCardsPanelScript* cardsPanelScript = nullptr;
    PreBingoPowerupsPanelScript* powerupsPanelScript = nullptr;
    PreBingoDaubPanelScript* daubPanelScript = nullptr;
    PreBingoPart1Script* part1Script = nullptr;
    ChestsCollectedPanelScript* chestsCollectedPanelScript = nullptr;
    // An empty template means no banner is shown.
    engine::Prefab messageBannerTemplate;
    engine::ScreenObject* popupCanvas = nullptr;
    engine::Prefab jackpotTooltipTemplate, chestChanceTooltipTemplate, chestCollectedTooltipTemplate;
    engine::ScreenObject* jackpotInfoButtonTransform = nullptr;
    engine::ScreenObject* chestChanceInfoButtonTransform = nullptr;
    engine::ScreenObject* chestCollectedInfoButtonTransform = nullptr;
    // Working copy of the tier, 1 to 6 through the arrow buttons. ChangeBet keeps it in step with
    // GameplayParamsManager.
    int selectedBet = 1;
    int selectedCards = 1;
    // Prices at the current tier, where 0 can also mean that the count is not offered.
    int oneCardCost = 0, twoCardsCost = 0, threeCardsCost = 0, fourCardsCost = 0;
    // Called after the exit animation has had its time, not at the press of the back button.
    std::function<void()> onPreBingoScreenExitAction;
    std::function<void()> transitionScreenEnterCallback;
    std::function<void()> loadLevelCallback;
    // 0 leaving, 1 part 1, 2 part 2.
    int activeScreen = 1;
    // Copies taken by Init, so prices stay the same during a visit.
    ChestsBetData chestsBetData;
    BetCardsCostData betCardsCostData;
    // The object that slides, if it differs from the panel object; when null, the panel object
    // itself is moved.
    engine::ScreenObject* panel1RectTransform = nullptr;
    engine::ScreenObject* panel2RectTransform = nullptr;
    std::function<void()> noEnoughTicketsCallback, noEnoughCoinsCallback;
    engine::Image* backgroundImage = nullptr;
    std::string nextScreenSfx = "pre_bingo_next", previousScreenSfx = "pre_bingo_previous";
    engine::Color woodenChestColor{0.62f, 0.42f, 0.25f, 1}, bronzeChestColor{0.8f, 0.5f, 0.2f, 1},
        silverChestColor{0.75f, 0.75f, 0.8f, 1}, goldenChestColor{1, 0.8f, 0.2f, 1},
        platinumChestColor{0.6f, 0.85f, 0.95f, 1}, uniqueChestColor{0.7f, 0.3f, 0.9f, 1};
    engine::AudioSource* audioSource = nullptr;
    // Despite its spelling this is a variable: the coin price for the current choice, set to 0 for
    // a free visit or after a completed video.
    int PLAY_WITH_POWER_UPS_COST = 0;
    // Weak, because the banner is destroyed by its own timer.
    engine::Weak<FloatingMessageScript> currentFloatingMessage;
    // Set together with the handler below and cleared with it before the handler runs.
    bool tutorialClickCallbackActive = false;
    std::function<void()> tutorialCardClickedCallback;
    // This visit's power-ups are free (the use-power-ups tutorial of the second round).
    bool freePowerUps = false;

    // Lobby calls.
    void Init();
    void SetOnPreBingoExitCallback(std::function<void()> callback) { onPreBingoScreenExitAction = std::move(callback); }
    void SetLoadLevelCallback(std::function<void()> callback) { loadLevelCallback = std::move(callback); }
    void SetNoEnoughTicketsCallback(std::function<void()> callback) { noEnoughTicketsCallback = std::move(callback); }
    void SetNoEnoughCoinsCallback(std::function<void()> callback) { noEnoughCoinsCallback = std::move(callback); }
    // Forwarded to the power-ups panel and not stored here, so the panel must already be set when
    // this is called; without it the callback is dropped.
    void SetPowerUpClickedCallback(std::function<void(PowerUpType)> callback);
    void SetTransitionScreenEnterCallback(std::function<void()> callback) {
        transitionScreenEnterCallback = std::move(callback);
    }
    void SetTutorialClickCallback(std::function<void()> callback);
    void UpdateBetTiersUnlock();
    void StartEnterAnimation();
    void UpdatePowerUpsStack();
    int GetRoundTicketsCost() const;
    // Gives 0 for a combination without a price.
    int GetTicketCostForBet(int bet, int cardsAmount) const;
    // A card count at a bet tier is played only with a configured ticket cost: no round is free by a
    // gap in the settings.
    bool IsRoundOffered(int bet, int cardsAmount) const;
    // The callback runs about 1.15 s later, and only if the screen still exists.
    void AnimateExitToTransitionScreen(std::function<void()> animationFinishedCallback);

    // Buttons.
    void OnIncreaseBetButtonClicked();
    void OnDecreaseBetButtonClicked();
    void OnBetClicked(int betID);
    // The argument is a number of cards, 1 to 4, not a zero-based index.
    void OnCardSelected(int cardIndex);
    void OnPlayWithPowerupsButtonClicked();
    void OnPlayWithoutPowerupsButtonClicked();
    void OnWatchVideoButtonClicked();
    void OnBackButtonClick();
    void OnSlowSpeedToggleClicked();
    void OnRegularSpeedToggleClicked();
    void OnFastSpeedToggleClicked();
    void OnBetAndCardsTabClicked();
    void OnDaubSpeedTabClicked();
    void OnChestChanceInfoButtonClicked();
    void OnChestsCollectedInfoButtonClicked();
    void OnJackpotPanelInfoButtonClicked();

    void ShowMessageBanner(const std::string& text);
    // Clears the listener held by the round services, which would otherwise stay registered after
    // the screen is gone.
    void OnDestroy() override;

    // Steps, public for the lobby and tests.
    void CalculateBetCost();
    void CalculateChestReward();
    void CalculateJackpot();
    // Needs selectedBet and selectedCards to be current, and must not run in a free visit.
    void CalculatePowerUpCost();
    void ShowPart2Screen();
    void BackToPart1Screen();
    void ExitPreBingoScreen();
    void CheckTutorialsActivation();
    void CheckPowerUpTutorial();

  private:
    // Callers check the lock first.
    void ChangeBet(int bet);
    // Hands over to the lobby through loadLevelCallback; the power-up choice must already be in
    // GameplayParamsManager.
    void LoadLevel();
    void SetSpeed(int speed);
    // The callback may be empty; it runs when the panel has come to rest.
    void AnimatePanelEnter(int direction, float delay, engine::ScreenObject* panelTransform,
                           std::function<void()> callback);
    void AnimatePanelExit(int direction, float delay, engine::ScreenObject* panelTransform);
    void BackgroundFadeIn();
    void BackgroundFadeOut(float delay);
    void PlaySound(const std::string& clip);
    // Call it before starting new slides, not after, since they share the id it kills.
    void StopPanelSequences();
    void RunTutorialClickCallbackOnce();
    bool UsePowerUpsTutorialDue() const;
    engine::ScreenObject* MakeTooltip(const engine::Prefab& prefab, const char* name);
};
