/*
 * Turns the round's collected letters into a row of item objects and then into one chained
 * sequence of flights. Start fills the row and schedules BuildFlights, which pairs items with grid
 * cells by name, appends the tweens and records each landing point. The landing callbacks walk
 * those points with a shared counter, so points and flights must stay in the same order.
 */
#include "legacy/CollectionInSummaryController.h"

#include "legacy/LegacyScreenObjects.h"
#include "legacy/collectionPopUpScript.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

void CollectionInSummaryController::Start() {
    counter = 0;
    colImagePoses.clear();
    legacy::PlaySfx(leftClip);
    engine::ScreenObject* row = legacy::Live(parentPanel);
    // One character stands for one item: "AB" makes objects named "A" and "B", and that name later
    // finds the grid cell.
    for (char letter : collectionPopUpScript::collThisRound) {
        if (!row || !itemTemplate) break;
        const std::string name(1, letter);
        engine::ScreenObject* item = row->Instantiate(itemTemplate, name);
        if (engine::ScreenObject* pictureObject = item->Find("Image"))
            if (auto* image = pictureObject->GetComponent<engine::Image>())
                image->sprite = collectionPopUpScript::GetCollectedSprite(name).value_or("");
        items.emplace_back(item);
    }
    // The delayed call may outlive this object; through the weak handle it then does nothing.
    engine::Weak<CollectionInSummaryController> self(this);
    engine::Engine::Current().sequencer().DelayedCall(START_DELAY, [self] {
        if (CollectionInSummaryController* c = self.get()) c->BuildFlights();
    });
}

void CollectionInSummaryController::BuildFlights() {
    collectionPopUpScript::collThisRound.clear();
    engine::Engine& e = engine::Engine::Current();
    flights = e.sequencer().CreateSequence();
    flights->SetOwner(this);
    engine::ScreenObject* grid = legacy::Live(itemsContainer);
    engine::Weak<CollectionInSummaryController> self(this);
    for (auto& handle : items) {
        engine::ScreenObject* item = legacy::Live(handle);
        if (!item || !grid) continue;
        engine::ScreenObject* cell = nullptr;
        for (auto& child : grid->children())
            if (child->name == item->name) {
                cell = child.get();
                break;
            }
        // An item without a cell of its name stays in the row and adds neither a flight nor a
        // landing point.
        if (!cell) continue;
        const engine::Vec2 cellCentre = e.WorldRect(*cell).Center();
        colImagePoses.push_back(cellCentre);
        collectionImagePos = cellCentre;
        engine::ScreenObject* picture = item->Find("Image");
        if (!picture) picture = item;
        // The picture's own frame: where the cell lies relative to it now.
        const engine::Vec2 target = picture->rect.anchoredPosition + (cellCentre - e.WorldRect(*picture).Center());
        // One flight lasts 0.3 + 0.5 + 0.75 + 0.5 = 2.05 seconds, so the second item begins to
        // grow 2.35 seconds into the sequence.
        flights->AppendInterval(0.3f);
        flights->Append(engine::tween::Scale(picture, engine::Vec2{2, 2}, 0.5f));
        flights->Append(engine::tween::Move(picture, target, 0.75f));
        flights->Append(engine::tween::Scale(picture, engine::Vec2{1, 1}, 0.5f));
        flights->AppendCallback([self] {
            CollectionInSummaryController* c = self.get();
            if (!c) return;
            legacy::PlaySfx(c->rightClip);
            if (c->counter < static_cast<int>(c->colImagePoses.size()) && c->particleSpark)
                if (engine::ScreenObject* grid2 = legacy::Live(c->itemsContainer)) {
                    engine::ScreenObject* spark = grid2->Instantiate(c->particleSpark, "particleSpark");
                    // The point is a world position, so the spark is shifted by the gap between it
                    // and the spark's present centre.
                    const engine::Vec2 at = c->colImagePoses[static_cast<std::size_t>(c->counter)];
                    spark->rect.anchoredPosition =
                        spark->rect.anchoredPosition + (at - engine::Engine::Current().WorldRect(*spark).Center());
                }
            // Counts the landing even when no spark was made, which keeps the index in step with
            // the flights.
            ++c->counter;
        });
    }
}
