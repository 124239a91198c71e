/*
 * Lets the player edit a name and pick an avatar in two views that share one panel. Layout builds
 * the widgets and must come before Init and Start, which reach them through weak handles and skip
 * those not set. Each edit is filtered and measured, and the result switches the continue button,
 * which in turn gates the request to the store. The reply comes back as a code to OnUpdateResult,
 * which closes the popup or shows a banner. An avatar pick is held in selectedAvatarIndex until
 * the back button saves it.
 */
#include "lobby/PlayerUsernamePopupScript.h"

#include "core/MasterDataSaver.h"
#include "core/widgets/ButtonLook.h"
#include "core/widgets/FloatingMessageScript.h"
#include "core/widgets/InputFieldLabel.h"
#include "lobby/PlayerAvatarSelectorScript.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

using look::kButton;
constexpr engine::Color kButtonOff{0.5f, 0.5f, 0.55f, 1};  // a continue that takes no tap looks it
constexpr engine::Color kSmallButton{0.35f, 0.65f, 0.95f, 1};
// How far left the name panel slides, well beyond its own width of 940.
constexpr float kOffScreen = 2500;
// How far right of its resting place the panel swings when it leaves or arrives.
constexpr float kBounce = 45;

// Lies above anything four UTF-8 bytes can encode, so it cannot be mistaken for a decoded
// character, and Allowed rejects it.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// One code point of UTF-8 `text` at `i`, which moves past it; a malformed byte is one kMalformed.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    // Bytes are read as unsigned, because a signed char would make those from 0x80 up negative and
    // break the comparisons.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // The lead byte tells how many bytes follow. Continuation bytes (0x80 to 0xBF) and values from
    // 0xF8 up cannot begin a character and give -1.
    const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // The length check keeps the loop below from reading past the end when the text stops in the
    // middle of a character. On this and the other malformed return, i has moved past the lead
    // byte only, so decoding resumes at the very next byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return kMalformed;
    // The mask keeps the lead byte's payload bits, and each following byte adds six more. For C3
    // A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9, the letter é.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) return kMalformed;
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

// Works on decoded code points, so an accented letter of two bytes is tested as one character.
bool Allowed(char32_t c) {
    return c == '-' || c == '_' || c == '/' || c == '.' || c == ',' || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF) || (c >= '0' && c <= '9');
}

void Replace(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string PlayerUsernamePopupScript::FilterName(const std::string& text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        const char32_t c = NextCodePoint(text, i);
        // The original bytes from start to end of the character are copied, so nothing has to be
        // encoded again. A name such as "A b#1" becomes "Ab1".
        if (Allowed(c)) kept.append(text, from, i - from);
    }
    return kept;
}

