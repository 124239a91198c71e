/*
 * Fills and animates the parts of the tournament popup. Each part finds its data in the manager,
 * the local store or the record it is given, then writes it into widgets that may be null. The
 * static builders make templates with placeholder looks, and an Init call afterwards gives a clone
 * its content. The overlay and the tooltip are prepared first and faded in by Start, so the start
 * values must be in place before the tweens run. The player's own record is told apart by its id,
 * and name and avatar then come from local data.
 */
#include "tournaments/TournamentPopupParts.h"

#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/locale.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "tournaments/AvatarCatalogue.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace tw = engine::tween;

namespace {

using engine::Show;

// Fills the first {0} and leaves a pattern without one unchanged. "You stay in {0} Tier" with
// "Gold" becomes "You stay in Gold Tier"; the 3 is the length of the placeholder.
std::string Format(std::string pattern, const std::string& value) {
    const std::size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// An empty local id matches nothing, so a record with an empty id is not mistaken for the player's
// own before the store knows who is playing.
bool IsOwnRecord(const LeaderboardPlayerData& record) {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store && !store->playerID.empty() && record.playerID == store->playerID;
}

using engine::Seq;

}  // namespace

// ---- Leaderboard tab ----

void DailyTournamentLeaderboardTabScript::Init(const std::shared_ptr<CurrentTierLeaderboardData>& tournamentData,
                                               const std::string& tierIconSprite) {
    // Without data the header falls back to tier 0 and a count of 0, and the scroll panel keeps
    // what it had.
    const int tierId = tournamentData ? tournamentData->tier_id : 0;
    if (playersCountText) playersCountText->text = std::to_string(tournamentData ? tournamentData->tier_size : 0);
    if (tierNameText) tierNameText->text = DailyTournamentsManager::TierNameOf(tierId);
    if (tierImage) {
        tierImage->sprite = tierIconSprite;
        // An image with no sprite name is hidden instead of being drawn blank.
        Show(tierImage, !tierIconSprite.empty());
    }
    if (scrollViewPanel && tournamentData) scrollViewPanel->Init(tournamentData->leaderboardPlayers);

    // The player's row object as the manager keeps it; no row, no zone message.
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // The manager's row comes first because its zone flags decide the message; the row inside the
    // passed data is only the fallback.
    LeaderboardRow own = tournaments ? tournaments->currentPlayerLeaderboardData : nullptr;
    if (!own && tournamentData) own = tournamentData->CurrentPlayerRow();
    // Visibility is set before the early return, so a message from an earlier Init does not stay
    // on screen when there is no own row now.
    Show(tierPromotionText, own != nullptr);
    Show(tierPromotionLeftIcon, own != nullptr);
    Show(tierPromotionRightIcon, own != nullptr);
    if (!own) return;
    std::string text;
    engine::Color colour;
    std::string sprite;
    // Tier ids count down towards the top: from tier 4 a promotion names tier 3 and a demotion
    // names tier 5. If both flags were set, promotion would win.
    if (own->promotedPlayer) {
        text = Format(promotionZoneText, DailyTournamentsManager::TierNameOf(tierId - 1));
        colour = promotionTextColor;
        sprite = promotionZoneSprite;
    } else if (own->demotedPlayer) {
        text = Format(demotionZoneText, DailyTournamentsManager::TierNameOf(tierId + 1));
        colour = demotionTextColor;
        sprite = demotionZoneSprite;
    } else {
        text = Format(sameTierText, DailyTournamentsManager::TierNameOf(tierId));
        colour = sameRankTextColor;
        sprite = sameTierSprite;
    }
    if (tierPromotionText) {
        tierPromotionText->text = text;
        tierPromotionText->color = colour;
    }
    for (engine::Image* icon : {tierPromotionLeftIcon, tierPromotionRightIcon})
        if (icon) icon->sprite = sprite;
}

// Gives the centre of the row in world space. Without a panel or a row the result is a default
// Vec2, which a caller cannot tell from a real position.
engine::Vec2 DailyTournamentLeaderboardTabScript::GetPlayerRowScreenPosition() const {
    TournamentRowScript* row = scrollViewPanel ? scrollViewPanel->GetPlayerRow() : nullptr;
    return row ? engine::Engine::Current().WorldRect(row->object()).Center() : engine::Vec2{};
}

// Rewrites name and avatar in place after the local profile changes, without building the list
// again. The player can have two rows, one in the list and one fixed, and both must agree.
void DailyTournamentLeaderboardTabScript::UpdateCurrentPlayerRow() {
    if (!scrollViewPanel) return;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    const std::string avatar = AvatarProfileSprite(store->avatarIndex);
    for (TournamentRowScript* row : {scrollViewPanel->GetPlayerRow(), scrollViewPanel->GetFixedPlayerRow()}) {
        if (!row) continue;
        if (row->leaderboardPlayerUsernameText)
            row->leaderboardPlayerUsernameText->text = tournament_texts::OwnDisplayName(std::string());
        // An avatar index without a sprite name leaves the old picture standing.
        if (row->avatarImage && !avatar.empty()) row->avatarImage->sprite = avatar;
    }
}

// ---- Trophy gallery ----

void TrophyGalleryTabScript::Init() {
    // Adds one row per trophy and removes none, so it is meant to run once for a tab.
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    const GalleryData* gallery = tournaments ? tournaments->GetPlayerTrophyData() : nullptr;
    // The hint is set before the return below, so it also appears when there is no manager or no
    // gallery at all.
    if (emptyText) emptyText->object().SetActive(!gallery || gallery->trophygallery.empty());
    if (!gallery || !gridParent) return;
    int i = 0;
    for (const TrophyData& trophy : gallery->trophygallery) {
        // The counter is raised first, so names start at 1 while positions start at 0: the third
        // trophy is trophy_row_3 and sits at y = -260.
        engine::ScreenObject* o = gridParent->Instantiate(trophyRowTemplate, "trophy_row_" + std::to_string(++i));
        o->rect.anchoredPosition = {0, -TrophyRowScript::kRowHeight * static_cast<float>(i - 1)};
        if (auto* row = o->GetComponent<TrophyRowScript>()) row->Init(trophy);
    }
    // The grid must be as tall as its rows together; three rows give 390, an empty gallery gives
    // 0.
    gridParent->rect.sizeDelta.y = TrophyRowScript::kRowHeight * static_cast<float>(i);
}

// Places 1 to 3 show a medal, later places a number and a trophy chosen by percentage. Both
// branches set the visibility of all three widgets, so a row can be filled again without
// leftovers.
void TrophyRowScript::Init(const TrophyData& trophy) {
    if (tournamentNameText) tournamentNameText->text = trophy.tournamentName;
    if (tournamentNumberText) tournamentNumberText->text = "#" + std::to_string(trophy.tournamentCount);
    if (tierNameText) tierNameText->text = DailyTournamentsManager::TierNameOf(trophy.tierId);
    if (trophy.ranking < 4) {
        Show(placeImage, true);
        // A place below 1 keeps the sprite.
        if (placeImage && trophy.ranking >= 1)
            placeImage->sprite = trophy.ranking == 1   ? firstPlaceSprite
                                 : trophy.ranking == 2 ? secondPlaceSprite
                                                       : thirdPlaceSprite;
        Show(placeText, false);
        Show(trophyImage, false);
    } else {
        Show(placeImage, false);
        Show(placeText, true);
        if (placeText) placeText->text = std::to_string(trophy.ranking) + "th";
        Show(trophyImage, true);
        if (trophyImage) {
            // The class comes from the share of players, not from the place: class 1 is the unique
            // trophy, and whatever is not 1 to 4 falls to the wooden one.
            switch (tournament_texts::TrophyClassOfPercent(trophy.ranking_percent)) {
                case 1: trophyImage->sprite = uniqueTrophySprite; break;
                case 2: trophyImage->sprite = goldTrophySprite; break;
                case 3: trophyImage->sprite = silverTrophySprite; break;
                case 4: trophyImage->sprite = bronzeTrophySprite; break;
                default: trophyImage->sprite = woodenTrophySprite; break;
            }
        }
    }
    if (dateText) dateText->text = tournament_texts::GalleryDate(trophy.claim_date, engine::CurrentCulture());
}

void TrophyRowScript::BuildTemplate(engine::ScreenObject& root) {
    using engine::MakeImage;
    using engine::MakeText;
    // Anchor and pivot sit at the top centre, which is what makes the gallery's negative y offsets
    // stack the rows downwards.
    root.rect.anchorMin = root.rect.anchorMax = {0.5f, 1};
    root.rect.pivot = {0.5f, 1};
    root.rect.sizeDelta = {880, kRowHeight};
    auto* row = root.AddComponent<TrophyRowScript>();
    // Ten units less than the row's height, so neighbouring backgrounds keep a gap although the
    // rows themselves touch.
    row->background = MakeImage(&root, "background", {0, 0}, {870, kRowHeight - 10}, {1, 1, 1, 0.92f});
    // Medal and trophy share one spot; Init shows one and hides the other.
    row->placeImage = MakeImage(&root, "place_image", {-370, 0}, {90, 90}, engine::Color::White(), "medal_first_place");
    row->trophyImage = MakeImage(&root, "trophy", {-370, 0}, {90, 90}, engine::Color::White(), "trophy_wooden");
    row->placeText = MakeText(&root, "place", {-370, -50}, {110, 36}, "", 28);
    const engine::Color ink{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    row->tournamentNameText = MakeText(&root, "tournament_name", {-40, 25}, {520, 50}, "", 34);
    row->tournamentNumberText = MakeText(&root, "tournament_number", {330, 25}, {160, 50}, "", 30);
    row->tierNameText = MakeText(&root, "tier_name", {-40, -25}, {520, 44}, "", 30);
    row->dateText = MakeText(&root, "date", {330, -25}, {200, 44}, "", 28);
    for (engine::Text* t :
         {row->placeText, row->tournamentNameText, row->tournamentNumberText, row->tierNameText, row->dateText})
        t->color = ink;
    row->tournamentNameText->alignment = engine::TextAnchor::MiddleLeft;
    row->tierNameText->alignment = engine::TextAnchor::MiddleLeft;
    // The images must not catch touches, or they would take them from whatever handles input
    // around the row.
    for (auto* image : root.GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
}

// ---- Row-click overlay ----

void TournamentRowClickedPanelScript::Init(const LeaderboardPlayerData& record) {
    // For the player's own row the avatar index is read from the store, which can be newer than
    // the one in the leaderboard record.
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const std::string sprite =
        AvatarProfileSprite(IsOwnRecord(record) && store ? store->avatarIndex : record.playerAvatarId);
    if (avatarImage) {
        if (!sprite.empty()) avatarImage->sprite = sprite;
        // Init sets the state Start animates from: small and fully transparent. The 200-unit image
        // rests at 88 units and grows to 160.
        avatarImage->object().rect.localScale = {kRestScale, kRestScale};
    }
    if (canvasGroup) canvasGroup->alpha = 0;
}

void TournamentRowClickedPanelScript::Start() {
    if (canvasGroup) Seq().Play(tw::Fade(canvasGroup, 1, 0.15f))->SetOwner(this);
    if (avatarImage) Seq().Play(tw::Scale(&avatarImage->object(), kShownScale, 0.25f))->SetOwner(this);
}

// Plays the entrance backwards but leaves the object alive; removing it is up to the caller.
void TournamentRowClickedPanelScript::AnimateExit() {
    if (avatarImage) {
        // An entrance still running would go on pulling the scale up while the new tween pulls it
        // down, so it is stopped first.
        Seq().KillTweensOf(&avatarImage->object());
        Seq().Play(tw::Scale(&avatarImage->object(), kRestScale, 0.25f))->SetOwner(this);
    }
    if (canvasGroup) Seq().Play(tw::Fade(canvasGroup, 0, 0.2f))->SetOwner(this);
}

void TournamentRowClickedPanelScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.sizeDelta = {TournamentRowScript::kRowWidth, TournamentRowScript::kRowHeight};
    auto* panel = root.AddComponent<TournamentRowClickedPanelScript>();
    panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // The overlay covers a whole row, so it has to let touches through to the row beneath.
    panel->canvasGroup->blocksRaycasts = false;
    // Over the row's own avatar, drawn larger.
    panel->avatarImage =
        engine::MakeImage(&root, "avatar", {-280, 0}, {200, 200}, engine::Color::White(), "avatar_profile_1");
    panel->avatarImage->raycastTarget = false;
}

// ---- Tooltip ----

void ViewProfileTooltipScript::Awake() { shownFrame_ = engine::Engine::Current().frameCount(); }

void ViewProfileTooltipScript::Start() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    Seq().Play(tw::Fade(canvasGroup, 1, 0.25f))->SetOwner(this);
}

void ViewProfileTooltipScript::Init(const LeaderboardPlayerData& record) {
    // The row's account id only tells the player's own row apart; it is never shown.
    if (IsOwnRecord(record)) {
        // The player looking at the tooltip is online by definition, so the record's online flag
        // is not asked and the last-seen text is not written.
        if (playerNameText) playerNameText->text = tournament_texts::OwnDisplayName(record.playerName);
        Show(onlinePanel, true);
        Show(offlinePanel, false);
        return;
    }
    if (playerNameText) playerNameText->text = tournament_texts::OtherDisplayName(record.playerName);
    Show(onlinePanel, record.online);
    Show(offlinePanel, !record.online);
    // Written even for an online player, where it stays unseen because its panel is hidden.
    if (offlineText) offlineText->text = tournament_texts::LastSeenText(record.play_time, false);
}

void ViewProfileTooltipScript::SetButtonClickedCallback(std::function<void()> callback) {
    buttonClickedCallback = std::move(callback);
}

void ViewProfileTooltipScript::SetDestroyCallback(std::function<void()> callback) {
    destroyCallback = std::move(callback);
}

void ViewProfileTooltipScript::OnButtonClicked() {
    if (buttonClickedCallback) {
        // Runs a copy, so the callback may replace or clear the member without destroying the
        // function that is being executed.
        auto callback = buttonClickedCallback;
        callback();
    }
}

void ViewProfileTooltipScript::Update(float) {
    if (!tapDetection || destroyed) return;
    const engine::Engine& e = engine::Engine::Current();
    // Not the press that opened it.
    if (e.frameCount() <= shownFrame_) return;
    // Any new touch closes the tooltip, wherever it lands, as its position is not tested. Held or
    // moving touches do not count.
    for (const engine::Touch& t : e.input().touches)
        if (t.phase == engine::TouchPhase::Began) {
            HideTooltip();
            return;
        }
}

// Closes once. The destroy callback runs at the start of the fade, so its owner can forget the
// tooltip at once, while the object lives on until the fade ends.
void ViewProfileTooltipScript::HideTooltip() {
    if (destroyed) return;
    // Set before the callback, so a callback that calls HideTooltip again returns at the first
    // line.
    destroyed = true;
    tapDetection = false;
    if (destroyCallback) {
        auto callback = destroyCallback;
        callback();
    }
    // The sequence ends later, when the script may already be gone; the weak handle then turns the
    // last step into nothing.
    engine::Weak<ViewProfileTooltipScript> self(this);
    auto seq = Seq().CreateSequence();
    seq->SetOwner(this);
    // Without a canvas group the sequence holds only the removal, so there is no fade to wait for.
    if (canvasGroup) seq->Append(tw::Fade(canvasGroup, 0, 0.25f));
    seq->AppendCallback([self] {
        if (ViewProfileTooltipScript* tooltip = self.get()) {
            tooltip->object().SetActive(false);
            tooltip->object().Destroy();
        }
    });
}

void ViewProfileTooltipScript::BuildTemplate(engine::ScreenObject& root) {
    root.rect.sizeDelta = {0, 0};
    auto* tooltip = root.AddComponent<ViewProfileTooltipScript>();
    tooltip->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // Above the tapped row.
    // Wide enough for "Last seen: September 30 at 12:59 PM" on one line.
    engine::ScreenObject* panel = engine::MakeObject(&root, "Panel", {0, 170}, {680, 230});
    panel->AddComponent<engine::Image>()->color = {1, 1, 1, 0.97f};
    const engine::Color ink{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    tooltip->playerNameText = engine::MakeText(panel, "PlayerName", {0, 75}, {640, 56}, "", 38);
    tooltip->playerNameText->color = ink;
    tooltip->onlinePanel = engine::MakeObject(panel, "OnlinePanel", {0, 22}, {640, 44});
    engine::MakeText(tooltip->onlinePanel, "Text", {0, 0}, {640, 44}, "Online", 30)->color = {0.2f, 0.65f, 0.25f, 1};
    // Lies exactly over the online panel; Init leaves one of the two visible.
    tooltip->offlinePanel = engine::MakeObject(panel, "OfflinePanel", {0, 22}, {640, 44});
    tooltip->offlineText = engine::MakeText(tooltip->offlinePanel, "Text", {0, 0}, {640, 44}, "", 28);
    tooltip->offlineText->color = {0.45f, 0.45f, 0.5f, 1};
    tooltip->button = engine::MakeButton(panel, "ViewProfileButton", {0, -60}, {360, 84}, VIEW_PROFILE_LABEL,
                                         {0.98f, 0.75f, 0.2f, 1});
    // The listener is kept by the button, so it holds a weak handle and a click after the script's
    // end does nothing.
    engine::Weak<ViewProfileTooltipScript> weak(tooltip);
    tooltip->button->onClick.AddListener([weak] {
        if (ViewProfileTooltipScript* t = weak.get()) t->OnButtonClicked();
    });
}
