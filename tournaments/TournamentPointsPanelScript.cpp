/*
 * Shows the round's points as a column of rows on a panel that slides in, moves aside and leaves.
 * Init writes the texts, decides whether the jackpot row takes part and leaves the panel hidden,
 * so it must run before AnimateEnter. AnimateEnter slides the panel in and schedules RevealRow for
 * the rows in turn. AnimateMove and AnimateExit then push the panel to the left. Texts are found
 * by path, so the names given in Build and the path constants have to agree.
 */
#include "tournaments/TournamentPointsPanelScript.h"

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/locale.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace tw = engine::tween;

namespace {

using engine::Seq;

// Gives null when the row, the path or the text component is missing, and SetText then does
// nothing.
engine::Text* TextAt(engine::ScreenObject* row, const char* path) {
    engine::ScreenObject* o = row ? row->Find(path) : nullptr;
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::ScreenObject* row, const char* path, const std::string& text) {
    if (engine::Text* t = TextAt(row, path)) t->text = text;
}

void ShowChild(engine::ScreenObject* row, const char* path, bool shown) {
    if (engine::ScreenObject* o = row ? row->Find(path) : nullptr) o->SetActive(shown);
}

// These paths start at the row and must match the object names in Build's makeRow. The total's
// amount lies one level deeper and has no name text beside it.
constexpr const char* kName = "container/score name";
constexpr const char* kAmount = "container/score amount";
constexpr const char* kTotalAmount = "container/text panel/score amount";

}  // namespace

// Without a settings manager the panel stays silent, the same as with sound switched off.
void TournamentPointsPanelScript::PlaySfx(const std::string& clip) {
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    if (audioSource && settings && settings->IsSoundEnabled()) audioSource->PlayOneShot(clip);
}

// The scores come ready worked out: nothing is multiplied or added here. A bingoAmount of 3 with a
// bingoScore of 1500 is written as "Bingos x3" beside 1500.
void TournamentPointsPanelScript::Init(int baseScore, int bingoAmount, int bingoScore, int daubAmount, int daubScore,
                                       int jackpotRubiesAmount, int jackpotScore, int totalScore,
                                       const std::string& jackpotSprite) {
    rectTransform = &object();
    if (!audioSource) audioSource = object().GetComponent<engine::AudioSource>();

    SetText(baseRow, kName, "Base");
    SetText(baseRow, kAmount, engine::FormatGrouped(baseScore));
    SetText(bingoRow, kName, "Bingos x" + std::to_string(bingoAmount));
    SetText(bingoRow, kAmount, engine::FormatGrouped(bingoScore));
    SetText(daubRow, kName, "Daubs x" + std::to_string(daubAmount));
    SetText(daubRow, kAmount, engine::FormatGrouped(daubScore));
    // Build gives each row a background strip; the daub and jackpot rows have theirs switched off.
    ShowChild(daubRow, "container/background", false);

    // The score decides, not the ruby count: with a jackpotScore of 0 the row stays hidden even if
    // rubies are passed. AnimateEnter reads this flag later.
    hasJackpotScore = jackpotScore >= 1;
    if (jackpotRow) {
        jackpotRow->SetActive(hasJackpotScore);
        if (hasJackpotScore) {
            SetText(jackpotRow, kName, "Rubies x" + std::to_string(jackpotRubiesAmount));
            SetText(jackpotRow, kAmount, engine::FormatGrouped(jackpotScore));
            // Without a picture for the jackpot the row stays, without an icon.
            if (engine::ScreenObject* icon = jackpotRow->Find("container/jackpot icon")) {
                if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = jackpotSprite;
                icon->SetActive(!jackpotSprite.empty());
            }
            ShowChild(jackpotRow, "container/background", false);
        }
    }
    if (totalRow) {
        SetText(totalRow, kTotalAmount, "Total " + engine::FormatGrouped(totalScore));
        // The grid lays its children out in order, so the total has to be the last child to stand
        // at the bottom.
        totalRow->SetAsLastSibling();
    }
    object().SetActive(false);
}

