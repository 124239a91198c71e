/*
 * Draws one leaderboard row into a widget that gets reused for other rows. ConfigureCell is the
 * entry: it notes whose row it is and calls Init, or blanks the widget when there is no row. Init
 * sets the visibility of the optional parts again on each draw, because they still show the
 * previous row's state, and then splits into the local player's look and everyone else's.
 * BuildTemplate creates the objects and stores the pointers that the drawing methods use, checking
 * them for null as they go.
 */
#include "tournaments/DailyRankingRowScript.h"

#include "core/MasterDataSaver.h"
#include "platform/locale.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/TournamentTexts.h"

namespace {

enum class Zone { Promoted, Demoted, SameTier };

using engine::Show;

// Zero and negative amounts both show as a dash.
std::string RewardText(int amount) { return amount > 0 ? std::to_string(amount) : "-"; }

}  // namespace

// Relies on "content" being the root's first child, so a template must create it before anything
// else.
engine::ScreenObject* DailyRankingRowScript::Content() const { return object().child(0); }

void DailyRankingRowScript::ConfigureCell(const LeaderboardRow& record) {
    if (record) {
        rowPlayerId = record->playerID;
        rankingPos = record->ranking;
        playerRow = record->currentPlayer;
        Init(record);
        return;
    }
    // A blank widget is marked by the cleared id and playerRow; linkedRankingData and rankingPos
    // still hold the previous row's values.
    playerRow = false;
    Show(Content(), false);
    rowPlayerId.clear();
}

void DailyRankingRowScript::SetTextColour(const engine::Color& colour) {
    for (engine::Text* t : {placeText, playerNameText, scoreText, ticketsAmountText, coinsAmountText})
        if (t) t->color = colour;
}

void DailyRankingRowScript::SetRewardIconsColour(const engine::Color& colour) {
    for (engine::Image* i : {coinRewardIcon, ticketRewardIcon})
        if (i) i->color = colour;
}

