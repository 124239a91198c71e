/*
 * Builds and fills the popup that shows one leaderboard player's profile. Layout creates the
 * widgets and keeps pointers to them, so it has to run before Init has anything to fill. For the
 * player's own row Init takes everything from the device's record and the tournament manager. For
 * another player it shows what the row holds, blanks the rest and sends a request, whose two
 * replies fill the statistics and the trophy counts separately.
 */
#include "tournaments/LeaderboardPlayerProfilePopupScript.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "platform/services.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace {

using M = DailyTournamentsManager;

// May be null, so Init tests it before setting a colour or a picture.
const AvatarCatalogue* Avatars() { return engine::Services::Get<AvatarCatalogue>(); }

// A missing widget is skipped, which lets the fill methods run without testing each text
// themselves.
void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

}  // namespace

// Counts in the gallery it is given, so it serves other players; the player's own counts come from
// the tournament manager. Places go by ranking and classes by percentage, so one trophy can count
// in both. An unknown kind gives 0.
int LeaderboardPlayerProfilePopupScript::GetTrophyCount(const TrophyGalleryData& gallery, const std::string& kind) {
    const std::vector<TrophyData>& trophies = gallery.info.trophygallery;
    auto places = [&](int place) {
        return static_cast<int>(std::count_if(trophies.begin(), trophies.end(),
                                              [place](const TrophyData& t) { return t.ranking == place; }));
    };
    // The same percentage reading as the tournament's own trophy counts.
    auto classes = [&](int trophyClass) {
        return static_cast<int>(std::count_if(trophies.begin(), trophies.end(), [trophyClass](const TrophyData& t) {
            return tournament_texts::TrophyClassOfPercent(t.ranking_percent) == trophyClass;
        }));
    };
    if (kind == M::TROPHY_FIRST_PLACE) return places(1);
    if (kind == M::TROPHY_SECOND_PLACE) return places(2);
    if (kind == M::TROPHY_THIRD_PLACE) return places(3);
    if (kind == M::TROPHY_UNIQUE) return classes(TournamentLeaderboardData::RANGE_UNIQUE_TOP_5);
    if (kind == M::TROPHY_GOLDEN) return classes(TournamentLeaderboardData::RANGE_GOLD_TOP_10);
    if (kind == M::TROPHY_SILVER) return classes(TournamentLeaderboardData::RANGE_SILVER_TOP_25);
    if (kind == M::TROPHY_BRONZE) return classes(TournamentLeaderboardData::RANGE_BRONZE_TOP_50);
    if (kind == M::TROPHY_WOOD) return classes(TournamentLeaderboardData::RANGE_WOOD_TOP_100);
    return 0;
}

// A tier id of 0 or below means no tier was reached. The rank is added only when it is above 0, so
// a player with a tier but no recorded rank gets the tier's name alone.
std::string LeaderboardPlayerProfilePopupScript::HighestTierText(int highestTierId, int highestRank) {
    if (highestTierId <= 0) return "None";
    const M* tournaments = M::Instance();
    std::string text = tournaments ? tournaments->GetTierName(highestTierId) : std::string();
    if (highestRank > 0) text += ", " + tournament_texts::Ordinal(highestRank);
    return text;
}

void LeaderboardPlayerProfilePopupScript::SetCounts(const std::function<int(const std::string&)>& count) {
    // Pairs each text with its trophy kind in one table, so both sources of counts fill the same
    // eight texts.
    const std::pair<engine::Text*, const char*> counts[] = {
        {firstPlaceCountText, M::TROPHY_FIRST_PLACE}, {secondPlaceCountText, M::TROPHY_SECOND_PLACE},
        {thirdPlaceCountText, M::TROPHY_THIRD_PLACE}, {uniqueTrophyCountText, M::TROPHY_UNIQUE},
        {goldTrophyCountText, M::TROPHY_GOLDEN},      {silverTrophyCountText, M::TROPHY_SILVER},
        {bronzeTrophyCountText, M::TROPHY_BRONZE},    {woodTrophyCountText, M::TROPHY_WOOD}};
    // An empty function blanks the texts, which keeps "not known yet" apart from a real count of
    // 0. It has to be tested first, as calling an empty std::function throws.
    for (const auto& [text, kind] : counts) SetText(text, count ? std::to_string(count(kind)) : std::string());
}

