#include "app/common/RoundPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "collections/ChestCollectedPanelScript.h"
#include "collections/CollectionCirclePanelScript.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/RewardsScreenManager.h"
#include "collections/ScrollableCollectionsPanelScript.h"
#include "collections/StarCollectedPanelScript.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/PlayerDataFields.h"
#include "core/SettingsRecords.h"
#include "core/widgets/SmallPopup.h"
#include "engagement/MysteryBoxesOpeningScreenManager.h"
#include "engagement/MysteryBoxesPanelScript.h"
#include "lobby/CollectionsRoomManager.h"
#include "lobby/GameTutorialsManager.h"
#include "lobby/InAppUpdateManager.h"
#include "lobby/IntroductorySlidesScreenManager.h"
#include "lobby/NextRoundScreenScript.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/screens.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/PowerupBarScript.h"
#include "round/PreBingoBetPanelScript.h"
#include "round/PreBingoScreenManager.h"
#include "round/RoundServices.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

const char* SpeedName(DaubSpeed speed) {
    switch (speed) {
        case DaubSpeed::Fast: return GameplayParamsManager::ROOM_FAST;
        case DaubSpeed::Slow: return GameplayParamsManager::ROOM_SLOW;
        default: return GameplayParamsManager::ROOM_REGULAR;
    }
}

// The round's ticket cost for a bet tier and card count ("tickets_cards_bet"); none without an entry.
std::optional<int> ConfiguredTicketCost(int bet, int cards) {
    const SettingsRecords* settings = RoundServices::Current().Settings();
    if (!settings || !settings->betCardsCostDataObject) return std::nullopt;
    return settings->betCardsCostDataObject->TicketCost(bet, cards);
}

int TicketCost(int bet, int cards) { return ConfiguredTicketCost(bet, cards).value_or(0); }

// The screen of this kind as a player sees it: announced, and active.
template <class T>
T* OnScreen() {
    T* screen = engine::Announced<T>::Current();
    return screen && screen->object().activeInHierarchy() ? screen : nullptr;
}

CollectionsRoomManager* Lobby() { return engine::Announced<CollectionsRoomManager>::Current(); }

bool Waiting(const BingoCardCellScript* cell) {
    return cell && !cell->daubedCell && !cell->bingoedCell && BallMovementManager::CheckIfBallCalled(cell->cellNumber);
}

}  // namespace

RoundPlayer::RoundPlayer(engine::Engine& engine, std::function<void(float)> step)
    : engine_(engine),
      step_(step ? std::move(step) : std::function<void(float)>([&engine](float dt) { engine.Step(dt); })) {}

bool RoundPlayer::StartRound(const RoundChoices& choices) {
    if (CollectionsRoomManager* lobby = Lobby(); lobby && lobby->preBingoScreenManager)
        return StartRoundFromLobby(*lobby, choices);
    return StartRoundDirect(choices);
}

bool RoundPlayer::PassRewardsScreen(double maxGameSeconds) {
    RewardsScreenManager* screen = OnScreen<RewardsScreenManager>();
    if (!screen) return true;
    engine::Weak<RewardsScreenManager> handle(screen);
    auto takesTaps = [](const engine::Weak<engine::ScreenObject>& button) {
        engine::ScreenObject* o = button.get();
        const engine::Button* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    };
    const double until = engine_.time() + maxGameSeconds;
    while (handle && !handle->Finished() && engine_.time() < until && !engine_.quitRequested()) {
        if (takesTaps(handle->openAllButton)) Tap(handle->openAllButton.get(), kStep);
        else if (takesTaps(handle->continueButton)) Tap(handle->continueButton.get(), kStep);
        else step_(kStep);
    }
    const bool passed = !handle || handle->Finished();
    // The screen takes itself away half a second after it hands the lobby back.
    for (float t = 0; passed && t < 0.6f; t += kStep) step_(kStep);
    return passed;
}

