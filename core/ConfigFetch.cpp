/*
 * Builds and runs a paged panel that shows configuration values and writes accepted edits back to
 * the GameConfig records. Build creates the widgets and stores their pointers, then Start wires
 * the paging and fills the widgets through RemoteValues. SaveAdminConfig gathers edits into local
 * copies beside a shared list of refusals, and writes only when that list is empty. An edit is
 * recognised by comparing an input's text with the stored value formatted again, so filling and
 * checking must use the same formatting.
 */
#include "core/ConfigFetch.h"

#include "platform/json.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/formats.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/services.h"

namespace {

using engine::formats::FormatFloat;
using engine::formats::FormatInt;

using engine::formats::Trim;

// A null widget is skipped, so a panel with only some of its texts assigned can still be filled.
void Show(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// The text is set without a notification, so filling the panel is not reported as typing.
void Fill(engine::InputField* input, const std::string& value) {
    if (input) input->SetTextWithoutNotify(value);
}

// An input still showing the stored value is not an edit.
bool Edited(const engine::InputField* input, const std::string& shown) { return input && Trim(input->text()) != shown; }

// Needs a non-null input; callers reach it only after Edited or a null check of their own.
std::string NameOf(const engine::InputField* input) { return input->object().name; }

// The four card-count inputs of one record (ball-call intervals, coin-cell or chest-cell odds).
template <class Record>
struct CardInputs {
    // Index i holds the input for i + 1 cards, in the same order as Fields().
    std::array<engine::InputField*, 4> inputs;

    // Pointers to members let the same loops serve each record type that has the floats card_1 to
    // card_4.
    static std::array<float Record::*, 4> Fields() {
        return {&Record::card_1, &Record::card_2, &Record::card_3, &Record::card_4};
    }

    // A missing record blanks the inputs, and blank is also what Take treats as unedited for such
    // a record.
    void ShowValues(const std::optional<Record>& record) const {
        auto fields = Fields();
        for (std::size_t i = 0; i < 4; ++i) Fill(inputs[i], record ? FormatFloat((*record).*fields[i]) : std::string());
    }

    // The record the inputs ask for, or nullopt when they ask for no change. A record that does not exist
    // yet is made only from four valid values.
    std::optional<Record> Take(const std::optional<Record>& current, std::vector<std::string>& refused) const {
        auto fields = Fields();
        // Starting from the current record keeps the stored floats of untouched cards as they are,
        // instead of reading them back from text.
        Record result = current ? *current : Record{};
        bool any = false;
        for (std::size_t i = 0; i < 4; ++i) {
            engine::InputField* in = inputs[i];
            std::string shown = current ? FormatFloat((*current).*fields[i]) : std::string();
            // An untouched input of a record not made yet is refused below only when another one was typed.
            if (!in || !Edited(in, shown)) continue;
            float value = ConfigFetch::ParseFloatValue(Trim(in->text()));
            // The comparison is negated so that NaN is refused along with zero and negative
            // numbers.
            if (!(value > ConfigFetch::Zero)) {
                refused.push_back(NameOf(in) + " needs a number above 0");
                // With the stored text back in place, the next save no longer sees this input as
                // edited.
                in->SetTextWithoutNotify(shown);
                continue;
            }
            result.*fields[i] = value;
            any = true;
        }
        // If no record exists and only card 2 is typed, say as 3, the three blank inputs are
        // refused here, so the zeros in the other cards never reach the configuration.
        if (!current && any)
            for (std::size_t i = 0; i < 4; ++i)
                if (inputs[i] && !Edited(inputs[i], std::string()))
                    refused.push_back(NameOf(inputs[i]) + " needs a number above 0");
        // A record can be returned even when some inputs were refused, so the caller must look at
        // refused before using it.
        return any ? std::optional<Record>(result) : std::nullopt;
    }
};

}  // namespace

float ConfigFetch::ParseFloatValue(const std::string& text) { return GameConfig::ParseFloatValue(text); }

// Falls back to the shared instance while the weak reference is unset or after its object is gone.
// The result can still be null, so callers check it.
GameConfig* ConfigFetch::Config() const {
    if (GameConfig* c = _gameConfig.get()) return c;
    return GameConfig::Instance();
}

void ConfigFetch::Awake() {
    // No completion is handled here; RemoteValues shows what the service holds at the moment it
    // runs.
    if (auto* remote = engine::Services::Get<engine::RemoteConfig>()) remote->Fetch();
}

void ConfigFetch::Start() {
    // Begins at 1 so that the first page stays as it is, which agrees with totalPanel starting at
    // 0.
    for (std::size_t i = 1; i < Panels.size(); ++i)
        if (Panels[i]) Panels[i]->SetActive(false);
    // The listeners hold a weak reference, so a click after the script is gone does nothing.
    engine::Weak<ConfigFetch> self(this);
    if (backBtn) {
        // Earlier listeners are removed first, so that one click moves by one page.
        backBtn->onClick.RemoveAllListeners();
        backBtn->onClick.AddListener([self] {
            if (auto* s = self.get()) s->Backbutton();
        });
    }
    if (nextBtn) {
        nextBtn->onClick.RemoveAllListeners();
        nextBtn->onClick.AddListener([self] {
            if (auto* s = self.get()) s->Nextbutton();
        });
    }
    _gameConfig = engine::Weak<GameConfig>(GameConfig::Instance());
    RemoteValues();
}

void ConfigFetch::Update(float) {
    // totalPanel is the zero-based index of the visible page, not a count. With three pages, index
    // 0 hides Back and index 2 hides Next.
    if (backBtn) backBtn->object().SetActive(totalPanel > 0);
    // Adding 1 to the index avoids subtracting from an unsigned size, which would wrap around for
    // an empty page list.
    if (nextBtn) nextBtn->object().SetActive(totalPanel + 1 < static_cast<int>(Panels.size()));
}

// A null page is skipped but keeps its place in the list, so the indices of the others do not
// shift.
void ConfigFetch::ShowPage(int index) {
    for (std::size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i]) Panels[i]->SetActive(static_cast<int>(i) == index);
}

