// The profile popup's two tabs, the avatar and username popups, and the account backup, restore,
// scanner and reminder, over the player data store and the scripted HTTP client.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "engagement/GameNotificationsManager.h"
#include "lobby/PlayerAvatarPopupScript.h"
#include "lobby/PlayerAvatarSelectorScript.h"
#include "lobby/PlayerUsernamePopupScript.h"
#include "lobby/ProfileAndSettingsPopupScript.h"
#include "lobby/ProfilePanelScript.h"
#include "lobby/RestoreProfileIDManager.h"
#include "lobby/SaveProfileIDManager.h"
#include "lobby/SaveQRCodeNotifyManager.h"
#include "lobby/ScanQRCodeManager.h"
#include "lobby/SettingsPanelScript.h"
#include "lobby/SettingsToggleScript.h"
#include "platform/headless/DiskFiles.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/headless/HeadlessCodeScanner.h"
#include "platform/headless/HeadlessNotifications.h"
#include "platform/headless/HeadlessShareSheet.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "store/SyncWorld.h"

namespace {

using engine::FakeReply;

// Fixture for the popup tests. SyncWorld supplies the engine, player store, settings, device and
// scripted HTTP client, and the fixture adds an avatar catalogue and three recording services. A
// test usually fills the store, opens a popup with Popup(), acts through Tap(), lets time pass
// with Settle(), and then reads texts, sent requests or recorded calls.
class ProfileWorld : public ::testing::Test {
  protected:
    // The name carries a '#' suffix and the avatar is not the first one, so a lost suffix or a
    // fallback to index 0 shows up in the tests. Both are set before the first step.
    void SetUp() override {
        w.store->playerUsername = "Ann#4821";
        w.store->avatarIndex = 2;
        avatars = w.Add<PlayerAvatarSpritesManager>();
        avatars->avatarSprites = PlayerAvatarSpritesManager::DefaultCatalogue();
        engine::Services::Set<engine::ShareSheet>(&share);
        engine::Services::Set<engine::Notifications>(&notifications);
        engine::Services::Set<engine::CodeScanner>(&scanner);
        w.Step();
    }

