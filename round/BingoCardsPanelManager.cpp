/*
 * Builds the panel's object tree, makes the cards and, on phones with three or four of them, a
 * mini card for each, then positions everything. Create only makes and wires objects; Init does
 * the rest and reads the templates and managers set on the panel, so those must be assigned
 * between the two calls. Swap button, mini card taps and swipes end in SwapCards, which turns one
 * pair of cards into mini cards and the other pair back into full ones. visibleCard remembers
 * which pair is shown, and the frames, swap picture and particle layers follow it.
 */
#include "round/BingoCardsPanelManager.h"

#include <sstream>

#include "platform/frame.h"
#include "platform/log.h"
#include "round/BingoCardScript.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/BingoSmallCardScript.h"
#include "round/ButtonSfxScript.h"
#include "round/CardItemsManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/JackpotDataManager.h"

namespace {

constexpr float kMiniApart = 120;   // from the middle to each mini card's centre
constexpr float kMiniHeight = 640;  // the mini cards' centre above the cards' middle

// Streaming a float drops trailing zeros, so 1850 is logged as "1850", where std::to_string would
// give "1850.000000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

BingoCardsPanelManager* BingoCardsPanelManager::Create(engine::ScreenObject* parent) {
    engine::ScreenObject* root = engine::MakeObject(parent, "cards_panel", {0, 0}, {1080, 1850});
    engine::ScreenObject* one = engine::MakeObject(root, "one_card_panel", {0, 0}, {220, 220});
    engine::ScreenObject* two = engine::MakeObject(root, "two_cards_panel", {0, 0}, {460, 220});
    engine::ScreenObject* cards = engine::MakeObject(root, "cards", {0, 0}, {1080, 1850});
    engine::Button* swap = engine::MakeButton(root, "swap_cards_button", {0, -820}, {160, 120}, "SWAP");
    ButtonSfxScript::AddTo(swap->object(), ButtonSfxScript::ButtonType::Secondary);
    auto* panel = root->AddComponent<BingoCardsPanelManager>();
    panel->oneCardPanel = one;
    panel->twoCardsPanel = two;
    panel->cardsParent = cards;
    panel->swapCardsButton = &swap->object();
    // The listener holds a weak handle because the button is a separate object: if the panel
    // component is gone when a tap arrives, get() gives null and the tap does nothing.
    engine::Weak<BingoCardsPanelManager> self(panel);
    swap->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnSwapCardsButtonClicked();
    });
    return panel;
}