// The panel comes from x 2000, stops 15 short of its place, holds, then settles at 0, in 0.4 s
// altogether.
void TournamentPointsPanelScript::AnimateEnter() {
    engine::ScreenObject& self = object();
    self.SetActive(true);
    self.rect.anchoredPosition = {2000, 15};
    PlaySfx(panelEnterSfx);
    auto slide = Seq().CreateSequence();
    slide->SetOwner(this);
    slide->Append(tw::MoveX(&self, 15, 0.15f)).AppendInterval(0.15f).Append(tw::MoveX(&self, 0, 0.1f));

    // The rows are hidden again here so that RevealRow can bring them in. The jackpot row needs
    // this only when it has a score, since Init has already switched it off otherwise.
    for (engine::ScreenObject* row : {baseRow, bingoRow, daubRow, totalRow})
        if (row) row->SetActive(false);
    if (hasJackpotScore && jackpotRow) jackpotRow->SetActive(false);

    engine::Weak<TournamentPointsPanelScript> weak(this);
    // Takes a pointer to the member, so one lambda serves four rows and the row is looked up when
    // its moment comes. The weak reference turns the call into nothing if the panel is gone by
    // then.
    auto reveal = [weak](engine::ScreenObject* TournamentPointsPanelScript::*row) {
        return [weak, row] {
            if (auto* panel = weak.get()) panel->RevealRow(panel->*row);
        };
    };
    // Reveals still pending from an earlier entrance are dropped, or they would replay rows in the
    // middle of this one.
    Seq().Kill(REVEAL_SEQUENCE_ID);
    auto rows = Seq().CreateSequence();
    rows->SetId(REVEAL_SEQUENCE_ID).SetOwner(this);
    rows->InsertCallback(kBaseRevealAt, reveal(&TournamentPointsPanelScript::baseRow));
    rows->InsertCallback(kBingoRevealAt, reveal(&TournamentPointsPanelScript::bingoRow));
    rows->InsertCallback(kDaubRevealAt, reveal(&TournamentPointsPanelScript::daubRow));
    // The jackpot's slot passes also without a jackpot score.
    rows->InsertCallback(kJackpotRevealAt, [weak] {
        if (auto* panel = weak.get(); panel && panel->hasJackpotScore) panel->RevealRow(panel->jackpotRow);
    });
    rows->InsertCallback(kTotalRevealAt, reveal(&TournamentPointsPanelScript::totalRow));
}

void TournamentPointsPanelScript::RevealRow(engine::ScreenObject* row) {
    if (!row) return;
    row->SetActive(true);
    // The row's own position belongs to the grid's layout, so its first child, the container, is
    // moved instead. It sinks 15 into place while the row fades in over the same 0.2 s.
    if (engine::ScreenObject* slide = row->child(0)) {
        slide->rect.anchoredPosition = {0, 15};
        Seq().Play(tw::MoveY(slide, 0, 0.2f))->SetOwner(this);
    }
    PlaySfx(scoreSfx);
    if (auto* group = row->GetComponentInChildren<engine::CanvasGroup>(true)) {
        group->alpha = 0;
        Seq().Play(tw::Fade(group, 1, 0.2f))->SetOwner(this);
    }
}

// Overshoots to -875, holds, then eases back 15 to rest at -860, in 0.75 s altogether.
void TournamentPointsPanelScript::AnimateMove() {
    engine::ScreenObject& self = object();
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->Append(tw::MoveX(&self, -875, 0.35f)).AppendInterval(0.2f).Append(tw::MoveX(&self, -860, 0.2f));
    PlaySfx(panelEnterSfx);
}

// After a short wait the panel travels 2500 further left from where AnimateMove leaves it. It is
// not deactivated at the end.
void TournamentPointsPanelScript::AnimateExit() {
    engine::ScreenObject& self = object();
    auto s = Seq().CreateSequence();
    s->SetOwner(this);
    s->AppendInterval(0.15f).Append(tw::MoveX(&self, -3360, 0.25f));
    PlaySfx(panelEnterSfx);
}

// Lists the texts from top to bottom, the name before the amount in each row.
std::vector<std::string> TournamentPointsPanelScript::ShownTexts() const {
    std::vector<std::string> out;
    if (!gridParent) return out;
    for (const auto& child : gridParent->children()) {
        engine::ScreenObject* row = child.get();
        // Only the row's own switch counts, so after Init the texts are listed although the panel
        // itself is still hidden. During the entrance, rows not yet revealed are left out.
        if (!row->activeSelf() || row == totalDivider) continue;
        if (row == totalRow) {
            if (const engine::Text* t = TextAt(row, kTotalAmount)) out.push_back(t->PlainText());
            continue;
        }
        for (const char* path : {kName, kAmount})
            if (const engine::Text* t = TextAt(row, path)) out.push_back(t->PlainText());
    }
    return out;
}