    // Builds the popup under a newly created layer and steps one frame before looking up its
    // component. The returned pointer does not own the popup: once the popup closes or is
    // destroyed it must not be used, so tests that outlive it hold an engine::Weak instead.
    template <class T>
    T* Popup(const engine::Prefab& prefab) {
        engine::ScreenObject* o = w.engine.CreateObject("PopupLayer")->Instantiate(prefab, "Popup");
        w.Step();
        return o->GetComponent<T>();
    }
    // The tap has to be accepted by the engine, and the short step after it lets the handler run.
    // A failed ASSERT leaves this helper and not the calling test, so the lines after a Tap still
    // execute.
    void Tap(engine::ScreenObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(w.engine.PostTap(o)) << o->name;
        w.Step(0.05f);
    }
    // Advances in slices of 0.05 s rather than one long step, so replies, delays and closing
    // animations can follow one another as they do over frames. A duration that is no multiple of
    // 0.05 is rounded up to the next slice.
    void Settle(float seconds = 1) {
        for (float t = 0; t < seconds; t += 0.05f) w.Step(0.05f);
    }
    static std::string TextOf(engine::ScreenObject* root, const std::string& name) {
        engine::ScreenObject* o = root ? root->FindDeep(name) : nullptr;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Collects the banner texts in child order, looking at direct children of the popup. Comparing
    // the whole list also catches a banner shown twice.
    std::vector<std::string> Banners(engine::ScreenObject& popup) const {
        std::vector<std::string> shown;
        for (const auto& child : popup.children())
            if (child->name == "MessageBanner") shown.push_back(TextOf(child.get(), "Message"));
        return shown;
    }

    SyncWorld w;
    PlayerAvatarSpritesManager* avatars = nullptr;
    // The services are registered by address, so they are members that last for the whole test
    // rather than locals of SetUp.
    engine::HeadlessShareSheet share;
    engine::HeadlessNotifications notifications;
    engine::HeadlessCodeScanner scanner;
};

// ---- Profile ----

TEST(ProfilePanel, HighestTierNamesTheTierAndTheRankWithItsEnding) {
    // Tier 0 means no tier reached: the rank 4 and the name passed along with it are ignored.
    EXPECT_EQ(ProfilePanelScript::HighestTierText(0, 4, "Gold"), "None");
    // Rank 0 stands for no rank and leaves out the comma and the number. The pairs 11 and 12 check
    // that the teens take "th" and not the ending of their last digit.
    const std::vector<std::pair<int, std::string>> ranks = {{0, "Gold"},        {1, "Gold, 1st"},   {2, "Gold, 2nd"},
                                                            {3, "Gold, 3rd"},   {11, "Gold, 11th"}, {12, "Gold, 12th"},
                                                            {21, "Gold, 21th"}, {22, "Gold, 22th"}};
    for (const auto& [rank, shown] : ranks) EXPECT_EQ(ProfilePanelScript::HighestTierText(3, rank, "Gold"), shown);
    // A tier the list does not know shows its empty name.
    EXPECT_EQ(ProfilePanelScript::HighestTierText(9, 0, ""), "");
}

// The store is filled before the popup is built, because the labels are read straight after the
// opening step with no later refresh.
TEST_F(ProfileWorld, ThePlayerTabShowsTheRecordOnceAndTheTabsSwitch) {
    w.store->level = 12;
    w.store->cardsPlayed = 40;
    // An empty install date has to give the dashed placeholder checked below, not an empty label.
    w.store->installDate = "";
    auto* popup = Popup<ProfileAndSettingsPopupScript>(SmallPopup::Template<ProfileAndSettingsPopupScript>("Profile"));
    ASSERT_NE(popup, nullptr);
    engine::ScreenObject* root = &popup->object();
    EXPECT_EQ(TextOf(root, "PlayerIdText"), "P1");
    EXPECT_EQ(TextOf(root, "UsernameText"), "Ann#4821");
    EXPECT_EQ(TextOf(root, "LevelText"), "Lvl. 12");
    EXPECT_EQ(TextOf(root, "InstallDateText"), "--/--/----");
    EXPECT_EQ(TextOf(root, "CardsPlayedText"), "40");
    EXPECT_EQ(TextOf(root, "HighestTierText"), "None");
    // Counts are found under "Trophy_" plus the trophy type, and their captions under the same
    // name with "_Label" added. A trophy the player has none of still shows a 0.
    EXPECT_EQ(TextOf(root, "Trophy_wood_trophy"), "0");
    // Each trophy's name, drawn to its right edge, stands a space apart from its count: "Gold 0", not "Gold0".
    for (const char* trophy : ProfilePanelScript::TROPHY_TYPES) {
        const std::string name = std::string("Trophy_") + trophy;
        engine::ScreenObject* label = root->FindDeep(name + "_Label");
        engine::ScreenObject* count = root->FindDeep(name);
        ASSERT_TRUE(label && count) << name;
        // Distance from the right edge of the caption to the left edge of the count; it turns
        // negative when the two overlap. The least gap scales with the font: at size 40 it is 0.3
        // x 40 = 12.
        const float gap = w.engine.WorldRect(*count).min.x - w.engine.WorldRect(*label).max.x;
        EXPECT_GE(gap, 0.3f * count->GetComponent<engine::Text>()->fontSize) << name;
    }
    EXPECT_TRUE(popup->playerTabContent->activeSelf());
    EXPECT_FALSE(popup->settingsTabContent->activeSelf());
    Tap(&popup->settingsTabButton->object());
    EXPECT_FALSE(popup->playerTabContent->activeSelf());
    EXPECT_TRUE(popup->settingsTabContent->activeSelf());
    // The chosen tab's button loses its dim look, the other gets it.
    EXPECT_TRUE(popup->playerTabButton->object().children().front()->activeSelf());
    // The dim look is the first child of each tab button, so an active front child marks the tab
    // that is not chosen.
    EXPECT_FALSE(popup->settingsTabButton->object().children().front()->activeSelf());
}

// Puts five files of known age into a scratch folder and checks which of them reach the mail, and
// in what order.
TEST_F(ProfileWorld, SupportMailCarriesTheSavedLogsNewestFirstAndNothingElse) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder. Clearing it first removes what an earlier run with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("profile-mail-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The log files are written to the folder given as the second argument, beside the data folder
    // and not inside it.
    engine::DiskFiles files(folder / "data", folder);
    engine::Services::Set<engine::Files>(&files);
    const auto now = std::filesystem::file_time_type::clock::now();
    // The number is the age in hours. The two files of age 0 are the newest of all and must still
    // be left out: the .db file is no log, and the .txt file has the right prefix but the wrong
    // extension. The three logs are listed out of order, so the expected order 1, 2, 3 hours
    // cannot come from the order of writing.
    const std::vector<std::pair<std::string, int>> written = {{"log_file_12012026.log", 3},
                                                              {"log_file_12262026.log", 1},
                                                              {"stored_settings.db", 0},
                                                              {"log_file_12202026.txt", 0},
                                                              {"log_file_12152026.log", 2}};
    for (const auto& [name, hoursAgo] : written) {
        // The temporary stream closes at the end of this statement. That has to happen before the
        // time is set, since a later flush would put the current time back.
        std::ofstream(folder / name) << "x";
        std::filesystem::last_write_time(folder / name, now - std::chrono::hours(hoursAgo));
    }
    auto* config = w.Add<GameConfig>();
    GameplayData gameplay;
    gameplay.log_submit_email_address = "logs@example.test";
    config->SetGameConfig(gameplay);
    w.store->playerID = "P123";

    auto* panel = w.Add<SettingsPanelScript>();
    panel->OnSupportButtonClicked();
    // Stops the test here when nothing was shared, because the next line indexes the first
    // request.
    ASSERT_EQ(share.requests.size(), 1u);
    const engine::ShareRequest& mail = share.requests[0];
    EXPECT_EQ(mail.subject, "Bug Report - Ann#4821");
    EXPECT_EQ(mail.text, "Player Username: Ann#4821\nPlayer ID: P123\n\n");
    EXPECT_EQ(mail.emailRecipient, "logs@example.test");
    const std::vector<std::string> expected = {(folder / "log_file_12262026.log").string(),
                                               (folder / "log_file_12152026.log").string(),
                                               (folder / "log_file_12012026.log").string()};
    EXPECT_EQ(mail.files, expected);
    std::filesystem::remove_all(folder);
}

// Follows the switch through a trip to the system's settings: a tap opens them, focus is lost and
// regained, and the toggle then has to show the state that really resulted, not the one the tap
// asked for.
TEST_F(ProfileWorld, TheNotificationsToggleShowsWhatTheSwitchEndedUpAs) {
    // Starting from off makes the first tap a request to switch on.
    w.switches->SetNotificationsEnabled(false);
    auto* popup = Popup<ProfileAndSettingsPopupScript>(SmallPopup::Template<ProfileAndSettingsPopupScript>("Profile"));
    w.Add<GameNotificationsManager>();
    w.Step();
    auto* panel = popup->settingsTabContent->GetComponent<SettingsPanelScript>();
    SettingsToggleScript* toggle = panel->notificationsToggle.get();
    ASSERT_NE(toggle, nullptr);
    Tap(&popup->settingsTabButton->object());
    w.Step();
    EXPECT_FALSE(toggle->toggleEnabled);
    // Denied, and the system's settings come back still off: the switch snaps back to off.
    w.device.SetPlatform("Android");
    // Going to the system's settings takes the focus from the game and coming back returns it. The
    // hook posts both changes as soon as the settings open, so the whole trip is over within the
    // test's next steps.
    notifications.onSettingsOpened = [this] {
        w.engine.PostFocus(false);
        w.engine.PostFocus(true);
    };
    // With the permission denied, the outcome of the tap rests on what the settings page leaves
    // behind, which enabledAfterSettings decides.
    notifications.permission = engine::NotificationPermission::Denied;
    notifications.enabledAfterSettings = false;
    Tap(&toggle->object());
    w.Step();
    EXPECT_FALSE(toggle->toggleEnabled);
    EXPECT_EQ(TextOf(&toggle->object(), "Label"), "OFF");
    // The stored switch is checked along with the toggle, so the two cannot drift apart unnoticed.
    EXPECT_FALSE(w.switches->AreNotificationsEnabled());
    // Granted in the system's settings: on, and the record's switch with it.
    notifications.enabledAfterSettings = true;
    Tap(&toggle->object());
    w.Step();
    EXPECT_TRUE(toggle->toggleEnabled);
    EXPECT_TRUE(w.switches->AreNotificationsEnabled());
    // Switched off outside the game: coming back shows it without a tap.
    w.notifications.Install(false);
    // The panel's focus handler is called directly, so the change must come from its own
    // re-reading of the state and not from a tap or a frame.
    panel->OnApplicationFocus(true);
    EXPECT_FALSE(toggle->toggleEnabled);
}

// ---- Username ----

TEST(UsernameFilter, KeepsOnlyTheNameCharacters) {
    // The space, '!' and '#' are dropped; '#' matters most, since it separates the name from its
    // suffix. Accented Latin letters stay and other scripts go. The last two kinds of input are
    // cut-off UTF-8: "\xC3" is the first byte of a two-byte character and "\xE2\x82" the first two
    // of a three-byte one, and such remains must vanish without harming the "é" before them.
    const std::vector<std::pair<std::string, std::string>> cases = {{"Ann Marie!#1", "AnnMarie1"},
                                                                    {"Zoë_Ø-1.2,3/", "Zoë_Ø-1.2,3/"},
                                                                    {"a×b", "a×b"},
                                                                    {"\xC3", ""},
                                                                    {"名前ok", "ok"},
                                                                    {"é\xE2\x82", "é"}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(PlayerUsernamePopupScript::FilterName(typed), kept) << typed;
    // Counts characters and not bytes: the five characters here take seven bytes in UTF-8, as ë
    // and Ø need two each.
    EXPECT_EQ(PlayerUsernamePopupScript::CharacterCount("Zoë_Ø"), 5);
}

// The player edits the name without its suffix, and continue puts the stored suffix back before
// sending.
TEST_F(ProfileWorld, ContinueKeepsTheSuffixAndSendsOnlyAChangedName) {
    struct Case {
        std::string stored, typed, sent;  // sent empty: no request
    };
    // With "Ann#4821" stored, typing "Ann" changes nothing and sends nothing, while "Anna" goes
    // out as "Anna#4821". With two '#' signs the suffix is the part between them, so "Bo" becomes
    // "Bo#48". An empty stored name has no suffix to add.
    for (const Case& c : {Case{"Ann#4821", "Ann", ""}, Case{"Ann#4821", "Anna", "Anna#4821"},
                          Case{"Ann#48#21", "Bo", "Bo#48"}, Case{"", "Bo", "Bo"}}) {
        SCOPED_TRACE(c.stored + " " + c.typed);
        w.store->playerUsername = c.stored;
        // The count of sent requests would otherwise include those of the previous round.
        w.http.ClearSent();
        w.http.Script("player_name_update",
                      FakeReply::Text(R"({"status":200,"info":{"modified":"2026-12-26 11:00:00"}})"));
        auto* popup = Popup<PlayerUsernamePopupScript>(SmallPopup::Template<PlayerUsernamePopupScript>("Name"));
        // The popup destroys itself after a successful continue. This handle turns empty at that
        // point and can be tested, where the raw pointer would dangle.
        engine::Weak<PlayerUsernamePopupScript> handle(popup);
        int changed = 0;
        popup->Init([&] { ++changed; }, nullptr);
        // The field opens with the shown part of the name, without '#' and suffix.
        EXPECT_EQ(popup->playerNameInputField->text(), PlayerUsernamePopupScript::ShownName(c.stored));
        popup->playerNameInputField->SetText(c.typed);
        Tap(&popup->continueButton->object());
        Settle(0.5f);
        EXPECT_EQ(w.Sent("player_name_update"), c.sent.empty() ? 0 : 1);
        if (!c.sent.empty()) {
            EXPECT_EQ(w.Last("player_name_update").Field("playerName"), c.sent);
        }
        // The callback reports a changed name, so it stays silent when the popup closes with the
        // old one.
        EXPECT_EQ(changed, c.sent.empty() ? 0 : 1);
        Settle(1);
        EXPECT_FALSE(handle) << "the popup closes";
    }
}

// Plays each kind of refusal and checks the banner, the continue button and that the popup stays
// open with the stored name untouched.
TEST_F(ProfileWorld, RefusedNamesSayWhyAndOnlyAFailureReopensContinue) {
    struct Case {
        FakeReply reply;
        std::string banner;
        bool continueAgain;
    };
    // Statuses 110 to 112 judge the name itself, so sending the same text again is pointless and
    // continue stays off until the text changes. Status 500 and a lost connection say nothing
    // about the name, so continue comes back at once for another try.
    const std::vector<Case> cases = {
        {FakeReply::Text(R"({"status":110})"), "Text contains not allowed words", false},
        {FakeReply::Text(R"({"status":111})"), "The username is already used", false},
        {FakeReply::Text(R"({"status":112})"), "Username should be between 1 and 17 characters long", false},
        {FakeReply::Text(R"({"status":500})"), "An error has occurred.", true},
        {FakeReply::ConnectionError(), "An error has occurred.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        w.http.Script("player_name_update", c.reply);
        auto* popup = Popup<PlayerUsernamePopupScript>(SmallPopup::Template<PlayerUsernamePopupScript>("Name"));
        popup->Init(nullptr, nullptr);
        popup->playerNameInputField->SetText("Bob");
        Tap(&popup->continueButton->object());
        Settle(0.3f);
        // The whole list is compared: one banner with this text and no second one.
        EXPECT_EQ(Banners(popup->object()), std::vector<std::string>{c.banner});
        EXPECT_EQ(popup->continueButton->interactable, c.continueAgain);
        EXPECT_FALSE(popup->IsExiting());
        EXPECT_EQ(w.store->playerUsername, "Ann#4821");
        // A changed text makes continue available again.
        popup->playerNameInputField->SetText("Bobby");
        EXPECT_TRUE(popup->continueButton->interactable);
        // A refused popup does not close by itself. It is destroyed by hand, and the step lets
        // that finish before the next round opens its own.
        popup->object().Destroy();
        w.Step();
    }
}

TEST_F(ProfileWorld, EndOfEditTellsTheLengthRules) {
    auto* popup = Popup<PlayerUsernamePopupScript>(SmallPopup::Template<PlayerUsernamePopupScript>("Name"));
    popup->Init(nullptr, nullptr);
    // The field is held by raw pointer, which is valid here because the popup stays open to the
    // end of the test.
    engine::InputField* field = popup->playerNameInputField.get();
    // The continue button looks as it answers: a player does not tap a bright button in vain.
    const auto look = [popup] { return popup->continueButton->object().GetComponent<engine::Image>()->color; };
    field->SetText("");
    // Ending the edit brings the banner for an empty name; continue is off at the same time.
    field->EndEdit();
    EXPECT_FALSE(popup->continueButton->interactable);
    // A copy of the colour while continue is off. The look function reads the live colour, so the
    // later comparison needs this earlier value kept.
    const engine::Color off = look();
    EXPECT_EQ(Banners(popup->object()), std::vector<std::string>{"Username should be at least 1 character long"});
    // 17 characters are a name; the field takes no 18th.
    field->SetText("ÀbcdefghijklmnopqX");
    // À plus the letters b to q make 17 characters but 18 bytes, so the limit counts characters;
    // the X after them is cut.
    EXPECT_EQ(field->text(), "Àbcdefghijklmnopq");
    EXPECT_TRUE(popup->continueButton->interactable);
    // A colour counts as grey when its strongest and weakest channels differ by less than 0.1:
    // (0.5, 0.5, 0.55) is grey with a spread of 0.05.
    const auto grey = [](engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.1f; };
    EXPECT_TRUE(grey(off)) << "a continue that takes no tap is grey";
    EXPECT_FALSE(grey(look())) << "a live continue has its colour";
}

// ---- Avatar ----

TEST_F(ProfileWorld, TheAvatarIsSavedOnCloseOnlyWhenItChanged) {
    // Starting from avatar 2, the rounds pick 4, pick 4 and return to 2, and pick 2 again. What
    // counts is the last pick against the avatar at opening, so the first round alone sends an
    // update.
    for (const std::vector<int>& taps : {std::vector<int>{4}, std::vector<int>{4, 2}, std::vector<int>{2}}) {
        w.http.ClearSent();
        // The first round leaves avatar 4 in the store, so the starting point has to be put back.
        w.store->avatarIndex = 2;
        auto* popup = Popup<PlayerAvatarPopupScript>(SmallPopup::Template<PlayerAvatarPopupScript>("Avatar"));
        int changed = 0;
        popup->Init([&] { ++changed; });
        w.Step();
        PlayerAvatarSelectorScript* grid = popup->avatarSelectorScript.get();
        EXPECT_EQ(grid->lastSelectedAvatarIndex, 2);
        // The tap goes to the image inside the grid cell, not to the cell itself.
        for (int index : taps) Tap(grid->avatarTransforms[static_cast<std::size_t>(index)]->Find("avatar image"));
        // Picking sends nothing yet; the request belongs to closing, which spares the server the
        // picks in between.
        EXPECT_EQ(w.Sent("player_avatar_update"), 0);
        Tap(&popup->closeButton->object());
        Settle(0.5f);
        const bool moved = taps.back() != 2;
        EXPECT_EQ(w.Sent("player_avatar_update"), moved ? 1 : 0);
        EXPECT_EQ(changed, moved ? 1 : 0);
        EXPECT_EQ(w.store->avatarIndex, taps.back());
        // Gives the closed popup time to go before the next round opens another.
        Settle(1);
    }
}

// Index 99 has no sprite in the catalogue. The fallback to the first avatar is for display:
// closing without a tap must not count it as a change and send it.
TEST_F(ProfileWorld, AnAvatarOutsideTheCatalogueHighlightsTheFirst) {
    w.store->avatarIndex = 99;
    auto* popup = Popup<PlayerAvatarPopupScript>(SmallPopup::Template<PlayerAvatarPopupScript>("Avatar"));
    popup->Init(nullptr);
    EXPECT_EQ(popup->avatarSelectorScript->lastSelectedAvatarIndex, 0);
    Tap(&popup->closeButton->object());
    Settle(0.5f);
    EXPECT_EQ(w.Sent("player_avatar_update"), 0);
}

// ---- Backup and restore ----

TEST_F(ProfileWorld, BackupSharesOrOpensTheCodePageAndTheNextSyncSaysSo) {
    // Registered before the popup opens, so that viewing the code is recorded instead of reaching
    // a real browser.
    engine::HeadlessBrowser browser;
    engine::Services::Set<engine::Browser>(&browser);
    auto* backup = Popup<SaveProfileIDManager>(SaveProfileIDManager::Template());
    backup->ClickShareButton();
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(share.requests[0].subject, "Quorrin");
    EXPECT_EQ(share.requests[0].text, "Shared UserProfile");
    EXPECT_EQ(share.requests[0].link, "http://backend.test/User/ShowQRCode?p=P1");
    backup->ClickViewQRCode();
    // One entry in the list also shows that sharing, done before, opened no page.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"http://backend.test/User/ShowQRCode?p=P1"});
    EXPECT_EQ(w.settings.GetInt("SaveQRCode"), 1);
    // The backup leaves a flag in the settings, and the sync run here has to carry it to the
    // server as saveUserId.
    w.RunIdle();
    EXPECT_EQ(w.Last("player_request_update").Field("saveUserId"), "1");
}

// First the inputs that must not start a restore, then a valid foreign id that the server refuses.
TEST_F(ProfileWorld, RestoreSendsOnlyAnotherIdOfTheIdsForm) {
    w.store->playerID = "AAAAAAAAAAAAA1";
    auto* restore = Popup<RestoreProfileIDManager>(RestoreProfileIDManager::Template());
    engine::InputField* field = restore->userIdInput.get();
    // The player's own id with blanks: marked restored, nothing sent, nothing reloads.
    for (const char* typed : {"", "   ", "  AAAAAAAAAAAAA1 ", "abc", "AAAAAAAAAAAAA1X", "aaaaaaaaaaaaa2"}) {
        // Besides the player's own id, these inputs fail on form: empty, blank, too short, one
        // character too long, and lower case.
        field->SetText(typed);
        restore->ClickRestoreButton();
        Settle(0.2f);
        EXPECT_EQ(w.Sent("player_profile_restore"), 0) << typed;
        EXPECT_FALSE(restore->maskObj->activeSelf());
    }
    // The player's own id is the one input in the list that sets this mark; nothing went out, as
    // the request count above shows.
    EXPECT_EQ(w.settings.GetInt("RecoverUserData"), 1);
    EXPECT_FALSE(GlobalVars::Instance()->BWhileRecovery);

    // Removed so that the check at the end can tell whether the refused restore sets it again.
    w.settings.DeleteKey("RecoverUserData");
    w.http.Script("player_profile_restore",
                  FakeReply::Text(R"({"status":404,"message":"player not found","info":{}})", 3));
    // The blank before the id and the tab after it must be trimmed, as the sent newPlayerID shows.
    field->SetText(" BBBBBBBBBBBBB2\t");
    restore->ClickRestoreButton();
    // The mask and the recovery pause are up as soon as the button is clicked, before the reply
    // has come.
    EXPECT_TRUE(restore->maskObj->activeSelf());
    EXPECT_TRUE(GlobalVars::Instance()->BWhileRecovery);
    Settle(0.5f);
    ASSERT_EQ(w.Sent("player_profile_restore"), 1);
    const auto sent = w.Last("player_profile_restore");
    // The request names the sender by the id generated from the device, not by the id in the
    // store, which was set to something else above.
    EXPECT_EQ(sent.Field("playerID"), MasterDataSaver::GeneratePlayerID(w.device.UniqueIdentifier()));
    EXPECT_EQ(sent.Field("newPlayerID"), "BBBBBBBBBBBBB2");
    // Refused: the mask and the pause go, the device is not marked, the player stays.
    EXPECT_FALSE(restore->maskObj->activeSelf());
    EXPECT_FALSE(GlobalVars::Instance()->BWhileRecovery);
    EXPECT_FALSE(w.settings.HasKey("RecoverUserData"));
    EXPECT_EQ(w.store->playerID, "AAAAAAAAAAAAA1");
}

// Takes the scan screen through four openings or scans in a row: blank text, a foreign code, the
// player's own code and a refused camera. The request count is not cleared in between, so later
// checks build on earlier ones.
TEST_F(ProfileWorld, TheScannerStopsOnEachCodeAndClosesWhenTheRestoreEnds) {
    w.store->playerID = "AAAAAAAAAAAAA1";
    w.engine.screens().Register(ScanQRCodeManager::SCREEN_NAME, &ScanQRCodeManager::Build);
    // Loads the screen on top and steps once, so its manager exists when it is looked up. The
    // pointer holds as long as that screen stays loaded.
    auto open = [&] {
        w.engine.screens().LoadScreenAdditive(ScanQRCodeManager::SCREEN_NAME);
        w.Step(0.05f);
        return w.engine.FindObjectOfType<ScanQRCodeManager>(true);
    };
    auto loaded = [&] { return w.engine.screens().Loaded(ScanQRCodeManager::SCREEN_NAME) != nullptr; };

    // Nothing read: the scanner stops, the screen stays and offers another scan.
    scanner.nextText = "  ";
    ScanQRCodeManager* scan = open();
    ASSERT_NE(scan, nullptr);
    Settle(1);
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(scanner.IsScanning());
    EXPECT_FALSE(scan->scanUI->activeSelf());
    EXPECT_TRUE(scan->resetBtn->object().activeSelf());
    // Text made of blanks counts as nothing read and starts no restore.
    EXPECT_EQ(w.Sent("player_profile_restore"), 0);
    Tap(&scan->resetBtn->object());
    EXPECT_TRUE(scanner.IsScanning());

    // Another player's code: busy until the restore fails, then the screen goes.
    scanner.nextText = "BBBBBBBBBBBBB2";
    w.http.Script("player_profile_restore", FakeReply::ConnectionError("refused", 3));
    // At this point the code has been read and the restore is under way. The scan pointer is still
    // good for the next check but not after the screen has gone.
    Settle(0.6f);
    EXPECT_TRUE(scan->loadingScreen->activeSelf());
    Settle(1);
    EXPECT_EQ(w.Sent("player_profile_restore"), 1);
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(GlobalVars::Instance()->BWhileRecovery);

    // The player's own code: restored, the screen goes, nothing is sent.
    scanner.nextText = "AAAAAAAAAAAAA1";
    // The returned pointer is not kept, because the screen has closed by the next check.
    open();
    Settle(1);
    EXPECT_FALSE(loaded());
    // Still the one request of the foreign code before.
    EXPECT_EQ(w.Sent("player_profile_restore"), 1);
    EXPECT_EQ(w.settings.GetInt("RecoverUserData"), 1);

    // No camera: said so, nothing read.
    scanner.cameraRefused = true;
    scan = open();
    Settle(1);
    EXPECT_TRUE(loaded());
    EXPECT_NE(TextOf(&scan->object(), "MessageText"), "");
    // The camera is asked for once; a refusal does not lead to repeated attempts.
    EXPECT_EQ(std::count(scanner.calls.begin(), scanner.calls.end(), "refused"), 1);
}

TEST_F(ProfileWorld, TheReminderComesAboveItsLevelAtEveryStartUntilABackup) {
    // The configuration gives no cooldown.
    w.Add<GameConfig>()->SetGameConfig(GameplayData{});
    // Plays one start of the game: a new panel and a new manager, one step, then both are
    // destroyed. What carries over from one start to the next is therefore the settings, which is
    // where the reminder keeps its state.
    auto start = [&](int level) {
        w.store->level = level;
        engine::ScreenObject* panel = w.engine.CreateObject("Panel");
        auto* reminder = w.Add<SaveQRCodeNotifyManager>();
        reminder->popupPanel = engine::Weak<engine::ScreenObject>(panel);
        w.Step();
        // Read before the panel is destroyed below.
        const bool shown = panel->activeSelf();
        reminder->object().Destroy();
        panel->Destroy();
        w.Step();
        return shown;
    };
    // Level 3 is still too low and level 4 is the first to bring the reminder. A start that shows
    // nothing must not write the time either.
    EXPECT_FALSE(start(3));
    EXPECT_FALSE(w.settings.HasKey(SaveQRCodeNotifyManager::KEY_LAST_SHOWED));
    EXPECT_TRUE(start(4));
    // A local time's binary form: negative in decimal, and it reads back to the moment written.
    const std::string written = w.settings.GetString(SaveQRCodeNotifyManager::KEY_LAST_SHOWED);
    // front() on an empty string is undefined, so the test stops here if nothing was written.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), '-');
    // The stored form needs the offset from universal time to be read back as local time.
    const auto offset = w.device.LocalNow() - w.device.UtcNow();
    EXPECT_EQ(SaveQRCodeNotifyManager::FromBinary(*engine::formats::ParseInt64(written), offset)->ticks / 10'000'000,
              w.device.LocalNow().ticks / 10'000'000);
    // No time has to pass since the last showing, as there is no cooldown.
    EXPECT_TRUE(start(4));
    w.settings.SetString(SaveQRCodeNotifyManager::KEY_LAST_SHOWED, "not a date");
    // A stored date that cannot be read must not silence the reminder.
    EXPECT_TRUE(start(4));
    w.settings.SetInt("SaveQRCode", 1);
    EXPECT_FALSE(start(4));
    // Removing the backup mark leaves the restore mark as the single reason for silence, at a
    // level well above the limit.
    w.settings.DeleteKey("SaveQRCode");
    w.settings.SetInt("RecoverUserData", 1);
    EXPECT_FALSE(start(9));
}

// Checks the binary date form on its own, without the reminder around it.
TEST(BackupReminder, BinaryDatesRoundTripAcrossOffsets) {
    const engine::DateTime local = *engine::DateTime::FromParts(2026, 12, 27, 7, 30, 15);
    // Offsets in minutes: none, one hour ahead, five hours behind, and five and a half ahead, so
    // both signs and a part of an hour are covered.
    for (int minutes : {0, 60, -300, 330}) {
        const engine::TimeSpan offset = engine::TimeSpan::FromMinutes(minutes);
        const std::int64_t binary = SaveQRCodeNotifyManager::ToLocalBinary(local, offset);
        // The top bit marks a local time, which makes the signed number negative whatever the
        // offset.
        EXPECT_LT(binary, 0);
        EXPECT_EQ(SaveQRCodeNotifyManager::FromBinary(binary, offset)->ticks, local.ticks) << minutes;
    }
    // The same moment written as universal time (kind bits 01) reads back in local time.
    const std::int64_t utc = (local.ticks - engine::TimeSpan::FromMinutes(60).ticks) | 0x4000000000000000ll;
    // The stored moment is 06:30:15 universal; adding the 60 minutes gives back 07:30:15 local.
    EXPECT_EQ(SaveQRCodeNotifyManager::FromBinary(utc, engine::TimeSpan::FromMinutes(60))->ticks, local.ticks);
}

}  // namespace