void ConfigFetch::Backbutton() {
    // Update hides the button on the first page, but this method is public, so the bound is tested
    // here as well.
    if (totalPanel <= 0) return;
    --totalPanel;
    ShowPage(totalPanel);
}

void ConfigFetch::Nextbutton() {
    if (totalPanel + 1 >= static_cast<int>(Panels.size())) return;
    ++totalPanel;
    ShowPage(totalPanel);
}

void ConfigFetch::SetStatus(const std::string& message) {
    if (statusText) statusText->text = message;
}

// Inputs filled here lose any unsaved typing, which is how CancelValue discards edits. The
// service, the configuration and each record may be absent; blanks then stand in for the values.
void ConfigFetch::RemoteValues() {
    auto* remote = engine::Services::Get<engine::RemoteConfig>();
    AndroidInAppUpdate update;
    // Without the service an empty object is parsed, so both version lines show just their labels.
    engine::json::FromText(remote ? remote->GetJson("Android_in_app_update", "{}") : std::string("{}"), update);
    Show(AndroidFlexibleupdate, "Flexible Update Version: " + update.Flexible_Update);
    Show(AndroidFixedupdate, "Fixed Update Version: " + update.Fixed_Update);

    GameConfig* config = Config();
    std::optional<::BallSpeedGame> speeds = config ? config->BallSpeedGame() : std::nullopt;
    CardInputs<::BallSpeedGame>{{BallSpeedCard_1, BallSpeedCard_2, BallSpeedCard_3, BallSpeedCard_4}}.ShowValues(
        speeds);

    // The remote prices and quantities exist only after a cancel; until then the lines show no value.
    const ::IAPpriceString* prices = config && config->IAPpriceString() ? &*config->IAPpriceString() : nullptr;
    using Prices = ::IAPpriceString;
    using PriceField = std::string Prices::*;
    // Taking a pointer to member puts the null test for all six price lines in one place.
    auto price = [&](PriceField field) { return prices ? (*prices).*field : std::string(); };
    Show(IapPriceGem_pack1, "Price For Gem Pack 1: " + price(&::IAPpriceString::gem_pack1));
    Show(IapPriceGem_pack2, "Price For Gem Pack 2: " + price(&::IAPpriceString::gem_pack2));
    Show(IapPriceGem_pack3, "Price For Gem Pack 3: " + price(&::IAPpriceString::gem_pack3));
    // The widget named 4b shows the record's gem_pack4 field; the quantity line below pairs them
    // the same way.
    Show(IapPriceGem_pack4b, "Price For Gem Pack 4b: " + price(&::IAPpriceString::gem_pack4));
    Show(IapPriceGem_pack5, "Price For Gem Pack 5: " + price(&::IAPpriceString::gem_pack5));
    Show(IapPriceGem_pack6, "Price For Gem Pack 6: " + price(&::IAPpriceString::gem_pack6));

    const IAPGemQuantitiesGame* quantities =
        config && config->IAPGemQuantities() ? &*config->IAPGemQuantities() : nullptr;
    // Works like price above, but the quantities are floats and must be formatted first.
    auto quantity = [&](float IAPGemQuantitiesGame::*field) {
        return quantities ? FormatFloat((*quantities).*field) : std::string();
    };
    Show(IAPGemQuantitiesGem_pack1, "Quantity For Gem Pack 1: " + quantity(&IAPGemQuantitiesGame::gem_pack1));
    Show(IAPGemQuantitiesGem_pack2, "Quantity For Gem Pack 2: " + quantity(&IAPGemQuantitiesGame::gem_pack2));
    Show(IAPGemQuantitiesGem_pack3, "Quantity For Gem Pack 3: " + quantity(&IAPGemQuantitiesGame::gem_pack3));
    Show(IAPGemQuantitiesGem_pack4b, "Quantity For Gem Pack 4b: " + quantity(&IAPGemQuantitiesGame::gem_pack4));
    Show(IAPGemQuantitiesGem_pack5, "Quantity For Gem Pack 5: " + quantity(&IAPGemQuantitiesGame::gem_pack5));
    Show(IAPGemQuantitiesGem_pack6, "Quantity For Gem Pack 6: " + quantity(&IAPGemQuantitiesGame::gem_pack6));

    CardInputs<CoinCellGame>{{CoinCellCard_1, CoinCellCard_2, CoinCellCard_3, CoinCellCard_4}}.ShowValues(
        config ? config->GetCoinCell() : std::nullopt);
    CardInputs<ChestsCellGame>{{ChestsCellCard_1, ChestsCellCard_2, ChestsCellCard_3, ChestsCellCard_4}}.ShowValues(
        config ? config->GetChestsCell() : std::nullopt);

    // The simple values are read only behind this test. In the other branch the inputs go blank,
    // while the skip toggle keeps its last state.
    if (config && config->HasConfigSimpleValue()) {
        const ::ConfigSimpleValue& s = config->ConfigSimpleValue();
        Fill(PowerUpCoolDown, FormatInt(s.PowerupCooldown));
        Fill(PowerUpDaubs, FormatInt(s.PowerupDaubs));
        Fill(TotalBallCalls, FormatInt(s.TotalBallCalls));
        Fill(RateUsDuration, FormatInt(s.RateusDuration));
        if (SkipButtonOn) SkipButtonOn->SetIsOnWithoutNotify(s.SkipButtonOn);
        Fill(HourlyBonusTime, FormatFloat(s.HourlyBonusTime));
    } else {
        for (engine::InputField* in : {PowerUpCoolDown, PowerUpDaubs, TotalBallCalls, RateUsDuration, HourlyBonusTime})
            Fill(in, std::string());
    }

    Show(ClientAdminPanel,
         std::string("Client Admin Panel Is Active: ") + (GameConfig::AdminPanelEnabled() ? "True" : "False"));
    if (!config || !config->GameplayData()) SetStatus("The configuration is not loaded yet");
}

