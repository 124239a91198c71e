// iOS haptics: the operations exist so that the manager's iOS path reads like the Android one; they
// play nothing yet.
#pragma once

class HapticFeedbackIOSController {
  public:
    void LightImpact(float /*intensity*/) {}
    void MediumImpact(float /*intensity*/) {}
    void HeavyImpact(float /*intensity*/) {}
    void SoftImpact(float /*intensity*/) {}
    void RigidImpact(float /*intensity*/) {}
    void SuccessNotification() {}
    void WarningNotification() {}
    void ErrorNotification() {}
    void SelectionChanged() {}
};
