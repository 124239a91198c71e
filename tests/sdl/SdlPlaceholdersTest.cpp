// The placeholder table: what a picture without a file says it is.
#include <gtest/gtest.h>

#include "platform/sdl/SdlPlaceholders.h"

using namespace engine;

// Looks up placeholder styles by picture name alone and checks them in two ways: against a table
// of expected styles, and by comparing the fills of names that must not look alike. No window,
// renderer or picture file is involved, so a case is just a call to PlaceholderFor.
TEST(SdlPlaceholders, EachKindOfPictureSaysWhatItIs) {
    struct Case {
        const char* picture;
        const char* kind;
        // Shape can differ within one kind: a power-up name ending in "_icon" is a Box here, while
        // "bees_powerup_cell" is a Disc.
        PlaceholderShape shape;
        // Label can differ within a kind too: "map/star_silver" has a Fixed sign,
        // "map/star_holder" has None.
        PlaceholderLabel label;
        // For Name labels this is the picture name cut down to its telling words:
        // "golden_chest_small" loses its size and gives "GOLDEN CHEST", while "jackpot_mega" is
        // turned round into "MEGA JACKPOT".
        const char* text;
    };
    // Several names contain the words of more than one kind, so the table also pins which kind
    // wins: "jackpot_gem_big" is a currency and not a jackpot, "bingo_finder_x2_powerup_bar" a
    // power-up, and "map/node_gold_unlocked_star" a milestone node and neither a star nor a lock.
    // A change to the matching order shows up here.
    const Case cases[] = {
        {"cell_daub", "daub mark", PlaceholderShape::Disc, PlaceholderLabel::CellText, ""},
        {"cell_bingo", "bingo mark", PlaceholderShape::Disc, PlaceholderLabel::CellText, ""},
        {"bingo_banner", "bingo banner", PlaceholderShape::Box, PlaceholderLabel::Fixed, "BINGO!"},
        {"ball_blue", "ball", PlaceholderShape::Disc, PlaceholderLabel::None, ""},
        {"chest_wooden", "chest", PlaceholderShape::Box, PlaceholderLabel::Name, "WOODEN CHEST"},
        {"golden_chest_small", "chest", PlaceholderShape::Box, PlaceholderLabel::Name, "GOLDEN CHEST"},
        {"jackpot_mega", "jackpot", PlaceholderShape::Box, PlaceholderLabel::Name, "MEGA JACKPOT"},
        {"jackpot_gem_big", "currency", PlaceholderShape::Disc, PlaceholderLabel::Name, "GEM"},
        {"coins_small", "currency", PlaceholderShape::Disc, PlaceholderLabel::Name, "COINS"},
        {"single_daub_powerup_icon", "power-up", PlaceholderShape::Box, PlaceholderLabel::Name, "SINGLE DAUB"},
        {"bingo_finder_x2_powerup_bar", "power-up", PlaceholderShape::Box, PlaceholderLabel::Name, "BINGO FINDER X2"},
        {"bees_powerup_cell", "power-up", PlaceholderShape::Disc, PlaceholderLabel::Name, "BEES"},
        {"powerup_bg_epic", "power-up background", PlaceholderShape::Box, PlaceholderLabel::None, ""},
        {"offer_tour_button_pressed", "offer button", PlaceholderShape::Box, PlaceholderLabel::None, ""},
        {"bingo_logo", "logo", PlaceholderShape::Box, PlaceholderLabel::Fixed, "BINGO"},
        {"collections/collection_3/icon", "collection picture", PlaceholderShape::Box, PlaceholderLabel::Name,
         "COLLECTION 3"},
        {"map/star_silver", "star", PlaceholderShape::Disc, PlaceholderLabel::Fixed, "\u2605"},
        {"map/star_holder", "star", PlaceholderShape::Disc, PlaceholderLabel::None, ""},
        {"key_icon", "key", PlaceholderShape::Disc, PlaceholderLabel::Fixed, "\u26B7"},
        {"trophy_gold", "trophy", PlaceholderShape::Box, PlaceholderLabel::Fixed, "\u265B"},
        {"medal_second_place", "medal", PlaceholderShape::Disc, PlaceholderLabel::Fixed, "2"},
        {"material_rare", "material", PlaceholderShape::Box, PlaceholderLabel::Fixed, "\u2756"},
        {"lock", "lock", PlaceholderShape::Box, PlaceholderLabel::Fixed, "LOCKED"},
        {"xp_icon", "xp", PlaceholderShape::Disc, PlaceholderLabel::Fixed, "XP"},
        {"map/node_gold_unlocked_star", "milestone node", PlaceholderShape::Disc, PlaceholderLabel::None, ""},
        {"zone_promotion_icon", "tournament zone", PlaceholderShape::Disc, PlaceholderLabel::Fixed, "\u25B2"},
        {"round_over_circle", "screen backdrop", PlaceholderShape::Disc, PlaceholderLabel::None, ""},
        {"popup_dimmer", "screen backdrop", PlaceholderShape::Box, PlaceholderLabel::None, ""},
        {"map/clouds", "clouds", PlaceholderShape::Box, PlaceholderLabel::Fixed, "\u2601"},
        {"avatar_profile_8", "avatar", PlaceholderShape::Box, PlaceholderLabel::Fixed, "\u263A 8"},
    };
    for (const Case& c : cases) {
        const PlaceholderStyle style = PlaceholderFor(c.picture);
        // Compares the characters, since equal texts need not share an address.
        EXPECT_STREQ(style.kind, c.kind) << c.picture;
        EXPECT_EQ(style.shape, c.shape) << c.picture;
        EXPECT_EQ(style.label, c.label) << c.picture;
        // For None and CellText the text column is not compared, so those rows say nothing about
        // the style's text.
        if (c.label == PlaceholderLabel::Name || c.label == PlaceholderLabel::Fixed) {
            EXPECT_EQ(style.text, c.text) << c.picture;
        }
    }
}

