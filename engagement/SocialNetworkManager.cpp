/*
 * Carries the social tab's button presses to the social network SDK and logs what comes back. Each
 * handler looks up the manager, and the manager looks up the SDK service at the time of the call;
 * if either is missing, the request is dropped. Answers arrive in callbacks that capture nothing
 * of the manager, so they do not depend on its lifetime. The texts and the link for inviting and
 * sharing come from the gameplay configuration.
 */
#include "engagement/SocialNetworkManager.h"

#include "core/GameConfig.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/social.h"
#include "platform/ui.h"

namespace {

engine::SocialNetwork* Sdk() { return engine::Services::Get<engine::SocialNetwork>(); }

// Returns a copy, and default data when the configuration is not there, so callers can use the
// fields without a null check.
PlayerCommunityPopupData CommunityTexts() {
    const GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return gameplay ? gameplay->player_community_popup_data : PlayerCommunityPopupData{};
}

// The outcome by name only: what a result carries besides (the raw reply, tokens) stays out of the log.
void LogOutcome(const std::string& what, const engine::SocialResult* result) {
    // The order decides what is reported: an error wins over a cancellation, and an empty reply is
    // named only when neither applies. A result that has an error and is also cancelled logs just
    // the two error lines.
    if (!result) {
        engine::Log::Warning(what + ": no response");
    } else if (!result->error.empty()) {
        engine::Log::Warning(what + ": error response");
        engine::Log::Warning(what + " error: " + result->error);
    } else if (result->cancelled) {
        engine::Log::Warning(what + ": cancelled");
    } else if (result->rawResult.empty()) {
        engine::Log::Warning(what + ": empty response");
    } else {
        engine::Log::Warning(what + ": success");
    }
}

}  // namespace

const std::vector<std::string>& SocialNetworkManager::ReadPermissions() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> permissions = {"email", "gaming_profile", "gaming_user_picture",
                                                         "user_friends"};
    return permissions;
}

void SocialNetworkManager::Start() {
    engine::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->Initialize([](bool initialized) {
        engine::Log::Warning(initialized ? "Social network SDK initialized" : "Social network SDK not initialized");
    });
}

void SocialNetworkManager::LoginToSocialNetwork() {
    engine::Log::Warning("Social network login starting");
    engine::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->LogIn(ReadPermissions(), [](const std::optional<engine::SocialLoginResult>& result) {
        // An empty optional becomes null, which LogOutcome reports as no response. The pointer is
        // used only during the callback, while the result still exists.
        LogOutcome("Social network login", result ? &*result : nullptr);
    });
}

void SocialNetworkManager::Logout() {
    if (engine::SocialNetwork* sdk = Sdk()) sdk->LogOut();
}

void SocialNetworkManager::Invite() {
    engine::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->AppRequest(CommunityTexts().share_button_text, [](const std::optional<engine::SocialResult>& result) {
        LogOutcome("Social network invite", result ? &*result : nullptr);
    });
}

void SocialNetworkManager::Share() {
    engine::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    // One copy, so that the link and the text come from the same read of the configuration.
    const PlayerCommunityPopupData texts = CommunityTexts();
    // No callback is passed, so unlike an invitation the outcome of a share is not logged.
    sdk->ShareLink(texts.share_button_link, texts.share_button_text, "", nullptr);
}

void SocialNetworkManager::OpenFriendFinder() {
    engine::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->OpenFriendFinder([](const std::optional<engine::SocialResult>& result) {
        // Only a missing answer is logged; errors and cancellations of the finder pass silently.
        if (!result) engine::Log::Warning("Social network friend finder: no response");
    });
}

void SocialNetworkManager::ShareOnSocialNetwork() {
    const auto* device = engine::Services::Get<engine::Device>();
    // This route uses the messenger service and not the SDK, and on other platforms it returns
    // before looking for it.
    if (!device || device->Platform() != engine::RuntimePlatform::Android) return;
    if (auto* messenger = engine::Services::Get<engine::MessengerShare>())
        messenger->ShareOnSocialNetwork(CommunityTexts().share_button_link);
}

namespace {

SocialNetworkManager* Manager() { return SocialNetworkManager::Instance(); }

}  // namespace

void SocialTabScript::OnSocialLoginButtonClicked() {
    if (SocialNetworkManager* m = Manager()) m->LoginToSocialNetwork();
}
void SocialTabScript::OnSocialLogoutButtonClicked() {
    if (SocialNetworkManager* m = Manager()) m->Logout();
}
void SocialTabScript::OnSocialInviteButtonClicked() {
    if (SocialNetworkManager* m = Manager()) m->Invite();
}
void SocialTabScript::OnSocialShareButtonClicked() {
    if (SocialNetworkManager* m = Manager()) m->Share();
}
void SocialTabScript::OnSocialFriendsButtonClicked() {
    if (SocialNetworkManager* m = Manager()) m->OpenFriendFinder();
}

engine::Prefab SocialTabScript::Template() {
    return [](engine::ScreenObject& root) {
        root.rect.sizeDelta = {900, 1000};
        auto* tab = root.AddComponent<SocialTabScript>();
        // The button listeners hold the tab weakly, so a click that comes after the tab is
        // destroyed does nothing.
        engine::Weak<SocialTabScript> self(tab);
        engine::MakeImage(&root, "Background", {0, 0}, {900, 1000}, engine::Color{0.16f, 0.2f, 0.36f, 1});
        engine::Text* title = engine::MakeText(&root, "Title", {0, 400}, {800, 100}, "Friends", 56);
        title->color = engine::Color::White();
        struct Entry {
            const char* name;
            const char* label;
            void (SocialTabScript::*handler)();
        };
        // Each row ties an object name and a label to its handler; a new button needs only a row
        // here, and the row order is the order on screen from top to bottom.
        const Entry entries[] = {
            {"SocialLoginButton", "Log In", &SocialTabScript::OnSocialLoginButtonClicked},
            {"SocialLogoutButton", "Log Out", &SocialTabScript::OnSocialLogoutButtonClicked},
            {"SocialInviteButton", "Invite", &SocialTabScript::OnSocialInviteButtonClicked},
            {"SocialShareButton", "Share", &SocialTabScript::OnSocialShareButtonClicked},
            {"SocialFriendsButton", "Find Friends", &SocialTabScript::OnSocialFriendsButtonClicked},
        };
        // Five buttons land at 240, 90, -60, -210 and -360; with a height of 120, the step of 150
        // leaves a gap of 30.
        float y = 240;
        for (const Entry& e : entries) {
            engine::Button* button = engine::MakeButton(&root, e.name, {0, y}, {560, 120}, e.label);
            // The handler is copied into the listener because the table and the loop variable are
            // gone once the template has run.
            button->onClick.AddListener([self, handler = e.handler] {
                if (SocialTabScript* t = self.get()) (t->*handler)();
            });
            y -= 150;
        }
    };
}
