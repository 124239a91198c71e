// The older widgets around a round: the two countdowns on a stepped clock, the timed popup, the fade,
// the winning-pattern preview, the rising score and what each does when its screen lacks a part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/Fading.h"
#include "legacy/LegacyScreenObjects.h"
#include "legacy/PopupScript.h"
#include "legacy/cardPatternShow.h"
#include "legacy/countDownTimer4bingo.h"
#include "legacy/scoreTextEffect.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"

namespace {

// Answers for the patterns folder alone and gives any other path an empty list, so a request for
// the wrong folder shows up as a preview without pictures.
class FolderPictures : public engine::ResourcePictures {
  public:
    std::vector<std::string> pictures;
    std::vector<std::string> LoadAll(const std::string& folder) override {
        return folder == cardPatternShow::PATTERNS_FOLDER ? pictures : std::vector<std::string>{};
    }
};

// The widgets keep state in statics: the call interval, the loaded patterns, the fade's start
// values and the registered templates. These outlive a test, so TearDown puts each back; a test
// that changes another static must add it there, or the outcome will depend on the order of the
// tests.
class RoundFlowScreensTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    FolderPictures pictures;
    int playLoads = 0;
    // Read when the fixture is constructed, before a test body can change the interval.
    float savedInterval = BallMovementManager::durationPerBallCall;

    void SetUp() override {
        engine::Services::Set<engine::ResourcePictures>(&pictures);
        // The builder makes no objects and just counts, so playLoads tells how often the play
        // screen was asked for.
        engine.screens().Register(countDownTimer4bingo::PLAY_SCREEN, [this](engine::Screen&) { ++playLoads; });
        engine.screens().Register("next", [](engine::Screen& s) { s.CreateRoot("nextRoot"); });
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine::Services::Clear();
        BallMovementManager::durationPerBallCall = savedInterval;
        cardPatternShow::startSprits.clear();
        Fading::RestoreStartValues();
        legacy::ClearTemplates();
    }
    // Runs whole frames of dt until the time is used up. The small margin absorbs rounding: ten
    // steps of 0.01f add up to slightly less than 0.1, so without it StepSeconds(0.1, 0.01f) would
    // run an eleventh frame.
    void StepSeconds(double seconds, float dt = 0.05f) {
        for (double t = 0; t < seconds - 1e-6; t += dt) engine.Step(dt);
    }
    static bool Logged(const std::string& part) {
        for (const auto& line : engine::Log::Recent())
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }
};

// The countdown lives on the persistent screen here, so that it outlives the load it asks for.
countDownTimer4bingo* MakeCountdown(engine::Engine& engine, engine::Text** text) {
    engine::ScreenObject* root = engine.CreateObject("countdown");
    root->DontDestroyOnLoad();
    *text = engine::MakeText(root, "countDownTxt", {0, 0}, {300, 100}, "old");
    auto* countdown = root->AddComponent<countDownTimer4bingo>();
    countdown->countDownTxt = *text;
    countdown->textToScale = &(*text)->object();
    return countdown;
}

