// Base of every popup: the timed entrance (panel slide with overshoot, canvas and background fades, icon
// pop, delayed particles, slide sound) and exit (two callbacks, fades, slide out, removal at the end).
// Every part is optional. Fields may be set any time before the first entrance.
#pragma once

#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/types.h"
#include "platform/ui.h"

enum class AnimationDirection { Vertical = 0, Horizontal = 1 };

class PopupAnimator : public engine::Behaviour {
  public:
    static constexpr const char* ENTER_SEQUENCE_PREFIX = "popup_enter_sequence";
    static constexpr const char* EXIT_SEQUENCE_PREFIX = "popup_exit_sequence";
    // The dimming layer's picture. The entrance tints the layer white, so its darkness must be the
    // picture's: a layer drawn in a plain colour would turn into a white sheet over the screen.
    static constexpr const char* DIMMER_PICTURE = "popup_dimmer";

    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::ScreenObject> containerRectTransform;
    engine::Weak<engine::Image> popupIcon;
    engine::Weak<engine::CanvasGroup> fadingCanvas;
    engine::Weak<engine::ScreenObject> popupParticles;
    float originalContainerPos = -1;
    bool destroyOnPopupExit = true;
    float offScreenPosition = 1200;
    float bounceDistance = -25;
    float initialIconScale = 1.75f;
    float initialIconRotation = 16;
    float popupParticlesDelay = 0.25f;
    float enterDuration = 0.3f;
    float bounceDuration = 0.1f;
    float canvasFadeDuration = 0.2f;
    AnimationDirection direction = AnimationDirection::Vertical;
    std::string slideDownSfx;
    std::string slideUpSfx;
    engine::Weak<engine::AudioSource> audioSource;
    std::function<void()> exitCallback;
    std::function<void()> exitAnimationFinishedCallback;

    PopupAnimator();

    void AnimateEnter();
    void AnimateExit();
    void SetPreEnterState();
    void SetBackgroundLayerDisabled();
    void SetOnExitCallback(std::function<void()> callback) { exitCallback = std::move(callback); }
    void SetAnimationFinishedCallback(std::function<void()> callback) {
        exitAnimationFinishedCallback = std::move(callback);
    }

    std::string EnterSequenceId() const { return ENTER_SEQUENCE_PREFIX + std::to_string(instanceNumber_); }
    std::string ExitSequenceId() const { return EXIT_SEQUENCE_PREFIX + std::to_string(instanceNumber_); }
    bool IsExiting() const { return exiting_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FitToScreen();
    void PlaySound(const std::string& clip);
    float PanelCoordinate() const;
    void SetPanelCoordinate(float value);
    engine::TweenSpec MovePanel(float to, float duration);
    void StopEntrance();
    void FinishExit(bool hide);

    int instanceNumber_;
    bool fitted_ = false;
    bool exiting_ = false;
};