int PlayerUsernamePopupScript::CharacterCount(const std::string& text) {
    int count = 0;
    // Counts characters, not bytes: "é" takes two bytes and counts as 1. A malformed byte counts
    // as 1 too.
    for (std::size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

std::string PlayerUsernamePopupScript::ShownName(const std::string& playerUsername) {
    return playerUsername.substr(0, playerUsername.find('#'));
}

// For "Ann" typed over "Bob#12#x", the first "#" is at 3 and the next at 6, so two characters are
// kept and the result is "Ann#12". A current name without "#" adds nothing.
std::string PlayerUsernamePopupScript::NameWithSuffix(const std::string& typed, const std::string& currentName) {
    const std::size_t hash = currentName.find('#');
    if (hash == std::string::npos) return typed;
    const std::size_t next = currentName.find('#', hash + 1);
    return typed + "#" + currentName.substr(hash + 1, next == std::string::npos ? std::string::npos : next - hash - 1);
}

// A placeholder that the text lacks is skipped, so messages with only {0} can leave the second
// number at its default.
std::string PlayerUsernamePopupScript::Format(std::string text, int first, int second) {
    Replace(text, "{0}", std::to_string(first));
    Replace(text, "{1}", std::to_string(second));
    return text;
}

void PlayerUsernamePopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    // This popup fills the panel with its own views, so the inherited body text is hidden.
    if (engine::Text* body = bodyText.get()) body->object().SetActive(false);
    engine::Weak<PlayerUsernamePopupScript> self(this);
    // Turns a member function into a click listener. The listener holds a weak handle, so a tap
    // after the popup is gone does nothing.
    auto on = [self](void (PlayerUsernamePopupScript::*handler)()) {
        return [self, handler] {
            if (auto* p = self.get()) (p->*handler)();
        };
    };

    engine::ScreenObject* names = engine::MakeObject(container, "NamePanel", {0, 0}, {940, 1200});
    namePanel = engine::Weak<engine::ScreenObject>(names);
    avatarImage = engine::Weak<engine::Image>(engine::MakeImage(names, "AvatarImage", {0, 330}, {240, 240}));
    engine::MakeButton(names, "ChangePictureButton", {0, 160}, {360, 80}, "CHANGE PICTURE", kSmallButton)
        ->onClick.AddListener(on(&PlayerUsernamePopupScript::OnChangePictureButtonClicked));
    engine::Text* hint = engine::MakeText(names, "NameHint", {0, 60}, {800, 50}, "Your name", 34);
    hint->color = engine::Color{0.8f, 0.8f, 0.9f, 1};
    engine::ScreenObject* field = engine::MakeObject(names, "PlayerNameInputField", {-70, -30}, {620, 110});
    field->AddComponent<engine::Image>()->color = engine::Color{0.95f, 0.95f, 1, 1};
    auto* input = field->AddComponent<engine::InputField>();
    playerNameInputField = engine::Weak<engine::InputField>(input);
    engine::Text* shown = engine::MakeText(field, "Text", {0, 0}, {600, 110}, "", 48);
    shown->color = engine::Color{0.1f, 0.1f, 0.2f, 1};
    // The label is tied to both the input field and the text widget made above, and holds the
    // placeholder wording.
    auto* label = field->AddComponent<InputFieldLabel>();
    label->field = playerNameInputField;
    label->label = engine::Weak<engine::Text>(shown);
    label->placeholder = "Type a name";
    input->onValueChanged.AddListener([self](const std::string& text) {
        if (auto* p = self.get()) p->OnInputValueChanged(text);
    });
    input->onEndEdit.AddListener([self](const std::string& text) {
        if (auto* p = self.get()) p->OnEndEdit(text);
    });
    engine::MakeButton(names, "EditNameButton", {330, -30}, {170, 110}, "EDIT", kSmallButton)
        ->onClick.AddListener(on(&PlayerUsernamePopupScript::OnEditNameButtonClicked));
    engine::Button* next = engine::MakeButton(names, "ContinueButton", {0, -220}, {620, 120}, "CONTINUE", kButton);
    next->onClick.AddListener(on(&PlayerUsernamePopupScript::OnContinueButtonClicked));
    continueButton = engine::Weak<engine::Button>(next);

    // The avatar grid shares the container with the name panel and starts hidden, so the popup
    // opens on the name view.
    PlayerAvatarSelectorScript* selector = PlayerAvatarSelectorScript::MakeGrid(container);
    avatarSelectorScript = engine::Weak<PlayerAvatarSelectorScript>(selector);
    selector->object().SetActive(false);

    engine::Button* back = engine::MakeButton(container, "BackButton", {-300, 480}, {240, 90}, "BACK", kSmallButton);
    back->onClick.AddListener(on(&PlayerUsernamePopupScript::OnBackButtonClicked));
    backButtonRectTransform = engine::Weak<engine::ScreenObject>(&back->object());

    // Only a recipe: no banner exists until ShowMessageBanner instantiates it. The
    // FloatingMessageScript added here is the component that method looks up afterwards.
    messageBannerTemplate = [](engine::ScreenObject& banner) {
        banner.rect.anchoredPosition = {0, -420};
        banner.rect.sizeDelta = {900, 120};
        banner.AddComponent<engine::Image>()->color = engine::Color{0.85f, 0.25f, 0.3f, 0.95f};
        banner.AddComponent<engine::Button>();
        engine::Text* t = engine::MakeText(&banner, "Message", {0, 0}, {880, 120}, "", 36);
        t->color = engine::Color::White();
        banner.AddComponent<FloatingMessageScript>();
    };
}

void PlayerUsernamePopupScript::Init(std::function<void()> onUsernameChanged, std::function<void()> onAvatarChanged) {
    usernameChangedCallback = std::move(onUsernameChanged);
    avatarChangedCallback = std::move(onAvatarChanged);
    if (const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance())
        avatarSprites = avatars->avatarSprites;
    const MasterDataSaver* store = MasterDataSaver::Instance();
    // The field gets the name without its suffix. Setting it without notice skips the change
    // listener, which is why the length is checked by hand at the end of Init.
    if (engine::InputField* input = playerNameInputField.get())
        input->SetTextWithoutNotify(store ? ShownName(store->playerUsername) : std::string());
    // The pick starts at the saved avatar, so pressing back without a new pick saves nothing.
    selectedAvatarIndex = store ? store->avatarIndex : 0;
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get())
        selector->Init(avatarSprites, selectedAvatarIndex);
    UpdateAvatar();
    ValidateNameLength();
}

