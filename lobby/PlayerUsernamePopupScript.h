// The username popup: the name field (the "#" suffix that tells equal names apart is kept and not
// editable), the player's picture, and the avatar grid it can slide over to. A name is set only when the
// backend accepts it; a refused one says why in a banner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "lobby/PlayerAvatarSpritesManager.h"

class FloatingMessageScript;
class PlayerAvatarSelectorScript;

namespace engine {
class InputField;
}

class PlayerUsernamePopupScript : public SmallPopup {
  public:
    static constexpr int MIN_CHARACTERS = 1;
    static constexpr int MAX_CHARACTERS = 17;
    static constexpr float MOVE_DURATION = 0.25f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    static constexpr int UPDATE_RESULT_OK = 1;
    static constexpr int UPDATE_FAILED_INVALID_WORDS = 2;
    static constexpr int UPDATE_FAILED_DUPLICATED_NAME = 3;
    static constexpr int UPDATE_FAILED_INVALID_LENGTH = 4;
    static constexpr int UPDATE_FAILED_DEFAULT = 5;
    static constexpr const char* DEFAULT_ERROR_MESSAGE = "An error has occurred.";

    engine::Weak<engine::InputField> playerNameInputField;
    engine::Weak<engine::Button> continueButton;
    engine::Weak<engine::Image> avatarImage;
    engine::Weak<PlayerAvatarSelectorScript> avatarSelectorScript;
    engine::Weak<engine::ScreenObject> backButtonRectTransform;
    engine::Weak<engine::ScreenObject> namePanel;
    engine::Prefab messageBannerTemplate;
    engine::Weak<FloatingMessageScript> currentFloatingMessage;

    bool validLength = false;
    int selectedAvatarIndex = 0;
    std::vector<PlayerAvatarSpritesManager::AvatarSprite> avatarSprites;
    std::function<void()> usernameChangedCallback;
    std::function<void()> avatarChangedCallback;

    std::string invalid_words_message = "Text contains not allowed words";
    std::string already_used_message = "The username is already used";
    std::string invalid_length_username_message = "Username should be between {0} and {1} characters long";
    std::string long_length_username_message = "Username should be less than {0} characters long";
    std::string short_length_username_message = "Username should be at least {0} character long";

    // The characters a name may hold: "-_/.,", A-Z, a-z, U+00C0 to U+00FF and 0-9; every other code point
    // (blanks and "#" too) is removed.
    static std::string FilterName(const std::string& text);
    static int CharacterCount(const std::string& text);
    // The part before the first "#" (the whole name without one).
    static std::string ShownName(const std::string& playerUsername);
    // The typed name with the current name's suffix (between its first "#" and the next) kept.
    static std::string NameWithSuffix(const std::string& typed, const std::string& currentName);
    // {0} and {1} replaced.
    static std::string Format(std::string text, int first, int second = 0);

    void Init(std::function<void()> onUsernameChanged, std::function<void()> onAvatarChanged);
    void Start() override;
    void UpdateAvatar();
    void OnInputValueChanged(const std::string& text);
    void OnEndEdit(const std::string& value);
    void OnEditNameButtonClicked();
    void OnChangePictureButtonClicked();
    void OnBackButtonClicked();
    void OnAvatarChanged(int index);
    void OnContinueButtonClicked();
    void ShowMessageBanner(const std::string& text);
    void ValidateNameLength();
    void ValidateFinal();

  protected:
    void Layout() override;

  private:
    void OnUpdateResult(int code);
    void SlideNamePanelOut();
    void SlideNamePanelIn(float delay);
    void SetContinueInteractable(bool interactable);
};
