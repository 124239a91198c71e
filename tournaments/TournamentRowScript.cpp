/*
 * Fills and builds one leaderboard row widget. BuildTemplate creates the pictures, texts and
 * button once; ConfigureCell then writes a record into them each time the list gives the widget
 * another place. Because the widget is reused, ConfigureCell must undo what an earlier record
 * showed, so parts are switched off as well as on. Its steps run in order, and the later ones for
 * medals and unranked players override what earlier ones chose. A tap goes from the button through
 * OnRowClicked to the callback with the row's centre and place.
 */
#include "tournaments/TournamentRowScript.h"

#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/locale.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/TournamentTexts.h"

namespace {

using engine::Show;

void SetSprite(engine::Image* image, const std::string& sprite) {
    // An empty name leaves the current sprite, which on a reused widget is the one from the
    // previous record.
    if (image && !sprite.empty()) image->sprite = sprite;
}

}  // namespace

void TournamentRowScript::SetOnRowClickedCallback(std::function<void(engine::Vec2, int)> callback) {
    rowClickedCallback = std::move(callback);
}

void TournamentRowScript::OnRowClicked() {
    if (!rowClickedCallback) return;
    const engine::Vec2 position = engine::Engine::Current().WorldRect(object()).Center();
    // Called through a copy, so the function stays alive if the callback replaces
    // rowClickedCallback or destroys this row while it runs.
    auto callback = rowClickedCallback;
    callback(position, panelIndex);
}

