/*
 * Builds a fixed screen of four cards under one root, with a title, column letters and a grid of
 * cell buttons on each card. Registration only stores the builder; the objects are made when it
 * runs with a screen. Cell numbers come from a formula instead of chance, so callers can work out
 * what a cell shows and find it by its path.
 */
#include "platform/sdl/SdlTestScene.h"

namespace engine {

// Rows step by 3 and cards shift by 4 within the column's fifteen numbers, so a column has no
// repeats on a card. Card 1, row 4, column 2 gives 30 + 1 + (12 + 4) % 15 = 32.
int SdlTestSceneNumber(int card, int row, int column) { return 15 * column + 1 + (row * 3 + card * 4) % 15; }

std::string SdlTestSceneCellPath(int card, int row, int column) {
    return "TestScene/Card" + std::to_string(card) + "/Cell_" + std::to_string(row) + "_" + std::to_string(column);
}

void RegisterSdlTestScene(ScreenManager& screens) {
    screens.Register(kSdlTestScene, [](Screen& screen) {
        ScreenObject* root = screen.CreateRoot("TestScene");
        root->rect.Stretch();
        root->AddComponent<Canvas>();
        root->AddComponent<Image>()->color = {0.13f, 0.16f, 0.24f, 1};

        Text* title =
            MakeText(root, "Title", {0, 820}, {1000, 120}, "<b>BINGO</b> <color=#FFD54F>test scene</color>", 72);
        title->color = Color::White();

        const char* letters[] = {"B", "I", "N", "G", "O"};
        const Vec2 cardPositions[4] = {{-265, 330}, {265, 330}, {-265, -330}, {265, -330}};
        for (int card = 0; card < 4; ++card) {
            Image* cardImage = MakeImage(root, "Card" + std::to_string(card), cardPositions[card], {500, 600},
                                         {0.80f, 0.25f, 0.33f, 1}, "card_background");
            ScreenObject* cardObject = &cardImage->object();
            for (int column = 0; column < 5; ++column) {
                Text* letter =
                    MakeText(cardObject, std::string("Letter_") + letters[column], {(column - 2) * 94.0f, 250},
                             {88, 80}, std::string("<b>") + letters[column] + "</b>", 56);
                letter->color = Color::White();
            }
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 5; ++column) {
                    // This name, the card's name and the root's name must match
                    // SdlTestSceneCellPath, or lookups by path fail.
                    std::string name = "Cell_" + std::to_string(row) + "_" + std::to_string(column);
                    Button* cell =
                        MakeButton(cardObject, name, {(column - 2) * 94.0f, -50 + (2 - row) * 94.0f}, {88, 88},
                                   std::to_string(SdlTestSceneNumber(card, row, column)), kTestSceneCellColor);
                    auto* label = cell->object().GetComponentInChildren<Text>(true);
                    label->color = kTestSceneNumberColor;
                    label->fontSize = 40;
                    // The listener holds the image weakly and does nothing once it is gone. A tap
                    // on a marked cell turns it back.
                    Weak<Image> image(cell->object().GetComponent<Image>());
                    cell->onClick.AddListener([image] {
                        if (Image* i = image.get())
                            i->color = i->color == kTestSceneCellColor ? kTestSceneMarkedColor : kTestSceneCellColor;
                    });
                }
        }
    });
}

}  // namespace engine