void DailyRankingRowScript::Init(const LeaderboardRow& record) {
    if (!record) return;
    // The widget shares the row object instead of copying it, yet later changes to the row appear
    // on screen only after another draw.
    linkedRankingData = record;
    const LeaderboardPlayerData& row = *record;
    Show(Content(), true);
    if (placeText) placeText->text = std::to_string(row.ranking);
    Show(vipIcon, false);

    UpdateScore(row.score);
    if (ticketsAmountText) ticketsAmountText->text = RewardText(row.reward_tickets);
    if (coinsAmountText) coinsAmountText->text = RewardText(row.reward_coins);

    Show(currentPlayerBackground, row.currentPlayer);
    // The zone icons start hidden, and only the local player's branch below turns one back on.
    // Other rows show their zone with the coloured bars.
    Show(promotionZoneIcon, false);
    Show(demotionZoneIcon, false);
    Show(sameTierIcon, false);

    // The medal replaces both the trophy and the place number for places 1 to 3. Any other value,
    // 0 included, takes the trophy branch.
    if (row.ranking >= 1 && row.ranking <= 3) {
        Show(medalImage, true);
        if (medalImage)
            medalImage->sprite = row.ranking == 1   ? firstPlaceMedalSprite
                                 : row.ranking == 2 ? secondPlaceMedalSprite
                                                    : thirdPlaceMedalSprite;
        Show(trophyImage, false);
        Show(trophyBorder, false);
        Show(placeText, false);
    } else {
        Show(medalImage, false);
        Show(trophyImage, true);
        Show(placeText, true);
    }

    // If a row carries both flags, promotion wins.
    const Zone zone = row.promotedPlayer ? Zone::Promoted : row.demotedPlayer ? Zone::Demoted : Zone::SameTier;

    if (row.joinedToRanking) {
        // A class outside 1..5 keeps whatever trophy the widget showed.
        const int range = static_cast<int>(row.playerRange);
        // The class is a float, so only whole values select a sprite: 2.0 gives the gold trophy,
        // while 2.5 is cut to 2, differs from the original and leaves the sprite alone.
        if (trophyImage && static_cast<float>(range) == row.playerRange) {
            switch (range) {
                case 1: trophyImage->sprite = uniqueTrophySprite; break;
                case 2: trophyImage->sprite = goldTrophySprite; break;
                case 3: trophyImage->sprite = silverTrophySprite; break;
                case 4: trophyImage->sprite = bronzeTrophySprite; break;
                case 5: trophyImage->sprite = woodenTrophySprite; break;
                default: break;
            }
        }
    } else {
        // Must come after the podium choice above, which has just shown the trophy for places from
        // 4 on.
        Show(trophyImage, false);
        Show(trophyBorder, false);
    }

    if (row.currentPlayer) {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        if (playerNameText) playerNameText->text = tournament_texts::OwnDisplayName(row.playerName);
        if (avatarImage) {
            // The local player's picture comes from the saved avatar index, not from the row, with
            // index 0 when there is no store. An empty sprite name leaves the current picture in
            // place.
            std::string sprite = AvatarProfileSprite(store ? store->avatarIndex : 0);
            if (!sprite.empty()) avatarImage->sprite = sprite;
        }
        // Place 4 with 10 points gets the border; place 4 with 0 points, or place 3 with any
        // score, does not.
        Show(trophyBorder, row.ranking >= 4 && row.score > 0);
        Show(promotionZoneIcon, zone == Zone::Promoted);
        Show(demotionZoneIcon, zone == Zone::Demoted);
        Show(sameTierIcon, zone == Zone::SameTier);
        SetTextColour(regularTextColor);
        SetRewardIconsColour(engine::Color::White());
        Show(promotedBar, false);
        Show(demotedBar, false);
        return;
    }

    if (playerNameText) playerNameText->text = tournament_texts::OtherDisplayName(row.playerName);
    if (avatarImage) {
        std::string sprite = AvatarProfileSprite(row.playerAvatarId);
        if (!sprite.empty()) avatarImage->sprite = sprite;
    }
    Show(trophyBorder, false);
    // Rows that have not joined the ranking are greyed out, with half-transparent reward icons and
    // no zone bar.
    if (row.joinedToRanking) {
        SetTextColour(regularTextColor);
        SetRewardIconsColour(engine::Color::White());
        Show(promotedBar, zone == Zone::Promoted);
        Show(demotedBar, zone == Zone::Demoted);
    } else {
        SetTextColour(disabledTextColor);
        SetRewardIconsColour(engine::Color{1, 1, 1, 0.5f});
        Show(promotedBar, false);
        Show(demotedBar, false);
    }
}

void DailyRankingRowScript::UpdateScore(int score) {
    if (scoreText) scoreText->text = engine::FormatGrouped(score);
}

// Changes the number alone. A move across the podium limit, such as from 4 to 3, also swaps trophy
// for medal and so needs a full Init.
void DailyRankingRowScript::UpdateRankingPlace(const LeaderboardRow& record) {
    if (record && placeText) placeText->text = std::to_string(record->ranking);
}

