/*
 * Shows a long leaderboard with a small pool of reused rows and animates the player's move from
 * the old place to the new one. A scroll offset becomes a normalised position, then a window
 * index, and the pool is bound to the data rows around that index. For the animation, the player's
 * row is lifted out of the scrolled content and stays still while the list runs beneath it; then
 * the neighbours make room and the data is sorted again. Init must come before AnimateEnter,
 * because it measures the row height on which all positions depend and stores the callback that
 * reports the end.
 */
#include "tournaments/RecyclableDailyRankingPanelScript.h"

#include <algorithm>
#include <cmath>

#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "platform/audio.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace tw = engine::tween;

namespace {

using engine::Seq;

}  // namespace

// A missing settings manager counts as sound off.
bool RecyclableDailyRankingPanelScript::SoundOn() {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->IsSoundEnabled();
}

// ---- Arithmetic ----

int RecyclableDailyRankingPanelScript::WindowIndex(int rowCount, float normalisedPosition) {
    // Position 1 is the top of the list and 0 the bottom, so the index runs the other way, from 1
    // to rowCount. With 20 rows, position 1 gives 20 - 20 = 0, raised to 1; position 0.5 gives 10;
    // position 0 gives 20.
    if (rowCount <= 0) return 0;
    const double v = engine::Clamp01(normalisedPosition);
    const auto k = rowCount - engine::formats::RoundHalfToEvenInt(v * rowCount);
    return static_cast<int>(std::clamp<std::int64_t>(k, 1, rowCount));
}

// Puts about half of the pool above the window index, so there are rows ready in both scroll
// directions. The result is a zero-based data index: index 10 with 15 panels gives 10 - 7 = 3, and
// near the top it stops at 0.
int RecyclableDailyRankingPanelScript::FirstRow(int windowIndex, int panelCount) {
    return std::max(0, windowIndex - panelCount / 2);
}

// Finds the content offset that leaves the pinned places and the margin rows visible above the
// given place. If these add up to 5 slots, places 1 to 6 need no scrolling, while place 10 needs 4
// row heights.
float RecyclableDailyRankingPanelScript::FocusOffset(int place) const {
    const int slotsAbove = rankingListRowMargin + fixedPanelsCount;
    return place < slotsAbove + 1 ? 0.0f : panelHeight * static_cast<float>(place - slotsAbove - 1);
}

// The on-screen counterpart of FocusOffset: where the new place lies in the viewport once the
// content has scrolled there. With 5 slots above, place 10 lies 9 rows down in the content, less 4
// scrolled, so 5 rows down on screen; place 3 lies 2 rows down.
float RecyclableDailyRankingPanelScript::LandingPosition(int newPlace) const {
    return -(panelHeight * static_cast<float>(std::min(rankingListRowMargin + fixedPanelsCount, newPlace - 1)));
}

// The time grows with the number of places passed, up to the cap. At 0.1 s per place and a cap of
// 3 s, 12 places take 1.2 s and 50 places take 3 s.
float RecyclableDailyRankingPanelScript::ScrollDuration() const {
    const float places = static_cast<float>(std::abs(newPlayerRankingPosition - oldPlayerRankingPosition));
    return std::min(MAX_RANKING_PLACE_ANIMATION_DURATION, cellSpeed * places);
}

// For a stretched viewport, sizeDelta is only the difference from its parent, so the parent's
// height has to be added. In the layout made by Build that is 1320 + 0.
float RecyclableDailyRankingPanelScript::ViewportHeight() const {
    const engine::ScreenObject* viewport = contentTransform ? contentTransform->parent() : nullptr;
    if (!viewport) return 0;
    // The viewport stretches over the scroll view, or has a size of its own.
    if (viewport->rect.anchorMin.y != viewport->rect.anchorMax.y && viewport->parent())
        return viewport->parent()->rect.sizeDelta.y + viewport->rect.sizeDelta.y;
    return viewport->rect.sizeDelta.y;
}

