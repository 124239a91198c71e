/*
 * Plays the flight of a freshly crafted piece: it pops up over a fading background, tilts, then
 * moves to its place on the screen while shrinking. One sequence drives all of it, runs the
 * caller's callback on landing and destroys the object at its end, so an object serves a single
 * ShowPiece.
 */
#include "collections/CraftedPieceAnimationScript.h"

#include "collections/CollectionsSpritesManager.h"
#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void CraftedPieceAnimationScript::ShowPiece(const std::string& collectionId, int pieceIndex,
                                            engine::Vec2 targetPieceScreenPos,
                                            std::function<void()> animationFinishedCallback) {
    // Pieces count from 1 and children from 0, so piece 4 is child 3; 0 or less gives no piece.
    engine::ScreenObject* piece =
        piecesParent && pieceIndex >= 1 ? piecesParent->child(static_cast<std::size_t>(pieceIndex - 1)) : nullptr;
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    engine::Weak<engine::ScreenObject> self(&object());
    if (!piece) {
        // Nothing to fly: the callback still comes, and the object goes.
        if (animationFinishedCallback) animationFinishedCallback();
        object().Destroy();
        return;
    }
    piece->SetActive(true);
    // Starts at nothing, so that the first scale step makes it grow.
    piece->rect.localScale = {0, 0};
    if (particles) particles->SetActive(false);
    if (auto* poster = reward_widgets::ComponentAt<engine::Image>(piece, "mask/poster"))
        if (const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance()) {
            const std::string picture = sprites->GetCollectionCardSprite(collectionId);
            // An empty name leaves the poster the picture it already has.
            if (!picture.empty()) poster->sprite = picture;
        }
    if (backgroundImage) {
        backgroundImage->SetAlpha(0);
        sequencer.Play(engine::tween::Fade(backgroundImage, 1, 0.3f))->SetOwner(this);
    }
    engine::ScreenObject* sparks = particles;
    auto s = sequencer.CreateSequence();
    s->AppendInterval(0.15f)
        .AppendCallback([sparks, self] {
            // The raw pointer is used only while this object still exists.
            if (sparks && self.get()) sparks->SetActive(true);
        })
        .Append(engine::tween::Scale(piece, 1.05f, 0.4f))
        .Insert(0.35f, engine::tween::Rotate(piece, TILT_DEGREES, 0.2f))
        .Append(engine::tween::Scale(piece, 1.0f, 0.1f))
        .AppendInterval(0.15f);
    // The steps so far add up to 0.15 + 0.4 + 0.1 + 0.15 = 0.8 s; the tilt, from 0.35 to 0.55,
    // adds nothing. Everything inserted at `together` therefore starts at 0.8 s.
    const float together = s->Duration();
    if (backgroundImage) s->Insert(together, engine::tween::Fade(backgroundImage, 0, 0.4f));
    s->Insert(together, engine::tween::MoveWorldX(piece, targetPieceScreenPos.x, 0.4f).SetEase(engine::Ease::InBack))
        .Insert(together, engine::tween::MoveWorldY(piece, targetPieceScreenPos.y, 0.4f).SetEase(engine::Ease::InBack))
        .Insert(together, engine::tween::Rotate(piece, 0, 0.2f))
        .Insert(together, engine::tween::Scale(piece, END_SCALE, 0.3f))
        .InsertCallback(together + 0.4f, [finished = std::move(animationFinishedCallback)] {
            // Comes at 1.2 s, when both moves end, and so before the pieces fade out.
            if (finished) finished();
        });
    // Stretches the sequence to 1.4 s, which also puts off the destruction below.
    if (piecesCanvasGroup) s->Insert(together + 0.4f, engine::tween::Fade(piecesCanvasGroup, 0, 0.2f));
    s->OnComplete([self] {
        if (engine::ScreenObject* o = self.get()) o->Destroy();
    });
    // Ties the sequence to this component, so it does not go on without it.
    s->SetOwner(this);
}