// Appends to cardsList and smallCardsList without clearing them, so it is meant to run once per
// panel. The layout tables hold four entries, which limits `cards` to 4.
void BingoCardsPanelManager::Init(int cards, bool tablet) {
    cardsNumber = cards;
    tabletLayoutMode = tablet;
    if (swapCardsButton) swapCardsButtonImage = swapCardsButton->GetComponent<engine::Image>();
    if (!particlesManager) particlesManager = BingoScreenParticlesManager::Instance();
    if (particlesManager) {
        if (tablet) {
            particlesManager->SetTabletLayoutMode();
        } else {
            // Layers 1 and 2 on, 3 and 4 off: this has to agree with the starting visibleCard of 1
            // and with the cards switched off in the loop below.
            particlesManager->SetCardParentActive(1, true);
            particlesManager->SetCardParentActive(2, true);
            particlesManager->SetCardParentActive(3, false);
            particlesManager->SetCardParentActive(4, false);
        }
    }
    // Without an assigned template the card is built in code by BuildTemplate; the same goes for
    // the mini card.
    const engine::Prefab cardTemplate =
        bingoCardTemplate ? bingoCardTemplate : engine::Prefab(&BingoCardScript::BuildTemplate);
    const engine::Prefab miniTemplate =
        bingoSmallCardTemplate ? bingoSmallCardTemplate : engine::Prefab(&BingoSmallCardScript::BuildTemplate);
    engine::ScreenObject* parent = cardsParent ? cardsParent : &object();
    JackpotDataManager* jackpot = JackpotDataManager::Instance();
    const bool gems = jackpot && jackpot->IsAvailableForRound();
    engine::Weak<BingoCardsPanelManager> self(this);

    for (int i = 1; i <= cardsNumber; ++i) {
        engine::ScreenObject* cardObject = parent->Instantiate(cardTemplate, "card_" + std::to_string(i));
        auto* card = cardObject->GetComponent<BingoCardScript>();
        // A skipped card leaves cardsList shorter than cardsNumber, which is why the layout loops
        // run to the list's size and not to the count.
        if (!card) {
            engine::Log::Error("BingoCardsPanelManager: the card template has no card");
            continue;
        }
        card->gameplayPowerUpsManagerInst = gameplayPowerUpsManager;
        card->Init(i);
        if (card->cardItemsManagerInst) card->cardItemsManagerInst->Init(initialCardItemsManager);
        if (UsesSmallCards()) {
            engine::ScreenObject* miniObject = parent->Instantiate(miniTemplate, "small_card_" + std::to_string(i));
            // Behind the cards: where the two overlap, the card on screen takes the touch.
            miniObject->SetAsFirstSibling();
            if (auto* mini = miniObject->GetComponent<BingoSmallCardScript>()) {
                // The mini card is set up from the card's own number grid so that both agree; keep
                // this after card->Init.
                mini->Init(card->onBoardList);
                // Linking comes before the coins and gems are placed further down, so the card
                // already knows its mini card when they are set.
                card->SetLinkedSmallCard(mini);
                smallCardsList.push_back(mini);
                if (mini->cardButton)
                    mini->cardButton->onClick.AddListener([self] {
                        if (auto* p = self.get()) p->OnSmallCardClicked();
                    });
            }
            // Each number is shown once, as a card or as a mini card: 1 and 2 start as cards, 3
            // and 4 as mini cards.
            if (i <= 2) miniObject->SetActive(false);
            else cardObject->SetActive(false);
        }
        if (card->cardItemsManagerInst) card->cardItemsManagerInst->SetInitialCoins(initialCardItemsManager);
        if (gems) card->SetInitialJackpotGems();
        cardsList.push_back(card);
    }
    if (tabletLayoutMode) LayOutTablet();
    else LayOutPhone();
    if (swapCardsButton) swapCardsButton->SetActive(UsesSmallCards() && swapCardsButtonEnabled);
}

// Expects the lists to be filled already. It sets positions and the starting frame, while which
// cards are active was settled in Init.
void BingoCardsPanelManager::LayOutPhone() {
    auto place = [](engine::ScreenObject* o, engine::Vec2 p) {
        if (o) o->rect.anchoredPosition = p;
    };
    // Cards 1 and 3 share the left place and 2 and 4 the right one. They don't collide because
    // only one pair is active at a time.
    const engine::Vec2 cards[4] = {{-395, 0}, {395, 0}, {-395, 0}, {395, 0}};
    // The mini cards of the pair not shown stand side by side above the cards, where nothing else is
    // (behind a card they would only peek out between its cells).
    const engine::Vec2 minis[4] = {
        {-kMiniApart, kMiniHeight}, {kMiniApart, kMiniHeight}, {-kMiniApart, kMiniHeight}, {kMiniApart, kMiniHeight}};
    if (cardsList.empty()) return;
    if (cardsNumber == 1) {
        place(&cardsList[0]->object(), {0, 0});
        return;
    }
    for (std::size_t i = 0; i < cardsList.size(); ++i) place(&cardsList[i]->object(), cards[i]);
    for (std::size_t i = 0; i < smallCardsList.size(); ++i) place(&smallCardsList[i]->object(), minis[i]);
    // With three cards the only mini card at the start is number 3, so the single frame goes to
    // its place at (-120, 640). After a swap, mini cards 1 and 2 need the double frame, centred at
    // x 0.
    if (cardsNumber == 3) {
        place(oneCardPanel, minis[0]);
        place(twoCardsPanel, {0, kMiniHeight});
        if (oneCardPanel) oneCardPanel->SetActive(true);
        if (twoCardsPanel) twoCardsPanel->SetActive(false);
    } else if (cardsNumber == 4) {
        place(oneCardPanel, minis[0]);
        place(twoCardsPanel, {0, kMiniHeight});
        if (oneCardPanel) oneCardPanel->SetActive(false);
        if (twoCardsPanel) twoCardsPanel->SetActive(true);
    }
}

