/*
 * Shows how far the round's gems have come towards the jackpot. Init or SetUnavailable picks which
 * of two containers is visible; after that, IncreaseGemsCounter schedules a GemStep for each gem,
 * and GemStep moves the count, the reward, the bar and the border together. The bet and the number
 * of cards are read again from GameplayParamsManager whenever they are needed. Tweens and delayed
 * calls are given an owner object, which ties them to that object's life.
 */
#include "round/BingoScreenJackpotPanelScript.h"

#include <algorithm>
#include <cctype>

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/ScreenPoints.h"

namespace tw = engine::tween;

namespace {

// Without a params manager the round counts as bet 1 with one card, so callers get usable values
// either way.
void SelectedRound(int& bet, int& cards) {
    auto* params = GameplayParamsManager::Instance();
    bet = params ? params->selectedBet() : 1;
    cards = params ? params->selectedCardsAmount() : 1;
}

}  // namespace

BingoScreenJackpotPanelScript* BingoScreenJackpotPanelScript::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "jackpot_panel", {0, 800}, {800, 160});
    engine::ScreenObject* container = engine::MakeObject(root, "jackpot", {0, 0}, {800, 160});
    engine::ScreenObject* unavailable = engine::MakeObject(root, "unavailable", {0, 0}, {800, 160});
    // The script sits on the outer object and not in a container, so switching the containers on
    // and off leaves it active.
    auto* panel = root->AddComponent<BingoScreenJackpotPanelScript>();
    panel->jackpotContainer = container;
    panel->unavailableContainer = unavailable;
    // The icon at the left, the reward and the gems count above the bar, the bar clear of the icon: an
    // empty bar shows as its dark track, not as a stray white stub on the icon.
    panel->gemsCounterText = engine::MakeText(container, "gems_counter", {300, 40}, {200, 80}, "0/8");
    panel->rewardAmountText = engine::MakeText(container, "reward", {0, 40}, {300, 80}, "0");
    panel->jackpotImage = engine::MakeImage(container, "jackpot_image", {-300, 0}, {150, 150});
    engine::MakeImage(container, "progress_track", {75, -40}, {500, 30}, engine::Color{0, 0, 0, 0.45f})->raycastTarget =
        false;
    // Same place and size as the track and made after it, so the fill is drawn on top of it.
    panel->progressbarFillImage =
        engine::MakeImage(container, "progress_fill", {75, -40}, {500, 30}, engine::Color{1, 0.8f, 0.2f, 1});
    // A child of the root, 20 larger than the panel each way. It stays hidden until a gem arrives.
    panel->panelBorderImage = engine::MakeImage(root, "border", {0, 0}, {820, 180});
    panel->panelBorderImage->object().SetActive(false);
    panel->unavailableText = engine::MakeText(unavailable, "message", {0, 0}, {800, 100}, "");
    panel->cardsPanelTransform = root;
    return panel;
}

std::string BingoScreenJackpotPanelScript::FormatReward(int value) {
    // Widened before the sign is changed, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three. For 1234567 that is at i
        // = 1 (six left) and i = 4 (three left), giving 1,234,567. The test i > 0 keeps 123 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ",";
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void BingoScreenJackpotPanelScript::Init() {
    jackpotContainer->SetActive(true);
    unavailableContainer->SetActive(false);
    rewardAmountText->text = "0";
    gemsCounterText->text = "0/" + std::to_string(requiredGems);
    // An empty bar starts at the left margin, 0.15, the same base from which GemStep computes its
    // fill.
    progressbarFillImage->fillAmount = leftProgressbarFillMargin;
    int bet = 1, cards = 1;
    SelectedRound(bet, cards);
    switch (JackpotDataManager::GetJackpotSize(bet, cards)) {
        case JackpotDataManager::JackpotSize::Mini: jackpotImage->sprite = miniJackpotSprite; break;
        case JackpotDataManager::JackpotSize::Minor: jackpotImage->sprite = minorJackpotSprite; break;
        case JackpotDataManager::JackpotSize::Major: jackpotImage->sprite = majorJackpotSprite; break;
        case JackpotDataManager::JackpotSize::Mega: jackpotImage->sprite = megaJackpotSprite; break;
        case JackpotDataManager::JackpotSize::Grand: jackpotImage->sprite = grandJackpotSprite; break;
        // With no matching size the picture is cleared, so an earlier round's icon cannot stay.
        default: jackpotImage->sprite.clear(); break;
    }
}

void BingoScreenJackpotPanelScript::SetUnavailable(const std::string& unavailableMessage) {
    jackpotContainer->SetActive(false);
    unavailableContainer->SetActive(true);
    unavailableText->text = unavailableMessage;
}

void BingoScreenJackpotPanelScript::IncreaseGemsCounter() {
    // The panel may be gone before the 0.95 s are over, so the call holds it weakly. Gems
    // collected close together each get their own call and are counted one by one.
    engine::Weak<BingoScreenJackpotPanelScript> self(this);
    // Real time, so the gem's flight to the bar arrives first whatever the time scale.
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            0.95f,
            [self] {
                if (auto* p = self.get()) p->GemStep();
            },
            true)
        ->SetOwner(this);
}

