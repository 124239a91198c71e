/*
 * Shows a finished tournament's outcome and lets the player claim the reward. Layout builds the
 * popup's widgets, then Init fills them from the result and instantiates one row for each of the
 * leading entries, which the row script's own Init fills. While adding rows, the popup notes which
 * one is the player's and whether it carries a reward. The claim handler depends on both notes:
 * they decide where flying rewards start and whether the popup closes at once or after a delay.
 */
#include "tournaments/TournamentsResultsPopupScript.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/locale.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace {

using engine::Show;

// Returns null when the parent, the child or its text component is missing, so callers test the
// result before writing.
engine::Text* TextNamed(engine::ScreenObject* parent, const char* name) {
    engine::ScreenObject* o = parent ? parent->Find(name) : nullptr;
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// ---- A result row ----

void TournamentResultRowScript::Init(const PlayerResult& row) {
    // A row holds two sets of texts, one for the player and one for everybody else. This branch
    // switches to the player's set; the other branch keeps the set that BuildTemplate wired.
    if (row.currentPlayer) {
        // 1.
        Show(currentPlayerBackground, true);
        Show(tierPlayerTextsParent, false);
        Show(currentPlayerTextsParent, true);
        // Pointing the shared fields at the player's texts must come before steps 3 and 4, which
        // write place, score and rewards through these same fields. The names must match those
        // given in BuildTemplate.
        placeText = TextNamed(currentPlayerTextsParent, "player place text");
        playerNameText = TextNamed(currentPlayerTextsParent, "player username text");
        playerScoreText = TextNamed(currentPlayerTextsParent, "player score text");
        ticketsRewardText = TextNamed(currentPlayerTextsParent, "tickets reward text");
        coinsRewardText = TextNamed(currentPlayerTextsParent, "coins reward text");
        // The player's row tells the move by icon and background colour, so the bars used for
        // other players stay off.
        Show(promotedBar, false);
        Show(demotedBar, false);
        const MasterDataSaver* store = MasterDataSaver::Instance();
        // The player's name and avatar come from the local save first, not from the result; the
        // row's name is only a fallback, and avatar index 0 is used without a store.
        if (playerNameText) playerNameText->text = tournament_texts::OwnDisplayName(row.playerName);
        if (avatarImage) avatarImage->sprite = AvatarProfileSprite(store ? store->avatarIndex : 0);
        // A smaller tier id is the higher tier: from 5 to 4 gives 1 (up), from 5 to 5 gives 0,
        // from 5 to 6 gives -1 (down).
        const int move = row.nextTierId < row.curTierId ? 1 : row.nextTierId == row.curTierId ? 0 : -1;
        Show(promotedIcon, move == 1);
        Show(sameTierIcon, move == 0);
        Show(demotedIcon, move == -1);
        if (currentPlayerBackground)
            currentPlayerBackground->color = move == 1   ? tierPromotionRowColor
                                             : move == 0 ? sameTierRowColor
                                                         : tierDemotionRowColor;
    } else {
        // 2.
        Show(currentPlayerBackground, false);
        Show(promotedIcon, false);
        Show(demotedIcon, false);
        Show(sameTierIcon, false);
        if (playerNameText) playerNameText->text = tournament_texts::OtherDisplayName(row.playerName);
        if (avatarImage) avatarImage->sprite = AvatarProfileSprite(row.playerAvatarId);
        // Both comparisons are strict, so a player who stays in the same tier gets neither bar.
        Show(promotedBar, row.nextTierId < row.curTierId);
        Show(demotedBar, row.curTierId < row.nextTierId);
    }
    // 3.
    if (row.ranking > 3) {
        // From fourth place on, the row shows the number and a trophy. The trophy depends on the
        // percent standing and not on the place, so the same place can earn a different trophy in
        // a tournament of another size.
        Show(placeText, true);
        if (placeText) placeText->text = std::to_string(row.ranking);
        Show(medalIcon, false);
        Show(trophyIcon, true);
        // The border marks the trophy only in the player's own row.
        Show(trophyBorder, row.currentPlayer);
        if (trophyIcon) {
            switch (tournament_texts::TrophyClassOfPercent(row.ranking_percent)) {
                case 1: trophyIcon->sprite = uniqueTrophySprite; break;
                case 2: trophyIcon->sprite = goldTrophySprite; break;
                case 3: trophyIcon->sprite = silverTrophySprite; break;
                case 4: trophyIcon->sprite = bronzeTrophySprite; break;
                default: trophyIcon->sprite = woodenTrophySprite; break;
            }
        }
    } else {
        // For the first three places the medal takes the place of both the number and the trophy.
        Show(placeText, false);
        Show(trophyIcon, false);
        Show(trophyBorder, false);
        Show(medalIcon, true);
        // A place below 1 keeps the medal.
        if (medalIcon && row.ranking >= 1)
            medalIcon->sprite = row.ranking == 1   ? firstPlaceTrophySprite
                                : row.ranking == 2 ? secondPlaceTrophySprite
                                                   : thirdPlaceTrophySprite;
    }
    // 4.
    if (playerScoreText) playerScoreText->text = engine::FormatGrouped(row.score);
    if (ticketsRewardText) ticketsRewardText->text = std::to_string(row.reward_tickets);
    if (coinsRewardText) coinsRewardText->text = std::to_string(row.reward_coins);
}

// Builds one row's objects and stores pointers to them in the script, leaving the row in its form
// for other players. Init later fills it and, for the player's own entry, switches it over.
void TournamentResultRowScript::BuildTemplate(engine::ScreenObject& root) {
    using engine::MakeImage;
    using engine::MakeText;
    // Anchor and pivot both sit at the top centre, so the popup can stack rows simply by giving
    // each a negative y offset.
    root.rect.anchorMin = root.rect.anchorMax = {0.5f, 1};
    root.rect.pivot = {0.5f, 1};
    root.rect.sizeDelta = {860, kRowHeight};
    auto* row = root.AddComponent<TournamentResultRowScript>();
    const float h = kRowHeight;
    MakeImage(&root, "background", {0, 0}, {850, h - 10}, {1, 1, 1, 0.92f});
    row->currentPlayerBackground = MakeImage(&root, "current_player_background", {0, 0}, {850, h - 10});
    row->promotedBar = &MakeImage(&root, "promoted_bar", {-418, 0}, {12, h - 20}, {0.25f, 0.75f, 0.3f, 1})->object();
    row->demotedBar = &MakeImage(&root, "demoted_bar", {-418, 0}, {12, h - 20}, {0.85f, 0.25f, 0.25f, 1})->object();
    row->trophyBorder = MakeImage(&root, "trophy_border", {-370, 0}, {90, 90}, engine::Color::White(), "trophy_border");
    row->trophyIcon = MakeImage(&root, "trophy", {-370, 0}, {78, 78}, engine::Color::White(), row->woodenTrophySprite);
    row->medalIcon =
        MakeImage(&root, "medal", {-370, 0}, {78, 78}, engine::Color::White(), row->firstPlaceTrophySprite);
    row->avatarImage = MakeImage(&root, "avatar", {-270, 0}, {80, 80}, engine::Color::White(), "avatar_profile_1");
    const engine::Color ink{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    // Other players' texts, then the player's own set, found by name when the row is the player's.
    auto texts = [&](const char* parentName, const char* place, const char* name, const char* score,
                     const char* tickets, const char* coins, float size) {
        // The parent has no size of its own; Stretch makes it follow the row, so the texts'
        // offsets are measured from the row's centre.
        engine::ScreenObject* parent = engine::MakeObject(&root, parentName, {0, 0}, {0, 0});
        parent->rect.Stretch();
        engine::Text* t[] = {
            MakeText(parent, place, {-370, 0}, {84, 60}, "", 34), MakeText(parent, name, {-90, 0}, {270, 60}, "", size),
            MakeText(parent, score, {95, 0}, {150, 60}, "", size),
            MakeText(parent, tickets, {250, 0}, {60, 60}, "", 28), MakeText(parent, coins, {360, 0}, {80, 60}, "", 28)};
        for (engine::Text* text : t) text->color = ink;
        // The array follows the order of creation: index 1 is the name and index 2 the score.
        t[1]->alignment = engine::TextAnchor::MiddleLeft;
        t[2]->alignment = engine::TextAnchor::MiddleRight;
        return parent;
    };
    row->tierPlayerTextsParent = texts("tier_player_texts", "place", "name", "score", "tickets", "coins", 32);
    // These names are the ones Init looks up for the player's row; changing one here without the
    // other leaves that field null and its text blank.
    row->currentPlayerTextsParent = texts("current_player_texts", "player place text", "player username text",
                                          "player score text", "tickets reward text", "coins reward text", 34);
    // Hidden from the start, because only the player's row needs it and Init does not hide it for
    // the others.
    row->currentPlayerTextsParent->SetActive(false);
    // The shared fields start on the other players' set, which is why Init has to find texts only
    // for the player's row.
    row->placeText = TextNamed(row->tierPlayerTextsParent, "place");
    row->playerNameText = TextNamed(row->tierPlayerTextsParent, "name");
    row->playerScoreText = TextNamed(row->tierPlayerTextsParent, "score");
    row->ticketsRewardText = TextNamed(row->tierPlayerTextsParent, "tickets");
    row->coinsRewardText = TextNamed(row->tierPlayerTextsParent, "coins");
    // The two reward icons are named by constants because the popup's claim handler finds them by
    // name to learn where the flying rewards start.
    MakeImage(&root, TICKETS_ICON, {200, 0}, {44, 44}, engine::Color::White(), "tickets_icon");
    MakeImage(&root, COINS_ICON, {305, 0}, {44, 44}, engine::Color::White(), "coins_icon");
    // The three move icons share one position and start hidden; Init shows one of them in the
    // player's row and none in other rows.
    auto icon = [&](const char* name, engine::Color colour, const char* sprite) {
        engine::Image* image = MakeImage(&root, name, {400, 22}, {36, 36}, colour, sprite);
        image->object().SetActive(false);
        return &image->object();
    };
    row->promotedIcon = icon("promoted_icon", {0.3f, 0.8f, 0.35f, 1}, "zone_promotion_icon");
    row->demotedIcon = icon("demoted_icon", {0.85f, 0.3f, 0.3f, 1}, "zone_demotion_icon");
    row->sameTierIcon = icon("same_tier_icon", {0.95f, 0.8f, 0.3f, 1}, "zone_same_tier_icon");
    for (engine::ScreenObject* o : {&row->currentPlayerBackground->object(), row->promotedBar, row->demotedBar})
        o->SetActive(false);
    // The row's images are there to be looked at, so none of them should catch presses.
    for (auto* image : root.GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
}

// ---- The popup ----

void TournamentsResultsPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    // Without a panel no widget is created and the pointers stay null; Init tests them before
    // writing.
    if (!container) return;
    // The panel's own image serves as the border that Init tints by tier.
    popupBorderImage = container->GetComponent<engine::Image>();
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    if (engine::Button* close = closeButton.get()) close->object().SetActive(false);  // the claim closes it
    // Pairs each id from 1 to 10 with its sprite name, so tier 7 maps to "tier_icon_7".
    for (int id = 1; id <= 10; ++id) tierIcons.push_back({id, "tier_icon_" + std::to_string(id)});

    tierNameText = engine::MakeText(container, "TierName", {0, 510}, {700, 60}, "", 44);
    tournamentNumberText = engine::MakeText(container, "TournamentNumber", {-300, 510}, {200, 50}, "", 32);
    engine::Text* sizeLabel = engine::MakeText(container, "TierSizeLabel", {230, 510}, {160, 50}, "Players", 28);
    tierSizeText = engine::MakeText(container, "TierSize", {350, 510}, {100, 50}, "", 32);
    currentTierIcon = engine::MakeImage(container, "CurrentTierIcon", {-180, 370}, {150, 150}, {0.85f, 0.65f, 0.3f, 1});
    nextTierIcon = engine::MakeImage(container, "NextTierIcon", {180, 370}, {150, 150}, {0.85f, 0.65f, 0.3f, 1});
    // The three marks lie on the same spot, midway between the old tier's icon at x = -180 and the
    // new one's at x = 180. They start hidden until Init picks one.
    auto mark = [&](const char* name, engine::Color colour, const char* sprite) {
        engine::Image* image = engine::MakeImage(container, name, {0, 370}, {80, 80}, colour, sprite);
        image->object().SetActive(false);
        return &image->object();
    };
    promotedIcon = mark("PromotedIcon", {0.3f, 0.8f, 0.35f, 1}, "zone_promotion_icon");
    demotedIcon = mark("DemotedIcon", {0.85f, 0.3f, 0.3f, 1}, "zone_demotion_icon");
    sameTierIcon = mark("SameTierIcon", {0.95f, 0.8f, 0.3f, 1}, "zone_same_tier_icon");
    for (engine::Text* t : {tierNameText, tournamentNumberText, sizeLabel, tierSizeText})
        t->color = engine::Color::White();
    gridParent = engine::MakeObject(container, "Rows", {0, 260}, {860, 0});
    // With the pivot at the top, y = 260 is the upper edge of the first row and the list grows
    // downward from there.
    gridParent->rect.pivot = {0.5f, 1};

    claimButton = AddButton<TournamentsResultsPopupScript>("ClaimButton", CLAIM_LABEL,
                                                           &TournamentsResultsPopupScript::OnClaimRewardButtonClicked);
    claimButton->object().rect.anchoredPosition = {0, -600};
    engine::Button* info = AddButton<TournamentsResultsPopupScript>(
        "TierInfoButton", "Tiers", &TournamentsResultsPopupScript::OnTierInfoButtonClicked);
    info->object().rect.anchoredPosition = {360, 370};
    info->object().rect.sizeDelta = {160, 84};
}

void TournamentsResultsPopupScript::Init(const TournamentResultData& result, std::function<void()> tierInfoCallback) {
    // 1.
    tournamentResultData = result;
    // Kept for the Tiers button, which does nothing while this is empty.
    onTierInfoButtonClicked = std::move(tierInfoCallback);
    if (tierSizeText) tierSizeText->text = std::to_string(result.tierSize);
    if (tournamentNumberText) tournamentNumberText->text = "#" + std::to_string(result.tournamentCount);
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // The name stays blank when no tournaments manager exists.
    if (tierNameText) tierNameText->text = tournaments ? tournaments->GetTierName(result.curTierId) : std::string();
    // 2. An unknown tier shows no icon.
    if (currentTierIcon) currentTierIcon->sprite.clear();
    if (nextTierIcon) nextTierIcon->sprite.clear();
    // Both icons are set in one pass, and both ifs can hold for the same entry when the tier did
    // not change. An id outside the table matches nothing and leaves the cleared sprite.
    for (const TournamentResultTierIcon& icon : tierIcons) {
        if (icon.tierId == result.curTierId && currentTierIcon) currentTierIcon->sprite = icon.sprite;
        if (icon.tierId == result.nextTierId && nextTierIcon) nextTierIcon->sprite = icon.sprite;
    }
    // 3.
    Show(promotedIcon, result.nextTierId < result.curTierId);
    // Exactly one of these three conditions holds for a pair of ids, so exactly one mark is asked
    // to show.
    Show(demotedIcon, result.curTierId < result.nextTierId);
    Show(sameTierIcon, result.curTierId == result.nextTierId);
    // 4.
    if (popupBorderImage) popupBorderImage->color = TierColor(result.curTierId);
    // 5.
    playerHasRewards = false;
    // Stays null when the player is not among the rows shown; the claim then has no icons to
    // measure.
    playerRowTransform = nullptr;
    // Takes the leading entries in the order they arrive, without sorting. A player listed further
    // down gets no row, and playerHasRewards stays false.
    const std::size_t rows = std::min<std::size_t>(MAX_ROWS, tournamentResultData.result.size());
    for (std::size_t i = 0; i < rows && gridParent; ++i) {
        // Refers to the popup's own copy of the result, so the flag set below reaches the row's
        // Init without changing the caller's data.
        PlayerResult& row = tournamentResultData.result[i];
        row.currentPlayer = row.playerID == tournamentResultData.playerID;
        if (row.currentPlayer && (row.reward_coins > 0 || row.reward_tickets > 0)) playerHasRewards = true;
        engine::ScreenObject* o = gridParent->Instantiate(resultRowTemplate, "result_row_" + std::to_string(i + 1));
        // The loop index gives the offset: the third row has i = 2 and sits at -220.
        o->rect.anchoredPosition = {0, -TournamentResultRowScript::kRowHeight * static_cast<float>(i)};
        if (auto* script = o->GetComponent<TournamentResultRowScript>()) script->Init(row);
        if (row.currentPlayer) playerRowTransform = o;
    }
}

// Returns a reference to a member, valid only as long as the popup lives. Ids 1 to 9 map to
// indices 0 to 8; 0, 10 or 42 all give tierColor10.
const engine::Color& TournamentsResultsPopupScript::TierColor(int tierId) const {
    const engine::Color* colours[] = {&tierColor1, &tierColor2, &tierColor3, &tierColor4, &tierColor5,
                                      &tierColor6, &tierColor7, &tierColor8, &tierColor9};
    return tierId >= 1 && tierId <= 9 ? *colours[tierId - 1] : tierColor10;
}

// Must be set before the player presses the claim button, because the press is handled once and an
// empty callback is skipped.
void TournamentsResultsPopupScript::SetOnClaimCallback(std::function<void(int, engine::Vec2, engine::Vec2)> callback) {
    onClaimCallback = std::move(callback);
}

void TournamentsResultsPopupScript::OnTierInfoButtonClicked() {
    if (onTierInfoButtonClicked) onTierInfoButtonClicked();
}

void TournamentsResultsPopupScript::OnClaimRewardButtonClicked() {
    // One claim, also for two presses in the same frame.
    if (claimed) return;
    claimed = true;
    if (claimButton) claimButton->interactable = false;
    auto& engine = engine::Engine::Current();
    // With nothing to fly, the claim is still reported, with zero positions, and the popup closes
    // right away.
    if (!playerHasRewards) {
        if (onClaimCallback) onClaimCallback(tournamentResultData.reward_id, {}, {});
        Close();
        return;
    }
    // A position stays zero if the player's row or the icon in it cannot be found.
    engine::Vec2 tickets{}, coins{};
    if (playerRowTransform) {
        if (engine::ScreenObject* icon = playerRowTransform->Find(TournamentResultRowScript::TICKETS_ICON))
            tickets = engine.WorldRect(*icon).Center();
        if (engine::ScreenObject* icon = playerRowTransform->Find(TournamentResultRowScript::COINS_ICON))
            coins = engine.WorldRect(*icon).Center();
    }
    // Called while the popup is still open, one delay before it closes, so the icons are on screen
    // when the rewards set off.
    if (onClaimCallback) onClaimCallback(tournamentResultData.reward_id, tickets, coins);
    // The flying rewards leave the icons before the popup goes.
    engine::Weak<TournamentsResultsPopupScript> self(this);
    engine.sequencer()
        .DelayedCall(EXIT_DELAY_WITH_REWARDS,
                     [self] {
                         if (auto* p = self.get()) p->Close();
                     })
        ->SetOwner(this);
}