void PlayerUsernamePopupScript::Start() {
    SmallPopup::Start();
    engine::Weak<PlayerUsernamePopupScript> self(this);
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get())
        selector->SetOnAvatarChangedCallback([self](int index) {
            if (auto* p = self.get()) p->OnAvatarChanged(index);
        });
    // The field is given the same upper limit that ValidateNameLength tests against.
    if (engine::InputField* input = playerNameInputField.get()) input->characterLimit = MAX_CHARACTERS;
    // Back belongs to the avatar view and stays hidden until that view opens.
    if (engine::ScreenObject* back = backButtonRectTransform.get()) back->SetActive(false);
}

// Draws the avatar held in the store, not the pending pick. An index outside the list falls back
// to the first sprite, and the earlier check for an empty list makes that first entry certain to
// exist.
void PlayerUsernamePopupScript::UpdateAvatar() {
    engine::Image* image = avatarImage.get();
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!image || !store || avatarSprites.empty()) return;
    const int index = store->avatarIndex;
    const bool inside = index >= 0 && index < static_cast<int>(avatarSprites.size());
    const auto& sprite = avatarSprites[inside ? static_cast<std::size_t>(index) : 0];
    image->sprite = sprite.profileSprite;
    image->color = sprite.avatarColor;
}

void PlayerUsernamePopupScript::OnInputValueChanged(const std::string& text) {
    const std::string filtered = FilterName(text);
    // The field is rewritten only if something was removed, and without notice, so that this
    // handler does not call itself. The length check must follow, as it reads the text back from
    // the field.
    if (filtered != text)
        if (engine::InputField* input = playerNameInputField.get()) input->SetTextWithoutNotify(filtered);
    ValidateNameLength();
}

void PlayerUsernamePopupScript::OnEndEdit(const std::string& /*value*/) { ValidateFinal(); }

void PlayerUsernamePopupScript::SetContinueInteractable(bool interactable) {
    engine::Button* b = continueButton.get();
    if (!b) return;
    b->interactable = interactable;
    // The color changes together with the flag, so the button's look matches whether it takes
    // taps.
    if (auto* image = b->object().GetComponent<engine::Image>()) image->color = interactable ? kButton : kButtonOff;
}

// Runs on every edit and stays silent: it sets validLength and the button but shows no banner. It
// also turns the button back on after a refused name has been changed.
void PlayerUsernamePopupScript::ValidateNameLength() {
    const engine::InputField* input = playerNameInputField.get();
    const int length = CharacterCount(input ? input->text() : std::string());
    validLength = length >= MIN_CHARACTERS && length <= MAX_CHARACTERS;
    SetContinueInteractable(validLength);
}

// Repeats the length check when editing ends and this time tells the player why a name fails. Past
// the early return the length is either below the minimum or above the maximum, so one comparison
// picks the message.
void PlayerUsernamePopupScript::ValidateFinal() {
    ValidateNameLength();
    if (validLength) return;
    const engine::InputField* input = playerNameInputField.get();
    const int length = CharacterCount(input ? input->text() : std::string());
    if (length < MIN_CHARACTERS) ShowMessageBanner(Format(short_length_username_message, MIN_CHARACTERS));
    else ShowMessageBanner(Format(long_length_username_message, MAX_CHARACTERS));
}

void PlayerUsernamePopupScript::OnEditNameButtonClicked() {
    if (engine::InputField* input = playerNameInputField.get()) input->ActivateInputField();
}

void PlayerUsernamePopupScript::SlideNamePanelOut() {
    engine::ScreenObject* names = namePanel.get();
    if (!names) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    // Stops a slide that is still running, so that two tweens do not pull the panel in different
    // directions when buttons are tapped quickly.
    sequencer.KillTweensOf(names);
    engine::Weak<engine::ScreenObject> handle(names);
    auto move = sequencer.CreateSequence();
    // The panel swings to x = 45 in 0.1 seconds, rests for 0.02, then leaves to -2500 in 0.25 and
    // is switched off at the end.
    move->SetOwner(this)
        .Append(engine::tween::MoveX(names, kBounce, MOVE_BOUNCE_DURATION))
        .AppendInterval(0.02f)
        .Append(engine::tween::MoveX(names, -kOffScreen, MOVE_DURATION))
        .AppendCallback([handle] {
            if (engine::ScreenObject* o = handle.get()) o->SetActive(false);
        });
}

void PlayerUsernamePopupScript::SlideNamePanelIn(float delay) {
    engine::ScreenObject* names = namePanel.get();
    if (!names) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(names);
    names->SetActive(true);
    // The panel starts from the far left even if an earlier slide was cut short, then overshoots
    // to 45 and settles at 0, the reverse of the way out.
    names->rect.anchoredPosition.x = -kOffScreen;
    auto move = sequencer.CreateSequence();
    move->SetOwner(this)
        .AppendInterval(delay)
        .Append(engine::tween::MoveX(names, kBounce, MOVE_DURATION))
        .AppendInterval(0.02f)
        .Append(engine::tween::MoveX(names, 0, MOVE_BOUNCE_DURATION));
}

