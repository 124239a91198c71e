/*
 * Records finished rounds and turns that record into story hints. SetData adds one entry per round
 * to class-wide lists, and the two Loading methods with a body pass a number drawn from the record
 * to the screen they find, or do nothing when there is none. ShowHint then plays a hint on an
 * object as a timed sequence that ends by collapsing the mascot popup.
 */
#include "legacy/StoryManager.h"

#include "legacy/CardSelection.h"
#include "legacy/LoadingGuiManager.h"
#include "legacy/StoryPopUpAnim.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void StoryManager::SetData(int nSelectedCards, int nPowerupsUsed, int nInstantBoostUsed, int nExtraBallTaken,
                           int nBingo, int nChestOpened) {
    if (nSelectedCards == 0) return;
    // The six lists grow together, so one index means the same round in each of them.
    nCards.push_back(nSelectedCards);
    nPowerups.push_back(nPowerupsUsed);
    nInstantBoosts.push_back(nInstantBoostUsed);
    nExtraBalls.push_back(nExtraBallTaken);
    nBingos.push_back(nBingo);
    nChestOpens.push_back(nChestOpened);
    if (nPowerupsUsed == 0) ++isPowerupPromt;
}

void StoryManager::Loading_Card_SelectionScene() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    // The number passed is the count of recorded rounds: 0 before the first one, 2 after two.
    if (CardSelection* screen = engine->FindObjectOfType<CardSelection>())
        screen->LoadStoryData(static_cast<int>(nCards.size()));
}

void StoryManager::Loading_Loading_GuiScene() {
    // A single recorded round without a power-up is enough to stop this call until Clear resets
    // the counter.
    if (isPowerupPromt != 0) return;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    if (LoadingGuiManager* screen = engine->FindObjectOfType<LoadingGuiManager>()) screen->LoadStoryData(0);
}

namespace {

void SetFirstText(engine::ScreenObject& storyUi, const std::string& text) {
    if (auto* label = storyUi.GetComponentInChildren<engine::Text>(true)) label->text = text;
}

}  // namespace

void StoryManager::ShowHint(engine::ScreenObject* storyUi, const std::string& hint, float hintDelay) {
    if (!storyUi || storyUi->IsDestroyPending()) return;
    storyUi->SetActive(true);
    SetFirstText(*storyUi, OPENING_LINE);
    // The callbacks run seconds later, so they hold a weak handle and check it again instead of
    // keeping the raw pointer.
    engine::Weak<engine::ScreenObject> handle(storyUi);
    auto sequence = engine::Engine::Current().sequencer().CreateSequence();
    // With a hintDelay of 3, the hint replaces the opening line at 3 s and the mascot collapses at
    // 5.5 s.
    sequence->AppendInterval(hintDelay);
    sequence->AppendCallback([handle, hint] {
        if (engine::ScreenObject* ui = handle.get(); ui && !ui->IsDestroyPending()) SetFirstText(*ui, hint);
    });
    sequence->AppendInterval(COLLAPSE_DELAY);
    sequence->AppendCallback([handle] {
        engine::ScreenObject* ui = handle.get();
        if (!ui || ui->IsDestroyPending()) return;
        if (StoryPopUpAnim* mascot = StoryPopUpAnim::Instance()) mascot->StoryAnimColupse();
    });
    sequence->SetOwner(storyUi);
}

void StoryManager::Clear() {
    nCards.clear();
    nExtraBalls.clear();
    nPowerups.clear();
    nInstantBoosts.clear();
    nBingos.clear();
    nChestOpens.clear();
    nCs.clear();
    // Reset together with the lists, because it counts rounds recorded in them.
    isPowerupPromt = 0;
}