void TournamentRowScript::ConfigureCell(const LeaderboardPlayerData& record, int placeIndex) {
    // 1.
    panelIndex = placeIndex;
    // Only the own-row branch below turns one of these on, so a widget that last held the player's
    // row must drop them here.
    Show(promotionZoneIcon, false);
    Show(demotionZoneIcon, false);
    Show(sameTierIcon, false);
    SetSprite(avatarImage, AvatarProfileSprite(record.playerAvatarId));
    // 2.
    rankStatus = record.promotedPlayer ? 1 : record.demotedPlayer ? -1 : 0;
    // 3. A class outside 1..5 keeps the sprite the widget last showed.
    if (record.joinedToRanking) {
        const float range = record.playerRange;
        if (trophyImage) {
            if (range == 1) trophyImage->sprite = uniqueTrophySprite;
            else if (range == 2) trophyImage->sprite = goldTrophySprite;
            else if (range == 3) trophyImage->sprite = silverTrophySprite;
            else if (range == 4) trophyImage->sprite = bronzeTrophySprite;
            else if (range == 5) trophyImage->sprite = woodenTrophySprite;
        }
    } else {
        Show(trophyImage, false);
    }

    engine::Text* texts[] = {leaderboardPlayerPlaceText, leaderboardPlayerUsernameText, leaderboardPlayerScoreText,
                             leaderboardPlayerTicketsRewardText, leaderboardPlayerCoinsRewardText};
    // The place text is the record's ranking, not placeIndex, which serves the taps and the
    // striping.
    auto setTexts = [&](const std::string& name) {
        if (leaderboardPlayerPlaceText) leaderboardPlayerPlaceText->text = std::to_string(record.ranking);
        if (leaderboardPlayerUsernameText) leaderboardPlayerUsernameText->text = name;
        if (leaderboardPlayerScoreText) leaderboardPlayerScoreText->text = engine::FormatGrouped(record.score);
        if (leaderboardPlayerTicketsRewardText)
            leaderboardPlayerTicketsRewardText->text = std::to_string(record.reward_tickets);
        if (leaderboardPlayerCoinsRewardText)
            leaderboardPlayerCoinsRewardText->text = std::to_string(record.reward_coins);
    };

    if (record.currentPlayer) {
        // 4.
        currentPlayerRow = true;
        const MasterDataSaver* store = MasterDataSaver::Instance();
        // The first three ranks with a score show a medal instead of a bordered trophy, and a
        // score of 0 shows neither.
        Show(trophyBorder, record.ranking > 3 && record.score > 0);
        setTexts(tournament_texts::OwnDisplayName(record.playerName));
        for (engine::Text* t : texts)
            if (t) {
                t->color = rankedPlayerTextColor;
                t->bold = true;
                t->characterSpacing = OWN_ROW_CHARACTER_SPACING;
            }
        if (playerBackground) {
            Show(playerBackground, true);
            playerBackground->color = rankStatus == 1    ? rankUpRowColor
                                      : rankStatus == -1 ? rankDownRowColor
                                                         : sameRankRowColor;
        }
        // The own row tells its zone by background colour and icon, so the side bars that other
        // rows use are hidden.
        Show(promotedBar, false);
        Show(demotedBar, false);
        Show(promotionZoneIcon, rankStatus == 1);
        Show(demotionZoneIcon, rankStatus == -1);
        Show(sameTierIcon, rankStatus == 0);
        // Replaces the record's avatar set in step 1 with the store's index, or with index 0 when
        // there is no store.
        SetSprite(avatarImage, AvatarProfileSprite(store ? store->avatarIndex : 0));
        Show(normalBackground, false);
        Show(unrankedBackground, false);
        // The player's own row counts as online whatever record.online says.
        Show(onlinePanel, true);
        Show(offlinePanel, false);
    } else {
        // 5.
        currentPlayerRow = false;
        Show(playerBackground, false);
        Show(trophyBorder, false);
        setTexts(tournament_texts::OtherDisplayName(record.playerName));
        for (engine::Text* t : texts)
            if (t) {
                t->color = record.joinedToRanking ? rankedPlayerTextColor : unrankedPlayerTextColor;
                t->bold = false;
                t->characterSpacing = 0;
            }
        // Must follow setTexts, which has just written the reward numbers that the dashes replace.
        if (!record.joinedToRanking) {
            if (leaderboardPlayerTicketsRewardText) leaderboardPlayerTicketsRewardText->text = "-";
            if (leaderboardPlayerCoinsRewardText) leaderboardPlayerCoinsRewardText->text = "-";
        }
        Show(promotedBar, rankStatus == 1);
        Show(demotedBar, rankStatus == -1);
        // Odd places get the background and even ones do not, which stripes the list. It goes by
        // placeIndex, so the stripes hold even where rankings repeat or skip.
        Show(normalBackground, placeIndex % 2 != 0);
        Show(onlinePanel, record.online);
        Show(offlinePanel, !record.online);
    }

    // 6.
    if (record.ranking <= 3 && record.score > 0 && record.joinedToRanking) {
        Show(medalImage, true);
        if (medalImage && record.ranking >= 1)
            medalImage->sprite = record.ranking == 1   ? firstPlaceMedalSprite
                                 : record.ranking == 2 ? secondPlaceMedalSprite
                                                       : thirdPlaceMedalSprite;
        Show(trophyImage, false);
        Show(leaderboardPlayerPlaceText, false);
    } else {
        Show(medalImage, false);
        // This settles whether the trophy shows, for the own row and others alike; step 3 only
        // picked its sprite.
        Show(trophyImage, record.score > 0 && record.joinedToRanking);
        Show(leaderboardPlayerPlaceText, true);
    }
    // 7.
    if (record.joinedToRanking) {
        Show(unrankedBackground, false);
    } else {
        // Comes after step 5, so that the unranked background replaces the stripe and bars which
        // that step may have just shown.
        Show(normalBackground, false);
        Show(promotedBar, false);
        Show(demotedBar, false);
        Show(unrankedBackground, true);
    }
    // 8.
    Show(vipIcon, false);
}

