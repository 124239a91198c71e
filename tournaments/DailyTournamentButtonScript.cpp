/*
 * Shows the state of the daily tournament on a lobby button: the player's place, a zone icon and a
 * countdown. Build attaches the script and creates its widgets, and Init then hides the button or
 * draws the first state. UpdateTournamentState chooses the look from the manager's status and the
 * player's own row, and starts or stops the countdown. Update advances that countdown, rewriting
 * the caption or, once it stops, evaluating the state again.
 */
#include "tournaments/DailyTournamentButtonScript.h"

#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentTexts.h"

namespace {

using engine::Show;

// Gives null for a missing button as well as for a button without an image, so callers need a
// single check.
engine::Image* ButtonImage(engine::Button* button) {
    return button ? button->object().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void DailyTournamentButtonScript::Init() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!tournaments || !tournaments->IsDailyTournamentAvailable()) {
        object().SetActive(false);
        return;
    }
    // Taken before the first state is drawn, since UpdateTournamentState writes buttonSprite_ back
    // to the image even for a status that chooses no sprite of its own.
    if (engine::Image* image = ButtonImage(button)) buttonSprite_ = image->sprite;
    UpdateTournamentState();
}

void DailyTournamentButtonScript::ApplySpriteState(const std::string& sprite, const std::string& pressedSprite) {
    // Only remembered here; UpdateTournamentState puts it on the image afterwards. The pressed
    // sprite takes effect in spriteState at once.
    buttonSprite_ = sprite;
    spriteState.pressedSprite = pressedSprite;
}

void DailyTournamentButtonScript::UpdateTournamentState() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!tournaments) return;
    const int status = tournaments->GetDailyTournamentStatus();
    // The player's own row, never a list position; a live tournament without one looks as if its
    // results were being worked out.
    const LeaderboardRow own = tournaments->currentPlayerLeaderboardData;
    if (status == DailyTournamentsManager::STATUS_COMING_SOON ||
        status == DailyTournamentsManager::STATUS_CALCULATING_RESULTS ||
        (status == DailyTournamentsManager::STATUS_LIVE && !own)) {
        if (engine::Image* image = ButtonImage(button)) image->sprite = calculatingResultsButtonSprite;
        spriteState.pressedSprite = calculatingResultsPressedButtonSprite;
        if (button) button->interactable = false;
        Show(calculatingIcon, true);
        Show(promotedIcon, false);
        Show(demotedIcon, false);
        Show(sameTierIcon, false);
        // Stops the countdown, so that a later redraw does not overwrite the calculating text. The
        // return below also keeps it from being started again.
        countdownRunning = false;
        if (countdownText) countdownText->text = CALCULATING_TEXT;
        if (placeText) placeText->text.clear();
        if (positionText) positionText->text.clear();
        return;
    }
    // `own` is not null here, because a live tournament without a row has already returned above.
    if (status == DailyTournamentsManager::STATUS_LIVE) {
        if (button) button->interactable = true;
        Show(calculatingIcon, false);
        const bool promoted = own->promotedPlayer;
        // Promotion wins over demotion, so exactly one of the three zone icons is shown.
        const bool demoted = !promoted && own->demotedPlayer;
        if (promoted) ApplySpriteState(promotedButtonSprite, promotedPressedButtonSprite);
        else if (demoted) ApplySpriteState(demotedButtonSprite, demotedPressedButtonSprite);
        else ApplySpriteState(sameTierButtonSprite, sameTierPressedButtonSprite);
        Show(promotedIcon, promoted);
        Show(demotedIcon, demoted);
        Show(sameTierIcon, !promoted && !demoted);
        if (placeText) placeText->text = std::to_string(own->ranking);
        if (positionText) positionText->text = tournament_texts::OrdinalSuffix(own->ranking);
    }
    // Also reached by a status that matches neither branch: icons, texts and interactability then
    // stay as they were, and only the sprite and the countdown are renewed.
    if (engine::Image* image = ButtonImage(button)) image->sprite = buttonSprite_;
    StartTournamentFinishCountdownCheck();
}