float RecyclableDailyRankingPanelScript::ContentOffset() const {
    return contentTransform ? contentTransform->rect.anchoredPosition.y : 0;
}

void RecyclableDailyRankingPanelScript::SetContentOffset(float offset) {
    if (!contentTransform) return;
    // Placed directly, also past the end: the scroll view reports the move on its next frame, the list
    // follows at once.
    contentTransform->rect.anchoredPosition.y = offset;
    OnScrollValueChanged();
}

// ---- Building ----

void RecyclableDailyRankingPanelScript::Init(std::vector<LeaderboardRow> leaderboardPlayers,
                                             LeaderboardRow previousPlayerData, LeaderboardRow currentPlayerData,
                                             std::function<void()> finishedCallback) {
    // Stored before any early return, so that Finished can report even when there is nothing to
    // animate.
    sequenceFinishedCallback = std::move(finishedCallback);
    screenRectTransform = &object();
    if (!audioSource) audioSource = object().GetComponent<engine::AudioSource>();
    // Later loops dereference every entry without a check, so null rows must go first.
    std::erase(leaderboardPlayers, nullptr);
    dataItems = std::move(leaderboardPlayers);

    // If only one of the two records exists it serves as both, which makes the ranks equal and
    // leads to the animation without scrolling.
    if (!previousPlayerData) previousPlayerData = currentPlayerData;
    if (!currentPlayerData) currentPlayerData = previousPlayerData;
    if (dataItems.empty() || !previousPlayerData || !scrollableGridParent || !contentTransform) {
        // Nothing to animate: the screen goes on at once.
        Finished();
        return;
    }

    // The places are copied as plain numbers, so the renumbering in UpdatePlayerPlace cannot
    // change them in the middle of the animation.
    oldPlayerRankingPosition = previousPlayerData->ranking;
    newPlayerRankingPosition = currentPlayerData->ranking;
    updatedPlayerData = currentPlayerData;
    if (GameConfig* config = GameConfig::Instance(); config && config->HasConfigSimpleValue())
        MAX_RANKING_PLACE_ANIMATION_DURATION = config->ConfigSimpleValue().PostBingoRankingAnimationMaxTime;
    rankDown = oldPlayerRankingPosition < newPlayerRankingPosition;
    rankUp = newPlayerRankingPosition < oldPlayerRankingPosition;
    sameRank = oldPlayerRankingPosition == newPlayerRankingPosition;

    currentPlayerRowObject = scrollableGridParent->Instantiate(floatingRowTemplate, "current_player_row");
    // All row positions and the pool size are derived from this height, so the floating row has to
    // be created before the panels.
    panelHeight = currentPlayerRowObject->rect.sizeDelta.y;
    // The floating row starts with the old record; AnimateScoreUpdate brings in the new score
    // later.
    if (DailyRankingRowScript* floating = FloatingRow()) floating->ConfigureCell(previousPlayerData);
    currentPlayerRowObject->SetActive(false);

    // The order matters: the pool size is needed to create the panels, creating them sets
    // contentHeight, and focusing the player's place needs contentHeight to turn the offset into a
    // scroll position.
    CreateFixedPanels();
    CalculateVisiblePanelCount();
    CreateInitialPanels();
    FocusPlayerRow(oldPlayerRankingPosition);
    UpdateVisiblePanels();
    OnScrollValueChanged();
}

DailyRankingRowScript* RecyclableDailyRankingPanelScript::FloatingRow() const {
    return currentPlayerRowObject ? currentPlayerRowObject->GetComponent<DailyRankingRowScript>() : nullptr;
}

