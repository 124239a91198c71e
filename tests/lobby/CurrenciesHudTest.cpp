/*
 * Checks how the lobby's currency strip follows the wallet: the record changes at once, icons fly
 * to the counter, and the number then counts up to the new amount. The tests act through the
 * wallet or call the strip directly, then move the time in small steps and read texts, icons,
 * sounds and vibration. The times in the checks are worked out from the flight and the count, so a
 * change to either moves them. The last tests cover the raised sorting layers and the strip's
 * registration with the wallet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CurrenciesManager.h"
#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/StoreFixture.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/LobbyHudLayout.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

// The lobby's strip as the lobby lays it out, over a wallet, the switches, sound and vibration.
class HudTest : public StoreFixture {
  protected:
    engine::HeadlessAudio audio;
    CurrenciesManager* wallet = nullptr;
    CurrenciesHudManager* hud = nullptr;
    // Seconds since the last Mark, moved by RunTo alone. A frame stepped directly on the engine
    // does not count.
    double clock = 0;

    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Audio>(&audio);
        // Sound and vibration are on, so their absence in a check comes from the strip and not
        // from the player's settings.
        store->settingsData.sound = true;
        store->settingsData.vibaration = true;
        store->nBingoTickets = 100;
        store->nCoins = 100;
        store->nGems = 10;
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        Add<GameSettingsManager>("GameSettingsManager");
        Add<HapticFeedbackManager>("HapticFeedbackManager");
        // Each build of the screen overwrites the pointer, so after a second load it names the
        // newer strip.
        engine.screens().Register("lobby",
                                  [this](engine::Screen& s) { hud = LobbyHudLayout::BuildCurrenciesStrip(s); });
        engine.screens().LoadScreen("lobby");
        engine.Step(0.016f);
        engine.Step(0.016f);  // the strip's first frame
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override { StoreFixture::TearDown(); }
    // Steps of 3 ms from the moment of the call; `at` is counted from the last Mark.
    void RunTo(double at) {
        // RunTo takes a point in time and not a length, so a time already passed does nothing.
        // Steps of 3 ms are fine enough to tell 0.86 from 0.875.
        while (clock < at - 1e-9) {
            engine.Step(0.003f);
            clock += 0.003;
        }
    }
    void Mark() { clock = 0; }
    std::string Shown(const engine::Weak<engine::Text>& text) const { return text->text; }
    int FlyingIcons() const {
        int n = 0;
        for (const auto& child : hud->object().children())
            if (child->name.rfind("flying", 0) == 0 && !child->IsDestroyPending()) ++n;
        return n;
    }
    bool Vibrating() { return engine.sequencer().IsRunning(HapticFeedbackManager::FLYING_ITEMS_LOOP_ID); }
    bool Playing(const engine::Weak<engine::AudioSource>& source) const {
        return audio.playing.count(source->channel()) > 0;
    }
};

TEST_F(HudTest, TicketsCountUpOnceTheIconsLand) {
    EXPECT_EQ(Shown(hud->ticketsAmountText), "100");
    Mark();
    wallet->AddTickets(25, 10, {540, 400});
    EXPECT_EQ(store->nBingoTickets, 125);
    // The strip's target moves together with the record. The text alone waits for the icons.
    EXPECT_EQ(hud->hudTicketsAmount, 125);
    EXPECT_EQ(FlyingIcons(), 10);
    RunTo(0.3);
    EXPECT_TRUE(Vibrating());  // the flying-items feel starts 0.25 s in
    RunTo(0.5);
    EXPECT_EQ(Shown(hud->ticketsAmountText), "100");
    EXPECT_TRUE(Playing(hud->ticketsLoopSfx));
    RunTo(0.66);
    // The count runs from 0.51 to about 0.81 seconds, so at 0.66 the number is between the ends.
    // The exact value is left open.
    const int midway = std::stoi(Shown(hud->ticketsAmountText));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 125);
    RunTo(0.81);  // 0.51 s, then 11 x 0.06 x 0.45 s
    // The count takes 11 x 0.027 = 0.297 seconds and ends at 0.807.
    EXPECT_EQ(Shown(hud->ticketsAmountText), "125");
    RunTo(1.2);  // the last icon leaves at 0.54 s and shrinks away 0.55 s later
    EXPECT_FALSE(Playing(hud->ticketsLoopSfx));
    EXPECT_EQ(hud->IconsInFlight("tickets"), 0);
    // The last icon is down at 1.09 and stays for a second, so by 2.09 the strip is clear.
    RunTo(2.3);
    EXPECT_EQ(FlyingIcons(), 0);  // each icon goes 1 s after it landed
}

TEST_F(HudTest, NoIconsMeansAShortCountUpAndNothingFlies) {
    Mark();
    wallet->AddTickets(25, 0, {540, 400});
    RunTo(0.3);
    EXPECT_FALSE(Vibrating());
    RunTo(0.5);
    EXPECT_EQ(Shown(hud->ticketsAmountText), "100");
    // The length of the count grows with the icons, one more than their number times 0.027
    // seconds. With none it is 0.027 and the count ends at 0.537.
    RunTo(0.54);  // 0.51 s + 0.027 s
    EXPECT_EQ(Shown(hud->ticketsAmountText), "125");
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_TRUE(audio.PlayedClips().empty());
}

TEST_F(HudTest, ASecondRewardFinishesTheFirstAtOnceAndCountsToTheSum) {
    Mark();
    wallet->AddCoins(50, 5, {540, 400});
    RunTo(0.2);
    EXPECT_EQ(Shown(hud->coinsAmountText), "100");
    wallet->AddCoins(30, 5, {540, 400});
    // The second reward jumps the text to the first one's end, 100 + 50, and starts its own wait
    // from this moment.
    EXPECT_EQ(Shown(hud->coinsAmountText), "150");
    // The count to 180 ends at 0.2 + 0.51 + 0.162 = 0.872 seconds, so these two checks stand just
    // before and just after it.
    RunTo(0.86);
    EXPECT_NE(Shown(hud->coinsAmountText), "180");
    RunTo(0.875);  // 0.2 + 0.51 + 6 x 0.027 s
    EXPECT_EQ(Shown(hud->coinsAmountText), "180");
}

// A spend while a reward counts up: the strip ends on the wallet, never above it.
TEST_F(HudTest, ASpendDuringACountUpEndsOnTheWallet) {
    struct Case {
        const char* name;
        double spendAt;
    };
    // The count starts at 0.51 seconds, so the first spend falls into the wait and the second into
    // the middle of the counting.
    for (Case c : {Case{"before the count", 0.3}, Case{"while it counts", 0.6}}) {
        store->nBingoTickets = 100;
        // The case before left 75 behind, so the record and the text are both put back to 100.
        hud->UpdateTicketsHud(true);
        Mark();
        wallet->AddTickets(25, 10, {540, 400});
        RunTo(c.spendAt);
        wallet->ConsumeTickets(50);
        // 100 + 25 - 50 = 75, shown at once. The check is repeated at 1.5 seconds, when a count
        // still running towards 125 would have overwritten it.
        EXPECT_EQ(Shown(hud->ticketsAmountText), "75") << c.name;
        RunTo(1.5);
        EXPECT_EQ(Shown(hud->ticketsAmountText), "75") << c.name;
        EXPECT_EQ(hud->hudTicketsAmount, 75) << c.name;
    }
    // The same for coins and gems.
    wallet->AddCoins(40, 5, {});
    RunTo(1.7);
    wallet->ConsumeCoins(10);
    wallet->AddGems(5, 5, {});
    wallet->ConsumeGems(1);
    RunTo(3);
    // The coins end at 100 + 40 - 10 = 130 and the gems at 10 + 5 - 1 = 14. The gems are spent
    // with no time between reward and spend.
    EXPECT_EQ(Shown(hud->coinsAmountText), "130");
    EXPECT_EQ(Shown(hud->gemsAmountText), "14");
}

TEST_F(HudTest, PreSetCountersAndKindsThatAreNotThere) {
    // The shown number is lowered in advance, 100 - 30 = 70, so that the animation below can count
    // it back up to 100.
    hud->SetCoinsAmountToAnimation(30);
    EXPECT_EQ(Shown(hud->coinsAmountText), "70");
    Mark();
    wallet->AddUICoinsOnly(30, 5, {});
    RunTo(1);
    EXPECT_EQ(Shown(hud->coinsAmountText), "100");
    hud->SetTicketsAmountToAnimation(20);
    EXPECT_EQ(Shown(hud->ticketsAmountText), "80");
    store->nBingoTickets = 500;
    hud->UpdateTicketsHud(false);
    // With false the text keeps its 80 although the record now says 500.
    EXPECT_EQ(Shown(hud->ticketsAmountText), "80");

    RunTo(2.5);  // the landed icons are gone
    audio.calls.clear();
    // An unknown kind and a count of zero are both ignored, without icons and without a sound.
    hud->ShowFlyingRewards("stars", {0, 0}, 5, 0);
    hud->ShowFlyingRewards("COINS", {0, 0}, 0, 0);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_TRUE(audio.calls.empty());
    // The kind is matched without regard to case: asked for as "Gems", it is found below as
    // "gems".
    hud->ShowFlyingRewards("Gems", {0, 0}, 2, 0.5f);
    EXPECT_EQ(FlyingIcons(), 0);  // after the delay
    RunTo(3.1);
    EXPECT_EQ(hud->IconsInFlight("gems"), 2);
}

TEST_F(HudTest, TheLoopSoundStopsWhenTheLastIconOfEveryFlightHasLanded) {
    Mark();
    hud->ShowFlyingRewards("coins", {540, 400}, 3, 0);
    RunTo(0.3);
    hud->ShowFlyingRewards("coins", {540, 400}, 3, 0);
    RunTo(0.75);  // the first flight is down (0.12 + 0.55 s)
    // Six icons were sent and the first three are down, so the counter covers both flights. The
    // sound may not stop when the first flight ends.
    EXPECT_EQ(hud->IconsInFlight("coins"), 3);
    EXPECT_TRUE(Playing(hud->coinsLoopSfx));
    // The second flight is down at 0.3 + 0.12 + 0.55 = 0.97 seconds.
    RunTo(1.0);
    EXPECT_EQ(hud->IconsInFlight("coins"), 0);
    EXPECT_FALSE(Playing(hud->coinsLoopSfx));

    store->settingsData.sound = false;
    audio.calls.clear();
    hud->ShowFlyingRewards("gems", {540, 400}, 3, 0);
    // With the sound switched off the flight starts silently.
    EXPECT_TRUE(audio.PlayedClips().empty());
}

TEST_F(HudTest, RaisedLayersUnwindToTheLayout) {
    engine::Canvas* canvas = hud->canvas.get();
    // Stands for the layout's own order, which the last lowering has to bring back.
    canvas->sortingOrder = 3;
    hud->SetOverrideSorting(false, -1);  // nothing raised: nothing happens
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FALSE(canvas->overrideSorting);
    hud->SetOverrideSorting(true, CurrenciesHudManager::PREBINGO_SORTING_ORDER);
    hud->SetOverrideSorting(true, CurrenciesHudManager::POPUP_SORTING_ORDER);  // buy coins over the pre-round
    EXPECT_EQ(canvas->sortingOrder, 10);
    // The order below the top one is remembered: 5 while 10 is shown. Each lowering goes back one
    // level, from 10 to 5 and from 5 to 3, and the override stays on until the last.
    EXPECT_EQ(hud->lastSortingOrder, 5);
    hud->SetOverrideSorting(false, -1);
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_TRUE(canvas->overrideSorting);
    hud->SetOverrideSorting(false, -1);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FALSE(canvas->overrideSorting);
    EXPECT_EQ(hud->lastSortingOrder, 0);
    // Raising with -1 switches the override on and leaves the order alone.
    hud->SetOverrideSorting(true, -1);  // the override alone
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 3);
}

TEST_F(HudTest, AFreshLobbysStripKeepsItsRegistration) {
    ASSERT_EQ(wallet->currenciesHudManager.get(), hud);
    CurrenciesHudManager* old = hud;
    // An additive load keeps the old strip alive, so two exist for a moment and the newer one
    // takes over the registration.
    engine.screens().LoadScreenAdditive("lobby");
    engine.Step(0.016f);
    engine.Step(0.016f);
    ASSERT_NE(hud, old);
    EXPECT_EQ(wallet->currenciesHudManager.get(), hud);
    // The old strip goes after the new one has registered. It may clear the wallet's reference
    // only if that still names itself, or the fresh lobby would stop following the wallet.
    old->object().Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(wallet->currenciesHudManager.get(), hud);
    hud->object().Destroy();
    engine.Step(0.016f);
    // The registered strip does clear the reference when it goes, so the wallet is not left with a
    // dead one.
    EXPECT_EQ(wallet->currenciesHudManager.get(), nullptr);
    wallet->AddCoins(5, 1, {});  // nothing shows it; the wallet still counts
    EXPECT_EQ(store->nCoins, 105);
}

}  // namespace