TEST_F(RoundFlowScreensTest, ThePrePlayCountdownShowsOneNumberASecondThenLoadsThePlayScreenOnce) {
    engine::Text* text = nullptr;
    MakeCountdown(engine, &text);
    // The first frame puts the clock on a whole second, so each later one-second step lands on the
    // next number: 100 shows 00:05, 101 shows 00:04 and 105 shows 00:00, by which time the load
    // has been asked for.
    engine.Step(100.0f);
    std::vector<std::string> shown{text->text};
    for (int s = 1; s <= 5; ++s) {
        engine.Step(1.0f);
        shown.push_back(text->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(playLoads, 1);
    // Twenty more frames at zero must neither change the text nor ask for the screen again.
    StepSeconds(1);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(playLoads, 1);
}

TEST_F(RoundFlowScreensTest, AStartOffTheWholeSecondShortensTheFirstNumber) {
    engine::Text* text = nullptr;
    MakeCountdown(engine, &text);
    // The number changes when the clock crosses a whole second, not a full second after the start.
    // From 100.7 the clock reaches 100.99 and still shows 00:05; at 101.01 it shows 00:04, so the
    // first number lasts 0.3 s.
    engine.Step(100.7f);
    EXPECT_EQ(text->text, "00:05");
    engine.Step(0.29f);
    EXPECT_EQ(text->text, "00:05");
    engine.Step(0.02f);
    EXPECT_EQ(text->text, "00:04");
}

TEST_F(RoundFlowScreensTest, TheCountdownTextPulsesUpThenDown) {
    engine::Text* text = nullptr;
    countDownTimer4bingo* countdown = MakeCountdown(engine, &text);
    // A start of 59 keeps the countdown running through the twelve seconds measured here, so
    // reaching zero cannot disturb the pulse.
    countdown->startingNumber = 59;
    // A frame of zero length starts the component without using up any pulse time.
    engine.Step(0.0f);
    StepSeconds(4, 0.25f);
    // The scale is 1.1 after 4 s, 1.2 after 8 s and 1.1 again after 12 s, so it turns round at 8
    // s. The last check reads y to show that both axes take part.
    EXPECT_NEAR(text->object().rect.localScale.x, 1.1f, 1e-3);
    StepSeconds(4, 0.25f);
    EXPECT_NEAR(text->object().rect.localScale.x, 1.2f, 1e-3);
    StepSeconds(4, 0.25f);
    EXPECT_NEAR(text->object().rect.localScale.y, 1.1f, 1e-3);
}

TEST_F(RoundFlowScreensTest, TheLosingPanelCountsTwiceTheCallIntervalOnlyOnceStarted) {
    struct Case {
        float interval;
        int starting;
        std::string first;
    };
    // The starting numbers fit an interval cut to whole seconds before it is doubled: 2.6 becomes
    // 2 and gives 4, not 5, while 0.5 becomes 0 and leaves nothing to count.
    for (const Case& c : {Case{2.6f, 4, "00:04"}, Case{5.0f, 10, "00:10"}, Case{0.5f, 0, ""}}) {
        // Set before the component is added, because startingNumber is read straight afterwards,
        // with no frame in between.
        BallMovementManager::durationPerBallCall = c.interval;
        engine::ScreenObject* panel = engine.CreateObject("LoserPanel");
        engine::Text* text = engine::MakeText(panel, "countDownTxt", {0, 0}, {300, 100}, "as laid out");
        auto* loser = panel->AddComponent<countDownTimer4LoserPanel>();
        loser->countDownTxt = text;
        EXPECT_EQ(loser->startingNumber, c.starting) << c.interval;
        // A full second passes before StartCountDown, and neither the laid-out text nor the panel
        // may change in it.
        StepSeconds(1);
        EXPECT_EQ(text->text, "as laid out") << c.interval;
        EXPECT_TRUE(panel->activeSelf());
        loser->StartCountDown();
        engine.Step(0.01f);
        // A start of zero hides the panel on the first frame after StartCountDown; the text is
        // then left unchecked.
        EXPECT_EQ(panel->activeSelf(), c.starting > 0) << c.interval;
        if (c.starting > 0) {
            EXPECT_EQ(text->text, c.first);
        }
        panel->Destroy();
        // One more frame lets the destroyed panel go before the next case makes another of the
        // same name.
        engine.Step(0.01f);
    }
}

TEST_F(RoundFlowScreensTest, APopupWithoutADelayLivesTwoSecondsAndCallsBackBeforeItGoes) {
    // SetPopup fills popupText on the copy it builds, so the template has to wire that field
    // itself.
    legacy::RegisterTemplate(PopupScript::TEMPLATE, [](engine::ScreenObject& root) {
        root.AddComponent<PopupScript>()->popupText = engine::MakeText(&root, "popupText", {0, 0}, {100, 50}, "");
    });
    engine::ScreenObject* container = engine.CreateObject(PopupScript::CONTAINER);
    bool aliveAtCallback = false;
    int calls = 0;
    PopupScript* popup = PopupScript::SetPopup("Well done", PopupScript::defaultDelay, [&] {
        ++calls;
        // Looks the popup up from inside the callback, which proves the order: the callback first,
        // the removal after it.
        aliveAtCallback = container->Find(PopupScript::TEMPLATE) != nullptr;
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupText->text, "Well done");
    // 1.9 s and then 2.1 s lie on either side of the two-second life.
    StepSeconds(1.9);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(container->Find(PopupScript::TEMPLATE), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveAtCallback);
    EXPECT_EQ(container->Find(PopupScript::TEMPLATE), nullptr);
}

TEST_F(RoundFlowScreensTest, TheFadeMovesOncePerFrameAndClamps) {
    auto* fading = engine.CreateObject("Fading")->AddComponent<Fading>();
    EXPECT_EQ(Fading::FadingObj.get(), fading);
    // A second copy, as the next screen brings one, removes itself.
    auto* copy = engine.CreateObject("Fading")->AddComponent<Fading>();
    EXPECT_TRUE(copy->object().IsDestroyPending());
    // BeginFade returns the speed, 0.6 a second. Twenty frames of 0.05 s move alpha by 0.03 each
    // and reach 0.6; a fade that moved twice a frame would already be at its limit of 1.
    EXPECT_FLOAT_EQ(fading->BeginFade(1), 0.6f);
    StepSeconds(1);
    EXPECT_NEAR(fading->alpha, 0.6f, 1e-4);
    EXPECT_NEAR(fading->Overlay()->color.a, 0.6f, 1e-4);
    const engine::Rect covered = engine.WorldRect(fading->Overlay()->object());
    EXPECT_EQ(covered.Size().x, engine::Engine::kReferenceResolution.x);
    EXPECT_EQ(covered.Size().y, engine::Engine::kReferenceResolution.y);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(fading->alpha, 1.0f);
}

TEST_F(RoundFlowScreensTest, ATransitionFadesOutLoadsAtTheFadeTimeAndFadesInThere) {
    auto* fading = engine.CreateObject("Fading")->AddComponent<Fading>();
    fading->levelname = "next";
    fading->startTransitionToLevel();
    EXPECT_EQ(fading->fadeDir, 1);
    // The load is due after 0.6 s, so the clock stops at 0.55 s, when no screen is active yet, and
    // at 0.65 s, when the next one is.
    StepSeconds(0.55);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "");
    StepSeconds(0.1);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "next");
    // The fade object is read after the load, so it must survive the change of screen to run the
    // fade back in.
    EXPECT_EQ(fading->fadeDir, -1);
    const float peak = fading->alpha;
    StepSeconds(0.5);
    EXPECT_LT(fading->alpha, peak);
}

TEST_F(RoundFlowScreensTest, ThePreviewCyclesThroughThePatternsAndShowsNothingWithoutAny) {
    engine::Image* preview = engine::MakeImage(engine.CreateObject("canvas"), "cardPreview", {0, 0}, {100, 100});
    preview->sprite = "as laid out";
    auto* empty = engine.CreateObject("emptyPreview")->AddComponent<cardPatternShow>();
    // This component stays in the scene and shares the preview with the later one, so it must hold
    // no running task, or two cycles would write the same picture.
    empty->cardPreview = preview;
    engine.Step(0.05f);
    EXPECT_EQ(preview->sprite, "as laid out");
    EXPECT_EQ(empty->RunningTasks(), 0u);

    pictures.pictures = {"P1", "P2", "P3"};
    cardPatternShow::LoadWinPatternsFromResource();
    engine::ScreenObject* holder = engine.CreateObject("preview");
    // The holder is inactive while the component is added, so cardPreview is set before activation
    // starts the cycle. The first picture is there at once, without a frame.
    holder->SetActive(false);
    holder->AddComponent<cardPatternShow>()->cardPreview = preview;
    holder->SetActive(true);
    std::vector<std::string> shown{preview->sprite};
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.3);
        shown.push_back(preview->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"P1", "P2", "P3", "P1"}));
    // Hidden, its cycle ends; shown again, one new cycle starts from the first picture.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(preview->sprite, "P1");
    EXPECT_EQ(holder->GetComponent<cardPatternShow>()->RunningTasks(), 1u);
}