void DailyRankingRowScript::BuildTemplate(engine::ScreenObject& root) {
    using engine::MakeImage;
    using engine::MakeText;
    // Anchor and pivot both sit at the top centre, so a row's position is measured down from the
    // top edge of its parent.
    root.rect.anchorMin = root.rect.anchorMax = {0.5f, 1};
    root.rect.pivot = {0.5f, 1};
    root.rect.sizeDelta = {kRowWidth, kRowHeight};
    auto* row = root.AddComponent<DailyRankingRowScript>();

    engine::ScreenObject* content = engine::MakeObject(&root, "content", {0, 0}, {0, 0});
    content->rect.Stretch();
    const float h = kRowHeight;
    MakeImage(content, "background", {0, 0}, {kRowWidth - 20, h - 10}, engine::Color{1, 1, 1, 0.92f})->raycastTarget =
        false;
    row->currentPlayerBackground = &MakeImage(content, "current_player_background", {0, 0}, {kRowWidth - 20, h - 10},
                                              engine::Color{1, 0.86f, 0.45f, 1})
                                        ->object();
    // Both bars share one spot at the left edge, x = -1000 / 2 + 16 = -484; Init shows at most one
    // of them.
    row->promotedBar = &MakeImage(content, "promoted_bar", {-kRowWidth / 2 + 16, 0}, {12, h - 16},
                                  engine::Color{0.25f, 0.75f, 0.3f, 1})
                            ->object();
    row->demotedBar = &MakeImage(content, "demoted_bar", {-kRowWidth / 2 + 16, 0}, {12, h - 16},
                                 engine::Color{0.85f, 0.25f, 0.25f, 1})
                           ->object();
    row->trophyBorder =
        MakeImage(content, "trophy_border", {-420, 0}, {96, 96}, engine::Color::White(), "trophy_border");
    // Trophy, medal and place number share x = -420. Init shows either the medal alone or the
    // number together with the trophy, which it hides again for a row that has not joined.
    row->trophyImage =
        MakeImage(content, "trophy", {-420, 0}, {84, 84}, engine::Color::White(), row->woodenTrophySprite);
    row->medalImage =
        MakeImage(content, "medal", {-420, 0}, {84, 84}, engine::Color::White(), row->firstPlaceMedalSprite);
    row->placeText = MakeText(content, "place", {-420, 0}, {84, 60}, "", 34);
    row->avatarImage = MakeImage(content, "avatar", {-310, 0}, {84, 84}, engine::Color::White(), "avatar_profile_1");
    row->vipIcon = &MakeImage(content, "vip_icon", {-270, 30}, {36, 36}, engine::Color::White(), "vip_icon")->object();
    row->playerNameText = MakeText(content, "name", {-110, 0}, {280, 60}, "", 34);
    row->playerNameText->alignment = engine::TextAnchor::MiddleLeft;
    row->scoreText = MakeText(content, "score", {120, 0}, {170, 60}, "", 34);
    row->scoreText->alignment = engine::TextAnchor::MiddleRight;
    row->ticketRewardIcon =
        MakeImage(content, "tickets_icon", {240, 0}, {48, 48}, engine::Color::White(), "tickets_icon");
    row->ticketsAmountText = MakeText(content, "tickets", {300, 0}, {70, 60}, "", 30);
    row->coinRewardIcon = MakeImage(content, "coins_icon", {360, 0}, {48, 48}, engine::Color::White(), "coins_icon");
    row->coinsAmountText = MakeText(content, "coins", {420, 0}, {80, 60}, "", 30);
    row->promotionZoneIcon =
        &MakeImage(content, "promotion_zone_icon", {470, 30}, {40, 40}, engine::Color::White(), "zone_promotion_icon")
             ->object();
    row->demotionZoneIcon =
        &MakeImage(content, "demotion_zone_icon", {470, 30}, {40, 40}, engine::Color::White(), "zone_demotion_icon")
             ->object();
    row->sameTierIcon =
        &MakeImage(content, "same_tier_icon", {470, 30}, {40, 40}, engine::Color::White(), "zone_same_tier_icon")
             ->object();
    for (engine::Text* t :
         {row->placeText, row->playerNameText, row->scoreText, row->ticketsAmountText, row->coinsAmountText})
        t->color = row->regularTextColor;
    // These parts depend on the row's data, so they stay hidden until Init decides on them.
    for (engine::ScreenObject* o : {row->currentPlayerBackground, row->promotedBar, row->demotedBar, row->vipIcon,
                                    row->promotionZoneIcon, row->demotionZoneIcon, row->sameTierIcon})
        o->SetActive(false);
    // The pictures take no raycasts, so they don't catch pointer input meant for what lies behind
    // the row.
    for (auto* image : content->GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
}

void DailyRankingRowScript::BuildFloatingTemplate(engine::ScreenObject& root) {
    // Runs first so that "content" stays child 0. The glow added next is its sibling, so hiding
    // the content does not hide the glow.
    BuildTemplate(root);
    // A glow around the landed row (the sparkles are art of their own).
    engine::Image* particles = engine::MakeImage(&root, "particles", {0, 0}, {kRowWidth + 24, kRowHeight + 24},
                                                 engine::Color{1, 0.85f, 0.3f, 0.35f});
    // Needs its own setting, because BuildTemplate's loop covers only what is under "content".
    particles->raycastTarget = false;
    particles->object().SetActive(false);
}