bool RoundPlayer::PassMysteryBoxesOpening(double maxGameSeconds) {
    MysteryBoxesOpeningScreenManager* screen = OnScreen<MysteryBoxesOpeningScreenManager>();
    if (!screen) return true;
    engine::Weak<MysteryBoxesOpeningScreenManager> handle(screen);
    auto takesTaps = [](engine::ScreenObject* o) {
        const engine::Button* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    };
    // A closed box that takes a tap, while keys are left and no opening is under way.
    auto closedBox = [&takesTaps](const MysteryBoxesOpeningScreenManager& s) -> engine::ScreenObject* {
        if (s.clickLocked || s.keysCollected <= 0) return nullptr;
        for (const auto& box : s.mysteryBoxes)
            if (const MysteryBoxesPanelScript* b = box.get();
                b && !b->isOpen && b->button && takesTaps(b->button->objectPtr()))
                return b->button->objectPtr();
        return nullptr;
    };
    const double until = engine_.time() + maxGameSeconds;
    while (handle && engine_.time() < until && !engine_.quitRequested()) {
        if (engine::ScreenObject* box = closedBox(*handle.get())) Tap(box, kStep);
        else if (takesTaps(handle->claimButton.get()) && !handle->IsExiting()) Tap(handle->claimButton.get(), kStep);
        else step_(kStep);
    }
    return !handle;
}

bool RoundPlayer::Tap(engine::ScreenObject* widget, float settleSeconds) {
    if (!widget || !widget->activeInHierarchy() || !engine_.PostTap(widget)) return false;
    for (float t = 0; t <= settleSeconds; t += kStep) step_(kStep);
    return true;
}

engine::ScreenObject* RoundPlayer::FocusedPlayButton(CollectionsRoomManager& lobby) {
    ScrollableCollectionsPanelScript* map = lobby.collectionsMap;
    if (!map) return nullptr;
    auto playButton = [map](const std::string& collectionId) -> engine::ScreenObject* {
        CollectionCirclePanelScript* panel = map->GetActivePanel(collectionId);
        engine::ScreenObject* button = panel && panel->playButton ? &panel->playButton->object() : nullptr;
        return button && button->activeInHierarchy() ? button : nullptr;
    };
    // The collection the map leads to now: after a craft that completed one, the next.
    if (const CollectionsProgressManager* progress = CollectionsProgressManager::Instance())
        if (engine::ScreenObject* button = playButton(progress->GetNextUnlockedCollectionId())) return button;
    return playButton(map->FocusedCollectionId());
}

bool RoundPlayer::BringIntoView(CollectionsRoomManager& lobby, engine::ScreenObject& button) {
    ScrollableCollectionsPanelScript* map = lobby.collectionsMap;
    engine::ScrollRect* scroll = map ? map->scrollRect : nullptr;
    if (!scroll) return true;
    engine::Weak<engine::ScreenObject> target(&button);
    const engine::Rect view = scroll->ViewportRect();
    auto centre = [&] { return target ? engine_.WorldRect(*target.get()).Center().x : view.Center().x; };
    // A finger drags the map from the middle of its view, a step a frame, until the button is in it.
    for (int drag = 0; drag < 4 && target; ++drag) {
        const engine::Rect rect = engine_.WorldRect(*target.get());
        const float margin = std::min(40.0f, (view.Size().x - rect.Size().x) / 2);
        if (rect.min.x >= view.min.x + margin && rect.max.x <= view.max.x - margin) return true;
        const float before = rect.Center().x;
        const float shift = view.Center().x - before;
        const engine::Vec2 start{view.Center().x - shift / 2, view.Center().y};
        engine_.PostTouch({0, start, engine::TouchPhase::Began});
        step_(kStep);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            engine_.PostTouch({0, {start.x + shift * i / kSteps, start.y}, engine::TouchPhase::Moved});
            step_(kStep);
        }
        engine_.PostTouch({0, {start.x + shift, start.y}, engine::TouchPhase::Ended});
        for (float t = 0; t < 0.3f; t += kStep) step_(kStep);
        if (std::abs(centre() - before) < 1) break;  // the map does not move (held still)
    }
    // A button partly in view still takes a tap in its middle.
    const float x = centre();
    return target && x > view.min.x && x < view.max.x;
}

