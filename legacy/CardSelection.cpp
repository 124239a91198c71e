/*
 * Prices a round by room and card count, then takes the player from tapping a count to the paid
 * round. SetRoomAndCost must run first, because it leaves the per-card price in a static field
 * that the labels, the ticket check and the payment all read. Awake fills the city's pictures and
 * Start the prices and locks. A tap then runs through the ticket check, the payment and the
 * round's shared settings before the next screen is loaded.
 */
#include "legacy/CardSelection.h"

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "legacy/GameState.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/StoryManager.h"
#include "legacy/collectionPopUpScript.h"
#include "legacy/countDownTimer4bingo.h"
#include "legacy/masterSdkClass.h"
#include "legacy/simulatorScript.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/GameplayParamsManager.h"
#include "round/SummaryManager.h"
#include "round/TransitionScreenLayout.h"

// Entry 0 is only a filler, since the grid passes the room's zero-based position plus 1. The first
// classic room therefore reads entry 1 and costs 2 tickets a card, or 8 for four cards.
const std::array<int, 40> CardSelection::perRoomCostList = {0,  2,  3,  4,  4,  5,  5,  6,  6,  7,  7,  7,  8,  8,
                                                            8,  8,  8,  9,  9,  9,  9,  10, 10, 10, 10, 10, 10, 10,
                                                            10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
const std::array<int, 41> CardSelection::specialRoomCosts = {0,  4,  5,  6,  7,  8,  9,  9,  10, 10, 11, 11, 11, 12,
                                                             12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
                                                             13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};

// GameState::isSpecialRoomPlaying chooses the table, so it has to be set for the new room before
// this call. A rejected index leaves both the old price and the summary's card cost unchanged.
void CardSelection::SetRoomAndCost(int costIndex) {
    const bool special = GameState::isSpecialRoomPlaying;
    const std::size_t size = special ? specialRoomCosts.size() : perRoomCostList.size();
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (costIndex < 0 || static_cast<std::size_t>(costIndex) >= size) {
        engine::Log::Warning("card price: room index " + std::to_string(costIndex) + " is outside the " +
                             std::to_string(size) + " prices; keeping " + std::to_string(perCardCost));
        return;
    }
    const auto at = static_cast<std::size_t>(costIndex);
    perCardCost = special ? specialRoomCosts[at] : perRoomCostList[at];
    SummaryManager::cardCost = perCardCost;
}

float CardSelection::BallCallInterval(int nCards) {
    GameConfig* config = GameConfig::Instance();
    const auto* speeds = config && config->BallSpeedGame() ? &*config->BallSpeedGame() : nullptr;
    // Missing configuration and a count outside 1 to 4 share the fallback, so the switch's default
    // can only mean four cards.
    if (!speeds || nCards < 1 || nCards > 4) return 2;
    switch (nCards) {
        case 1: return speeds->card_1;
        case 2: return speeds->card_2;
        case 3: return speeds->card_3;
        default: return speeds->card_4;
    }
}

void CardSelection::Awake() {
    if (auto* config = engine::Services::Get<engine::RemoteConfig>()) config->Fetch();
    city = GameState::currentCity;
    if (engine::Text* name = roomNameText.get()) name->text = city;
    if (auto background = GameState::GetBG())
        if (engine::Image* image = BG.get()) image->sprite = *background;
    if (auto picture = collectionPopUpScript::GetFloaterSprite(city))
        if (engine::Image* image = floater.get()) image->sprite = *picture;
}

void CardSelection::Start() {
    if (engine::ScreenObject* panel = legacy::Live(notEnoughBT)) panel->SetActive(false);
    // Position i stands for i + 1 cards: at 5 tickets a card the labels read 5, 10, 15 and 20.
    for (std::size_t i = 0; i < cardCostTexts.size(); ++i)
        if (engine::Text* t = cardCostTexts[i].get()) t->text = std::to_string(perCardCost * static_cast<int>(i + 1));
    MasterDataSaver* store = MasterDataSaver::Instance();
    const int level = store ? store->level : 1;
    for (std::size_t i = 0; i < cardButtonLocks.size(); ++i) {
        engine::ScreenObject* lock = legacy::Live(cardButtonLocks[i]);
        if (!lock) continue;
        // From level 2 on, each lock is hidden. Below that only positions 2 and up are switched
        // on, and the first two locks keep the state the screen gave them.
        if (level >= 2) lock->SetActive(false);
        else if (i >= 2) lock->SetActive(true);
    }
}

// A missing wallet counts as too few tickets, so no round starts without one. An exact balance is
// enough: 3 cards at 5 need 15 tickets.
bool CardSelection::CheckForEnoughBTicket(int nCardPlaying) {
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    if (wallet && wallet->GetTicketsAmount() >= nCardPlaying * perCardCost) return true;
    if (engine::ScreenObject* panel = legacy::Live(notEnoughBT)) panel->SetActive(true);
    return false;
}

void CardSelection::OnClickCardBtn(int noOfCard) {
    if (chosen_) return;
    if (!CheckForEnoughBTicket(noOfCard)) {
        engine::Log::Info("not enough bingo ticket");
        return;
    }
    // Set only after the ticket check, so a refused tap can be followed by another try, while a
    // second tap during the load delay cannot pay twice.
    chosen_ = true;
    // The transition screen expects a paid round: the tickets are spent and the count is the round's.
    const int tickets = noOfCard * perCardCost;
    if (CurrenciesManager* wallet = CurrenciesManager::Instance()) wallet->ConsumeTickets(tickets);
    if (GameplayParamsManager* params = GameplayParamsManager::Instance()) {
        params->selectedCardsAmount(noOfCard);
        params->playWithPowerUps = false;
        params->playWithPowerUpsCost = 0;
    }
    // The reset comes before the round's figures are written, so it cannot wipe them.
    SummaryManager::ResetSummary();
    SummaryManager::nCardPlaying = noOfCard;
    SummaryManager::cardCost = perCardCost;
    SummaryManager::nRoundTicketsCost = tickets;
    noOfCardSelected = noOfCard;
    BallMovementManager::durationPerBallCall = BallCallInterval(noOfCard);
    legacy::PlaySfx(cardSelectionSound);
    SummaryManager::SetRoundStarted();

    if (simulatorScript::isSimulating) {
        // The simulator plays fast and straight on the four-card play screen.
        BallMovementManager::durationPerBallCall = SIMULATED_CALL_INTERVAL;
        legacy::LoadScreen(countDownTimer4bingo::PLAY_SCREEN);
    } else {
        // The screen may be gone before the delay ends, so the callback holds a weak handle and
        // loads nothing once the object is dead.
        engine::Weak<CardSelection> self(this);
        engine::Engine::Current().sequencer().DelayedCall(LOAD_DELAY, [self] {
            if (self.get()) legacy::LoadScreen(TransitionScreenLayout::SCREEN_NAME);
        });
    }
    if (masterSdkClass* probe = masterSdkClass::univesalMasterObj.get()) {
        probe->SetCustomEvent(city, static_cast<float>(noOfCard));
        probe->SetCustomEvent("Card Selection", city, "Card " + std::to_string(noOfCard), 1);
    }
}

void CardSelection::CloseNotEnoughBTSCreen() {
    if (engine::ScreenObject* panel = legacy::Live(notEnoughBT)) panel->SetActive(false);
}

void CardSelection::OnClickHomeBtn() {
    // Limited rooms share the special rooms' lobby, hence the test of both the playing flag and
    // the browsed kind.
    const bool special = GameState::isSpecialRoomPlaying || GameState::RoomType == RoomTypes::Special ||
                         GameState::RoomType == RoomTypes::Limited;
    legacy::LoadScreen(special ? "SpecialRooms" : "levelSelectionScene");
}

void CardSelection::LoadLevel(const std::string& level) { legacy::LoadScreen(level); }

void CardSelection::LoadStoryData(int roundPlayed) {
    engine::Log::Info("---Story data in LoadingGui from LoadingGuiManager ");
    if (roundPlayed >= 3) return;
    // Zero or fewer rounds gives the first hint, 1 the second, and 2 the third, as higher counts
    // have already returned.
    const char* hint = roundPlayed <= 0   ? "The more Cards you play,\n more chances of Winning Bingo's!!!"
                       : roundPlayed == 1 ? "Lets go for 1 More Round"
                                          : "Lets go and Play and 3rd Round";
    StoryManager::ShowHint(storyUi.get(), hint, HINT_DELAY);
}