void TournamentRowScript::BuildTemplate(engine::ScreenObject& root) {
    using engine::MakeImage;
    using engine::MakeText;
    // The top-centre anchor and pivot match the list, which places rows at negative y from the
    // content's top and reads sizeDelta.y as the row height.
    root.rect.anchorMin = root.rect.anchorMax = {0.5f, 1};
    root.rect.pivot = {0.5f, 1};
    root.rect.sizeDelta = {kRowWidth, kRowHeight};
    // The whole row takes the tap.
    root.AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    auto* row = root.AddComponent<TournamentRowScript>();
    engine::Weak<TournamentRowScript> weak(row);
    root.AddComponent<engine::Button>()->onClick.AddListener([weak] {
        if (TournamentRowScript* r = weak.get()) r->OnRowClicked();
    });

    const float h = kRowHeight;
    const float w = kRowWidth;
    row->normalBackground = &MakeImage(&root, "normal_background", {0, 0}, {w - 10, h - 8}, {1, 1, 1, 0.92f})->object();
    row->unrankedBackground =
        &MakeImage(&root, "unranked_background", {0, 0}, {w - 10, h - 8}, {0.86f, 0.86f, 0.9f, 0.92f})->object();
    row->playerBackground = MakeImage(&root, "player_background", {0, 0}, {w - 10, h - 8}, row->sameRankRowColor);
    // Both bars sit at x = -440 + 12 = -428, along the left edge. They can share the spot because
    // rankStatus shows at most one of them.
    row->promotedBar =
        &MakeImage(&root, "promoted_bar", {-w / 2 + 12, 0}, {12, h - 16}, {0.25f, 0.75f, 0.3f, 1})->object();
    row->demotedBar =
        &MakeImage(&root, "demoted_bar", {-w / 2 + 12, 0}, {12, h - 16}, {0.85f, 0.25f, 0.25f, 1})->object();
    // Border, trophy, medal and place text share x -380, and step 6 of ConfigureCell settles which
    // of the last three show. The border is 90 wide around a trophy of 78, a rim of 6 on each
    // side.
    row->trophyBorder = MakeImage(&root, "trophy_border", {-380, 0}, {90, 90}, engine::Color::White(), "trophy_border");
    row->trophyImage = MakeImage(&root, "trophy", {-380, 0}, {78, 78}, engine::Color::White(), row->woodenTrophySprite);
    row->medalImage =
        MakeImage(&root, "medal", {-380, 0}, {78, 78}, engine::Color::White(), row->firstPlaceMedalSprite);
    row->avatarImage = MakeImage(&root, "avatar", {-280, 0}, {80, 80}, engine::Color::White(), "avatar_profile_1");
    row->onlinePanel =
        &MakeImage(&root, "online_panel", {-248, -28}, {22, 22}, {0.3f, 0.85f, 0.35f, 1}, "online_dot")->object();
    row->offlinePanel =
        &MakeImage(&root, "offline_panel", {-248, -28}, {22, 22}, {0.6f, 0.6f, 0.6f, 1}, "offline_dot")->object();
    row->vipIcon = &MakeImage(&root, "vip_icon", {-240, 30}, {32, 32}, engine::Color::White(), "vip_icon")->object();

    // Other players' rows and the player's own draw the same texts, in their own colours.
    engine::ScreenObject* t = engine::MakeObject(&root, "texts", {0, 0}, {0, 0});
    t->rect.Stretch();
    row->tierPlayerTextsParent = t;
    row->currentPlayerTextsParent = t;
    row->leaderboardPlayerPlaceText = MakeText(&root, "place", {-380, 0}, {84, 60}, "", 34);
    row->leaderboardPlayerUsernameText = MakeText(t, "name", {-100, 0}, {260, 60}, "", 32);
    row->leaderboardPlayerUsernameText->alignment = engine::TextAnchor::MiddleLeft;
    row->leaderboardPlayerScoreText = MakeText(t, "score", {100, 0}, {150, 60}, "", 32);
    row->leaderboardPlayerScoreText->alignment = engine::TextAnchor::MiddleRight;
    MakeImage(&root, "tickets_icon", {205, 0}, {44, 44}, engine::Color::White(), "tickets_icon")->raycastTarget = false;
    row->leaderboardPlayerTicketsRewardText = MakeText(t, "tickets", {255, 0}, {60, 60}, "", 28);
    MakeImage(&root, "coins_icon", {305, 0}, {44, 44}, engine::Color::White(), "coins_icon")->raycastTarget = false;
    row->leaderboardPlayerCoinsRewardText = MakeText(t, "coins", {362, 0}, {72, 60}, "", 28);
    row->promotionZoneIcon =
        &MakeImage(&root, "promotion_zone_icon", {415, 28}, {36, 36}, engine::Color::White(), "zone_promotion_icon")
             ->object();
    row->demotionZoneIcon =
        &MakeImage(&root, "demotion_zone_icon", {415, 28}, {36, 36}, engine::Color::White(), "zone_demotion_icon")
             ->object();
    row->sameTierIcon =
        &MakeImage(&root, "same_tier_icon", {415, 28}, {36, 36}, engine::Color::White(), "zone_same_tier_icon")
             ->object();
    // Hidden from the start, so a widget not yet configured shows no zone mark or own-row
    // background.
    for (engine::ScreenObject* o : {row->promotedBar, row->demotedBar, row->vipIcon, row->promotionZoneIcon,
                                    row->demotionZoneIcon, row->sameTierIcon, &row->playerBackground->object()})
        o->SetActive(false);
    // Must run after the last image is made. It leaves the root's transparent image as the only
    // one that takes taps; passing true also reaches the parts hidden just above.
    for (auto* image : root.GetComponentsInChildren<engine::Image>(true))
        if (&image->object() != &root) image->raycastTarget = false;
}