namespace {

// The lobby's popup layer and the layer above it, where popups are made.
std::vector<engine::ScreenObject*> PopupLayers(CollectionsRoomManager& lobby) {
    std::vector<engine::ScreenObject*> layers;
    // The update prompt's layer is over every other.
    if (InAppUpdateManager* update = lobby.inAppUpdateManager.get())
        if (engine::ScreenObject* layer = update->popupCanvasParent.get()) layers.push_back(layer);
    if (engine::ScreenObject* layer = lobby.popupLayer.get()) {
        layers.push_back(layer);
        if (layer->parent()) layers.push_back(layer->parent());
    }
    return layers;
}

// The first object named `name` under `root` that takes taps (a popup may hold several, e.g. one claim
// button a row, some of them hidden).
engine::ScreenObject* TappableNamed(engine::ScreenObject* root, const std::string& name) {
    for (const auto& child : root->children()) {
        engine::ScreenObject* o = child.get();
        if (!o->activeInHierarchy()) continue;
        if (o->name == name)
            if (const auto* b = o->GetComponent<engine::Button>(); b && b->IsInteractable()) return o;
        if (engine::ScreenObject* found = TappableNamed(o, name)) return found;
    }
    return nullptr;
}

bool PopupLeaving(CollectionsRoomManager& lobby) {
    for (engine::ScreenObject* layer : PopupLayers(lobby))
        for (const auto& child : layer->children())
            if (auto* popup = child->GetComponent<PopupAnimator>(); popup && popup->IsExiting()) return true;
    return false;
}

// A popup stands over the lobby (the next-round countdown is the lobby's own way into a round), or one of
// a craft's chest and star sequences, which take the taps there until they remove themselves.
bool PopupShowing(CollectionsRoomManager& lobby) {
    for (engine::ScreenObject* layer : PopupLayers(lobby))
        for (const auto& child : layer->children()) {
            if (!child->activeInHierarchy()) continue;
            if (child->GetComponent<PopupAnimator>() && !child->GetComponent<NextRoundScreenScript>()) return true;
            if (child->GetComponent<ChestCollectedPanelScript>() || child->GetComponent<StarCollectedPanelScript>())
                return true;
        }
    return false;
}

}  // namespace

engine::ScreenObject* RoundPlayer::DismissButton(CollectionsRoomManager& lobby) {
    // The popup on top: the last one made in the popup layer (or above it) that is not leaving. The
    // collections' popups (a milestone's, a collection completed or unlocked) stand on the popup base
    // without the small popup's close button, and are answered by their buttons' names alike.
    const std::vector<engine::ScreenObject*> layers = PopupLayers(lobby);
    auto takesTaps = [](engine::ScreenObject* o) {
        const engine::Button* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    };
    for (engine::ScreenObject* layer : layers) {
        const auto& children = layer->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            engine::ScreenObject* o = it->get();
            auto* popup = o && o->activeInHierarchy() ? o->GetComponent<PopupAnimator>() : nullptr;
            if (!popup || popup->IsExiting() || o->GetComponent<NextRoundScreenScript>()) continue;
            // A guided tutorial's overlay takes only its own taps (FollowTutorials).
            if (o->GetComponent<TutorialScreenManager>()) return nullptr;
            // A popup made this frame has not set itself up yet (its own start may change its buttons):
            // a player sees it only once it is there.
            if (!popup->HasStarted()) return nullptr;
            // The answer a player gives: take what is offered, go on, close, later, not now.
            for (const char* name : {"ClaimButton", "OkButton", "ContinueButton"})
                if (engine::ScreenObject* button = TappableNamed(o, name)) return button;
            if (auto* small = dynamic_cast<SmallPopup*>(popup))
                if (engine::Button* close = small->closeButton.get(); close && takesTaps(close->objectPtr()))
                    return close->objectPtr();
            for (const char* name : {"CloseButton", "LaterButton", "UpdateLaterButton", "DeclineButton"})
                if (engine::ScreenObject* button = TappableNamed(o, name)) return button;
            // Still coming in (its buttons not yet taking taps): wait for it.
            return nullptr;
        }
    }
    return nullptr;
}