// Opens the avatar view: back appears while the name panel leaves and the grid comes in.
void PlayerUsernamePopupScript::OnChangePictureButtonClicked() {
    if (engine::ScreenObject* back = backButtonRectTransform.get()) back->SetActive(true);
    SlideNamePanelOut();
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get()) selector->AnimatePanelEnter(0.2f);
}

void PlayerUsernamePopupScript::OnBackButtonClicked() {
    if (engine::ScreenObject* back = backButtonRectTransform.get()) back->SetActive(false);
    // The name panel waits 0.2 seconds before it moves, while the grid is already told to leave.
    SlideNamePanelIn(0.2f);
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get()) selector->AnimatePanelExit();
    MasterDataSaver* store = MasterDataSaver::Instance();
    // The pick is saved only if it differs from the stored index. The store is updated before the
    // callback and UpdateAvatar run, since UpdateAvatar draws from the store.
    if (store && selectedAvatarIndex != store->avatarIndex) {
        store->UpdatePlayerAvatarIndex(selectedAvatarIndex);
        // A copy is called, so the function stays alive even if the call replaces
        // avatarChangedCallback.
        if (std::function<void()> changed = avatarChangedCallback) changed();
        UpdateAvatar();
    }
}

void PlayerUsernamePopupScript::OnAvatarChanged(int index) {
    selectedAvatarIndex = index;
    UpdateAvatar();
}

void PlayerUsernamePopupScript::OnContinueButtonClicked() {
    engine::Button* next = continueButton.get();
    if (IsExiting() || (next && !next->interactable)) return;
    // Switched off before the request goes out, so a second tap cannot send the name twice.
    SetContinueInteractable(false);
    MasterDataSaver* store = MasterDataSaver::Instance();
    const engine::InputField* input = playerNameInputField.get();
    const std::string current = store ? store->playerUsername : std::string();
    const std::string name = NameWithSuffix(input ? input->text() : std::string(), current);
    // The comparison includes the suffix: "Ann" typed over a stored "Ann#12" becomes "Ann#12"
    // again, so the popup closes without a request.
    if (!store || name == current) {
        Close();
        return;
    }
    // The reply may come after the popup is gone, and the weak handle then drops it.
    engine::Weak<PlayerUsernamePopupScript> self(this);
    store->UpdatePlayerUsername(name, [self](int code) {
        if (auto* p = self.get()) p->OnUpdateResult(code);
    });
}

void PlayerUsernamePopupScript::OnUpdateResult(int code) {
    switch (code) {
        case UPDATE_RESULT_OK:
            // The callback runs before Close, while the popup is still open.
            if (std::function<void()> changed = usernameChangedCallback) changed();
            Close();
            break;
        // After a refusal for words, a duplicate or the length, continue stays off, since the same
        // name would be sent again. The next edit that leaves a valid length turns it on.
        case UPDATE_FAILED_INVALID_WORDS: ShowMessageBanner(invalid_words_message); break;
        case UPDATE_FAILED_DUPLICATED_NAME: ShowMessageBanner(already_used_message); break;
        case UPDATE_FAILED_INVALID_LENGTH:
            ShowMessageBanner(Format(invalid_length_username_message, MIN_CHARACTERS, MAX_CHARACTERS));
            break;
        case UPDATE_FAILED_DEFAULT:
            ShowMessageBanner(DEFAULT_ERROR_MESSAGE);
            // A general error says nothing against the name, so the player may send it again
            // unchanged.
            SetContinueInteractable(true);
            break;
        default: break;
    }
}

void PlayerUsernamePopupScript::ShowMessageBanner(const std::string& text) {
    // A banner still on display is sent away first, so a new message does not sit on top of the
    // old one.
    if (FloatingMessageScript* shown = currentFloatingMessage.get()) shown->AnimateExit();
    if (!messageBannerTemplate) return;
    engine::ScreenObject* o = object().Instantiate(messageBannerTemplate, "MessageBanner");
    auto* banner = o->GetComponent<FloatingMessageScript>();
    if (!banner) return;
    banner->Init(text);
    currentFloatingMessage = engine::Weak<FloatingMessageScript>(banner);
    // The banner may be gone before the timer fires, so the delayed call holds a weak handle and
    // checks it. The extra second on top of the banner's duration puts the removal after its
    // display time.
    engine::Weak<engine::ScreenObject> handle(o);
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            banner->duration + 1,
            [handle] {
                if (engine::ScreenObject* b = handle.get()) b->Destroy();
            },
            true)
        ->SetOwner(this);
}