void RecyclableDailyRankingPanelScript::CreateFixedPanels() {
    fixedPanels.clear();
    if (fixedGridParent) {
        // One row more than fixedPanelsCount is made, as a reserve that can slide up when the
        // player drops out of a pinned place. With a count of 3 and at least 4 data rows, 4 are
        // created.
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max(0, fixedPanelsCount + 1)), dataItems.size());
        for (std::size_t i = 0; i < count; ++i) {
            engine::ScreenObject* o = fixedGridParent->Instantiate(rowTemplate, "fixed_row_" + std::to_string(i + 1));
            if (auto* row = o->GetComponent<DailyRankingRowScript>()) {
                row->ConfigureCell(dataItems[i]);
                fixedPanels.push_back(row);
            }
        }
    }
    // Starts hidden with the flag to match; CheckFixedList shows it once the content has scrolled.
    if (fixedGridContainer) fixedGridContainer->SetActive(false);
    fixedListActive = false;
}

void RecyclableDailyRankingPanelScript::CalculateVisiblePanelCount() {
    const float viewport = ViewportHeight();
    // The 4 extra rows cover partly visible rows and the window's movement. A 1320 viewport with
    // rows of 120 needs 11, so the pool holds 15. A row height of 0 skips the division and leaves
    // just the 4.
    visiblePanelCount = (panelHeight > 0 ? static_cast<int>(std::ceil(viewport / panelHeight)) : 0) + 4;
}

DailyRankingRowScript* RecyclableDailyRankingPanelScript::InstantiatePanel() {
    engine::ScreenObject* o = contentTransform->Instantiate(rowTemplate, "ranking_row");
    return o->GetComponent<DailyRankingRowScript>();
}

void RecyclableDailyRankingPanelScript::CreateInitialPanels() {
    const std::size_t count = std::min(static_cast<std::size_t>(visiblePanelCount), dataItems.size());
    for (std::size_t i = 0; i < count; ++i) {
        DailyRankingRowScript* row = InstantiatePanel();
        if (!row) continue;
        row->ConfigureCell(dataItems[i]);
        row->object().rect.anchoredPosition = {0, -(panelHeight * static_cast<float>(i)) - topPadding};
        visiblePanels.Add(row);
    }
    // The height counts every data row, not only the pooled ones, so that the scroll range fits
    // the whole list. With 20 rows of 120 and a bottom padding of 20 it is 2420.
    contentHeight = topPadding + panelHeight * static_cast<float>(dataItems.size()) + bottomPadding;
    contentTransform->rect.sizeDelta.y = contentHeight;
}

// The floating row is still a child of the content here, so it takes the slot of its place: place
// 4 lies 3 row heights below the top. The offset then brings that slot into view.
void RecyclableDailyRankingPanelScript::FocusPlayerRow(int place) {
    if (currentPlayerRowObject)
        currentPlayerRowObject->rect.anchoredPosition.y = panelHeight * static_cast<float>(1 - place);
    SetContentOffset(FocusOffset(place));
}

// ---- The scrolled window ----

void RecyclableDailyRankingPanelScript::OnScrollValueChanged() {
    const float range = contentHeight - ViewportHeight();
    // Turns the offset into 1 at the top and 0 at the bottom. With a content height of 2420 and a
    // viewport of 1320 the range is 1100, so an offset of 550 gives 0.5. A list that fits the
    // viewport counts as being at the top.
    scrollPos = range > 0 ? engine::Clamp01(1 - ContentOffset() / range) : 1.0f;
    CheckFixedList();
    // Once RowShift has begun, binding the pool again would put the sliding rows back into their
    // data slots.
    if (!animationFinished) UpdateVisiblePanels();
}

void RecyclableDailyRankingPanelScript::UpdateVisiblePanels() {
    const int n = static_cast<int>(dataItems.size());
    if (n == 0 || !contentTransform) return;
    const int k = WindowIndex(n, scrollPos);
    // Small scroll steps within the same index need no new binding.
    if (k == currentVisiblePanelIndex) return;
    currentVisiblePanelIndex = k;
    while (static_cast<int>(visiblePanels.Count()) < visiblePanelCount &&
           k + static_cast<int>(visiblePanels.Count()) < n)
        visiblePanels.Add(InstantiatePanel());
    UpdatePanelPositions();
}