bool RoundPlayer::SettleLobby(double maxGameSeconds) {
    const double until = engine_.time() + maxGameSeconds;
    while (engine_.time() < until && !engine_.quitRequested()) {
        CollectionsRoomManager* lobby = Lobby();
        if (!lobby) return false;
        if (lobby->popupSequenceFinished) {
            // The last popup slides out while the next screen comes in; a player taps once it is gone.
            engine::Weak<CollectionsRoomManager> handle(lobby);
            for (float t = 0; t < 2 && handle && PopupLeaving(*handle.get()); t += kStep) step_(kStep);
            for (float t = 0; t < 0.3f; t += kStep) step_(kStep);
            return true;
        }
        // The boxes' opening is played, not dismissed: every key opens a box, then the claim.
        if (OnScreen<MysteryBoxesOpeningScreenManager>()) PassMysteryBoxesOpening();
        else if (engine::ScreenObject* button = DismissButton(*lobby)) Tap(button, 0.2f);
        else step_(kStep);
    }
    return false;
}

bool RoundPlayer::ClearLobby(double maxGameSeconds) {
    const double until = engine_.time() + maxGameSeconds;
    while (engine_.time() < until && !engine_.quitRequested()) {
        CollectionsRoomManager* lobby = Lobby();
        if (!lobby) return false;
        if (lobby->roundStarting) return true;
        if (TutorialShowing()) {
            FollowTutorials(until - engine_.time());
            continue;
        }
        if (OnScreen<MysteryBoxesOpeningScreenManager>()) {
            PassMysteryBoxesOpening();
            continue;
        }
        // A craft plays its reward, star and unlock on the map, and the popups they bring come in; a
        // tutorial on its way holds the map still until its next step shows (and a popup it opened stays
        // until the step has explained it).
        using Map = ScrollableCollectionsPanelScript;
        const Map* map = lobby->collectionsMap;
        if (map && map->InputLockedBy(Map::LOCK_TUTORIAL)) {
            step_(kStep);
            continue;
        }
        if (engine::ScreenObject* button = DismissButton(*lobby)) {
            Tap(button, 0.2f);
            continue;
        }
        const bool held = map && (map->CraftRunning() || map->InputLockedBy(Map::LOCK_ANIMATION));
        if (!held && !PopupShowing(*lobby) && !PopupLeaving(*lobby)) return true;
        step_(kStep);
    }
    return false;
}

bool RoundPlayer::PassIntroductorySlides() {
    if (engine_.screens().ActiveScreenName() != IntroductorySlidesScreenManager::SCREEN_NAME) return false;
    auto* slides = OnScreen<IntroductorySlidesScreenManager>();
    if (!slides) return false;
    auto takesTaps = [](engine::CanvasGroup* group) {
        engine::ScreenObject* o = group ? group->objectPtr() : nullptr;
        const engine::Button* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    };
    // Next until the Start button is in, then Start.
    if (takesTaps(slides->startButton)) return Tap(slides->startButton->objectPtr(), 0.2f);
    if (takesTaps(slides->nextButton)) return Tap(slides->nextButton->objectPtr(), 0.4f);
    return false;
}

bool RoundPlayer::ComesFirstInTree(const engine::ScreenObject& a, const engine::ScreenObject& b) const {
    // The places from the roots down: the root's among the engine's roots, then each sibling index.
    const std::vector<engine::ScreenObject*> roots = engine_.Roots();
    auto place = [&roots](const engine::ScreenObject& o) {
        std::vector<int> path;
        const engine::ScreenObject* at = &o;
        for (; at->parent(); at = at->parent()) path.push_back(at->SiblingIndex());
        path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
        std::reverse(path.begin(), path.end());
        return path;
    };
    return place(a) < place(b);
}

namespace {

// The guided tutorial's overlay on screen; none while it leaves.
TutorialScreenManager* TutorialOverlay() {
    const GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
    TutorialScreenManager* overlay = tutorials ? tutorials->activeTutorialScreen.get() : nullptr;
    return overlay && !overlay->IsExiting() && overlay->object().activeInHierarchy() ? overlay : nullptr;
}

}  // namespace

bool RoundPlayer::TutorialShowing() { return TutorialOverlay() != nullptr; }

