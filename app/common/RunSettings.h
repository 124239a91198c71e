// Settings of one run of the game (environment, addresses, folders, device id, debug switch, what the
// runner should do), from the command line and an optional config file of the same names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

struct RunSettings {
    std::string env = "local";  // local | dev | live
    std::string baseUrl;        // base address of the backend, ends in "/"
    std::string prodBaseUrl;    // base address used in live
    std::string dataDir = "run-data/data";
    std::string cacheDir = "run-data/cache";
    std::string shippedDataDir = "data";  // the read-only data that ships with the app (the checkout's data/)
    bool dataDirGiven = false;            // the window runner puts the folders in the preferences area
    bool cacheDirGiven = false;           // unless they were given
    std::string sprites;                  // folder of PNG pictures by name (window runner); empty: placeholders
    std::string sounds;                   // folder of sound clips by name (window runner); empty: silence
    std::string deviceId = "headless-device";
    std::string appVersion = "1.0.0";  // the app's version on the device
    // The pages opened in the browser; empty: the local backend's own under local, none set (the
    // store's page of the app for the store) in dev and live, where only https addresses are taken.
    std::string storePageUrl;
    std::string privacyPolicyUrl;
    std::string termsUrl;
    std::string callerFolder;             // relative paths are taken from here (a script's `shot FILE` too)
    std::string culture = "en-US";        // how numbers and dates are written (en-US, de-DE, ...)
    int utcOffsetMinutes = 0;             // the headless device's local time minus universal time
    std::optional<std::string> scanText;  // what the headless code scanner reads
    bool debug = false;
    bool clear = false;
    double maxGameSeconds = 120;  // game time; the runner fails when the lobby is not reached by then
    bool realtime = false;
    int rounds = 0;
    int cards = 1;
    int bet = 1;
    std::string speed = "regular";  // regular | slow | fast
    std::string ads = "grant";      // how a rewarded video ends: grant | refuse | fail
    // The stand-in notifications: the app's permission at start, the player's answer to the runtime
    // request and what the player leaves on the app's notification settings page.
    std::string notifyPermission = "not-asked";  // not-asked | allowed | denied | denied-for-good | pending
    std::string notifyRequest = "allow";         // allow | deny | deny-for-good | pending
    std::string notifySettings = "enable";       // enable | keep-off
    std::string review = "ok";                   // the stand-in review's load: ok, or the error name it answers
    std::string socialLogin = "success";         // success | cancel | error | empty | none
    // The advertising account's rewarded-video units (one for every kind outside live) and the keyword
    // every ad request carries.
    std::string adUnitDev = "dev_rewarded_video";
    std::string adUnitFreeCoins = "free_coins_video";
    std::string adUnitFreeTickets = "free_tickets_video";
    std::string adUnitPowerups = "play_with_powerups_video";
    std::string adKeyword = "bingo";
    // The key of the digest that stands for the player's id in analytics events.
    std::string playerIdKey = "local-player-id-key";
    // The stand-in store: how each purchase ends (the last repeating), game seconds until a pending one
    // is paid, the products' prices (a JSON file; empty: every product at $0.99) and how it initialises.
    std::vector<std::string> purchases{"success"};
    double purchaseDelay = 10;
    std::string storeCatalogue;
    // Headless runner: a file naming the earlier flow's resource pictures, one FOLDER/NAME a line.
    std::string resourcePictures;
    std::string storeInit = "ok";  // ok | fail | never
    // The seed of the game's random numbers; the command line's parse gives a fresh one when none is named.
    std::optional<std::uint32_t> seed;
    std::string script;     // a file of script actions, run after the lobby and the rounds
    std::string doActions;  // the same actions separated by ';'
    std::string shots;      // window runner: a folder for a PNG at every screen change and tap
    // Window runner: the window's size in pixels (0: 9 by 16, as tall as the display allows) and the
    // pictures' (`shot`, --shots), the whole canvas by default.
    int windowWidth = 0, windowHeight = 0;
    int shotWidth = 1080, shotHeight = 1920;
    // The device's safe area, as the pixels a notch or rounded corners take from each edge of the
    // screen, and how its screen is turned (Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight).
    // The headless runner's screen is turned with it; the window's keeps the window's size.
    int safeAreaTop = 0, safeAreaBottom = 0, safeAreaLeft = 0, safeAreaRight = 0;
    std::string orientation = "Portrait";
    std::string legacyScreen;  // after the lobby, load this screen of the earlier flow (empty: none)
    std::string probeUrl;      // the earlier flow's connectivity probe; empty: the backend's address
    std::string configFile;
    bool help = false;
    bool checkOptions = false;  // check the options and exit, without a backend (./run does first)
    bool listAssets = false;    // print the picture and clip names the game asks for, and exit
};

struct ParsedRunSettings {
    RunSettings settings;
    std::string error;  // empty when the options were good
    bool ok() const { return error.empty(); }
};

// Reads `--name value` / `--name=value` options (`-h` is `--help`); a `--config FILE` is read first, so the
// command line wins. Relative paths given for the config file and the folders are taken from `callerFolder`
// (empty: the current folder), so a script that changes folder still finds what its caller named.
ParsedRunSettings ParseRunSettings(const std::vector<std::string>& args, const std::string& callerFolder = {});
// Applies `name = value` lines (with # comments) of a config file's text.
std::string ApplyConfigText(RunSettings& settings, const std::string& text);
std::string RunSettingsUsage();

// Where a device's own folder lies under a data or cache folder: the folder itself for the default
// device, else DIR/devices/ID with the id's bytes other than letters, digits, '-' and '_' written as %XX,
// so that a new device id is a new player and no id can name a folder elsewhere.
std::string DeviceFolder(const std::string& folder, const std::string& deviceId);
// A path of the caller's as the run should open it: relative paths from the caller's folder.
std::string FromCallerFolder(const RunSettings& settings, const std::string& path);

// A seed no earlier run is likely to have had.
std::uint32_t FreshSeed();

// The screen orientation named by --orientation; none for a name it does not take.
std::optional<engine::ScreenOrientation> OrientationFromName(const std::string& name);

// The backend address a run talks to: the live address in live, else the base address.
std::string BackendUrl(const RunSettings& settings);
