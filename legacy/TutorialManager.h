// The earlier flow's scripted first game on "TutorialScene": a mock round without the real round
// machinery. A card-selection step, four scripted balls matched on the card, a power-up bar filled by the
// daubs, a power-up that completes the line, the Bingo button, a rewards panel and a chest, each step led
// by an instruction box, a pointing indicator and a highlight; then back to the earlier lobby.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/widgets/Slider.h"
#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

// A scripted ball: it rolls right while it is shown.
class TutorialBingoBall : public engine::Behaviour {
  public:
    void Update(float dt) override;
};

class TutorialManager : public engine::Behaviour {
  public:
    static constexpr const char* SCREEN_NAME = "TutorialScene";
    static constexpr const char* BINGO_BUTTON = "Bingo";
    // The ball whose cell shows the chest effect instead of the daub effect.
    static constexpr const char* CHEST_BALL = "G39";
    // Targets of `bingoBtns` by step: 0-3 the numbers, 4 the power-up, 5 the cell it daubs, 6 the Bingo
    // button, 7-9 the rewards' continue, the chest and the final continue.
    static constexpr int POWER_UP_TARGET = 4;
    static constexpr int POWER_UP_CELL = 5;
    // The bar drains by this share of a second's worth per second.
    static constexpr float DRAIN_PER_SECOND = 0.4f;

    // The k-th child is the k-th ball, named by the number to press.
    engine::Weak<engine::ScreenObject> bingoBalls;
    engine::Weak<engine::ScreenObject> focusBtn;
    std::array<std::string, 2> focusBtnSprite;
    std::vector<engine::Weak<engine::ScreenObject>> bingoBtns;
    engine::Weak<engine::ScreenObject> indicator;
    engine::Weak<engine::ScreenObject> bingoPanel;
    engine::Weak<engine::Image> fader;
    std::string daubImage;
    engine::Prefab daubEffect, chestEffect;
    engine::Weak<Slider> powerUpSlider;
    std::array<engine::Weak<engine::ScreenObject>, 4> powerUpBarAnimations;
    engine::Weak<engine::ScreenObject> powerUpFull;
    engine::Weak<engine::ScreenObject> cardSelectionPanel, gamePlayPanel;
    // Not used by code.
    engine::Weak<engine::ScreenObject> cardSelectionPanelMask, flowChart, winPatternPanel;
    engine::Weak<engine::Button> cardButton;
    engine::Weak<engine::ScreenObject> rewardsPanel, openChestPanel;
    std::string chestSprite;
    engine::Weak<engine::ScreenObject> rewardEffect, chestBtn, finalContinueBtn;
    engine::Weak<engine::Image> chestImage;
    // The instruction box; its first child's first child holds the text.
    engine::Weak<engine::ScreenObject> Instractions;
    engine::Weak<engine::ScreenObject> bingoMask;
    engine::Weak<engine::ScreenObject> ball;
    // Stops the balls' roll; nothing sets it.
    static inline bool paused = false;
    bool decreasePowerup = false;
    int counter = 0;
    int powerUpBarCounter = 0;
    engine::SequencePtr indicatorSeq, sq;
    std::vector<engine::Weak<engine::ScreenObject>> bingoBallList;

    void OnclickCardSelection();
    // Every number cell and the Bingo button pass themselves.
    void OnClickButtons(engine::ScreenObject* btn);
    // The power-up button.
    void DecreasePowerBar();
    void OnClickRewardContinue();
    void OnOpenChest();
    void ToHome();
    void MoveBingoBalls();
    void IncreasePowerBar();

    std::string InstructionText() const;

    void Start() override;
    // The bar's drain, after the frame's updates.
    void LateUpdate(float dt) override;

  private:
    // The steps in order; a press of another step's button is ignored.
    enum class Stage { CardSelection, Daubing, PowerUp, Bingo, AwaitingRewards, Rewards, Chest, Finished, Home };
    engine::ScreenObject* Target(int index) const;
    void SetInstruction(const std::string& text);
    // Places the indicator `unitsLeft` world units left of a target and starts its bob there.
    void PointAt(int index, float unitsLeft);
    void SlideInstructionsX(float units);
    void StartRewards();
    Stage stage_ = Stage::CardSelection;
};