void RoundPlayer::FollowTutorials(double maxGameSeconds) {
    const double until = engine_.time() + maxGameSeconds;
    while (engine_.time() < until && !engine_.quitRequested()) {
        const GameTutorialsManager* tutorials = GameTutorialsManager::Instance();
        TutorialScreenManager* overlay = TutorialOverlay();
        const CollectionsRoomManager* lobby = Lobby();
        if (!lobby || lobby->roundStarting) return;
        if (!overlay) {
            // The new power-up's tutorial goes on in the power-up selector it opens.
            if (!tutorials || !tutorials->powerUpTutorialActive) return;
            step_(kStep);
            continue;
        }
        engine::ScreenObject* button = overlay->object().FindDeep("TooltipButton");
        if (button && button->activeInHierarchy()) {
            Tap(button, 0.3f);
            continue;
        }
        // The control the overlay lets through: the highest lifted layer on screen (of two as high, the
        // one first in the tree).
        engine::ScreenObject* lifted = nullptr;
        int order = 0;
        engine_.ForEachActiveCanvas([&](engine::Canvas& canvas) {
            if (!canvas.overrideSorting || canvas.sortingOrder <= TutorialScreenManager::SORTING_ORDER ||
                canvas.sortingOrder < order || !canvas.object().GetComponentInChildren<engine::Button>())
                return;
            if (canvas.sortingOrder == order && !ComesFirstInTree(canvas.object(), *lifted)) return;
            lifted = canvas.objectPtr();
            order = canvas.sortingOrder;
        });
        if (!lifted || !Tap(lifted, 0.5f)) step_(kStep);
    }
}

bool RoundPlayer::StartRoundFromLobby(CollectionsRoomManager& room, const RoundChoices& choices) {
    engine::Weak<CollectionsRoomManager> lobby(&room);
    // The lobby's popups after the round (or after it opened) come first, as a player waits for them,
    // then the tutorial that follows them.
    SettleLobby(60);
    // Then what stands over the map (a tutorial's step, a popup a tap or a craft opened, a craft's
    // animation) is followed, answered or waited out.
    ClearLobby(60);
    if (!lobby || !lobby->preBingoScreenManager) return false;
    PreBingoScreenManager* pre = lobby->preBingoScreenManager;
    engine::Weak<PreBingoScreenManager> preHandle(pre);
    auto leaving = [&lobby] { return !lobby || lobby->roundStarting; };
    // The countdown of the same round: played when it is the round asked for, else changed.
    if (NextRoundScreenScript* next = lobby->nextRoundScreen.get(); next && next->roundCountdownActive) {
        const GameplayParamsManager* params = GameplayParamsManager::Instance();
        PlayerDataFields* player = RoundServices::Current().PlayerRecord();
        const bool powerUpsAsAsked =
            params && (params->playWithPowerUps == choices.withPowerUps ||
                       (choices.withPowerUps && player && player->nCoins < next->playWithPowerUpsCost));
        const bool same = params && params->selectedBet() == choices.bet &&
                          params->selectedCardsAmount() == choices.cards && params->currentDaubSpeed == choices.speed &&
                          powerUpsAsAsked;
        if (same) return Tap(next->object().FindDeep("NextRoundButton"), 0.1f);
        if (!Tap(next->object().FindDeep("EditButton"), 0.8f)) return false;
    }
    if (leaving()) return true;  // the first round of a new player goes without the pre-round screen
    if (!preHandle) return false;
    engine::ScreenObject& screen = pre->object();
    auto widget = [&screen](const std::string& name) { return screen.FindDeep(name); };
    // The play button of the collection the map focused opens the pre-round screen (its opening settles
    // in 0.62 s), unless the lobby opened it already.
    if (!screen.activeInHierarchy() || pre->activeScreen != 1) {
        engine::ScreenObject* play = FocusedPlayButton(*lobby.get());
        // A craft moves the map on, which can leave the play button beside the view: dragged back in.
        if (!play || !BringIntoView(*lobby.get(), *play) || !Tap(play, 0.8f)) return false;
        if (leaving()) return true;
        if (!preHandle || !screen.activeInHierarchy() || pre->activeScreen != 1) return false;
    }
    FollowTutorials(30);
    // The speed tab shows once enough rounds are played; before that every round is Regular.
    if (engine::ScreenObject* tab = widget("DaubSpeedTab"); tab && tab->activeInHierarchy()) {
        const char* toggle = choices.speed == DaubSpeed::Fast   ? "FastSpeedToggle"
                             : choices.speed == DaubSpeed::Slow ? "SlowSpeedToggle"
                                                                : "RegularSpeedToggle";
        Tap(tab, kStep);
        Tap(widget(toggle), kStep);
        Tap(widget("BetAndCardsTab"), kStep);
    }
    // A locked tier stays as it was, as it would for a player.
    Tap(widget("Bet" + std::to_string(choices.bet)), kStep);
    engine::ScreenObject* card = widget("Card" + std::to_string(choices.cards));
    if (!Tap(card ? card->Find("button") : nullptr, 0.7f) || pre->activeScreen != 2) return false;
    FollowTutorials(30);
    if (leaving()) return true;  // the use-power-ups tutorial plays its free round with power-ups
    if (!preHandle || pre->activeScreen != 2) return false;
    if (choices.withPowerUps) {
        PlayerDataFields* player = RoundServices::Current().PlayerRecord();
        // Not enough coins opens the buy-coins offer; the round is then played without power-ups.
        if (player && player->nCoins >= pre->PLAY_WITH_POWER_UPS_COST)
            return Tap(widget("PlayWithPowerupsButton"), kStep);
    }
    return Tap(widget("PlayWithoutPowerupsButton"), kStep);
}

