/*
 * Builds the popup's widgets in code and then drives them. Layout creates both tabs, the countdown
 * and the shade, and Init fills them and starts the countdown. Exactly one tab's content is meant
 * to be active, and OnTabChanged derives which one from the two toggles. A row tap travels from
 * the recycled list to OnLeaderboardRowClicked, which shows a highlight and a tooltip; the
 * tooltip's callbacks then lead to the profile or clear everything away. Callbacks that outlive
 * their call hold engine::Weak handles, so they do nothing once their target is gone.
 */
#include "tournaments/DailyTournamentPopupScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "tournaments/DailyTournamentsManager.h"

namespace tw = engine::tween;

namespace {

// Background colours of the chosen and the other tab; the label's colour and size come from the
// class fields, so a restyle has to touch both places.
constexpr engine::Color kTab{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color kTabOff{0.3f, 0.25f, 0.55f, 1};

using engine::Seq;

}  // namespace

// Stores raw pointers to the created widgets in the popup's fields. Without a panel it returns
// early and those fields stay null, which is why the other methods test them before use.
void DailyTournamentPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    if (engine::Button* close = closeButton.get())
        if (auto* label = close->object().GetComponentInChildren<engine::Text>()) label->text = "Close";

    countdownText = engine::MakeText(container, "CountdownText", {0, 525}, {600, 50}, "", 36);
    countdownText->color = engine::Color::White();

    // `text` is a reference to the caller's pointer, so the label made here lands directly in the
    // popup's own field. The background starts in the unselected colour; Init applies the real
    // styles to both tabs later.
    auto tab = [&](const char* name, const char* label, float x, engine::Text*& text) {
        engine::ScreenObject* o = engine::MakeObject(container, name, {x, 445}, {430, 84});
        o->AddComponent<engine::Image>()->color = kTabOff;
        engine::Toggle* toggle = o->AddComponent<engine::Toggle>();
        text = engine::MakeText(o, "Label", {0, 0}, {430, 84}, label, 34);
        engine::Weak<DailyTournamentPopupScript> self(this);
        engine::Weak<engine::Toggle> handle(toggle);
        toggle->onValueChanged.AddListener([self, handle](bool on) {
            engine::Toggle* chosen = handle.get();
            // A tab is left only by choosing the other one.
            DailyTournamentPopupScript* p = self.get();
            if (!p || !chosen) return;
            // A press on the tab that is already chosen arrives as "off". The toggle is put back
            // silently, because a notifying setter would run this listener again, and the content
            // needs no change.
            if (!on) {
                chosen->SetIsOnWithoutNotify(true);
                return;
            }
            // The other toggle is looked up when the press comes, not captured: while the first
            // tab is being made, the second toggle does not exist yet.
            engine::Toggle* other =
                chosen == p->dailyTournamentTabToggle ? p->trophyGalleryTabToggle : p->dailyTournamentTabToggle;
            // The other toggle has to be off before OnTabChanged runs, since that method reads
            // both toggles and tests the leaderboard one first.
            if (other) other->SetIsOnWithoutNotify(false);
            p->OnTabChanged();
        });
        return toggle;
    };
    dailyTournamentTabToggle = tab("LeaderboardTab", "Leaderboard", -220, dailyTournamentTabText);
    trophyGalleryTabToggle = tab("TrophiesTab", "Trophies", 220, trophyGalleryTabText);
    // Set silently, because the listener would otherwise run OnTabChanged while both tab contents
    // are still null.
    dailyTournamentTabToggle->SetIsOnWithoutNotify(true);