void RecyclableDailyRankingPanelScript::UpdatePanelPositions() {
    const int first = FirstRow(currentVisiblePanelIndex, visiblePanelCount);
    visiblePanels.BindWindow(
        static_cast<std::size_t>(first), dataItems.size(), [this](DailyRankingRowScript& row, std::size_t item) {
            const LeaderboardRow& record = dataItems[item];
            // The floating row stands for the player's own row while it is out.
            if (currentPlayerRowVisible && record->currentPlayer) row.ConfigureCell(nullptr);
            else row.ConfigureCell(record);
            // The position comes from the data index, not from the pool order, so a reused row
            // lands in the right slot wherever it was before.
            row.object().rect.anchoredPosition = {0, -(panelHeight * static_cast<float>(item)) - topPadding};
        });
}

void RecyclableDailyRankingPanelScript::CheckFixedList() {
    if (!fixedGridContainer) return;
    const float offset = ContentOffset();
    // The list is switched only when the offset crosses 1, not on every scroll event; at exactly 1
    // the current state is kept.
    if (fixedListActive && offset < 1) {
        fixedListActive = false;
        fixedGridContainer->SetActive(false);
    } else if (!fixedListActive && offset > 1) {
        fixedListActive = true;
        fixedGridContainer->SetActive(true);
    }
}

// ---- Slides ----

void RecyclableDailyRankingPanelScript::AnimateEnter() {
    engine::ScreenObject& self = object();
    self.SetActive(true);
    self.rect.anchoredPosition = {2500, 50};
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // Slides in from the right, pauses just short of the resting place and settles at 284, 1 s in
    // all. The score animation below starts half a second after that.
    s->Append(tw::MoveX(&self, 269, 0.45f)).AppendInterval(0.45f).Append(tw::MoveX(&self, 284, 0.1f));
    // Real time, yet a skip shortens it like every other step.
    engine::Weak<RecyclableDailyRankingPanelScript> weak(this);
    Seq()
        .DelayedCallUnscaled(1.5f,
                             [weak] {
                                 if (auto* list = weak.get()) list->AnimateScoreUpdate();
                             })
        ->SetOwner(this);
}

void RecyclableDailyRankingPanelScript::AnimateExit() {
    engine::ScreenObject& self = object();
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    // A short nudge to the right comes before the panel leaves to the left; the whole exit takes
    // 0.525 s.
    s->Append(tw::MoveX(&self, 299, 0.125f)).AppendInterval(0.15f).Append(tw::MoveX(&self, -2316, 0.25f));
}

// ---- The rank animation ----

void RecyclableDailyRankingPanelScript::UpdatePlayerScore() {
    if (DailyRankingRowScript* floating = FloatingRow(); floating && updatedPlayerData)
        floating->UpdateScore(updatedPlayerData->score);
}