bool RoundPlayer::StartRoundDirect(const RoundChoices& choices) {
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (!params || !engine_.screens().IsRegistered(kBingoScreen)) return false;
    params->selectedCardsAmount(choices.cards);
    params->selectedBet(choices.bet);
    params->CurrentDaubSpeed(choices.speed);
    GameConfig* config = GameConfig::Instance();
    CurrenciesManager* wallet = CurrenciesManager::Instance();
    const int tickets = TicketCost(choices.bet, choices.cards);
    int coins = choices.withPowerUps && config && config->HasConfigSimpleValue()
                    ? config->ConfigSimpleValue().PlayWithPowerUpsCost
                    : 0;
    // The wallet pays as on the pre-round screen: no round without its tickets, and power-ups only
    // when their coins are there.
    if (wallet && !wallet->HasEnoughTickets(tickets)) return false;
    const bool withPowerUps = choices.withPowerUps && (!wallet || coins <= 0 || wallet->HasEnoughCoins(coins));
    params->playWithPowerUps = withPowerUps;
    if (wallet && tickets > 0) {
        wallet->ConsumeTickets(tickets);
        RoundServices::Current().LogEvent("spend_tickets", {{"amount", std::int64_t{tickets}}});
    }
    if (withPowerUps) {
        if (wallet && coins > 0) {
            wallet->ConsumeCoins(coins);
            RoundServices::Current().LogEvent(
                "spend_coins", {{"sink", std::string("play_with_powerups")}, {"amount", std::int64_t{coins}}});
        }
        params->playWithPowerUpsCost = coins;
        auto* catalogue = PowerUpsDataManager::Instance();
        RoundServices::Current().LogEvent(
            "powerups_equiped", {{"powerups_used", catalogue ? catalogue->GetSelectedPowerUpsString() : std::string()},
                                 {"coins_cost", std::int64_t{coins}}});
    } else {
        params->playWithPowerUpsCost = 0;
        RoundServices::Current().LogEvent("no_powerups", {});
    }

    SummaryManager::ResetSummary();
    SummaryManager::nCardPlaying = choices.cards;
    SummaryManager::nRoundTicketsCost = tickets;
    SummaryManager::nRoundSpentTickets = TicketCost(choices.bet, 1);
    params->pendingRewards = false;
    params->postBingoSkipped = false;
    if (config && config->GameplayData()) {
        BallMovementManager::durationPerBallCall = BallMovementManager::BallCallIntervalFor(
            *config->GameplayData(), choices.speed, withPowerUps, choices.cards);
    }
    GlobalVars::ShowLog(std::string("DaubSpeed: Setting current daub speed: ") + SpeedName(choices.speed) +
                        ", time: " + std::to_string(BallMovementManager::durationPerBallCall));
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    RoundServices::Current().LogEvent("start_round",
                                      {{"bet_tier", std::int64_t{choices.bet}},
                                       {"Card_Number", std::int64_t{choices.cards}},
                                       {"collection_id", std::int64_t{params->LastPlayedCollectionIndex()}},
                                       {"powerup_cost", std::int64_t{params->playWithPowerUpsCost}},
                                       {"ticket_cost", std::int64_t{SummaryManager::nRoundTicketsCost}},
                                       {"vgd_condition", vgd ? vgd->GetActiveInstanceId() : std::string()},
                                       {"vgd_value", std::int64_t{vgd ? vgd->GetRoundGuaranteedDaubs() : 0}}});
    SummaryManager::SetRoundStarted();
    engine_.screens().LoadScreen(kBingoScreen);
    return true;
}