// May be called again for another row: both paths write or blank the same texts and set the
// visibility of the online parts, so nothing of the previous player stays behind.
void LeaderboardPlayerProfilePopupScript::Init(const LeaderboardPlayerData& row) {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const AvatarCatalogue* avatars = Avatars();
    // An empty id on the device must not match, or a row without an id would be taken for the
    // player's own.
    if (store && !store->playerID.empty() && row.playerID == store->playerID) {
        // The player's own row: everything from the device's record, no request.
        if (borderImage && avatars) borderImage->color = avatars->AvatarColor(store->avatarIndex);
        SetText(popupTitle, tournament_texts::DisplayName(store->playerUsername) + "'s Profile");
        SetText(levelText, "Lvl. " + std::to_string(store->level));
        SetText(completedCollectionsStatsText, "");
        SetText(cardsPlayedStatsText, std::to_string(store->cardsPlayed));
        SetText(totalBingosStatsText, std::to_string(store->cardBingoed));
        const UserRequest::DailyTournamentStatsData& stats = store->dailyTournamentStatsData;
        SetText(highestTournamentScoreText, std::to_string(stats.highestScore));
        SetText(highestTierText, HighestTierText(stats.highestTierId, stats.highestRank));
        SetText(dailyTournamentsPlayedText, std::to_string(stats.playedCount));
        const M* tournaments = M::Instance();
        // The lambda is used up within this call, so holding the plain manager pointer is enough.
        SetCounts(
            [tournaments](const std::string& kind) { return tournaments ? tournaments->GetTrophyCount(kind) : 0; });
        SetText(playerUsernameText, store->playerUsername);
        if (avatarImage && avatars) avatarImage->sprite = avatars->ProfileSprite(store->avatarIndex);
        // The player looking at their own profile is online by definition, so the row's online
        // flag is not consulted and the last-seen line is hidden.
        if (onlinePanel) onlinePanel->SetActive(true);
        if (offlinePanel) offlinePanel->SetActive(false);
        if (lastOnlineText) lastOnlineText->object().SetActive(false);
        return;
    }
    // 1.
    if (borderImage && avatars) borderImage->color = avatars->AvatarColor(row.playerAvatarId);
    SetText(popupTitle, tournament_texts::OtherDisplayName(row.playerName) + "'s Profile");
    // This line shows the row's name as it is, suffix included, while the title goes through
    // OtherDisplayName.
    SetText(playerUsernameText, row.playerName.empty() ? tournament_texts::NAMELESS_PLAYER_NAME : row.playerName);
    if (avatarImage && avatars) avatarImage->sprite = avatars->ProfileSprite(row.playerAvatarId);
    // 2.
    for (engine::Text* t : {levelText, completedCollectionsStatsText, cardsPlayedStatsText, totalBingosStatsText,
                            highestTournamentScoreText, highestTierText, dailyTournamentsPlayedText})
        SetText(t, "");
    // Null becomes an empty function, so the eight counts go blank until the gallery reply
    // arrives.
    SetCounts(nullptr);
    // 3. The replies find the popup only while it is there.
    if (MasterDataSaver* saver = MasterDataSaver::Instance(); saver && !row.playerID.empty()) {
        engine::Weak<LeaderboardPlayerProfilePopupScript> self(this);
        // The replies write to different texts, so their order does not matter. For a row without
        // an id no request is sent and the statistics stay blank.
        saver->GetLeaderboardPlayerDataFromServer(
            row.playerID,
            [self](const UserRequest::UserRequestData* profile) {
                if (auto* popup = self.get()) popup->OnPlayerProfileDataFetched(profile);
            },
            [self](const TrophyGalleryData* gallery) {
                if (auto* popup = self.get()) popup->OnPlayerTournamentDataFetched(gallery);
            });
    }
    // 4.
    if (onlinePanel) onlinePanel->SetActive(row.online);
    if (offlinePanel) offlinePanel->SetActive(!row.online);
    // Needed because the path for the player's own row hides this text, and the popup may be
    // filled again.
    if (lastOnlineText) lastOnlineText->object().SetActive(true);
    // 5. Empty when the last play's time does not read.
    SetText(lastOnlineText, tournament_texts::LastSeenText(row.play_time, row.online));
}

void LeaderboardPlayerProfilePopupScript::OnPlayerProfileDataFetched(const UserRequest::UserRequestData* profile) {
    // Without a usable profile the texts keep the blanks set by Init, so no made-up zeros appear.
    if (!profile || profile->playerID.empty()) return;
    SetText(levelText, "Lvl. " + profile->level);
    // The profile carries these counts as text already, unlike the device's record, where Init
    // converts them from numbers.
    SetText(cardsPlayedStatsText, profile->cardsPlayed);
    SetText(totalBingosStatsText, profile->cardBingoed);
    const UserRequest::DailyTournamentStatsData& stats = profile->dailyTournament;
    SetText(highestTournamentScoreText, std::to_string(stats.highestScore));
    SetText(highestTierText, HighestTierText(stats.highestTierId, stats.highestRank));
    SetText(dailyTournamentsPlayedText, std::to_string(stats.playedCount));
}