    // The leaderboard tab.
    tab1Content = engine::MakeObject(container, "LeaderboardContent", {0, 0}, {0, 0});
    tab1Content->rect.Stretch();
    auto* board = tab1Content->AddComponent<DailyTournamentLeaderboardTabScript>();
    leaderboardTabScript = board;
    board->tierImage = engine::MakeImage(tab1Content, "TierIcon", {-370, 330}, {110, 110}, {0.85f, 0.65f, 0.3f, 1});
    board->tierImage->raycastTarget = false;
    board->tierNameText = engine::MakeText(tab1Content, "TierName", {-60, 350}, {460, 60}, "", 44);
    board->tierNameText->color = engine::Color::White();
    engine::Image* players =
        engine::MakeImage(tab1Content, "PlayersIcon", {-240, 295}, {40, 40}, {0.8f, 0.8f, 0.95f, 1}, "players_icon");
    players->raycastTarget = false;
    board->playersCountText = engine::MakeText(tab1Content, "PlayersCount", {-120, 295}, {180, 44}, "", 32);
    board->playersCountText->color = engine::Color::White();
    board->playersCountText->alignment = engine::TextAnchor::MiddleLeft;
    // The button is looked up in the panel rather than in tab1Content, so switching tabs leaves it
    // in place. Its position and size are set afterwards through that lookup.
    AddButton<DailyTournamentPopupScript>("TierInfoButton", "Tiers", &DailyTournamentPopupScript::OnInfoButtonClicked);
    if (engine::ScreenObject* info = container->Find("TierInfoButton")) {
        info->rect.anchoredPosition = {340, 330};
        info->rect.sizeDelta = {180, 84};
    }
    board->tierPromotionText = engine::MakeText(tab1Content, "ZoneMessage", {0, 235}, {720, 56}, "", 30);
    board->tierPromotionLeftIcon = engine::MakeImage(tab1Content, "ZoneIconLeft", {-405, 235}, {48, 48});
    board->tierPromotionRightIcon = engine::MakeImage(tab1Content, "ZoneIconRight", {405, 235}, {48, 48});
    board->tierPromotionLeftIcon->raycastTarget = board->tierPromotionRightIcon->raycastTarget = false;
    board->scrollViewPanel = TournamentRecyclableScrollPanel::Build(*tab1Content, {0, -200}, {880, 780});

    // The trophy gallery tab.
    tab2Content = engine::MakeObject(container, "TrophiesContent", {0, 0}, {0, 0});
    tab2Content->rect.Stretch();
    trophyGalleryTabScript = tab2Content->AddComponent<TrophyGalleryTabScript>();
    // Below the tiers button, which both tabs show.
    engine::ScreenObject* scroll = engine::MakeObject(tab2Content, "ScrollView", {0, -150}, {880, 880});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    engine::ScreenObject* viewport = engine::MakeObject(scroll, "Viewport", {0, 0}, {0, 0});
    viewport->rect.Stretch();
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // The scroll's touch area: a faint panel, not a white page under an empty gallery.
    engine::MakeImage(viewport, "mask", {0, 0}, {0, 0}, {1, 1, 1, 0.06f})->object().rect.Stretch();
    engine::ScreenObject* grid = engine::MakeObject(viewport, "Grid", {0, 0}, {0, 0});
    // Anchored along the whole top edge with the pivot at the top, so the grid grows downwards as
    // trophies are added and the first row stays at the top.
    grid->rect.anchorMin = {0, 1};
    grid->rect.anchorMax = {1, 1};
    grid->rect.pivot = {0.5f, 1};
    scrollRect->content = grid;
    scrollRect->viewport = viewport;
    trophyGalleryTabScript->gridParent = grid;
    trophyGalleryTabScript->emptyText =
        engine::MakeText(tab2Content, "EmptyText", {0, 200}, {800, 160}, TrophyGalleryTabScript::EMPTY_TEXT, 36);
    trophyGalleryTabScript->emptyText->color = engine::Color::White();
    tab2Content->SetActive(false);

    // Covers the popup while a row's tooltip is shown; a press on it dismisses the tooltip.
    tooltipOverlayImage = engine::MakeImage(&object(), "TooltipOverlay", {0, 0}, {0, 0}, {0, 0, 0, 0.45f});
    tooltipOverlayImage->object().rect.Stretch();
    // The group lets the shade's alpha be animated. The row handler looks it up with GetComponent
    // and skips the fades when it is missing.
    tooltipOverlayImage->object().AddComponent<engine::CanvasGroup>();
    tooltipOverlayImage->object().SetActive(false);
}