void RecyclableDailyRankingPanelScript::AnimateScoreUpdate() {
    DailyRankingRowScript* floating = FloatingRow();
    // Without a floating row there is nothing to animate, but the end must still be reported or
    // the screen would never move on.
    if (!floating || !scrollableGridParent) {
        Finished();
        return;
    }
    currentPlayerRowVisible = true;
    currentPlayerRowObject->SetActive(true);
    // Out of the content, where it no longer scrolls, at the same place on screen.
    currentPlayerRowObject->SetParent(scrollableGridParent->parent(), true);
    // Rows already on screen are blanked here, because UpdateVisiblePanels returns early while the
    // window index is unchanged. Rows bound later are handled through currentPlayerRowVisible.
    for (DailyRankingRowScript* row : visiblePanels.Rows())
        if (row->playerRow) row->ConfigureCell(nullptr);
    UpdateVisiblePanels();

    engine::Weak<RecyclableDailyRankingPanelScript> weak(this);
    // Wraps a member function as a sequence callback that does nothing once the list has been
    // destroyed.
    auto call = [weak](void (RecyclableDailyRankingPanelScript::*step)()) {
        return [weak, step] {
            if (auto* list = weak.get()) (list->*step)();
        };
    };
    engine::ScreenObject* row = currentPlayerRowObject;
    Seq().Kill(RANK_SEQUENCE_ID);
    auto s = Seq().CreateSequence();
    s->SetId(RANK_SEQUENCE_ID).SetOwner(this);
    UpdatePlayerScore();
    s->Append(tw::Scale(row, 1.05f, 0.15f));
    s->AppendInterval(0.1f);
    // With an unchanged rank there is no scroll and no row shift, so Landing has to sort and
    // refresh the rows itself. In the other branch RowShift does that.
    if (sameRank) {
        s->AppendCallback([weak] {
            if (auto* list = weak.get()) list->Landing(true);
        });
    } else {
        s->AppendCallback(call(&RecyclableDailyRankingPanelScript::StartMoveFeedback));
        // The content moves, not the player's row. With 5 slots above, going from place 20 to 10
        // takes the offset from 14 to 4 row heights while the floating row stays on the same spot.
        auto scroll = tw::Float(
            contentTransform, [weak] { return weak.get() ? weak.get()->ContentOffset() : 0.0f; },
            [weak](float offset) {
                if (auto* list = weak.get()) list->SetContentOffset(offset);
            },
            FocusOffset(newPlayerRankingPosition), ScrollDuration());
        s->Append(std::move(scroll.SetEase(engine::Ease::Linear)));
        s->AppendCallback([weak] {
            if (auto* list = weak.get()) list->Landing(false);
        });
        s->AppendInterval(0.05f);
        s->AppendCallback(call(&RecyclableDailyRankingPanelScript::RowShift));
    }
    s->Append(tw::Scale(row, 0.985f, 0.25f));
    s->Append(tw::Scale(row, 1.0f, 0.2f));
    // The two scale steps before this last 0.45 s, longer than the 0.15 s row shift running beside
    // them, so the rows have settled when the end is reported.
    s->AppendCallback(call(&RecyclableDailyRankingPanelScript::Finished));
}

void RecyclableDailyRankingPanelScript::StartMoveFeedback() {
    if (!SoundOn()) return;
    if (audioSource) {
        audioSource->clip = rankMoveSfx;
        // Loops because the scroll time varies with the number of places; Landing ends the loop.
        audioSource->loop = true;
        audioSource->Play();
    }
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->RankMovingFeedback();
}

void RecyclableDailyRankingPanelScript::Landing(bool resort) {
    if (SoundOn() && audioSource) {
        // The move sound ends with its current cycle under the landing sound.
        audioSource->SetLooping(false);
        audioSource->PlayOneShotLayered(rankPlaceSfx);
    }
    if (currentPlayerRowObject)
        if (engine::ScreenObject* particles = currentPlayerRowObject->Find("particles")) particles->SetActive(true);
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->RankMoveFinishFeedback();
    // True only for an unchanged rank. After a move the sorting waits for RowShift, which still
    // needs the old places shown in the rows.
    if (resort) UpdatePlayerPlace();
}