void BingoCardsPanelManager::LayOutTablet() {
    if (oneCardPanel) oneCardPanel->SetActive(false);
    if (twoCardsPanel) twoCardsPanel->SetActive(false);
    const engine::Vec2 grid[4] = {{-395, 465}, {395, 465}, {-395, -465}, {395, -465}};
    for (std::size_t i = 0; i < cardsList.size(); ++i) {
        // One card sits in the middle, two share a row, and three or four fill the grid from the
        // top left, so a third card lands at the lower left.
        engine::Vec2 p = cardsNumber == 1   ? engine::Vec2{0, 0}
                         : cardsNumber == 2 ? (i == 0 ? engine::Vec2{-395, 0} : engine::Vec2{395, 0})
                                            : grid[i];
        cardsList[i]->object().rect.anchoredPosition = p;
    }
    if (cardsNumber >= 3 && cardsParent) {
        // Two rows are laid out for a height of 1850, so the whole cards layer is scaled to the
        // real height: 1480 gives 0.8, and a taller panel enlarges the cards. A single row keeps
        // its scale.
        const float h = engine::Engine::Current().WorldRect(object()).Size().y;
        const float s = h / kTabletRequiredHeight;
        cardsParent->rect.localScale = {s, s};
        engine::Log::Info(":: :: :: cards panel height " + Number(h) + ", required " + Number(kTabletRequiredHeight) +
                          ", scale " + Number(s));
    }
}

// `card` counts from 1, and a number outside the list is ignored. The mini card always gets the
// opposite state, which keeps exactly one of the two on screen.
void BingoCardsPanelManager::SetCardShown(int card, bool shown) {
    if (card < 1 || card > static_cast<int>(cardsList.size())) return;
    cardsList[card - 1]->object().SetActive(shown);
    if (card <= static_cast<int>(smallCardsList.size())) smallCardsList[card - 1]->object().SetActive(!shown);
    if (particlesManager) particlesManager->SetCardParentActive(card, shown);
}

void BingoCardsPanelManager::ShowCards3And4() {
    SetCardShown(1, false);
    SetCardShown(2, false);
    SetCardShown(3, true);
    if (cardsNumber == 4) SetCardShown(4, true);
    if (oneCardPanel) oneCardPanel->SetActive(false);
    // Cards 1 and 2 are now the mini cards, so the double frame fits whether the round has three
    // or four cards.
    if (twoCardsPanel) twoCardsPanel->SetActive(true);
    if (swapCardsButtonImage) swapCardsButtonImage->sprite = swapUpButtonSprite;
}

void BingoCardsPanelManager::ShowCards1And2() {
    SetCardShown(1, true);
    SetCardShown(2, true);
    SetCardShown(3, false);
    if (cardsNumber == 4) SetCardShown(4, false);
    // The mini cards are now 3 alone or 3 and 4, hence the choice of frame by card count.
    if (oneCardPanel) oneCardPanel->SetActive(cardsNumber == 3);
    if (twoCardsPanel) twoCardsPanel->SetActive(cardsNumber != 3);
    if (swapCardsButtonImage) swapCardsButtonImage->sprite = swapDownButtonSprite;
}

// Does nothing on tablets or with fewer than three cards, so the tap and swipe handlers can call
// it without checking. visibleCard holds the first card of the shown pair, 1 or 3.
void BingoCardsPanelManager::SwapCards() {
    if (!UsesSmallCards()) return;
    if (visibleCard == 1) {
        ShowCards3And4();
        visibleCard = 3;
    } else {
        ShowCards1And2();
        visibleCard = 1;
    }
}
