// The crafting row that is not pooled, and the earlier copy of the map's one-line tooltip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "collections/CollectionCraftingPanelScript.h"
#include "collections/PoewerupTooltipPanelScript.h"
#include "platform/frame.h"
#include "platform/ui.h"

namespace {

constexpr float kPanelFrame = 1.0f / 60.0f;

// Builds by hand the screen objects the row is wired to, so that the tests can call its methods
// directly and read sprites, texts and active flags back.
class CollectionCraftingPanel : public ::testing::Test {
  protected:
    engine::Engine engine;
    CollectionCraftingPanelScript* row = nullptr;
    std::vector<std::pair<std::string, int>> crafts;

    // Each piece child holds its look as its first child, as the row's template has it.
    static engine::ScreenObject* Layer(engine::ScreenObject* parent, const std::string& name) {
        engine::ScreenObject* layer = parent->AddChild(name);
        // Positions matter here: piece k is child k - 1 of its layer and the look is child 0 of
        // the piece, which is how Looks finds them.
        for (int k = 1; k <= 9; ++k) layer->AddChild("piece " + std::to_string(k))->AddChild("look");
        return layer;
    }

    void SetUp() override {
        engine::ScreenObject* root = engine.CreateObject("Row");
        row = root->AddComponent<CollectionCraftingPanelScript>();
        row->collectionImages = {engine::MakeImage(root, "Card", {}, {100, 100}),
                                 engine::MakeImage(root, "CardShadow", {}, {100, 100})};
        row->collectionNameText = engine::MakeText(root, "Name", {}, {400, 50}, "", 30);
        row->collectionProgressText = engine::MakeText(root, "Progress", {}, {400, 50}, "", 30);
        row->lockedPiecesParent = Layer(root, "NotCrafted");
        row->unlockedPiecesParent = Layer(root, "Crafted");
        row->selectedPiecesParent = Layer(root, "Selected");
        row->craftArea = root->AddChild("CraftArea");
        row->completedArea = root->AddChild("CompletedArea");
        row->lockedCollectionIcon = root->AddChild("Lock");
        row->completedCollectionIcon = root->AddChild("Completed");
        row->nextPieceIcon = engine::MakeImage(row->craftArea, "NextPiece", {}, {100, 100});
        // The sprite piece_k sits at index k - 1, so the tests can read the selected piece number
        // off the icon's sprite name.
        for (int k = 1; k <= 9; ++k) row->nextPieceIconSprites.push_back("piece_" + std::to_string(k));
        row->materialsGridParent = row->craftArea->AddChild("Materials");
        // The spacing of 8 and the alpha of 0 are starting values that the tests rely on: the
        // craft animation has to return to 8, and the counters have to fade in from 0.
        row->materialsGridParent->AddComponent<engine::LayoutGroup>()->spacing = 8;
        row->materialsGridParent->AddComponent<engine::CanvasGroup>()->alpha = 0;
        for (std::size_t c = 0; c < 5; ++c) {
            engine::ScreenObject* counter = row->materialsGridParent->AddChild("counter " + std::to_string(c));
            // Amount and the tests look these two children up by name, so the spelling has to stay
            // as it is.
            engine::MakeText(counter, "amount", {}, {100, 40}, "", 24);
            counter->AddChild("completed icon");
            row->materialsCounter[c] = counter;
        }
        row->craftButton = engine::MakeButton(row->craftArea, "Craft", {}, {200, 80}, "CRAFT");
        engine.Step(kPanelFrame);
    }