// The counts are made from a local copy. Capturing it by reference is fine because SetCounts calls
// the function before it returns and does not keep it.
void LeaderboardPlayerProfilePopupScript::OnPlayerTournamentDataFetched(const TrophyGalleryData* gallery) {
    if (!gallery) return;
    const TrophyGalleryData copy = *gallery;
    SetCounts([&copy](const std::string& kind) { return GetTrophyCount(copy, kind); });
}

// Without a panel nothing is built. Otherwise the popup's general body text is hidden and the
// content is placed by coordinates inside the panel.
void LeaderboardPlayerProfilePopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    popupTitle = titleText.get();
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    if (engine::Button* close = closeButton.get())
        if (auto* label = close->object().GetComponentInChildren<engine::Text>()) label->text = CLOSE_LABEL;
    const engine::Color white = engine::Color::White();
    const engine::Color soft{0.8f, 0.8f, 0.95f, 1};

    borderImage = engine::MakeImage(container, "AvatarBorder", {-290, 400}, {220, 220}, white);
    // The picture named here stands until Init sets the one for the player's avatar.
    avatarImage = engine::MakeImage(container, "Avatar", {-290, 400}, {190, 190}, white, "avatar_profile_1");
    playerUsernameText = engine::MakeText(container, "Username", {110, 460}, {520, 56}, "", 40);
    levelText = engine::MakeText(container, "Level", {110, 400}, {520, 50}, "", 34);
    // The online and offline panels share one position, so exactly one of them should be active;
    // Init sets them to opposite states.
    onlinePanel = engine::MakeObject(container, "OnlinePanel", {110, 340}, {520, 50});
    engine::MakeText(onlinePanel, "Text", {-170, 0}, {160, 50}, "Online", 30)->color = {0.45f, 0.9f, 0.45f, 1};
    offlinePanel = engine::MakeObject(container, "OfflinePanel", {110, 340}, {520, 50});
    engine::MakeText(offlinePanel, "Text", {-170, 0}, {160, 50}, "Offline", 30)->color = {0.7f, 0.7f, 0.75f, 1};
    lastOnlineText = engine::MakeText(container, "LastOnline", {200, 340}, {400, 50}, "", 28);
    for (engine::Text* t : {playerUsernameText, levelText, lastOnlineText}) t->color = white;

    // Statistics: a label and its value per line.
    const char* labels[] = {"Collections completed",    "Cards played", "Total bingos",
                            "Highest tournament score", "Highest tier", "Daily tournaments played"};
    // Addresses of the members, so the loop can store each new text in its field. The order must
    // match the labels above, or values would appear beside the wrong label.
    engine::Text** values[] = {&completedCollectionsStatsText, &cardsPlayedStatsText, &totalBingosStatsText,
                               &highestTournamentScoreText,    &highestTierText,      &dailyTournamentsPlayedText};
    for (int i = 0; i < 6; ++i) {
        // Lines are 62 units apart, going down from 220: the second stands at 158 and the sixth at
        // -90.
        const float y = 220 - 62.0f * static_cast<float>(i);
        engine::Text* label =
            engine::MakeText(container, std::string(labels[i]) + " label", {-180, y}, {480, 54}, labels[i], 30);
        label->color = soft;
        label->alignment = engine::TextAnchor::MiddleLeft;
        *values[i] = engine::MakeText(container, std::string(labels[i]) + " value", {250, y}, {380, 54}, "", 32);
        (*values[i])->color = white;
        (*values[i])->alignment = engine::TextAnchor::MiddleRight;
    }

    // Trophies: two rows of four, a picture over each count.
    const std::pair<engine::Text**, const char*> trophies[] = {
        {&firstPlaceCountText, "medal_first_place"}, {&secondPlaceCountText, "medal_second_place"},
        {&thirdPlaceCountText, "medal_third_place"}, {&uniqueTrophyCountText, "trophy_unique"},
        {&goldTrophyCountText, "trophy_gold"},       {&silverTrophyCountText, "trophy_silver"},
        {&bronzeTrophyCountText, "trophy_bronze"},   {&woodTrophyCountText, "trophy_wooden"}};
    for (int i = 0; i < 8; ++i) {
        // The remainder gives the column and the quotient the row. Columns stand at -330, -110,
        // 110 and 330, rows at -250 and -440. Entry 5 is in column 1 of the second row, at (-110,
        // -440), with its picture at -410 and its count at -490.
        const float x = -330 + 220.0f * static_cast<float>(i % 4);
        const float y = -250 - 190.0f * static_cast<float>(i / 4);
        engine::MakeImage(container, std::string(trophies[i].second) + " icon", {x, y + 30}, {100, 100}, white,
                          trophies[i].second)
            ->raycastTarget = false;
        *trophies[i].first =
            engine::MakeText(container, std::string(trophies[i].second) + " count", {x, y - 50}, {180, 50}, "", 34);
        (*trophies[i].first)->color = white;
    }
}