void RoundPlayer::FollowCalls(BingoCardsPanelManager& panel) {
    const std::vector<int>& calls = CallListGenerator::GetCallList();
    const std::size_t called =
        static_cast<std::size_t>(std::clamp(BallMovementManager::ballCalledIndex, 0, static_cast<int>(calls.size())));
    bool same = watchedPanel_.get() == &panel && watches_.size() == panel.cardsList.size() &&
                callListSeen_ == CallListGenerator::ListVersion() && called >= callsSeen_;
    for (std::size_t i = 0; same && i < watches_.size(); ++i) same = watches_[i].card.get() == panel.cardsList[i];
    if (!same) {
        // A new round (or new cards): one look at every cell, then only at the cells of new calls.
        watchedPanel_ = engine::Weak<BingoCardsPanelManager>(&panel);
        callListSeen_ = CallListGenerator::ListVersion();
        watches_.clear();
        for (BingoCardScript* card : panel.cardsList) {
            CardWatch watch;
            watch.card = engine::Weak<BingoCardScript>(card);
            watch.cellOfNumber.fill(-1);
            if (card)
                for (int x = 0; x < 5; ++x)
                    for (int y = 0; y < 5; ++y) {
                        const BingoCardCellScript* cell = card->cardCells[x][y];
                        if (!cell) continue;
                        if (cell->cellNumber >= 0 && cell->cellNumber <= 75)
                            watch.cellOfNumber[static_cast<std::size_t>(cell->cellNumber)] =
                                static_cast<std::int8_t>(x * 5 + y);
                        if (Waiting(cell)) watch.waiting |= 1u << (x * 5 + y);
                    }
            watches_.push_back(watch);
        }
        callsSeen_ = called;
        return;
    }
    for (; callsSeen_ < called; ++callsSeen_) {
        const int number = calls[callsSeen_];
        if (number < 0 || number > 75) continue;
        for (CardWatch& watch : watches_)
            if (const int cell = watch.cellOfNumber[static_cast<std::size_t>(number)]; cell >= 0)
                watch.waiting |= 1u << cell;
    }
}

int RoundPlayer::TapCalledNumbers() {
    GameController* controller = GameController::instance.get();
    if (!controller || !controller->setUpCompleted || controller->lobbyLoading || !controller->cardsPanelManager)
        return 0;
    if (controller->bingoScreenCanvasGroup && !controller->bingoScreenCanvasGroup->interactable) return 0;
    FollowCalls(*controller->cardsPanelManager);
    int taps = 0;
    bool hiddenWaiting = false;
    // Cards in order, each card's cells column by column, as a player's eye runs over them.
    for (CardWatch& watch : watches_) {
        BingoCardScript* card = watch.card.get();
        if (!card) continue;
        const bool shown = card->object().activeInHierarchy();
        for (std::uint32_t rest = watch.waiting; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            BingoCardCellScript* cell = card->cardCells[bit / 5][bit % 5];
            if (!cell || cell->daubedCell || cell->bingoedCell) {
                watch.waiting &= ~(1u << bit);
                continue;
            }
            if (!Waiting(cell) || !cell->cellButton) continue;
            if (!shown) {
                hiddenWaiting = true;
                continue;
            }
            if (engine_.PostTap(&cell->cellButton->object())) ++taps;
        }
    }
    // A charged bar waits for its button (with auto-fire off); a player taps it.
    if (GameplayPowerUpsManager* powerUps = controller->gameplayPowerUpsManager;
        powerUps && powerUps->isPowerUpEnabled && powerUps->isPowerUpBarFull &&
        powerUps->currentPowerUpId != PowerUpType::none && powerUps->powerupBarScript &&
        powerUps->powerupBarScript->powerUpButton) {
        if (engine_.PostTap(&powerUps->powerupBarScript->powerUpButton->object())) ++powerUpTaps_;
    }
    if (taps == 0 && hiddenWaiting && controller->cardsPanelManager->swapCardsButton) {
        if (engine_.PostTap(controller->cardsPanelManager->swapCardsButton)) ++taps;
    }
    return taps;
}

