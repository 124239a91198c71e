/*
 * Checks culture-dependent formatting and the path from an AudioSource component to the audio
 * service. Numbers and currency amounts are formatted with a culture passed in, or with the one
 * the installed Locale service supplies. The audio test drives the component and compares the
 * calls the headless service recorded. Services are registered by the address of a local object,
 * so a test that installs one sets it back to null before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessLocale.h"
#include "platform/locale.h"
#include "platform/services.h"

using namespace engine;

namespace {

TEST(Locale, GroupedNumbersFollowTheCulture) {
    const Culture us = Culture::EnUs();
    const Culture de = *Culture::Named("de-DE");
    struct Case {
        std::int64_t value;
        const char* us;
        const char* de;
    };
    for (const Case& c : {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{1260, "1,260", "1.260"},
                          Case{1234567, "1,234,567", "1.234.567"}, Case{-45000, "-45,000", "-45.000"}}) {
        EXPECT_EQ(FormatGrouped(c.value, us), c.us);
        EXPECT_EQ(FormatGrouped(c.value, de), c.de);
    }
    // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates it
    // would overflow.
    EXPECT_EQ(FormatGrouped(std::numeric_limits<std::int64_t>::min(), us), "-9,223,372,036,854,775,808");
}

TEST(Locale, TheInstalledCultureIsTheCurrentOneAndUsEnglishOtherwise) {
    EXPECT_EQ(CurrentCulture().name, "en-US");
    EXPECT_EQ(FormatGrouped(1260), "1,260");
    // Lower case and an underscore still find the culture whose name is "de-DE".
    HeadlessLocale locale(*Culture::Named("de_de"));
    Services::Set<Locale>(&locale);
    EXPECT_EQ(CurrentCulture().name, "de-DE");
    EXPECT_EQ(CurrentCulture().dateSeparator, ".");
    EXPECT_EQ(CurrentCulture().monthNames[2], "März");
    EXPECT_EQ(FormatGrouped(1260), "1.260");
    Services::Set<Locale>(nullptr);
    EXPECT_FALSE(Culture::Named("xx-YY"));
    EXPECT_EQ(Culture::EnUs().abbreviatedMonthNames[11], "Dec");
}

TEST(AudioSource, LayeredOneShotsAndLoopingReachTheService) {
    Engine engine;
    HeadlessAudio audio;
    Services::Set<Audio>(&audio);
    auto* source = engine.CreateObject("player")->AddComponent<AudioSource>();
    source->clip = "rank_move";
    source->loop = true;
    source->Play();
    source->SetLooping(false);
    source->PlayOneShotLayered("rank_place");
    const std::string c = source->channel();
    // The layered one-shot goes out on a channel of its own, the source's name plus ".layer", so
    // it does not replace the clip already playing on the main channel.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"play " + c + " rank_move loop", "loop " + c + " off",
                                                     "play " + c + ".layer rank_place"}));
    EXPECT_EQ(audio.playing[c], "rank_move");
    EXPECT_FALSE(audio.looping[c]);
    source->object().Destroy();
    // The destroyed source's sounds are expected gone once a frame has run.
    engine.Step(0.01f);
    EXPECT_TRUE(audio.playing.empty());
    Services::Set<Audio>(nullptr);
}

}  // namespace

TEST(Locale, CurrencyAmountsTakeTheCurrencysSymbolAndDigitsAndTheCulturesSeparators) {
    const auto usd = engine::CurrencyByIsoCode("usd");
    const auto jpy = engine::CurrencyByIsoCode("JPY");
    ASSERT_TRUE(usd && jpy);
    EXPECT_FALSE(engine::CurrencyByIsoCode("XYZ"));
    const engine::Culture us = engine::Culture::EnUs();
    const engine::Culture de = *engine::Culture::Named("de-DE");
    EXPECT_EQ(engine::FormatCurrency(10.99, *usd, us), "$10.99");
    // The culture changes the separators alone: the dollar sign stays in front and the two digits
    // come from the currency.
    EXPECT_EQ(engine::FormatCurrency(1234.5, *usd, de), "$1.234,50");
    // The yen has no decimals, so 1000.999 is rounded to 1001 before grouping.
    EXPECT_EQ(engine::FormatCurrency(1000.999, *jpy, us), "\u00A51,001");
    EXPECT_EQ(jpy->decimalDigits, 0);
}