void RecyclableDailyRankingPanelScript::RowShift() {
    // Set before anything moves, so that no scroll event can rebind the rows during the shift.
    animationFinished = true;
    const int oldPlace = oldPlayerRankingPosition;
    const int newPlace = newPlayerRankingPosition;
    constexpr float kShift = 0.15f;
    // Near the top the floating row may not yet be at its final slot. With 5 slots above, a drop
    // from place 2 to 10 starts 1 row down and has to land 5 rows down; a move from 20 to 10 is
    // already there.
    if (currentPlayerRowObject)
        Seq().Play(tw::MoveY(currentPlayerRowObject, LandingPosition(newPlace), kShift))->SetOwner(this);
    // Only the rows between the two places make room: up the list they move down one slot, down the list
    // they move up one.
    for (DailyRankingRowScript* row : visiblePanels.Rows()) {
        if (!row->object().activeSelf()) continue;
        const int place = row->rankingPos;
        float by = 0;
        // Moving up from place 8 to 5 pushes places 5, 6 and 7 down one slot; moving down from 5
        // to 8 pulls places 6, 7 and 8 up. The place left by the player is filled either way.
        if (rankUp && place >= newPlace && place <= oldPlace - 1) by = -panelHeight;
        if (rankDown && place >= oldPlace + 1 && place <= newPlace) by = panelHeight;
        if (by == 0) continue;
        engine::ScreenObject& o = row->object();
        Seq().Play(tw::MoveY(&o, o.rect.anchoredPosition.y + by, kShift))->SetOwner(this);
    }
    // Only a drop out of a pinned place disturbs the pinned rows. The layout group is disabled
    // first, as it would otherwise put them back into its own arrangement. With 4 pinned rows and
    // a drop from place 2 to 8, row 2 is hidden and rows 3 and 4 slide up.
    if (rankDown && oldPlace >= 1 && oldPlace <= fixedPanelsCount && oldPlace <= static_cast<int>(fixedPanels.size())) {
        if (fixedGridParent)
            if (auto* layout = fixedGridParent->GetComponent<engine::LayoutGroup>()) layout->SetEnabled(false);
        fixedPanels[static_cast<std::size_t>(oldPlace - 1)]->object().SetActive(false);
        const int last = std::min(newPlace, static_cast<int>(fixedPanels.size()));
        for (int place = oldPlace + 1; place <= last; ++place) {
            engine::ScreenObject& o = fixedPanels[static_cast<std::size_t>(place - 1)]->object();
            Seq().Play(tw::MoveY(&o, o.rect.anchoredPosition.y + panelHeight, kShift))->SetOwner(this);
        }
    }
    // Comes last because the loops above compare the old places with rankingPos, which this call
    // refreshes.
    UpdatePlayerPlace();
}

void RecyclableDailyRankingPanelScript::UpdatePlayerPlace() {
    const auto own =
        std::find_if(dataItems.begin(), dataItems.end(), [](const LeaderboardRow& r) { return r->currentPlayer; });
    // Writes through the pointer, so any other holder of the same record sees the new score too.
    if (own != dataItems.end() && updatedPlayerData) (*own)->score = updatedPlayerData->score;
    // A stable sort leaves tied players in their previous order. If the scores are 50, 40 and 30
    // and the last becomes 45, the order is 50, 45, 40 and the ranks are renumbered 1 to 3.
    std::stable_sort(dataItems.begin(), dataItems.end(),
                     [](const LeaderboardRow& a, const LeaderboardRow& b) { return a->score > b->score; });
    for (std::size_t i = 0; i < dataItems.size(); ++i) {
        LeaderboardPlayerData& row = *dataItems[i];
        row.ranking = static_cast<int>(i) + 1;
        // Only the player's own rewards are replaced; the other rows keep theirs although their
        // rank may have changed.
        if (row.currentPlayer && updatedPlayerData) {
            row.reward_tickets = updatedPlayerData->reward_tickets;
            row.reward_coins = updatedPlayerData->reward_coins;
        }
    }
    if (DailyRankingRowScript* floating = FloatingRow(); floating && updatedPlayerData)
        floating->Init(updatedPlayerData);
    // Rows are matched by player id, not by index, because RowShift moves them without binding
    // them anew. Each row keeps its player and takes over the new rank; rows without an id are
    // passed over.
    for (DailyRankingRowScript* row : visiblePanels.Rows()) {
        if (row->rowPlayerId.empty()) continue;
        const auto it = std::find_if(dataItems.begin(), dataItems.end(),
                                     [&](const LeaderboardRow& r) { return r->playerID == row->rowPlayerId; });
        if (it != dataItems.end()) row->ConfigureCell(*it);
    }
}