RoundOutcome RoundPlayer::PlayRound(const RoundChoices& choices, float dt, double maxGameSeconds) {
    RoundOutcome outcome;
    outcome.started = StartRound(choices);
    if (!outcome.started) return outcome;
    const double start = engine_.time();
    bool seenController = false;
    while (engine_.time() - start < maxGameSeconds && !engine_.quitRequested()) {
        if (PassIntroductorySlides()) continue;
        outcome.taps += TapCalledNumbers();
        step_(dt);
        GameController* controller = GameController::instance.get();
        if (controller) seenController = true;
        // The round is over for the player once the bingo screen has gone.
        if (seenController && !controller && engine_.screens().ActiveScreenName() != kBingoScreen) {
            outcome.reachedLobby = true;
            break;
        }
        if (seenController && controller && controller->lobbyLoading && !engine_.screens().HasPendingLoads() &&
            !engine_.screens().IsRegistered(GameController::kLobbyScreen)) {
            // A build without a lobby screen: the hand-back is the end of the round.
            outcome.reachedLobby = true;
            break;
        }
    }
    outcome.gameSeconds = engine_.time() - start;
    outcome.credited = !CallListGenerator::IsCallListMade();
    return outcome;
}

std::string RoundPlayer::TotalsJson() {
    engine::Json j = {
        {"nBingos", SummaryManager::nBingos},
        {"nDaubsTotal", SummaryManager::nDaubsTotal},
        {"daubsString", SummaryManager::daubsString},
        {"nXps", SummaryManager::nXps},
        {"nCoins", SummaryManager::nCoins},
        {"nBingoTickets", SummaryManager::nBingoTickets},
        {"nGems", SummaryManager::nGems},
        {"chests", SummaryManager::ChestsCount()},
        {"nTournamentPoints", SummaryManager::nTournamentPoints},
        {"jackpotScore", SummaryManager::jackpotScore},
        {"powerUpsUsedString", SummaryManager::powerUpsUsedString},
        {"roundDuration", SummaryManager::roundDuration},
    };
    return j.dump();
}

std::string RoundPlayer::StartRefusal(const RoundChoices& choices) {
    const std::string round = std::to_string(choices.cards) + (choices.cards == 1 ? " card" : " cards") + " at bet " +
                              std::to_string(choices.bet);
    if (!ConfiguredTicketCost(choices.bet, choices.cards)) return round + " have no ticket cost in the settings";
    const CurrenciesManager* wallet = CurrenciesManager::Instance();
    const int cost = TicketCost(choices.bet, choices.cards);
    if (!wallet || wallet->HasEnoughTickets(cost)) return {};
    return std::to_string(wallet->GetTicketsAmount()) + " tickets; " + round + " cost " + std::to_string(cost);
}

std::string RoundPlayer::ChoicesChange(const RoundChoices& asked, bool firstRound, int level) {
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (!params) return {};
    const int bet = params->selectedBet(), cards = SummaryManager::nCardPlaying;
    if (bet == asked.bet && cards == asked.cards) return {};
    const std::string played =
        "played at bet " + std::to_string(bet) + " on " + std::to_string(cards) + (cards == 1 ? " card" : " cards");
    const std::string wanted = "bet " + std::to_string(asked.bet) + " on " + std::to_string(asked.cards) +
                               (asked.cards == 1 ? " card" : " cards");
    if (firstRound) return "a new player's first round is the game's own: " + played + " (asked: " + wanted + ")";
    const int unlock = PreBingoBetPanelScript::UnlockLevel(asked.bet);
    if (bet != asked.bet && unlock > level)
        return "bet " + std::to_string(asked.bet) + " is locked until level " + std::to_string(unlock) +
               " (the player is at level " + std::to_string(level) + "): " + played;
    return "the game chose this round (a guided tutorial's, or the lobby's next round): " + played +
           " (asked: " + wanted + ")";
}
