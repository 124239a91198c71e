/*
 * Lays out and runs several small lobby popups that share one pattern. Layout adds a popup's
 * texts, pictures and buttons to the common panel and hides the close button, so the player leaves
 * through the popup's own buttons. Where there is an Init, it comes after Layout, since it fills
 * in or starts what Layout made. Button handlers guard against a second tap, because a popup can
 * stay on screen for a while after the first one.
 */
#include "lobby/SmallLobbyPopups.h"

#include "collections/CollectionsSpritesManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameSettingsManager.h"
#include "engagement/RateUsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

namespace {

using engine::CentreOf;

// Without a settings manager the sound counts as off.
bool SoundOn() {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->IsSoundEnabled();
}

}  // namespace

void LevelUpPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    // Without a panel the handles below stay empty; Init and the button handlers check them before
    // use.
    if (!container) return;
    levelReachedText =
        engine::Weak<engine::Text>(engine::MakeText(container, "LevelReachedText", {0, 420}, {800, 100}, "", 64));
    // The reward's row stands above the OK button, the first of the panel's column.
    rewardAmountText =
        engine::Weak<engine::Text>(engine::MakeText(container, "RewardAmountText", {80, 300}, {300, 90}, "", 52));
    for (engine::Text* t : {levelReachedText.get(), rewardAmountText.get()}) t->color = engine::Color::White();
    rewardIconImage = engine::Weak<engine::Image>(
        engine::MakeImage(container, "RewardIcon", {-120, 300}, {110, 110}, {0.98f, 0.55f, 0.2f, 1}, "tickets_icon"));
    // Kept so that the tap handler can disable the button.
    okButton = engine::Weak<engine::Button>(
        AddButton<LevelUpPopupScript>("OkButton", "OK", &LevelUpPopupScript::OnOkButtonClicked));
    levelUpSfx =
        engine::Weak<engine::AudioSource>(container->AddChild("LevelUpSfx")->AddComponent<engine::AudioSource>());
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
}

// Needs Layout to have run: texts that do not exist yet are skipped without a word and are not
// filled in later.
void LevelUpPopupScript::Init(int levelReached, int reward, std::function<void()> okCallback) {
    if (engine::Text* t = levelReachedText.get()) t->text = "Level " + std::to_string(levelReached);
    if (engine::Text* t = rewardAmountText.get()) t->text = "x" + std::to_string(reward);
    okButtonCallback = std::move(okCallback);
    // The switch is read now and not when the delay ends, so turning the sound off in between does
    // not stop this one.
    if (!SoundOn()) return;
    // The delayed call gets its own weak handle and a copy of the clip's name, so it reads no
    // member of the popup when it runs.
    engine::Weak<engine::AudioSource> sfx = levelUpSfx;
    const std::string clip = levelUpClip;
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(sfxDelay,
                     [sfx, clip] {
                         if (engine::AudioSource* s = sfx.get()) s->PlayOneShot(clip);
                     })
        ->SetOwner(this);
}

void LevelUpPopupScript::OnOkButtonClicked() {
    engine::Button* ok = okButton.get();
    // The first tap disables the button, so a quick second tap stops here and the callback runs
    // once.
    if (ok && !ok->interactable) return;
    if (ok) ok->interactable = false;
    // Nothing here closes the popup; what follows the tap is up to the callback given to Init.
    if (okButtonCallback) okButtonCallback();
}

engine::Vec2 LevelUpPopupScript::RewardIconPosition() const {
    const engine::Image* icon = rewardIconImage.get();
    // The icon is checked before its object is taken, so a picture that is gone passes null on
    // instead of being read.
    return CentreOf(icon ? &icon->object() : nullptr);
}

