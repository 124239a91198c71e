/*
 * Fills an XP bar and a level label once, at Start, from the saved player data. Without a store it
 * takes level 1 and 0 XP.
 */
#include "lobby/LevelProgressController.h"

#include <algorithm>
#include <string>

#include "core/MasterDataSaver.h"
#include "core/MyUtilities.h"
#include "core/ServerDataDownloader.h"
#include "platform/ui.h"

int LevelProgressController::CalculateXpsForNextLevel(int curLevel) {
    return MyUtilities::CalculateXpsForNextLevel(curLevel);
}

void LevelProgressController::Start() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    const int level = store ? store->level : 1;
    sliderMinValue = static_cast<float>(CalculateXpsForNextLevel(level - 1));
    sliderMaxValue = static_cast<float>(CalculateXpsForNextLevel(level));
    // The upper bound is kept from falling below the lower, as std::clamp requires; XP outside the
    // level's range gives an empty or a full bar.
    sliderValue = std::clamp(static_cast<float>(store ? store->nXps : 0), sliderMinValue,
                             std::max(sliderMinValue, sliderMaxValue));
    if (engine::Image* bar = slider.get()) {
        const float range = sliderMaxValue - sliderMinValue;
        // From 100 to 300, 150 XP fills (150 - 100) / 200 = 0.25. An empty range gives a full bar
        // instead of a division by zero.
        bar->fillAmount = range > 0 ? (sliderValue - sliderMinValue) / range : 1;
    }
    if (engine::Text* text = levelText.get()) text->text = std::to_string(level);
    if (const ServerDataDownloader* settings = ServerDataDownloader::Instance())
        if (settings->xpLevelVariablesData) xpVariables = *settings->xpLevelVariablesData;
}