// Works in two phases: collect every edit and refusal, then write. A refusal leaves the
// configuration records untouched. Refused inputs are reset by then, while valid edits stay on
// screen and are picked up by the next save.
bool ConfigFetch::SaveAdminConfig() {
    GameConfig* config = Config();
    // Answers false so that a failed check can report and leave in a single return statement.
    auto refuse = [&](const std::string& why) {
        std::string message = "Not saved: " + why;
        SetStatus(message);
        engine::Log::Warning("Admin panel: " + message);
        return false;
    };
    // Coin and chest records are not demanded here, because Take can make those from four typed
    // values. The other records must exist, as the code below reads them as the starting point.
    if (!config || !config->GameplayData() || !config->HasConfigSimpleValue() || !config->BallSpeedGame())
        return refuse("the configuration is not loaded yet");
    if (!GameConfig::AdminPanelEnabled()) return refuse("the admin panel is switched off");

    // All inputs share this list, so one message names every refused input and not just the first.
    std::vector<std::string> refused;
    auto speeds =
        CardInputs<::BallSpeedGame>{{BallSpeedCard_1, BallSpeedCard_2, BallSpeedCard_3, BallSpeedCard_4}}.Take(
            config->BallSpeedGame(), refused);
    auto coins = CardInputs<CoinCellGame>{{CoinCellCard_1, CoinCellCard_2, CoinCellCard_3, CoinCellCard_4}}.Take(
        config->GetCoinCell(), refused);
    auto chests =
        CardInputs<ChestsCellGame>{{ChestsCellCard_1, ChestsCellCard_2, ChestsCellCard_3, ChestsCellCard_4}}.Take(
            config->GetChestsCell(), refused);

    ::ConfigSimpleValue simple = config->ConfigSimpleValue();
    // An input still showing its stored value returns early, even if that value is outside the
    // range. Typing 80 into TotalBallCalls exceeds 75, so it is refused and the old text returns;
    // typing 60 changes only the local copy.
    auto takeInt = [&](engine::InputField* in, int& target, int max) {
        std::string shown = FormatInt(target);
        if (!Edited(in, shown)) return;
        std::optional<int> value = engine::formats::ParseInt(Trim(in->text()));
        if (!value || *value <= 0 || *value > max) {
            // The limit selects the wording: a field with any limit other than kMaxBallCalls gets
            // the message that names no upper bound.
            refused.push_back(NameOf(in) + (max == kMaxBallCalls ? " needs a whole number from 1 to 75"
                                                                 : " needs a whole number above 0"));
            in->SetTextWithoutNotify(shown);
            return;
        }
        target = *value;
    };
    // The largest 32-bit int, which makes the upper test in takeInt pass for every value.
    constexpr int kNoLimit = 0x7fffffff;
    takeInt(PowerUpCoolDown, simple.PowerupCooldown, kNoLimit);
    takeInt(PowerUpDaubs, simple.PowerupDaubs, kNoLimit);
    takeInt(TotalBallCalls, simple.TotalBallCalls, kMaxBallCalls);
    takeInt(RateUsDuration, simple.RateusDuration, kNoLimit);
    // This value is a float, so it cannot go through takeInt; it follows the same rule as the card
    // inputs, with NaN refused too.
    if (std::string shown = FormatFloat(simple.HourlyBonusTime); Edited(HourlyBonusTime, shown)) {
        float value = ParseFloatValue(Trim(HourlyBonusTime->text()));
        if (!(value > Zero)) {
            refused.push_back(NameOf(HourlyBonusTime) + " needs a number above 0");
            HourlyBonusTime->SetTextWithoutNotify(shown);
        } else {
            simple.HourlyBonusTime = value;
        }
    }
    // A toggle has no invalid state, so it is taken without an edit check.
    if (SkipButtonOn) simple.SkipButtonOn = SkipButtonOn->isOn();

    if (!refused.empty()) {
        std::string why;
        // The separator goes before each entry but the first, giving "a; b" for two refusals.
        for (const std::string& r : refused) why += (why.empty() ? "" : "; ") + r;
        return refuse(why);
    }

    // Every value is valid and the flag was checked above, so each write below goes through.
    if (speeds) config->SetBallSpeedGame(*speeds);
    // An empty optional means that no input of the record was edited, so the record is not
    // rewritten.
    if (coins) config->SetCoinCell(*coins);
    if (chests) config->SetChestsCell(*chests);
    // Written on every accepted save: simple began as a copy of the stored values and still holds
    // them wherever nothing was edited.
    config->SetConfigSimpleValue(simple);
    SetStatus("");
    return true;
}

