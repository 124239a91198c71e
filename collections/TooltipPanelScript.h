// Tooltips the collections map opens inside its scrolling content: each fades in at the given point of
// the content and closes on the next touch anywhere on the screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// What every map tooltip shares: the fade-in, the closing touch and the fade-out.
class MapTooltipScript : public engine::Behaviour {
  public:
    static constexpr float FADE_SECONDS = 0.25f;

    bool destroyed = false;  // closing has begun

    void Awake() override;
    void Start() override;
    // Only touches in contact count, and only from the frame after the tooltip appeared, so the tap that
    // opened it does not close it.
    void Update(float dt) override;
    void OnTooltipClicked();

  protected:
    void PlaceAt(engine::Vec2 position) { object().rect.anchoredPosition = position; }
    // Places the tooltip and writes its one line.
    void ShowMessage(engine::Text* text, engine::Vec2 position, const char* message);
    engine::CanvasGroup* group_ = nullptr;

  private:
    std::uint64_t shownFrame_ = 0;
};

// The four messages of a one-line tooltip.
struct OneLineTooltipMessages {
    const char* lockedMilestone;
    const char* bronzeStar;
    const char* silverStar;
    const char* goldStar;
};

// A one-line message placed at a point of the map: a locked milestone's or a star's.
class OneLineTooltipScript : public MapTooltipScript {
  public:
    engine::Text* messageText = nullptr;

    void ShowLockedMilestoneMessage(engine::Vec2 milestonePosition) {
        ShowMessage(messageText, milestonePosition, messages_.lockedMilestone);
    }
    void ShowBronzeStarMessage(engine::Vec2 starPosition) {
        ShowMessage(messageText, starPosition, messages_.bronzeStar);
    }
    void ShowSilverStarMessage(engine::Vec2 starPosition) {
        ShowMessage(messageText, starPosition, messages_.silverStar);
    }
    void ShowGoldStarMessage(engine::Vec2 starPosition) { ShowMessage(messageText, starPosition, messages_.goldStar); }

  protected:
    explicit OneLineTooltipScript(const OneLineTooltipMessages& messages) : messages_(messages) {}

  private:
    const OneLineTooltipMessages& messages_;
};

class TooltipPanelScript : public OneLineTooltipScript {
  public:
    static constexpr const char* LOCKED_MILESTONE_MESSAGE = "Complete previous milestone to unlock";
    static constexpr const char* BRONZE_STAR_MESSAGE =
        "Complete the <b><color=#ff9b57>3 bronze milestones</color></b> to get the <b><color=#ff9b57>bronze "
        "star</color>";
    static constexpr const char* SILVER_STAR_MESSAGE =
        "Complete the <b><color=#9ed3ef>3 silver milestones</color></b> to get the <b><color=#9ed3ef>silver "
        "star</color>";
    static constexpr const char* GOLD_STAR_MESSAGE =
        "Complete the <b><color=#f7c93e>3 gold milestones</color></b> to get the <b><color=#f7c93e>gold star</color>";
    static constexpr OneLineTooltipMessages MESSAGES{LOCKED_MILESTONE_MESSAGE, BRONZE_STAR_MESSAGE, SILVER_STAR_MESSAGE,
                                                     GOLD_STAR_MESSAGE};

    TooltipPanelScript() : OneLineTooltipScript(MESSAGES) {}
};