// Shows the leaderboard tab first, in step with the toggle that Layout switched on. The tier data
// is shared with the leaderboard tab and may be null.
void DailyTournamentPopupScript::Init(std::shared_ptr<CurrentTierLeaderboardData> tournamentData,
                                      std::function<void()> tierInfoCallback) {
    data_ = std::move(tournamentData);
    tierInfoButtonCallback = std::move(tierInfoCallback);
    if (tab1Content) tab1Content->SetActive(true);
    if (tab2Content) tab2Content->SetActive(false);
    SetSelectedStyle(dailyTournamentTabText);
    SetUnselectedStyle(trophyGalleryTabText);
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // The tier id is read only when both the manager and the data exist; otherwise the tab gets an
    // empty icon name.
    const std::string icon = tournaments && data_ ? tournaments->GetIconForTier(data_->tier_id) : std::string();
    if (leaderboardTabScript) {
        leaderboardTabScript->Init(data_, icon);
        if (TournamentRecyclableScrollPanel* list = leaderboardTabScript->scrollViewPanel) {
            engine::Weak<DailyTournamentPopupScript> self(this);
            list->playerRowClickedCallback = [self](engine::Vec2 position, const LeaderboardPlayerData& record) {
                if (auto* p = self.get()) p->OnLeaderboardRowClicked(position, record);
            };
        }
    }
    if (trophyGalleryTabScript) trophyGalleryTabScript->Init();
    StartTournamentFinishCountdownCheck();
    if (tooltipOverlayImage) tooltipOverlayImage->object().SetActive(false);
}

void DailyTournamentPopupScript::SetOnRowClickedCallback(std::function<void(const LeaderboardPlayerData&)> callback) {
    rowClickedCallback = std::move(callback);
}

// The label must be a child of its tab object, as the ones made in Layout are: the parent is used
// without a test, and its image is the tab's background.
void DailyTournamentPopupScript::SetSelectedStyle(engine::Text* text) {
    if (!text) return;
    text->color = selectedTabTextColor;
    text->fontSize = selectedTabTextFont;
    if (auto* image = text->object().parent()->GetComponent<engine::Image>()) image->color = kTab;
}

void DailyTournamentPopupScript::SetUnselectedStyle(engine::Text* text) {
    if (!text) return;
    text->color = unselectedTabTextColor;
    text->fontSize = unselectedTabTextFont;
    if (auto* image = text->object().parent()->GetComponent<engine::Image>()) image->color = kTabOff;
}

// Works from the toggles' state, not from an event argument. The leaderboard toggle is tested
// first, so with both on it would win: a press on Trophies shows the gallery only because the
// listener has already switched Leaderboard off.
void DailyTournamentPopupScript::OnTabChanged() {
    if (dailyTournamentTabToggle && dailyTournamentTabToggle->isOn()) {
        if (tab1Content) tab1Content->SetActive(true);
        if (tab2Content) tab2Content->SetActive(false);
        SetSelectedStyle(dailyTournamentTabText);
        SetUnselectedStyle(trophyGalleryTabText);
    } else if (trophyGalleryTabToggle && trophyGalleryTabToggle->isOn()) {
        if (tab2Content) tab2Content->SetActive(true);
        if (tab1Content) tab1Content->SetActive(false);
        SetSelectedStyle(trophyGalleryTabText);
        SetUnselectedStyle(dailyTournamentTabText);
    }
}

void DailyTournamentPopupScript::OnInfoButtonClicked() {
    if (tierInfoButtonCallback) tierInfoButtonCallback();
}

engine::Vec2 DailyTournamentPopupScript::GetPlayerRowScreenPosition() const {
    return leaderboardTabScript ? leaderboardTabScript->GetPlayerRowScreenPosition() : engine::Vec2{};
}

void DailyTournamentPopupScript::UpdatePlayerRow() {
    if (leaderboardTabScript) leaderboardTabScript->UpdateCurrentPlayerRow();
}

// Writes the text at once, so the label is not blank until the first tick that asks for a redraw.
void DailyTournamentPopupScript::StartTournamentFinishCountdownCheck() {
    StartCountdown();
    if (countdownText) countdownText->text = GetTournamentFinishCountdownString();
}

std::string DailyTournamentPopupScript::GetTournamentFinishCountdownString() { return CountdownString(); }

void DailyTournamentPopupScript::UpdateBottomCounterText(const std::string& text) {
    if (countdownText) countdownText->text = text;
}

void DailyTournamentPopupScript::Update(float dt) {
    // Once the close has passed the popup's countdown only stops.
    if (TickCountdown(dt) == Tick::Redraw && countdownText) countdownText->text = GetTournamentFinishCountdownString();
}