void BingoScreenJackpotPanelScript::GemStep() {
    // At the full count a further gem changes nothing and plays no animation.
    if (gemsCount >= requiredGems) return;
    ++gemsCount;
    // Has to follow the increment, since the reward is looked up by the new count.
    UpdateJackpotReward();
    gemsCounterText->text = std::to_string(gemsCount) + "/" + std::to_string(requiredGems);
    auto& seq = engine::Engine::Current().sequencer();
    // The count stops at the required number, so this branch runs for the gem that completes it
    // and not for later ones.
    if (gemsCount == requiredGems) {
        seq.Play(tw::Color(gemsCounterText, engine::Color::White(), 0.25f))->SetOwner(this);
        engine::ScreenObject* particles =
            borderParticles ? panelBorderImage->object().Instantiate(borderParticles, "border_particles")
                            : panelBorderImage->object().AddChild("border_particles");
        // Owned by the particles object and not by the panel, because the call keeps a raw pointer
        // to that object.
        seq.DelayedCall(2.0f, [particles] { particles->Destroy(); })->SetOwner(particles);
        engine::ScreenObject* parent = cardsPanelTransform ? cardsPanelTransform : &object();
        engine::ScreenObject* big = jackpotAnimationTemplate
                                        ? parent->Instantiate(jackpotAnimationTemplate, "jackpot_animation")
                                        : parent->AddChild("jackpot_animation");
        int bet = 1, cards = 1;
        SelectedRound(bet, cards);
        std::string size = JackpotDataManager::SizeName(JackpotDataManager::GetJackpotSize(bet, cards));
        // The child names are lower case. Taking unsigned char keeps negative char values away
        // from tolower, for which they are undefined.
        std::transform(size.begin(), size.end(), size.begin(), [](unsigned char c) { return std::tolower(c); });
        // Switches on the child that matches the round's size; where the object has no such child,
        // this step is skipped.
        if (engine::ScreenObject* child = big->Find("jackpot_image/jackpot_" + size)) child->SetActive(true);
        seq.DelayedCall(3.0f, [big] { big->Destroy(); })->SetOwner(big);
    }
    // The margins leave 1 - 0.15 - 0.1 = 0.75 of the bar to fill. Four gems of 8 give 0.15 + 0.375
    // = 0.525, and all 8 give 0.9. The product is a float before the division, so no fraction is
    // lost.
    const float fill = leftProgressbarFillMargin +
                       (1 - leftProgressbarFillMargin - rightProgressBarFillMargin) * gemsCount / requiredGems;
    seq.Play(tw::Fill(progressbarFillImage, fill, 0.55f))->SetOwner(this);

    engine::ScreenObject& border = panelBorderImage->object();
    // The last pulse left the border hidden, enlarged and transparent, so all three are reset
    // before the next.
    border.SetActive(true);
    border.rect.localScale = {0.95f, 0.95f};
    panelBorderImage->color = engine::Color::White();
    auto s = seq.CreateSequence();
    s->SetOwner(this);
    s->Append(tw::Scale(&border, 1.15f, 0.4f));
    // Inserted at 0.2 s, the fade overlaps the second half of the growth and both end at 0.4 s.
    // The border is then switched off.
    s->Insert(0.2f, tw::Fade(panelBorderImage, 0, 0.2f));
    s->AppendCallback([b = &border] { b->SetActive(false); });
}

void BingoScreenJackpotPanelScript::UpdateJackpotReward() {
    int bet = 1, cards = 1;
    SelectedRound(bet, cards);
    JackpotDataManager* jackpot = JackpotDataManager::Instance();
    const int reward = jackpot ? jackpot->GetJackpotReward(bet, gemsCount) : 0;
    auto& seq = engine::Engine::Current().sequencer();
    // Stops a count still running from the gem before; otherwise two tweens would write to the
    // same text.
    seq.Kill("jackpot_counter_animation");
    engine::Text* text = rewardAmountText;
    auto s = seq.CreateSequence();
    s->SetId("jackpot_counter_animation");
    s->SetOwner(this);
    // Counts up from the previous target, even if that count was stopped before it got there.
    s->Append(tw::CountUp(&text->object(), currentRewardAmount, reward, 0.85f,
                          [text](int v) { text->text = FormatReward(v); }));
    s->AppendCallback([text, reward] { text->text = FormatReward(reward); });
    currentRewardAmount = reward;
}

// The object's own position, which does not move as the fill grows, so gems keep one target.
engine::Vec2 BingoScreenJackpotPanelScript::GetProgressbarScreenPos() const {
    return ScreenPoints::WorldPosition(progressbarFillImage->object());
}