    // Steps until the summed frame time reaches the given seconds, so 0.1 takes about 6 frames of
    // 1/60 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kPanelFrame) engine.Step(kPanelFrame);
    }
    // Which layers show piece k: not crafted, crafted, selected.
    std::string Looks(int piece) const {
        auto on = [piece](engine::ScreenObject* layer) {
            // This is the object's own flag, so a look that is switched on counts even if
            // something above it is hidden.
            return layer->child(static_cast<std::size_t>(piece - 1))->child(0)->activeSelf() ? '1' : '0';
        };
        // The braces build a string of three characters: "100" is a piece not crafted, "010" a
        // crafted one, "101" the selected piece still to be crafted and "011" a crafted piece that
        // is selected.
        return {on(row->lockedPiecesParent), on(row->unlockedPiecesParent), on(row->selectedPiecesParent)};
    }
    std::string Amount(std::size_t counter) const {
        engine::ScreenObject* c = row->materialsCounter[counter];
        // Keeps a hidden counter apart from one that is shown with its text still empty.
        return c->activeSelf() ? c->Find("amount")->GetComponent<engine::Text>()->text : "hidden";
    }
    void Init(bool unlocked) {
        // The angle brackets in the name are there to be escaped, as texts can carry markup such
        // as colour tags.
        row->Init("collection_2", "Mountain <Cabin>", "collections/collection_2/card", unlocked,
                  [this](const std::string& id, int piece) { crafts.emplace_back(id, piece); });
    }
};

TEST_F(CollectionCraftingPanel, ALockedCollectionShowsItsFirstPieceSelectedAndNeverCrafts) {
    Init(false);
    EXPECT_TRUE(row->collectionLocked);
    // Capitals are applied before escaping, since the letters of the entities themselves stay in
    // lower case.
    EXPECT_EQ(row->collectionNameText->text, "MOUNTAIN &lt;CABIN&gt;");
    for (engine::Image* card : row->collectionImages) EXPECT_EQ(card->sprite, "collections/collection_2/card");
    // In an open collection a selected piece still to be crafted reads "101"; a locked one drops
    // the not-crafted look of its first piece.
    EXPECT_EQ(Looks(1), "001") << "only the selection mark";
    for (int k = 2; k <= 9; ++k) EXPECT_EQ(Looks(k), "100") << k;
    EXPECT_EQ(row->nextPieceIcon->sprite, "piece_1");
    EXPECT_EQ(row->collectionProgressText->text, "Collected pieces 0/9");
    EXPECT_TRUE(row->lockedCollectionIcon->activeSelf());
    // Enough of everything still leaves the button off.
    row->SetRequiredMaterialsAmountForCurrentPiece(2, 0, 0, 0, 0);
    // With 5 held against 2 required an open row could craft, and the next call asks for the
    // button outright. The lock outranks both.
    row->UpdateAvailableMaterialsAmount(5, 5, 5, 5, 5);
    row->SetCraftAvailable(true);
    EXPECT_FALSE(row->craftButton->interactable);
    row->UpdatePiecesCraftedList({1, 2});
    EXPECT_TRUE(row->collectedPiecesList.empty()) << "a locked collection has nothing crafted";
}

