/*
 * Picks the shape, fill and label of a placeholder from the picture's name alone. The name is
 * split into words, and PlaceholderFor runs it through a chain of tests that returns at the first
 * match. Exact names, prefixes and single-word tests are mixed in that chain, so the order of the
 * tests is part of the rules. A name that passes them all gets its short name as the label, and a
 * last group of word tests refines it. The tables are constant and nothing is kept between calls,
 * so the same name gives the same style.
 */
#include "platform/sdl/SdlPlaceholders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// The underscore added to the end closes the last word, so the loop needs no extra step after it.
// Empty words are dropped: "map//node_" gives "map" and "node". Case is kept, so the tests on
// these words are case-sensitive.
std::vector<std::string> Words(const std::string& name) {
    // Folders and underscores both part words: "collections/collection_3/icon".
    std::vector<std::string> words;
    std::string word;
    for (char c : name + "_") {
        if (c == '_' || c == '/') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// Compares whole words, not parts of them: "golden" does not count as "gold", nor "locked" as
// "lock". Several rules below depend on this.
bool Has(const std::vector<std::string>& words, const char* word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Colours that read as their thing on a dark canvas.
constexpr Color kDauber{0.86f, 0.16f, 0.52f, 1};
constexpr Color kBingo{1.0f, 0.76f, 0.0f, 1};
constexpr Color kBanner{0.95f, 0.36f, 0.1f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kTicket{0.35f, 0.8f, 0.5f, 1};
constexpr Color kGem{0.3f, 0.85f, 0.95f, 1};
constexpr Color kPowerUp{0.56f, 0.32f, 0.86f, 1};
constexpr Color kLocked{0.45f, 0.45f, 0.5f, 1};
constexpr Color kXp{0.3f, 0.45f, 0.95f, 1};
constexpr Color kDone{0.25f, 0.72f, 0.35f, 1};
constexpr Color kRoundOver{0.22f, 0.12f, 0.42f, 1};
constexpr Color kSlot{0.2f, 0.2f, 0.25f, 1};

struct NamedColor {
    const char* word;
    Color color;
};

// The five ball colours, B to O, and the chest kinds.
constexpr NamedColor kBallColors[] = {{"blue", {0.2f, 0.45f, 0.95f, 1}},
                                      {"red", {0.9f, 0.2f, 0.2f, 1}},
                                      {"white", {0.92f, 0.92f, 0.92f, 1}},
                                      {"green", {0.2f, 0.72f, 0.3f, 1}},
                                      {"yellow", {1.0f, 0.85f, 0.15f, 1}}};
// The first entry is also the fallback for a chest whose name holds none of these words, so it
// must stay first.
constexpr NamedColor kChestColors[] = {{"wooden", {0.6f, 0.4f, 0.2f, 1}},      {"bronze", {0.8f, 0.5f, 0.25f, 1}},
                                       {"silver", {0.75f, 0.77f, 0.8f, 1}},    {"golden", {1.0f, 0.76f, 0.0f, 1}},
                                       {"platinum", {0.48f, 0.98f, 0.86f, 1}}, {"unique", {0.68f, 0.27f, 0.9f, 1}}};
constexpr NamedColor kRarityColors[] = {{"regular", {0.4f, 0.5f, 0.62f, 1}},
                                        {"good", {0.3f, 0.7f, 0.35f, 1}},
                                        {"great", {0.25f, 0.5f, 0.95f, 1}},
                                        {"epic", {0.65f, 0.3f, 0.9f, 1}}};

// Crafting materials by rarity, medals, stars, trophies and map nodes by metal.
constexpr NamedColor kMaterialColors[] = {{"common", {0.62f, 0.66f, 0.6f, 1}},
                                          {"uncommon", {0.3f, 0.75f, 0.35f, 1}},
                                          {"rare", {0.25f, 0.5f, 0.95f, 1}},
                                          {"legendary", {1.0f, 0.6f, 0.1f, 1}},
                                          {"unique", {0.68f, 0.27f, 0.9f, 1}}};
// The places repeat the metals' colours, so a "first" medal looks like a "gold" one.
constexpr NamedColor kMetalColors[] = {{"wooden", {0.6f, 0.4f, 0.2f, 1}},   {"bronze", {0.8f, 0.5f, 0.25f, 1}},
                                       {"silver", {0.75f, 0.77f, 0.8f, 1}}, {"gold", {1.0f, 0.8f, 0.2f, 1}},
                                       {"first", {1.0f, 0.8f, 0.2f, 1}},    {"second", {0.75f, 0.77f, 0.8f, 1}},
                                       {"third", {0.8f, 0.5f, 0.25f, 1}},   {"unique", {0.68f, 0.27f, 0.9f, 1}}};
// A collection's pictures, dark enough that its white name reads on them.
constexpr Color kCollectionColors[] = {{0.15f, 0.45f, 0.6f, 1},
                                       {0.45f, 0.3f, 0.2f, 1},
                                       {0.25f, 0.45f, 0.25f, 1},
                                       {0.5f, 0.25f, 0.45f, 1},
                                       {0.3f, 0.3f, 0.55f, 1}};

// The daily offers' buttons, one colour per bundle.
constexpr NamedColor kOfferColors[] = {{"cruise", {0.95f, 0.66f, 0.15f, 1}},
                                       {"tour", {0.25f, 0.62f, 0.9f, 1}},
                                       {"starter", {0.32f, 0.75f, 0.4f, 1}},
                                       {"bonanza", {0.88f, 0.34f, 0.56f, 1}},
                                       {"journey", {0.58f, 0.4f, 0.92f, 1}}};

// The table's order decides, not the name's: with kMetalColors, "unique_gold_star" comes out gold
// because "gold" stands before "unique". No match gives nullopt, and the caller chooses between a
// fallback and the widget's own colour.
template <std::size_t N>
std::optional<Color> ColorOf(const std::vector<std::string>& words, const NamedColor (&table)[N]) {
    for (const NamedColor& c : table)
        if (Has(words, c.word)) return c.color;
    return std::nullopt;
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Drops the noise words and moves "chest" and "jackpot" to the end, so that the label reads as a
// phrase: "jackpot_chest_big_red" becomes "RED CHEST JACKPOT".
std::string PictureShortName(const std::string& picture) {
    // Words that say which variant of a picture it is, not what it shows.
    static const char* const kNoise[] = {"powerup", "icon",  "bar",   "marker",     "light",  "cell",
                                         "big",     "small", "bg",    "sprite",     "locked", "v1",
                                         "v2",      "v3",    "multi", "collections"};
    std::vector<std::string> words = Words(picture);
    std::vector<std::string> kept;
    // Flags rather than words, so a name that repeats one of these two still shows it once.
    bool chest = false, jackpot = false;
    for (const std::string& w : words) {
        if (w == "chest") chest = true;
        else if (w == "jackpot") jackpot = true;
        else if (std::none_of(std::begin(kNoise), std::end(kNoise), [&w](const char* n) { return w == n; }))
            kept.push_back(w);
    }
    if (chest) kept.push_back("chest");
    if (jackpot) kept.push_back("jackpot");
    // A name made of noise words alone would leave no label, so its first word comes back:
    // "cell_bg" gives "CELL". Only a name with no words at all returns an empty string.
    if (kept.empty() && !words.empty()) kept.push_back(words.front());
    std::string out;
    for (const std::string& w : kept) out += (out.empty() ? "" : " ") + Upper(w);
    return out;
}

// Starts from the struct's defaults, and each rule changes only what it needs. A rule that leaves
// the fill unset lets the widget's own colour through. When adding a rule, put a narrow one before
// any wider one that would also match, as "trophy_border" stands before the word "trophy".
PlaceholderStyle PlaceholderFor(const std::string& picture) {
    const std::vector<std::string> words = Words(picture);
    PlaceholderStyle s;
    // Writes into the captured s and also returns a copy of it. Some rules return that result at
    // once; others ignore it, change a field or two of s and return s.
    auto fixed = [&s](const char* kind, PlaceholderShape shape, Color fill, const char* text, float height) {
        s.kind = kind;
        s.shape = shape;
        s.fill = fill;
        s.label = PlaceholderLabel::Fixed;
        s.text = text;
        s.labelHeight = height;
        return s;
    };
    // Only these two exact names are marks. The label comes from the cell at draw time, since the
    // picture's name cannot tell the number.
    if (picture == "cell_daub" || picture == "cell_bingo") {
        const bool bingo = picture == "cell_bingo";
        s.kind = bingo ? "bingo mark" : "daub mark";
        s.shape = PlaceholderShape::Disc;
        s.fill = bingo ? kBingo : kDauber;
        s.label = PlaceholderLabel::CellText;
        s.labelHeight = 0.45f;
        return s;
    }
    // The renderer multiplies the fill by the widget's colour, so black stays black under any tint
    // and the opacity is 0.8 of the widget's.
    if (picture == "popup_dimmer") {
        s.kind = "screen backdrop";
        s.fill = Color{0, 0, 0, 0.8f};
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (picture == "post_bingo_background") {
        s.kind = "screen backdrop";
        s.fill = Color{0.08f, 0.03f, 0.14f, 0.88f};
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (picture == "bingo_banner") return fixed("bingo banner", PlaceholderShape::Box, kBanner, "BINGO!", 0.6f);
    // A tutorial's pointing hand: an arrow at the fingertip's end, which the hand's turn aims.
    if (picture == "tutorial_hand") return fixed("pointing hand", PlaceholderShape::Box, kGold, "\u25B2", 0.55f);
    if (picture == "tier_arrow") return fixed("arrow", PlaceholderShape::Box, kGold, "\u25B2", 0.55f);
    // Stands before the looser word tests, so "star_particles" becomes sparkles and not a star.
    // With no fill set, the widget's own colour is used.
    if (Has(words, "particles")) {
        s.kind = "sparkles";
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (picture == "swap_up") return fixed("swap button", PlaceholderShape::Box, kLocked, "\u25B2", 0.5f);
    if (picture == "swap_down") return fixed("swap button", PlaceholderShape::Box, kLocked, "\u25BC", 0.5f);
    // A ball whose name holds none of the five colour words has no fill and keeps the widget's
    // colour.
    if (StartsWith(picture, "ball_")) {
        s.kind = "ball";
        s.shape = PlaceholderShape::Disc;
        s.fill = ColorOf(words, kBallColors);
        s.label = PlaceholderLabel::None;  // the ball's letter and number are its own texts
        return s;
    }
    // An offer's button: the bundle's colour; the button's own texts say what it sells.
    if (StartsWith(picture, "offer_") && Has(words, "button")) {
        s.kind = "offer button";
        s.fill = ColorOf(words, kOfferColors);
        s.label = PlaceholderLabel::None;
        return s;
    }
    // The round-over circle grows over the whole screen: the white words of the round's end are on it.
    if (picture == "round_over_circle") {
        s.kind = "screen backdrop";
        s.shape = PlaceholderShape::Disc;
        s.fill = kRoundOver;
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (picture == "bingo_logo") return fixed("logo", PlaceholderShape::Box, kBanner, "BINGO", 0.45f);
    // Tests the word "lock", not "locked": "powerup_locked" goes on to the power-up rule near the
    // end, which greys it there.
    if (picture == "lock" || Has(words, "lock")) return fixed("lock", PlaceholderShape::Box, kLocked, "LOCKED", 0.3f);
    if (picture == "check_mark") return fixed("check mark", PlaceholderShape::Disc, kDone, "\u2713", 0.6f);
    if (picture == "completed_badge") return fixed("check mark", PlaceholderShape::Box, kDone, "\u2713", 0.6f);
    if (picture == "xp_icon") return fixed("xp", PlaceholderShape::Disc, kXp, "XP", 0.4f);
    // A key's glow is not a key: "key_glow" passes on, no later rule knows it, and it ends as a
    // box labelled "KEY GLOW".
    if (Has(words, "key") && !Has(words, "glow")) return fixed("key", PlaceholderShape::Disc, kGold, "\u26B7", 0.6f);
    // The shared look is filled in first, then the colour and the number follow the place:
    // "medal_second" is silver with a 2.
    if (Has(words, "medal")) {
        fixed("medal", PlaceholderShape::Disc, kGold, "", 0.5f);
        s.fill = ColorOf(words, kMetalColors).value_or(kGold);
        s.text = Has(words, "first") ? "1" : Has(words, "second") ? "2" : "3";
        return s;
    }
    // Must come before the next rule, which would match the word "trophy" in this name and draw a
    // trophy over the frame.
    if (picture == "trophy_border") {
        s.kind = "frame";
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (Has(words, "trophy")) {
        fixed("trophy", PlaceholderShape::Box, kGold, "\u265B", 0.55f);
        s.fill = ColorOf(words, kMetalColors).value_or(kGold);
        return s;
    }
    // A star's empty place is a dark slot; a star is the star in its metal.
    if (picture == "map/star_holder") {
        s.kind = "star";
        s.shape = PlaceholderShape::Disc;
        s.fill = kSlot;
        s.label = PlaceholderLabel::None;
        return s;
    }
    // Star chests and star nodes are left to the chest and node rules further down.
    if (Has(words, "star") && !Has(words, "chest") && !Has(words, "node")) {
        fixed("star", PlaceholderShape::Disc, kGold, "\u2605", 0.6f);
        s.fill = ColorOf(words, kMetalColors).value_or(kGold);
        return s;
    }
    // The crafting popup's milestones and the ring of the chosen one: a lock or a check says the rest.
    if (picture == "milestone_node" || picture == "node_selected") {
        s.kind = "milestone node";
        // Only the node is gold; the ring has no fill and shows the widget's own colour.
        if (picture == "milestone_node") s.fill = kGold;
        s.label = PlaceholderLabel::None;
        return s;
    }
    // Nodes named as a light or a shadow are passed on to the later rules. "locked" wins over the
    // metal, so "map/node_gold_locked" is grey.
    if (StartsWith(picture, "map/node_") && !Has(words, "light") && !Has(words, "shadow")) {
        s.kind = "milestone node";
        s.shape = PlaceholderShape::Disc;
        s.fill = Has(words, "locked") ? kLocked : ColorOf(words, kMetalColors).value_or(kGold);
        s.label = PlaceholderLabel::None;
        return s;
    }
    // Tested before the "material_" prefix, which would otherwise claim this name.
    if (picture == "material_background") {
        s.kind = "frame";
        s.label = PlaceholderLabel::None;
        return s;
    }
    if (StartsWith(picture, "material_")) {
        fixed("material", PlaceholderShape::Box, kLocked, "\u2756", 0.5f);
        s.fill = ColorOf(words, kMaterialColors).value_or(kLocked);
        return s;
    }
    if (Has(words, "dot")) {
        s.kind = "dot";
        s.shape = PlaceholderShape::Disc;
        // "online" and "offline" are separate whole words, so neither matches the other. A dot
        // with neither word is red.
        s.fill = Has(words, "online") ? kDone : Has(words, "offline") ? kLocked : Color{0.9f, 0.2f, 0.2f, 1};
        s.label = PlaceholderLabel::None;
        return s;
    }
    // Promotion is a green up arrow and demotion a red down arrow; a zone with neither word is
    // gold with a round dot. Promotion wins if both words are there.
    if (StartsWith(picture, "zone_")) {
        const bool up = Has(words, "promotion"), down = Has(words, "demotion");
        return fixed("tournament zone", PlaceholderShape::Disc,
                     up     ? kDone
                     : down ? Color{0.85f, 0.3f, 0.3f, 1}
                            : kGold,
                     up     ? "\u25B2"
                     : down ? "\u25BC"
                            : "\u25CF",
                     0.5f);
    }
    if (StartsWith(picture, "collections/collection_") || picture == "collection_card") {
        s.kind = "collection picture";
        // The number in the name picks the colour and wraps round the table:
        // "collections/collection_7/icon" has "7" as its third word, and 7 % 5 = 2 takes the third
        // colour. "collection_card" has only two words and stays at 0, as does text that atoi
        // cannot read. Negative numbers are raised to 0 before the cast, which would turn them
        // into huge indexes.
        int n = 0;
        if (words.size() > 2 && words[1] == "collection") n = std::atoi(words[2].c_str());
        s.fill = kCollectionColors[static_cast<std::size_t>(std::max(0, n)) % std::size(kCollectionColors)];
        s.text = PictureShortName(picture);
        s.labelHeight = 0.2f;
        return s;
    }
    // The clouds over the collections not reached yet.
    if (picture == "map/clouds") {
        fixed("clouds", PlaceholderShape::Box, Color{0.82f, 0.86f, 0.92f, 1}, "\u2601", 0.25f);
        return s;
    }
    if (StartsWith(picture, "avatar_")) {
        fixed("avatar", PlaceholderShape::Box, Color{0.95f, 0.8f, 0.6f, 1}, "", 0.3f);
        // The name's last word tells one avatar from another: "avatar_7" shows the face and a 7.
        s.text = "\u263A " + (words.empty() ? std::string() : words.back());
        return s;
    }
    // Stands before the general power-up rule, so a background gets its rarity's colour and no
    // label. Without a rarity word it keeps the widget's colour.
    if (StartsWith(picture, "powerup_bg")) {
        s.kind = "power-up background";
        s.fill = ColorOf(words, kRarityColors);
        s.label = PlaceholderLabel::None;
        return s;
    }
    // From here on nothing returns early: the short name is the default label and the chain below
    // only refines it. A name that matches none of it stays a box of kind "picture" in the
    // widget's colour.
    s.label = PlaceholderLabel::Name;
    s.text = PictureShortName(picture);
    // The chest test comes first, so a jackpot chest is a chest. The jackpot test lets names with
    // "gem" pass, so that they reach the currency branch.
    if (Has(words, "chest")) {
        s.kind = "chest";
        s.fill = ColorOf(words, kChestColors).value_or(kChestColors[0].color);
        s.labelHeight = 0.22f;
    } else if (Has(words, "jackpot") && !Has(words, "gem")) {
        s.kind = "jackpot";
        s.fill = kGold;
        s.labelHeight = 0.25f;
    } else if (Has(words, "coins") || Has(words, "coin")) {
        s.kind = "currency";
        s.shape = PlaceholderShape::Disc;
        s.fill = kGold;
        // Currencies replace the short name with one plain word, however the picture is named.
        s.text = "COINS";
    } else if (Has(words, "tickets") || Has(words, "ticket")) {
        s.kind = "currency";
        s.fill = kTicket;
        s.text = "TICKETS";
    } else if (Has(words, "gem") || Has(words, "gems")) {
        s.kind = "currency";
        s.shape = PlaceholderShape::Disc;
        s.fill = kGem;
        s.text = "GEM";
    } else if (Has(words, "powerup")) {
        s.kind = "power-up";
        s.shape = Has(words, "cell") || Has(words, "marker") ? PlaceholderShape::Disc : PlaceholderShape::Box;
        // "locked" is a noise word and never reaches the label, so the grey fill is what tells a
        // locked power-up.
        s.fill = Has(words, "locked") ? kLocked : kPowerUp;
        s.labelHeight = 0.22f;
    }
    return s;
}

}  // namespace engine