// Turns a world position into an offset from the popup's centre, which is where the anchors are
// put. With the centre at (540, 960), a row at (640, 1260) gets the anchored position (100, 300).
// No scale is divided out, so world units are taken as layout units, and `o` has to be a direct
// child of the popup.
void DailyTournamentPopupScript::PlaceAt(engine::ScreenObject& o, engine::Vec2 worldPosition) const {
    const engine::Vec2 centre = engine::Engine::Current().WorldRect(object()).Center();
    o.rect.anchorMin = o.rect.anchorMax = {0.5f, 0.5f};
    o.rect.anchoredPosition = worldPosition - centre;
}

// Raises the shade, puts the highlight and the tooltip at the row's position, and wires the
// tooltip's two callbacks. The shade is moved to the last place before the other two are created,
// so that they come after it and lie on top.
void DailyTournamentPopupScript::OnLeaderboardRowClicked(engine::Vec2 position, const LeaderboardPlayerData& record) {
    // 1.
    engine::CanvasGroup* overlayGroup =
        tooltipOverlayImage ? tooltipOverlayImage->object().GetComponent<engine::CanvasGroup>() : nullptr;
    if (tooltipOverlayImage) {
        tooltipOverlayImage->object().SetActive(true);
        tooltipOverlayImage->object().SetAsLastSibling();
        if (overlayGroup) {
            // A fade still running on this group would keep writing its alpha against the new one,
            // so it is stopped before the fade starts again from 0.
            Seq().KillTweensOf(overlayGroup);
            overlayGroup->alpha = 0;
            Seq().Play(tw::Fade(overlayGroup, 1, 0.25f))->SetOwner(this);
        }
    }
    // 2.
    engine::ScreenObject* overlay = object().Instantiate(rowClickedOverlayTemplate, "RowClickedPanel");
    if (auto* highlight = overlay->GetComponent<TournamentRowClickedPanelScript>()) highlight->Init(record);
    engine::ScreenObject* tooltipObject = object().Instantiate(tooltipTemplate, "ViewProfileTooltip");
    PlaceAt(*overlay, position);
    PlaceAt(*tooltipObject, position);
    auto* tooltip = tooltipObject->GetComponent<ViewProfileTooltipScript>();
    if (!tooltip) return;
    tooltip->Init(record);
    // 3.
    engine::Weak<DailyTournamentPopupScript> self(this);
    // `record` is captured by value: the parameter is only a reference, and the button can be
    // pressed long after this method has returned.
    tooltip->SetButtonClickedCallback([self, record] {
        if (auto* p = self.get(); p && p->rowClickedCallback) p->rowClickedCallback(record);
    });
    // 4.
    engine::Weak<engine::ScreenObject> overlayHandle(overlay);
    // Runs when the tooltip goes away and takes the shade and the highlight with it. If the popup
    // itself is already gone, there is nothing left to animate.
    tooltip->SetDestroyCallback([self, overlayHandle] {
        DailyTournamentPopupScript* p = self.get();
        if (!p) return;
        if (engine::Image* image = p->tooltipOverlayImage) {
            auto* group = image->object().GetComponent<engine::CanvasGroup>();
            engine::Weak<engine::ScreenObject> shade(&image->object());
            auto seq = Seq().CreateSequence();
            seq->SetOwner(p);
            if (group) {
                Seq().KillTweensOf(group);
                seq->Append(tw::Fade(group, 0, 0.15f));
            }
            // The shade is switched off only after the 0.15 s fade, as the next step of the
            // sequence; switched off earlier, it would vanish abruptly. Without a group this
            // callback is the only step.
            seq->AppendCallback([shade] {
                if (engine::ScreenObject* o = shade.get()) o->SetActive(false);
            });
        }
        if (engine::ScreenObject* o = overlayHandle.get()) {
            if (auto* highlight = o->GetComponent<TournamentRowClickedPanelScript>()) highlight->AnimateExit();
            // The highlight is destroyed one second later, which leaves AnimateExit time to play.
            // The call is owned by the highlight and also checks the weak handle, in case the
            // object is destroyed before that.
            Seq()
                .DelayedCall(1.0f,
                             [overlayHandle] {
                                 if (engine::ScreenObject* gone = overlayHandle.get()) gone->Destroy();
                             })
                ->SetOwner(o);
        }
    });
}