TEST_F(RoundFlowScreensTest, TheScoreRisesOnTheMainCanvasAndGoes) {
    engine::ScreenObject* canvas = engine.CreateObject("PlayCanvas");
    canvas->tag = legacy::CANVAS_MAIN_TAG;
    canvas->rect.Stretch();
    engine::ScreenObject* holder = engine.CreateObject("scoreTextEffect");
    auto* effect = holder->AddComponent<scoreTextEffect>();
    // The effect builds its text from this template and places the copy under the tagged canvas,
    // not under its own holder.
    effect->textTemplate = [](engine::ScreenObject& root) { root.AddComponent<engine::Text>(); };
    effect->txtBxSpawnPosition = {540, 1100};
    engine.Step(0.01f);
    engine::ScreenObject* copy = canvas->Find("scoreText");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(effect->txtLable->text, "4");
    // The tolerance of 2 leaves room for what the text has already risen in its first frame.
    EXPECT_NEAR(engine.WorldRect(*copy).Center().y, 1100, 2);
    StepSeconds(0.1, 0.01f);
    EXPECT_EQ(canvas->Find("scoreText"), nullptr);
    EXPECT_EQ(engine.Find("scoreTextEffect"), nullptr);
}

TEST_F(RoundFlowScreensTest, AMissingPartShowsNothingAndIsLogged) {
    EXPECT_EQ(PopupScript::SetPopup("no template"), nullptr);
    EXPECT_TRUE(Logged("template GUIpopup"));
    // An empty template is enough to pass the first check, so the missing container is the next
    // thing reported.
    legacy::RegisterTemplate(PopupScript::TEMPLATE, [](engine::ScreenObject&) {});
    EXPECT_EQ(PopupScript::SetPopup("no container"), nullptr);
    EXPECT_TRUE(Logged("no PopupContainer"));

    auto* fading = engine.CreateObject("Fading")->AddComponent<Fading>();
    // The tutorial panel is looked up in two steps, first the tagged canvas and then the panel on
    // it, and each missing step logs its own message.
    fading->changeTutPanel(true);
    EXPECT_TRUE(Logged("no object tagged canvasMain"));
    engine::ScreenObject* canvas = engine.CreateObject("canvas");
    canvas->tag = legacy::CANVAS_MAIN_TAG;
    fading->changeTutPanel(true);
    EXPECT_TRUE(Logged("no tutPanel"));
    engine::ScreenObject* tut = canvas->AddChild(Fading::TUT_PANEL);
    fading->changeTutPanel(false);
    EXPECT_FALSE(tut->activeSelf());

    // Without the tag the effect has no canvas to show its text on, yet its holder must still
    // remove itself.
    canvas->tag.clear();
    engine.CreateObject("score")->AddComponent<scoreTextEffect>()->textTemplate = [](engine::ScreenObject&) {};
    StepSeconds(0.1, 0.01f);
    EXPECT_EQ(engine.Find("score"), nullptr);
    EXPECT_EQ(Fading::getSpriteNamedAsFromThisArray({"a", "b"}, "b"), 1);
    // A name that is not in the list gives the length of the list, here 2, so a caller must
    // compare the result with the size before using it as an index.
    EXPECT_EQ(Fading::getSpriteNamedAsFromThisArray({"a", "b"}, "c"), 2);
}

}  // namespace
