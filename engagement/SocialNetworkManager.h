// The social network: the SDK started once for the whole run (a client reload keeps it), login with the
// game's read permissions, logout, an invitation, the game's link shared through the SDK's dialog or the
// app's messenger helper, and the friend finder. Nothing of a login is kept: outcomes are only logged.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"

class SocialNetworkManager : public BaseManager<SocialNetworkManager> {
  public:
    static const std::vector<std::string>& ReadPermissions();

    void Start() override;
    void LoginToSocialNetwork();
    void Logout();
    void Invite();
    void Share();
    void OpenFriendFinder();
    void ShareOnSocialNetwork();
};

// The social tab's buttons; the tab itself does nothing when it opens.
class SocialTabScript : public engine::Behaviour {
  public:
    // The tab: "Log In", "Log Out", "Invite", "Share" and "Find Friends".
    static engine::Prefab Template();

    void OnSocialLoginButtonClicked();
    void OnSocialLogoutButtonClicked();
    void OnSocialInviteButtonClicked();
    void OnSocialShareButtonClicked();
    void OnSocialFriendsButtonClicked();
};