// Apart from white, fills are compared with one another and not with fixed values, so the palette
// may change as long as these pairs stay distinct.
TEST(SdlPlaceholders, KindsKeepTheirColoursApart) {
    // Balls take their letter's colour; the daub mark is neither white (the free centre) nor the bingo mark.
    ASSERT_TRUE(PlaceholderFor("ball_red").fill && PlaceholderFor("ball_blue").fill);
    // The fill can be empty, so the assertion above ends the test before an empty one is
    // dereferenced here.
    EXPECT_NE(*PlaceholderFor("ball_red").fill, *PlaceholderFor("ball_blue").fill);
    const Color daub = *PlaceholderFor("cell_daub").fill;
    EXPECT_NE(daub, Color::White());
    EXPECT_NE(daub, *PlaceholderFor("cell_bingo").fill);
    EXPECT_NE(*PlaceholderFor("chest_wooden").fill, *PlaceholderFor("chest_golden").fill);
    // The same power-up under two names: the ending alone has to change the colour.
    EXPECT_NE(*PlaceholderFor("single_daub_powerup_icon").fill, *PlaceholderFor("single_daub_powerup_locked").fill);
    // Materials by rarity, stars and trophies by metal, the collections one from another.
    EXPECT_NE(*PlaceholderFor("material_common").fill, *PlaceholderFor("material_legendary").fill);
    EXPECT_NE(*PlaceholderFor("map/star_bronze").fill, *PlaceholderFor("map/star_gold").fill);
    EXPECT_NE(*PlaceholderFor("trophy_wooden").fill, *PlaceholderFor("trophy_silver").fill);
    // Only the collection's number differs between these paths, so the colour must depend on the
    // folder and not just on "card".
    EXPECT_NE(*PlaceholderFor("collections/collection_1/card").fill,
              *PlaceholderFor("collections/collection_2/card").fill);
}