void DailyTournamentButtonScript::StartTournamentFinishCountdownCheck() {
    StartCountdown();
    // Written straight away, so the caption does not wait for the first redraw tick.
    if (countdownText) countdownText->text = GetTournamentFinishCountdownString();
}

std::string DailyTournamentButtonScript::GetTournamentFinishCountdownString() { return "Daily " + CountdownString(); }

void DailyTournamentButtonScript::UpdateBottomCounterText(const std::string& text) {
    if (countdownText) countdownText->text = text;
}

void DailyTournamentButtonScript::Update(float dt) {
    switch (TickCountdown(dt)) {
        case Tick::Redraw:
            if (countdownText) countdownText->text = GetTournamentFinishCountdownString();
            break;
        // The end of the countdown may mean a new status, so the whole button is worked out again,
        // which can start another countdown.
        case Tick::Stopped: UpdateTournamentState(); break;
        case Tick::None: break;
    }
}

void DailyTournamentButtonScript::SetButtonCallback(std::function<void()> callback) {
    buttonClickedCallback = std::move(callback);
}

void DailyTournamentButtonScript::OnButtonClicked() {
    if (buttonClickedCallback) {
        // The copy keeps the running function alive if the callback installs another one through
        // SetButtonCallback.
        auto callback = buttonClickedCallback;
        callback();
    }
}

// Creates and places the widgets but draws no state: Init has to follow. Clicks are not connected
// to OnButtonClicked here either.
DailyTournamentButtonScript* DailyTournamentButtonScript::Build(engine::Button& lobbyButton) {
    engine::ScreenObject* root = &lobbyButton.object();
    auto* script = root->AddComponent<DailyTournamentButtonScript>();
    script->button = &lobbyButton;
    if (engine::ScreenObject* label = root->Find("Label")) {
        // Pins the label along the button's top edge at full width, 44 high and 6 below the edge,
        // which leaves the middle free for the place.
        label->rect.anchorMin = {0, 1};
        label->rect.anchorMax = {1, 1};
        label->rect.pivot = {0.5f, 1};
        label->rect.sizeDelta = {0, 44};
        label->rect.anchoredPosition = {0, -6};
        if (auto* t = label->GetComponent<engine::Text>()) t->fontSize = 30;
    }
    // The place ends where its suffix begins ("23" "th"), and the suffix ends before the zone icon.
    script->placeText = engine::MakeText(root, "PlaceText", {-34, -18}, {110, 80}, "", 64);
    script->placeText->alignment = engine::TextAnchor::MiddleRight;
    // Taking positions as box centres, the place ends at -34 + 55 = 21, the suffix spans 24 to 80
    // and the icon starts at 105 - 25 = 80. Widening one box means moving its neighbours.
    script->positionText = engine::MakeText(root, "PositionText", {52, -4}, {56, 50}, "", 32);
    script->positionText->alignment = engine::TextAnchor::MiddleLeft;
    // A caption under the button, as wide as it: the longest countdown ("Daily 23h 59m 59s") fits.
    script->countdownText = engine::MakeText(root, "CountdownText", {0, -102}, {280, 50}, "", 27);
    script->countdownText->color = engine::Color::White();
    // The four icons are stacked on the same spot and start hidden; UpdateTournamentState shows
    // one at a time. They take no raycasts, so a tap on an icon is left to the button.
    auto icon = [root](const char* name, engine::Color colour, const char* sprite) {
        engine::Image* image = engine::MakeImage(root, name, {105, -18}, {50, 50}, colour, sprite);
        image->raycastTarget = false;
        image->object().SetActive(false);
        return &image->object();
    };
    script->promotedIcon = icon("PromotedIcon", {0.3f, 0.8f, 0.35f, 1}, "zone_promotion_icon");
    script->demotedIcon = icon("DemotedIcon", {0.85f, 0.3f, 0.3f, 1}, "zone_demotion_icon");
    script->sameTierIcon = icon("SameTierIcon", {0.95f, 0.8f, 0.3f, 1}, "zone_same_tier_icon");
    script->calculatingIcon = icon("CalculatingIcon", {0.7f, 0.7f, 0.75f, 1}, "tournament_calculating_icon");
    return script;
}
