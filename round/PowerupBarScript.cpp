/*
 * Runs the power-up charging bar of a round: fill, count text, button, cooldown and their
 * animations. Create builds the objects and wires the button; Init must follow, since it sets the
 * daub target and the callback. After that IncreaseBar moves the fill, SetPowerUpReady opens the
 * button, and a click runs the callback. ResetPowerUpBar starts a new charge. The button is locked
 * and unlocked just in the live environment; elsewhere this code leaves it as it is.
 */
#include "round/PowerupBarScript.h"

#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/GameplaySoundManager.h"
#include "round/ScreenPoints.h"

namespace tw = engine::tween;

namespace {
using engine::Seq;
}  // namespace

PowerupBarScript* PowerupBarScript::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "powerup_bar", {0, -860}, {700, 120});
    engine::Image* fill = engine::MakeImage(root, "progressbar_fill", {0, 0}, {600, 60});
    engine::Image* cooldown = engine::MakeImage(root, "cooldown_fill", {0, 0}, {600, 60});
    cooldown->object().SetActive(false);
    engine::Text* text = engine::MakeText(root, "bar_text", {0, 0}, {400, 60}, "", 45);
    engine::ScreenObject* notification = engine::MakeObject(root, "notification_icon", {300, 50}, {40, 40});
    engine::ScreenObject* light = engine::MakeObject(root, "fill_light_animation", {0, 0}, {600, 60});
    light->SetActive(false);
    engine::ScreenObject* filling = engine::MakeObject(root, "bar_fill_animation", {0, 0}, {600, 60});
    filling->SetActive(false);
    engine::ScreenObject* filled = engine::MakeObject(root, "bar_filled_animation", {0, 0}, {600, 60});
    filled->SetActive(false);
    engine::Button* button = engine::MakeButton(root, "powerup_button", {-330, 0}, {120, 120}, "");
    engine::Image* icon = engine::MakeImage(&button->object(), "button_icon", {0, 0}, {100, 100});
    engine::ScreenObject* markers = engine::MakeObject(root, "trigger_markers", {330, 0}, {120, 120});

    auto* bar = root->AddComponent<PowerupBarScript>();
    bar->progressbarFillImage = fill;
    bar->cooldownFillImage = cooldown;
    bar->buttonIconImage = icon;
    bar->barText = text;
    bar->notificationIcon = notification;
    bar->fillLightAnimation = light;
    bar->barFillAnimation = filling;
    bar->barFilledAnimation = filled;
    bar->powerUpButton = button;
    bar->powerUpTriggerMarkerParent = markers;
    // The listener holds a weak reference, so a click that arrives after the bar is gone does
    // nothing.
    engine::Weak<PowerupBarScript> self(bar);
    button->onClick.AddListener([self] {
        if (PowerupBarScript* b = self.get()) b->OnPowerUpButtonClicked();
    });
    return bar;
}

// Without GlobalVars this is false, so the button is not locked.
bool PowerupBarScript::IsLive() {
    GlobalVars* g = GlobalVars::Instance();
    return g && g->bingoGameEnv == BingoGameEnv::live;
}

void PowerupBarScript::SetButtonTappable(bool tappable) {
    if (powerUpButton) powerUpButton->interactable = tappable;
}

void PowerupBarScript::Init(int daubsCount, std::function<void()> callback) {
    // Set before ResetPowerUpBar runs, because both the fill share and the count text use it.
    powerUpDaubsCount = daubsCount;
    // AnimatePowerUpReady moves the icon through this pointer, so before Init the icon does not
    // animate.
    iconRectTransform = buttonIconImage ? &buttonIconImage->object() : nullptr;
    powerUpButtonClickedCallback = std::move(callback);
    if (notificationIcon) notificationIcon->SetActive(false);
    if (IsLive()) SetButtonTappable(false);
    // Sets the starting fill at once, so the reset below has nothing visible to animate.
    if (progressbarFillImage) progressbarFillImage->fillAmount = progressbarMinPercent;
    ResetPowerUpBar(0);
}

void PowerupBarScript::TweenFill(int daubsCount) {
    if (!progressbarFillImage) return;
    // Ends the running fill first; otherwise two tweens would pull the same fill amount when daubs
    // come quickly.
    Seq().KillTweensOf(progressbarFillImage);
    const float share =
        powerUpDaubsCount > 0 ? static_cast<float>(daubsCount) / static_cast<float>(powerUpDaubsCount) : 0;
    // The count covers 0.9 of the fill on top of the minimum: 3 of 10 daubs give 0.3 * 0.9 = 0.27
    // plus progressbarMinPercent. A target of zero gives the minimum alone.
    Seq().Play(tw::Fill(progressbarFillImage, share * 0.9f + progressbarMinPercent, kFillSeconds))->SetOwner(this);
}

void PowerupBarScript::ShowCount(int daubsCount) {
    if (!barText) return;
    barText->text = std::to_string(daubsCount) + "/" + std::to_string(powerUpDaubsCount);
    // Restores the size after the smaller "Charged!" text.
    barText->fontSize = 45;
}