void RecyclableDailyRankingPanelScript::Finished() {
    if (!sequenceFinishedCallback) return;
    // Called once: the screen's exit must not start twice.
    auto callback = std::move(sequenceFinishedCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing so
    // before the call also makes a nested Finished return at once.
    sequenceFinishedCallback = nullptr;
    callback();
}

// ---- The widget ----

RecyclableDailyRankingPanelScript* RecyclableDailyRankingPanelScript::Build(engine::ScreenObject& parent) {
    constexpr float kWidth = DailyRankingRowScript::kRowWidth + 40;
    constexpr float kHeight = 1500;
    constexpr float kViewport = 1320;
    constexpr float kRestX = 284;
    // The panel is created at the x where AnimateEnter ends. The pivot set below lies 284 to the
    // right of the panel's centre, which cancels that offset and puts the centre at 0.
    engine::ScreenObject* root = engine::MakeObject(&parent, "daily_ranking_panel", {kRestX, 50}, {kWidth, kHeight});
    // At rest (x 284) the list stands in the middle of the screen.
    root->rect.pivot = {0.5f + kRestX / kWidth, 0.5f};
    auto* list = root->AddComponent<RecyclableDailyRankingPanelScript>();
    list->audioSource = root->AddComponent<engine::AudioSource>();
    list->screenRectTransform = root;

    engine::MakeImage(root, "background", {0, 0}, {kWidth, kHeight}, engine::Color{0.36f, 0.16f, 0.47f, 0.96f})
        ->raycastTarget = false;
    engine::MakeText(root, "title", {0, kHeight / 2 - 70}, {kWidth - 80, 80}, "LEADERBOARD", 52)->color =
        engine::Color::White();

    engine::ScreenObject* scroll =
        engine::MakeObject(root, "scroll_view", {0, -40}, {DailyRankingRowScript::kRowWidth, kViewport});
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    engine::ScreenObject* viewport = engine::MakeObject(scroll, "viewport", {0, 0}, {0, 0});
    viewport->rect.Stretch();
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    engine::MakeImage(viewport, "mask", {0, 0}, {0, 0})->object().rect.Stretch();
    engine::ScreenObject* content = engine::MakeObject(viewport, "content", {0, 0}, {0, 0});
    // Anchored and pivoted at the top, the content has offset 0 at the start of the list and a
    // growing positive offset as it scrolls down, which ContentOffset and FocusOffset rely on.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    scrollRect->content = content;
    list->scrollRect = scrollRect;
    list->contentTransform = content;
    // The rows' parent is the content itself, so AnimateScoreUpdate moves the floating row to the
    // viewport, where it stays masked but no longer scrolls.
    list->scrollableGridParent = content;
    // LandingPosition and FocusPlayerRow do not count the top padding, so they agree with the row
    // slots only while it is 0.
    list->topPadding = 0;
    list->bottomPadding = 20;

    // A child of the viewport, not of the content, so the pinned places stay put while the list
    // scrolls.
    engine::ScreenObject* fixed =
        engine::MakeObject(viewport, "fixed_grid_container", {0, 0}, {0, DailyRankingRowScript::kRowHeight * 4});
    fixed->rect.anchorMin = {0, 1};
    fixed->rect.anchorMax = {1, 1};
    fixed->rect.pivot = {0.5f, 1};
    // Opaque, so the rows scrolling under the pinned places do not show between them.
    engine::Image* fixedBackground = engine::MakeImage(fixed, "background", {0, 0}, {0, 0}, engine::Color::White());
    fixedBackground->object().rect.Stretch();
    fixedBackground->raycastTarget = false;
    engine::ScreenObject* fixedGrid = engine::MakeObject(fixed, "fixed_grid", {0, 0}, {0, 0});
    fixedGrid->rect.Stretch();
    // Arranges the pinned rows, which CreateFixedPanels creates without giving them positions.
    fixedGrid->AddComponent<engine::LayoutGroup>()->kind = engine::LayoutGroup::Kind::Vertical;
    fixed->SetActive(false);
    list->fixedGridContainer = fixed;
    list->fixedGridParent = fixedGrid;

    engine::Weak<RecyclableDailyRankingPanelScript> weak(list);
    // Covers scrolling done by the scroll view itself; moves made through SetContentOffset update
    // the list directly.
    scrollRect->onValueChanged.AddListener([weak](engine::Vec2) {
        if (auto* l = weak.get()) l->OnScrollValueChanged();
    });
    return list;
}