TEST_F(CollectionCraftingPanel, CountersReadHeldOverRequiredAndTheButtonFollowsThem) {
    Init(true);
    EXPECT_FALSE(row->collectionLocked);
    EXPECT_FALSE(row->craftButton->interactable);
    // The order counts: the list is stored first, then the lowest number missing from 1, 2 and 4
    // becomes the selection, which is 3, and the looks are then drawn from both.
    row->UpdatePiecesCraftedList({1, 2, 4});
    row->FindNextPieceIndex();
    row->UpdatePiecesState();
    EXPECT_EQ(row->GetNextPieceIndex(), 3);
    EXPECT_EQ(Looks(1), "010");
    EXPECT_EQ(Looks(3), "101");
    EXPECT_EQ(Looks(5), "100");
    EXPECT_TRUE(row->lockedPiecesParent->child(0)->activeSelf()) << "the piece's own child stays on";
    EXPECT_EQ(row->nextPieceIcon->sprite, "piece_3");
    // This 3 is the number of crafted pieces; that it equals the selected piece is chance.
    EXPECT_EQ(row->collectionProgressText->text, "Collected pieces 3/9");

    // Stored, not shown, until the next availability.
    row->SetRequiredMaterialsAmountForCurrentPiece(3, 0, 1, 0, 2);
    EXPECT_EQ(Amount(0), "");
    struct Case {
        std::array<int, 5> held;
        bool craftable;
    };
    // In the first case the third material is short, 0 of 1, and one shortfall keeps the button
    // off. In the second, 4/3 shows that held amounts are not capped, and the 9 held of the second
    // material stay hidden because none is required.
    for (Case c : {Case{{3, 0, 0, 0, 2}, false}, Case{{4, 9, 1, 0, 2}, true}}) {
        row->UpdateAvailableMaterialsAmount(c.held[0], c.held[1], c.held[2], c.held[3], c.held[4]);
        EXPECT_EQ(Amount(0), std::to_string(c.held[0]) + "/3");
        EXPECT_EQ(Amount(1), "hidden");
        EXPECT_EQ(Amount(2), std::to_string(c.held[2]) + "/1");
        EXPECT_EQ(Amount(3), "hidden");
        EXPECT_EQ(Amount(4), "2/2");
        // The mark comes on as soon as held reaches required, 1 of 1, for this counter by itself,
        // while the button waits for all the materials.
        EXPECT_EQ(row->materialsCounter[2]->Find("completed icon")->activeSelf(), c.held[2] >= 1);
        EXPECT_EQ(row->craftButton->interactable, c.craftable);
    }
    Run(0.25f);
    EXPECT_FLOAT_EQ(row->materialsGridParent->GetComponent<engine::CanvasGroup>()->alpha, 1);
    // Zero held meets zero required, so the comparison is "at least" and not "more than".
    row->SetRequiredMaterialsAmountForCurrentPiece(0, 0, 0, 0, 0);
    row->UpdateAvailableMaterialsAmount(0, 0, 0, 0, 0);
    EXPECT_TRUE(row->craftButton->interactable) << "nothing required";
    for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(Amount(c), "hidden");

    // A tap selects any piece as it is and leaves the requirement; the craft reports collection and piece.
    row->SetRequiredMaterialsAmountForCurrentPiece(7, 0, 0, 0, 0);
    // Piece 2 is already crafted, yet the tap moves the selection there from 3, and the craft
    // below reports 2 and not the next missing piece.
    row->OnPieceClicked(2);
    EXPECT_EQ(row->GetNextPieceIndex(), 2);
    EXPECT_EQ(Looks(2), "011");
    EXPECT_EQ(row->requiredCommonMaterials, 7);
    row->OnCraftButtonClicked();
    EXPECT_EQ(crafts, (std::vector<std::pair<std::string, int>>{{"collection_2", 2}}));
}

