#include <gtest/gtest.h>

#include "core/CurrenciesManager.h"
#include "core/StoreFixture.h"
#include "lobby/CurrenciesHudManager.h"

namespace {

TEST_F(StoreFixture, CurrenciesHudRegistersWithTheWalletAndFollowsIt) {
    store->nBingoTickets = 10;
    store->nCoins = 50;
    store->nGems = 7;
    auto* wallet = Add<CurrenciesManager>("CurrenciesManager");
    auto* hud = Add<CurrenciesHudManager>("CurrenciesHud");
    engine.Step(0.016f);  // the strip registers on its first frame
    ASSERT_EQ(wallet->currenciesHudManager.get(), hud);
    EXPECT_EQ(hud->shownCoins, 50);

    wallet->AddUICoinsOnly(50, 5, {});
    EXPECT_EQ(store->nCoins, 50);
    wallet->ConsumeTickets(4);
    EXPECT_EQ(hud->shownTickets, 6);

    hud->object().Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(wallet->currenciesHudManager.get(), nullptr);
}

}  // namespace