TournamentPointsPanelScript* TournamentPointsPanelScript::Build(engine::ScreenObject& parent) {
    // Narrow enough that its move aside (to x -860) takes it just past the canvas's left edge, leaving the
    // middle to the ranking list.
    constexpr float kWidth = 640;
    constexpr float kHeight = 860;
    constexpr float kRowWidth = 580;
    constexpr float kRowHeight = 100;
    engine::ScreenObject* root = engine::MakeObject(&parent, "tournament_points_panel", {0, 15}, {kWidth, kHeight});
    auto* panel = root->AddComponent<TournamentPointsPanelScript>();
    panel->audioSource = root->AddComponent<engine::AudioSource>();
    engine::MakeImage(root, "background", {0, 0}, {kWidth, kHeight}, engine::Color{0.36f, 0.16f, 0.47f, 0.96f})
        ->raycastTarget = false;
    engine::MakeText(root, "title", {0, kHeight / 2 - 70}, {kWidth - 80, 80}, "TOURNAMENT POINTS", 48)->color =
        engine::Color::White();

    // Rows are made at {0, 0} because the layout places them. Five rows of 100, the divider of 6
    // and five gaps of 12 need 566 of the grid's 680.
    engine::ScreenObject* grid = engine::MakeObject(root, "grid", {0, -50}, {kRowWidth, kHeight - 180});
    auto* layout = grid->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Vertical;
    layout->spacing = 12;
    panel->gridParent = grid;

    // The container must be the row's first child, since RevealRow slides child(0), and the canvas
    // group on the row is what it fades.
    auto makeRow = [&](const char* name, bool total) {
        engine::ScreenObject* row = engine::MakeObject(grid, name, {0, 0}, {kRowWidth, kRowHeight});
        row->AddComponent<engine::CanvasGroup>();
        engine::ScreenObject* container = engine::MakeObject(row, "container", {0, 0}, {kRowWidth, kRowHeight});
        engine::MakeImage(container, "background", {0, 0}, {kRowWidth, kRowHeight}, engine::Color{1, 1, 1, 0.15f})
            ->raycastTarget = false;
        if (total) {
            engine::ScreenObject* textPanel =
                engine::MakeObject(container, "text panel", {0, 0}, {kRowWidth, kRowHeight});
            engine::MakeText(textPanel, "score amount", {0, 0}, {kRowWidth - 40, kRowHeight}, "", 56)->color =
                engine::Color::White();
        } else {
            // Measured from the row's middle, the name spans -280 to 60 and the amount 60 to 280,
            // so they meet without overlapping and leave 10 free at both ends.
            engine::Text* label = engine::MakeText(container, "score name", {-110, 0}, {340, kRowHeight}, "", 44);
            label->alignment = engine::TextAnchor::MiddleLeft;
            engine::Text* amount = engine::MakeText(container, "score amount", {170, 0}, {220, kRowHeight}, "", 44);
            amount->alignment = engine::TextAnchor::MiddleRight;
            label->color = amount->color = engine::Color::White();
        }
        return row;
    };
    // The order of creation is the order on screen and the order in which ShownTexts reads the
    // rows.
    panel->baseRow = makeRow("base row", false);
    panel->bingoRow = makeRow("bingo row", false);
    panel->daubRow = makeRow("daub row", false);
    panel->jackpotRow = makeRow("jackpot row", false);
    // The icon goes into the container, where Init looks for it, and so slides in together with
    // the row's texts.
    engine::MakeImage(panel->jackpotRow->child(0), "jackpot icon", {40, 0}, {80, 80}, engine::Color::White())
        ->raycastTarget = false;
    // The divider is kept so that ShownTexts can skip it. It isn't among the rows AnimateEnter
    // hides, so it is there from the start of the entrance.
    panel->totalDivider =
        &engine::MakeImage(grid, "total divider", {0, 0}, {kRowWidth, 6}, engine::Color{1, 1, 1, 0.6f})->object();
    panel->totalRow = makeRow("total row", true);
    return panel;
}
