// Animation players, particles, the canvas camera, world moves and escaped angle brackets in rich text.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace {

// The history keeps calls in order, and entries other than Play carry offset 0. Switching off and
// on again is recorded as two entries and adds no Play of its own.
TEST(Animator, RecordsPlaysWithTheirOffsetsAndEveryEnableAndDisable) {
    engine::Engine engine;
    auto* animator = engine.CreateObject("icon")->AddComponent<engine::Animator>();
    animator->Play("idle collected materials", -0.2f);
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetEnabled(true);
    animator->Play("idle collected materials");
    animator->Stop();
    using K = engine::Animator::Entry::Kind;
    std::vector<std::pair<K, float>> seen;
    for (const auto& e : animator->history()) seen.push_back({e.kind, e.startOffset});
    const std::vector<std::pair<K, float>> expected{{K::Enable, 0}, {K::Play, -0.2f}, {K::Disable, 0},
                                                    {K::Enable, 0}, {K::Play, 0},     {K::Stop, 0}};
    EXPECT_EQ(seen, expected);
    // Plays are counted by state name whatever their offset, and Stop does not take them back.
    EXPECT_EQ(animator->PlayCount("idle collected materials"), 2);
    EXPECT_TRUE(animator->currentState().empty());
}

TEST(ParticleSystem, PlayShowsTheEffect) {
    engine::Engine engine;
    engine::ScreenObject* o = engine.CreateObject("particles");
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    // The object is hidden first, so that Play has to activate it and not merely start the effect.
    o->SetActive(false);
    particles->Play();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(particles->IsPlaying());
    particles->Stop();
    EXPECT_FALSE(particles->IsPlaying());
}

TEST(Camera, TheCanvasFillsTheViewportAndAnInstalledCameraTakesOver) {
    // Without an installed camera the canvas maps to 0..1: x 1080 is the full width, and y 960 is
    // half of a 1920 height.
    const engine::Vec2 edge = engine::Camera::Main().WorldToViewportPoint({1080, 960});
    EXPECT_FLOAT_EQ(edge.x, 1.0f);
    EXPECT_FLOAT_EQ(edge.y, 0.5f);
    struct Fixed : engine::Camera {
        engine::Vec2 WorldToViewportPoint(engine::Vec2) const override { return {7, 7}; }
    } fixed;
    engine::Services::Set<engine::Camera>(&fixed);
    EXPECT_FLOAT_EQ(engine::Camera::Main().WorldToViewportPoint({0, 0}).x, 7);
    // The camera is a local variable, so it is removed from the services before the test returns.
    engine::Services::Clear();
}

// The parent is both shifted and halved in size, so a move that took the world target for a local
// position would miss it.
TEST(Tween, WorldMovesPutTheCentreOnThePointUnderAScaledParent) {
    engine::Engine engine;
    engine::ScreenObject* parent = engine.CreateObject("parent");
    parent->rect.anchoredPosition = {-200, 300};
    parent->rect.localScale = {0.5f, 0.5f};
    engine::ScreenObject* icon = engine::MakeObject(parent, "icon", {40, 40}, {100, 100});
    engine::ScreenObject* other = engine::MakeObject(parent, "other", {40, 40}, {100, 100});
    engine.sequencer().Play(engine::tween::MoveWorld(icon, {900, 1700}, 0.5f));
    engine.sequencer().Play(engine::tween::MoveWorldX(other, 100, 0.5f));
    // Read before any frame runs, as the reference for a move that may change x only.
    const float otherY = engine.WorldRect(*other).Center().y;
    // 40 frames of 0.016 s make 0.64 s, enough for both 0.5 s moves to end.
    for (int i = 0; i < 40; ++i) engine.Step(0.016f);
    const engine::Vec2 at = engine.WorldRect(*icon).Center();
    EXPECT_NEAR(at.x, 900, 0.01);
    EXPECT_NEAR(at.y, 1700, 0.01);
    EXPECT_NEAR(engine.WorldRect(*other).Center().x, 100, 0.01);
    EXPECT_FLOAT_EQ(engine.WorldRect(*other).Center().y, otherY);
}

TEST(RichText, EscapedAngleBracketsReadAsThemselvesAndOpenNoTag) {
    // Real tags are dropped while escaped brackets become text. Decoding first would turn the
    // escaped pair into tags and lose it.
    EXPECT_EQ(engine::StripRichText("Complete <b>&lt;b&gt;Jungle&lt;/b&gt;</b>"), "Complete <b>Jungle</b>");
    // An entity without its semicolon stays as written, and so does the escaped ampersand, which
    // is not an angle bracket.
    EXPECT_EQ(engine::StripRichText("a &lt b &amp; c"), "a &lt b &amp; c");
}

TEST(RichText, ALineBreakTagBreaksTheLine) {
    EXPECT_EQ(engine::StripRichText("Welcome!<br>Let's play <b>BINGO!</b>"), "Welcome!\nLet's play BINGO!");
    // The tag name has to match in full: a longer name that merely starts with br stays in the
    // text.
    EXPECT_EQ(engine::StripRichText("<brx>"), "<brx>");
}

}  // namespace
