#include "legacy/CardSelection.h"

#include "legacy/StoryManager.h"
#include "platform/log.h"

void CardSelection::LoadStoryData(int roundPlayed) {
    engine::Log::Info("---Story data in LoadingGui from LoadingGuiManager ");
    if (roundPlayed >= 3) return;
    const char* hint = roundPlayed <= 0   ? "The more Cards you play,\n more chances of Winning Bingo's!!!"
                       : roundPlayed == 1 ? "Lets go for 1 More Round"
                                          : "Lets go and Play and 3rd Round";
    StoryManager::ShowHint(storyUi.get(), hint, HINT_DELAY);
}