void PowerupBarScript::ResetPowerUpBar(int daubsCount) {
    if (IsLive()) SetButtonTappable(false);
    TweenFill(daubsCount);
    ShowCount(daubsCount);
    if (barFilledAnimation) barFilledAnimation->SetActive(false);
}

void PowerupBarScript::IncreaseBar(int daubsCount) {
    TweenFill(daubsCount);
    ShowCount(daubsCount);
    if (barFillAnimation && barFillAnimation->parent()) {
        engine::ScreenObject* copy = barFillAnimation->parent()->AddChild("bar_fill_animation_copy");
        copy->rect = barFillAnimation->rect;
        copy->SetActive(true);
        // The copy lasts one second, so quick increases can overlap, each with its own.
        Seq().DelayedCall(1.0f, [copy] { copy->Destroy(); })->SetOwner(copy);
    }
    // At the target this sound is left out, as SetPowerUpReady plays the ready sound on the same
    // clip type.
    if (daubsCount < powerUpDaubsCount)
        GameplaySoundManager::Play(GameplaySoundManager::ClipType::POWERUP_BAR_CLIP, powerUpBarFillingSfx);
}

void PowerupBarScript::SetPowerUpReady() {
    if (barText) {
        barText->text = "Charged!";
        barText->fontSize = 42;
    }
    if (IsLive()) SetButtonTappable(true);
    AnimatePowerUpReady();
}

void PowerupBarScript::AnimatePowerUpReady() {
    if (fillLightAnimation) fillLightAnimation->SetActive(true);
    if (barFilledAnimation) barFilledAnimation->SetActive(true);
    if (iconRectTransform) {
        engine::ScreenObject* icon = iconRectTransform;
        engine::ScreenObject* light = fillLightAnimation;
        // The icon grows until 0.2 s, tilts to 5, then -4, then back to 0 between 0.1 and 0.4 s,
        // and shrinks to its normal size by 0.6 s. The appended callback then hides the light,
        // while barFilledAnimation stays on until ResetPowerUpBar.
        auto s = Seq().CreateSequence();
        s->SetOwner(this);
        s->Insert(0.0f, tw::Scale(icon, 1.1f, 0.2f));
        s->Insert(0.1f, tw::Rotate(icon, 5, 0.1f));
        s->Insert(0.2f, tw::Rotate(icon, -4, 0.1f));
        s->Insert(0.3f, tw::Rotate(icon, 0, 0.1f));
        s->Insert(0.4f, tw::Scale(icon, 1.0f, 0.2f));
        s->AppendCallback([light] {
            if (light) light->SetActive(false);
        });
    }
    GameplaySoundManager::Play(GameplaySoundManager::ClipType::POWERUP_BAR_CLIP, powerUpBarReadySfx);
}

void PowerupBarScript::OnPowerUpButtonClicked() {
    if (powerUpButtonClickedCallback) powerUpButtonClickedCallback();
    // Locks after the callback has run, so the button ends up locked even if the callback had
    // unlocked it.
    if (IsLive()) SetButtonTappable(false);
}

void PowerupBarScript::SetButtonIcon(const std::string& iconSprite) {
    if (!buttonIconImage) return;
    engine::Image* icon = buttonIconImage;
    icon->object().SetActive(true);
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // The wait outlasts the 0.2 s of AnimatePowerUpActivation, so when both start together the old
    // picture has faded out before the new one is set.
    s->AppendInterval(0.5f);
    s->AppendCallback([icon, iconSprite] { icon->sprite = iconSprite; });
    s->Append(tw::Fade(icon, 1, 0.2f));
    s->Join(tw::Scale(&icon->object(), 1.1f, 0.2f));
    s->Append(tw::Scale(&icon->object(), 1.0f, 0.15f));
}

void PowerupBarScript::AnimatePowerUpActivation() {
    if (!buttonIconImage) return;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // Leaves the icon invisible at half size; SetButtonIcon brings it back to full opacity and
    // scale.
    s->Append(tw::Scale(&buttonIconImage->object(), 0.5f, 0.2f));
    s->Join(tw::Fade(buttonIconImage, 0, 0.15f));
}

void PowerupBarScript::SetCooldownActive(float duration) {
    if (barText) barText->text = "Cooldown";
    if (!cooldownFillImage) return;
    engine::Image* cooldown = cooldownFillImage;
    cooldown->object().SetActive(true);
    cooldown->fillAmount = 1;
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // Linear, so the remaining fill follows the remaining time evenly.
    s->Append(tw::Fill(cooldown, progressbarMinPercent, duration).SetEase(engine::Ease::Linear));
    // The end hides just the cooldown fill. The "Cooldown" text stays until ResetPowerUpBar,
    // IncreaseBar or SetPowerUpReady writes another.
    s->AppendCallback([cooldown] { cooldown->object().SetActive(false); });
}

engine::Vec2 PowerupBarScript::GetScreenPos() const {
    // Uses the text's position where there is one, otherwise that of the bar's own object.
    return barText ? ScreenPoints::WorldPosition(barText->object()) : ScreenPoints::WorldPosition(object());
}