void NewLobbyPopupScript::Layout() {
    AddButton<NewLobbyPopupScript>("ContinueButton", "CONTINUE", &NewLobbyPopupScript::OnContinueButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Welcome to the new lobby!");
}

void RateUsPopupScript::Layout() {
    AddButton<RateUsPopupScript>("RateButton", "RATE", &RateUsPopupScript::OnRateButtonClicked);
    AddButton<RateUsPopupScript>("LaterButton", "LATER", &RateUsPopupScript::OnLaterButtonClicked);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Enjoying the game? Rate us!");
}

void RateUsPopupScript::Init() {
    // The showing is reported here, before the entry animation, and the player's answer later by
    // one of the two button handlers.
    if (RateUsManager* rateUs = RateUsManager::Instance()) rateUs->OnRateUsPopupShown();
    AnimateEnter();
}

void RateUsPopupScript::OnRateButtonClicked() {
    // Both handlers ignore taps while the popup is leaving, so a tap on RATE followed by one on
    // LATER does not report an acceptance and then a refusal.
    if (IsExiting()) return;
    if (RateUsManager* rateUs = RateUsManager::Instance()) rateUs->OnRateUsPopupAccepted();
    Close();
}

void RateUsPopupScript::OnLaterButtonClicked() {
    if (IsExiting()) return;
    if (RateUsManager* rateUs = RateUsManager::Instance()) rateUs->OnRateUsPopupDeclined();
    Close();
}

void UnusedMaterialsPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    materialImage = engine::Weak<engine::Image>(engine::MakeImage(container, "MaterialImage", {-200, 180}, {120, 120}));
    materialsCountText =
        engine::Weak<engine::Text>(engine::MakeText(container, "MaterialsCountText", {-200, 60}, {240, 80}, "", 44));
    coinsImage = engine::Weak<engine::Image>(
        engine::MakeImage(container, "CoinsImage", {200, 180}, {120, 120}, {0.98f, 0.84f, 0.2f, 1}, "coins_icon"));
    coinsCountText =
        engine::Weak<engine::Text>(engine::MakeText(container, "CoinsCountText", {200, 60}, {240, 80}, "", 44));
    claimButton = engine::Weak<engine::Button>(AddButton<UnusedMaterialsPopupScript>(
        "ClaimButton", "CLAIM", &UnusedMaterialsPopupScript::OnClaimButtonClicked));
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Leftover materials turned into coins");
}

void UnusedMaterialsPopupScript::Init(const std::string& completedCollectionId, int unusedMaterialsCount,
                                      int materialsCoinsRewardAmount) {
    // Kept for the claim: the coins are handed over when the player taps, not when the popup is
    // filled in.
    coinsAmount = materialsCoinsRewardAmount;
    if (engine::Text* t = materialsCountText.get()) t->text = "x" + std::to_string(unusedMaterialsCount);
    if (engine::Text* t = coinsCountText.get()) t->text = "x" + std::to_string(materialsCoinsRewardAmount);
    // The picture depends on the finished collection, so it is set here and not in Layout; without
    // the sprites manager it stays as Layout made it.
    if (engine::Image* image = materialImage.get())
        if (const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance())
            image->sprite = sprites->GetCollectionUniqueMaterialSprite(completedCollectionId);
}

void UnusedMaterialsPopupScript::OnClaimButtonClicked() {
    engine::Button* claim = claimButton.get();
    if (claim && !claim->interactable) return;
    // Disabled before the coins are added. The popup stays open for EXIT_DELAY afterwards, and a
    // second tap in that time would add them again.
    if (claim) claim->interactable = false;
    if (CurrenciesManager* wallet = CurrenciesManager::Instance()) {
        const engine::Image* coins = coinsImage.get();
        // The amount goes in together with the centre of the coins picture, or with what CentreOf
        // gives for null if the picture is gone.
        wallet->AddUICoinsOnly(coinsAmount, 10, CentreOf(coins ? &coins->object() : nullptr));
    }
    // The popup may be closed some other way before the delay ends, so the delayed call checks
    // that it still exists.
    engine::Weak<UnusedMaterialsPopupScript> self(this);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(EXIT_DELAY,
                     [self] {
                         if (auto* p = self.get()) p->Close();
                     })
        ->SetOwner(this);
}

// Adds no button and hides the close button, so the player has nothing to dismiss it with; the
// code that opens it has to close it.
void LoadingScreenScript::Layout() {
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);
    SetBody("Loading...");
}
