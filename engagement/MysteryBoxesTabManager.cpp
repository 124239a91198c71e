/*
 * Shows how many keys are held and plays the arrival of a new one as a single sequence: the count
 * shrinks, changes its number while hidden, the key swells with a glow, and both settle back at
 * scale 1. The widgets are reached through weak handles, so a missing one only drops its own
 * steps. The sequence is owned by the tab, which lets a new arrival cancel one still running.
 */
#include "engagement/MysteryBoxesTabManager.h"

#include "platform/frame.h"
#include "platform/sequencer.h"

void MysteryBoxesTabManager::Init(int collectedKeys) {
    if (engine::Text* text = collectedKeysText.get()) text->text = std::to_string(collectedKeys);
}

void MysteryBoxesTabManager::AnimateKey(int collectedKeys) {
    engine::Sequencer& seq = engine::Engine::Current().sequencer();
    // An earlier run left alive would scale the same objects and could write its older number over
    // the new one.
    seq.KillOwner(this);
    if (engine::ScreenObject* p = keyParticles.get()) p->SetActive(false);
    engine::Text* text = collectedKeysText.get();
    engine::ScreenObject* count = text ? text->objectPtr() : nullptr;
    engine::Image* keyPicture = keyImage.get();
    engine::ScreenObject* key = keyPicture ? keyPicture->objectPtr() : nullptr;
    engine::Weak<MysteryBoxesTabManager> self(this);
    auto s = seq.CreateSequence();
    s->SetOwner(this);
    if (count) {
        s->Append(engine::tween::Scale(count, 1.1f, 0.1f));
        s->Append(engine::tween::Scale(count, 0.5f, 0.15f));
    }
    s->AppendCallback([self, collectedKeys] {
        MysteryBoxesTabManager* tab = self.get();
        engine::Text* t = tab ? tab->collectedKeysText.get() : nullptr;
        if (!t) return;
        // Hidden while the key grows, so the number changes out of sight; the callback after the
        // glow shows it again.
        t->objectPtr()->SetActive(false);
        t->text = std::to_string(collectedKeys);
    });
    if (key) {
        s->Append(engine::tween::Scale(key, 1.75f, 0.15f));
        s->Append(engine::tween::Scale(key, 1.4f, 0.1f));
    }
    s->AppendCallback([self] {
        MysteryBoxesTabManager* tab = self.get();
        engine::Image* glow = tab ? tab->keyGlowImage.get() : nullptr;
        if (!glow) return;
        glow->objectPtr()->SetActive(true);
        glow->color = {1, 1, 1, 0};
        // A sequence of its own, so the main one goes on without waiting for the 0.5 s flash: fade
        // in until 0.2 s, fade out from 0.3 s to 0.5 s.
        auto flash = engine::Engine::Current().sequencer().CreateSequence();
        flash->SetOwner(tab);
        flash->Insert(0, engine::tween::Scale(glow->objectPtr(), 2, 0.5f));
        flash->Insert(0, engine::tween::Fade(glow, 1, 0.2f));
        flash->Insert(0.3f, engine::tween::Fade(glow, 0, 0.2f));
    });
    s->AppendCallback([self] {
        MysteryBoxesTabManager* tab = self.get();
        if (!tab) return;
        if (engine::ScreenObject* p = tab->keyParticles.get()) p->SetActive(true);
        if (engine::Text* t = tab->collectedKeysText.get()) t->objectPtr()->SetActive(true);
    });
    if (count) {
        s->Append(engine::tween::Scale(count, 1.1f, 0.1f));
        s->Append(engine::tween::Scale(count, 1, 0.1f));
    }
    s->AppendInterval(0.2f);
    if (key) {
        s->Append(engine::tween::Scale(key, 0.85f, 0.1f));
        s->Append(engine::tween::Scale(key, 1, 0.1f));
    }
}