TEST_F(CollectionCraftingPanel, TheNinthPieceCompletesTheRowWithItsColourAndPulse) {
    Init(true);
    // The list alone completes the row: unlike in the test above, neither FindNextPieceIndex nor
    // UpdatePiecesState is called after it.
    row->UpdatePiecesCraftedList({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(row->craftButton->object().activeSelf());
    EXPECT_TRUE(row->completedCollectionIcon->activeSelf());
    EXPECT_FALSE(row->craftArea->activeSelf());
    EXPECT_TRUE(row->completedArea->activeSelf());
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(Looks(k), "010") << k;
    // No piece is missing, so there is no next number to show and the icon rests on the ninth
    // picture.
    EXPECT_EQ(row->nextPieceIcon->sprite, "piece_9");
    EXPECT_EQ(row->collectionProgressText->text, "Collected pieces 9/9");
    // The pulse is sampled twice: about 0.1 s in, the text must be enlarged, and by about 0.3 s it
    // must be back at its own size.
    Run(0.1f);
    EXPECT_GT(row->collectionProgressText->object().rect.localScale.x, 1.05f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(row->collectionProgressText->object().rect.localScale.x, 1);
    const engine::Color done = row->collectionProgressText->color;
    EXPECT_FLOAT_EQ(done.b, row->collectionCompletedColor.b);
    EXPECT_FLOAT_EQ(done.g, row->collectionCompletedColor.g);
}

TEST_F(CollectionCraftingPanel, CraftingClosesUpTheCountersAndFadesThem) {
    Init(true);
    // The fixture starts the grid at alpha 0, so it is made visible first; otherwise the 0 at the
    // end would prove nothing.
    row->materialsGridParent->GetComponent<engine::CanvasGroup>()->alpha = 1;
    row->AnimateCrafting();
    // By now the spacing has run from 8 to below zero, which makes the counters overlap. Some 0.2
    // s later it must be 8 again, or the next counters would be laid out closed up, while the
    // alpha of 0 keeps the grid out of sight.
    Run(0.12f);
    EXPECT_LT(row->materialsGridParent->GetComponent<engine::LayoutGroup>()->spacing, 0);
    Run(0.2f);
    EXPECT_FLOAT_EQ(row->materialsGridParent->GetComponent<engine::LayoutGroup>()->spacing, 8) << "set back";
    EXPECT_FLOAT_EQ(row->materialsGridParent->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST(PoewerupTooltipPanel, TheEarlierCopySaysTheSameWithoutBoldAndClosesOnATouch) {
    engine::Engine engine;
    engine::ScreenObject* content = engine.CreateObject("Content");
    struct Case {
        // A pointer to member lets one loop run four methods that share a signature and differ in
        // their text.
        void (PoewerupTooltipPanelScript::*show)(engine::Vec2);
        const char* message;
    };
    for (Case c :
         {Case{&PoewerupTooltipPanelScript::ShowLockedMilestoneMessage, "Complete previous milestone to unlock"},
          Case{&PoewerupTooltipPanelScript::ShowBronzeStarMessage,
               "Complete the <color=#ff9b57>3 bronze milestones</color> to get the <color=#ff9b57>bronze "
               "star</color>"},
          Case{&PoewerupTooltipPanelScript::ShowSilverStarMessage,
               "Complete the <color=#9ed3ef>3 silver milestones</color> to get the <color=#9ed3ef>silver "
               "star</color>"},
          Case{&PoewerupTooltipPanelScript::ShowGoldStarMessage,
               "Complete the <color=#f7c93e>3 gold milestones</color> to get the <color=#f7c93e>gold "
               "star</color>"}}) {
        // Closing destroys the tooltip, so each case makes its own. They share one parent, and the
        // check at the end of the loop needs it empty again.
        engine::ScreenObject* o = content->AddChild("Tooltip");
        auto* tooltip = o->AddComponent<PoewerupTooltipPanelScript>();
        tooltip->messageText = engine::MakeText(o, "Message", {}, {400, 80}, "", 30);
        (tooltip->*c.show)({420, 150});
        EXPECT_EQ(tooltip->messageText->text, c.message);
        EXPECT_EQ(o->rect.anchoredPosition, (engine::Vec2{420, 150}));
        // Twenty frames are a third of a second, long enough for the fade. The test adds no
        // CanvasGroup, so the one read below has to come from the tooltip.
        for (int i = 0; i < 20; ++i) engine.Step(kPanelFrame);
        EXPECT_FLOAT_EQ(o->GetComponent<engine::CanvasGroup>()->alpha, 1) << "faded in";
        engine.PostTouch({1, {10, 10}, engine::TouchPhase::Began});
        engine.Step(kPanelFrame);
        // The flag is set in the frame that takes the touch, while the object gets further frames
        // to close before it has to be gone.
        EXPECT_TRUE(tooltip->destroyed);
        for (int i = 0; i < 20; ++i) engine.Step(kPanelFrame);
        EXPECT_TRUE(content->children().empty()) << "closed and gone";
    }
}

}  // namespace