void ConfigFetch::CancelValue() {
    // The configuration is given its own kept response again before the panel is refilled, so the
    // refill shows the outcome.
    if (GameConfig* config = Config()) config->SetGameConfig(config->ConfigResponse());
    // Cleared before RemoteValues, which may put up its own notice that the configuration is not
    // loaded.
    SetStatus("");
    RemoteValues();
}

// Creates the script, its pages and its widgets under the panel. The order of the page() calls is
// the paging order, and the names given to inputs reappear in refusal messages through NameOf.
ConfigFetch* ConfigFetch::Build(engine::ScreenObject& panel) {
    // Remembered so that a panel handed over inactive is still inactive at the end.
    bool wasActive = panel.activeSelf();
    panel.SetActive(false);  // the script's fields are set before it wakes

    auto* script = panel.AddComponent<ConfigFetch>();
    auto page = [&](const char* name) {
        engine::ScreenObject* p = panel.AddChild(name);
        p->rect.Stretch();
        script->Panels.push_back(p);
        return p;
    };
    // Rows step down by 100 from y = 760, so the last one, row 14, lies at -640, just above the
    // status line at -730.
    auto text = [&](engine::ScreenObject* p, const char* name, int row) {
        auto* t = engine::MakeText(p, name, {0, 760.0f - row * 100.0f}, {1000, 90}, "", 34);
        t->alignment = engine::TextAnchor::MiddleLeft;
        return t;
    };
    // Puts the label at x = -250 and the input at x = 250 on one row. Rows are 110 apart, so row
    // 11 lies at y = -450.
    auto input = [&](engine::ScreenObject* p, const char* name, const char* label, int row) {
        float y = 760.0f - row * 110.0f;
        engine::MakeText(p, std::string(name) + "Label", {-250, y}, {500, 100}, label, 32)->alignment =
            engine::TextAnchor::MiddleLeft;
        engine::ScreenObject* o = engine::MakeObject(p, name, {250, y}, {450, 100});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::InputField>();
    };

    // This page only displays values; what a save reads sits on the two pages after it.
    engine::ScreenObject* p0 = page("Page0");
    script->AndroidFlexibleupdate = text(p0, "AndroidFlexibleupdate", 0);
    script->AndroidFixedupdate = text(p0, "AndroidFixedupdate", 1);
    script->ClientAdminPanel = text(p0, "ClientAdminPanel", 2);
    script->IapPriceGem_pack1 = text(p0, "IapPriceGem_pack1", 3);
    script->IapPriceGem_pack2 = text(p0, "IapPriceGem_pack2", 4);
    script->IapPriceGem_pack3 = text(p0, "IapPriceGem_pack3", 5);
    script->IapPriceGem_pack4b = text(p0, "IapPriceGem_pack4b", 6);
    script->IapPriceGem_pack5 = text(p0, "IapPriceGem_pack5", 7);
    script->IapPriceGem_pack6 = text(p0, "IapPriceGem_pack6", 8);
    script->IAPGemQuantitiesGem_pack1 = text(p0, "IAPGemQuantitiesGem_pack1", 9);
    script->IAPGemQuantitiesGem_pack2 = text(p0, "IAPGemQuantitiesGem_pack2", 10);
    script->IAPGemQuantitiesGem_pack3 = text(p0, "IAPGemQuantitiesGem_pack3", 11);
    script->IAPGemQuantitiesGem_pack4b = text(p0, "IAPGemQuantitiesGem_pack4b", 12);
    script->IAPGemQuantitiesGem_pack5 = text(p0, "IAPGemQuantitiesGem_pack5", 13);
    script->IAPGemQuantitiesGem_pack6 = text(p0, "IAPGemQuantitiesGem_pack6", 14);

    // Rows 0 to 3, 4 to 7 and 8 to 11 each belong to one record, in card order. The CardInputs
    // arrays in RemoteValues and SaveAdminConfig must list them in that order too.
    engine::ScreenObject* p1 = page("Page1");
    script->BallSpeedCard_1 = input(p1, "BallSpeedCard_1", "Ball speed, 1 card", 0);
    script->BallSpeedCard_2 = input(p1, "BallSpeedCard_2", "Ball speed, 2 cards", 1);
    script->BallSpeedCard_3 = input(p1, "BallSpeedCard_3", "Ball speed, 3 cards", 2);
    script->BallSpeedCard_4 = input(p1, "BallSpeedCard_4", "Ball speed, 4 cards", 3);
    script->CoinCellCard_1 = input(p1, "CoinCellCard_1", "Coin cells, 1 card", 4);
    script->CoinCellCard_2 = input(p1, "CoinCellCard_2", "Coin cells, 2 cards", 5);
    script->CoinCellCard_3 = input(p1, "CoinCellCard_3", "Coin cells, 3 cards", 6);
    script->CoinCellCard_4 = input(p1, "CoinCellCard_4", "Coin cells, 4 cards", 7);
    script->ChestsCellCard_1 = input(p1, "ChestsCellCard_1", "Chest cells, 1 card", 8);
    script->ChestsCellCard_2 = input(p1, "ChestsCellCard_2", "Chest cells, 2 cards", 9);
    script->ChestsCellCard_3 = input(p1, "ChestsCellCard_3", "Chest cells, 3 cards", 10);
    script->ChestsCellCard_4 = input(p1, "ChestsCellCard_4", "Chest cells, 4 cards", 11);

    engine::ScreenObject* p2 = page("Page2");
    script->PowerUpCoolDown = input(p2, "PowerUpCoolDown", "Power-up cooldown", 0);
    script->PowerUpDaubs = input(p2, "PowerUpDaubs", "Power-up daubs", 1);
    script->TotalBallCalls = input(p2, "TotalBallCalls", "Total ball calls", 2);
    script->CsEmailAdress = input(p2, "CsEmailAdress", "Support e-mail", 3);
    script->RateUsDuration = input(p2, "RateUsDuration", "Rate-us duration", 4);
    script->HourlyBonusTime = input(p2, "HourlyBonusTime", "Hourly bonus time", 5);
    // Laid out by hand because the input helper makes an InputField and this row needs a Toggle.
    // It is row 6, so y is 760 - 660 = 100.
    engine::ScreenObject* skip = engine::MakeObject(p2, "SkipButtonOn", {250, 760.0f - 6 * 110.0f}, {100, 100});
    skip->AddComponent<engine::Image>();
    script->SkipButtonOn = skip->AddComponent<engine::Toggle>();
    engine::MakeText(p2, "SkipButtonOnLabel", {-250, 760.0f - 6 * 110.0f}, {500, 100}, "Skip button", 32)->alignment =
        engine::TextAnchor::MiddleLeft;

    // The status line and the buttons hang directly under the panel, not under a page, so they
    // stay in view when the page changes.
    script->statusText = engine::MakeText(&panel, "StatusText", {0, -730}, {1040, 120}, "", 30);
    script->backBtn = engine::MakeButton(&panel, "BackButton", {-400, -850}, {220, 110}, "Back");
    script->nextBtn = engine::MakeButton(&panel, "NextButton", {400, -850}, {220, 110}, "Next");
    engine::Weak<ConfigFetch> self(script);
    // Cancel and Save are wired here because the script keeps no pointer to them; Back and Next
    // are wired in Start.
    engine::MakeButton(&panel, "CancelButton", {-130, -850}, {220, 110}, "Cancel")->onClick.AddListener([self] {
        if (auto* s = self.get()) s->CancelValue();
    });
    engine::MakeButton(&panel, "SaveButton", {130, -850}, {220, 110}, "Save")->onClick.AddListener([self] {
        // The result can be ignored, since a refusal is already shown in the status line.
        if (auto* s = self.get()) s->SaveAdminConfig();
    });

    // Comes last because Start reads the page list and button pointers and fills the widgets.
    panel.SetActive(wasActive);
    return script;
}

BINGO_JSON_DEFINE(ConfigFetch::AndroidInAppUpdate, Flexible_Update, Fixed_Update)
