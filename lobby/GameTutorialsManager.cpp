/*
 * Builds the one-time tutorial overlays from fixed layouts. A tutorial's Show method hands its
 * anchor positions to Build, which closes the tracked overlay, opens a new one, adds the layout's
 * spotlights, hands and tooltips, shows it and records the layout's key. Tooltip buttons get their
 * behaviour from ButtonAction: go to the next step, close, or close and run the finished callback.
 * The piece builders share the weak pointer activeTutorialScreen, so they add something only after
 * OpenOverlay has set it. Two power-up tutorials also raise a flag, which their Finish methods
 * lower.
 */
#include "lobby/GameTutorialsManager.h"

#include "collections/CollectionsDataManager.h"
#include "lobby/TutorialHandScript.h"
#include "lobby/TutorialSpotlightScript.h"
#include "lobby/TutorialTemplates.h"
#include "lobby/TutorialTooltipScript.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/RoundServices.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// The layouts share these two event names: the start goes out for a layout with startsTutorial
// set, the finish from a closing button or a Finish method.
constexpr const char* kStarted = "tutorial_1_started";
constexpr const char* kFinished = "tutorial_1_finished";

// The search resumes behind the inserted value, so a value that itself contains the token is not
// expanded again. The token must not be empty: an empty one is found at every position and the
// loop would not end.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Without a collections manager, or for an id it has no name for, this gives an empty string, and
// the tutorial's text has a gap where the name belongs.
std::string CollectionNameInCapitals(const std::string& collectionId) {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const std::optional<std::string> name = data ? data->GetCollectionName(collectionId) : std::nullopt;
    return GameTutorialsManager::ToCapitals(name.value_or(std::string()));
}

// The capital of a lower-case letter of the Latin, Greek and Cyrillic alphabets; others stay.
char32_t Capital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the small letters and has no capital. The letter
    // ß, 0xDF, lies just below the range and stays as it is.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    // The capital of ÿ is not 0x20 lower, like those of its neighbours, but in the next block.
    if (c == 0xFF) return 0x178;
    // The dotless ı has to be caught before the pair rule below, which would turn the odd 0x131
    // into 0x130, the dotted capital İ.
    if (c == 0x131) return U'I';
    // Here a capital and its small letter are neighbours, with the capital on the even code: ā,
    // 0x101, gives Ā, 0x100, and an even code is a capital already.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    // In these stretches the pairs begin on an odd code, so the parity test is reversed: ź, 0x17A,
    // gives Ź, 0x179.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    // The final sigma ς, 0x3C2, is left out because 0x20 below it there is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This row has its capitals 0x50 lower, not 0x20: ё, 0x451, gives Ё, 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Writes one to three bytes, enough for codes up to 0xFFFF. ToCapitals passes nothing higher,
// since it copies longer sequences without decoding them. For example Ü, 0xDC, becomes 0xC3 0x9C.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

GameTutorialsManager::GameTutorialsManager()
    : tutorialScreenTemplate(TutorialTemplates::Overlay()),
      spotlightTemplate(TutorialTemplates::Spotlight()),
      handTemplate(TutorialTemplates::Hand()) {
    // Kinds run from 1 to 6 without a gap and each goes into slot kind - 1, the same index
    // AddTooltip reads. A new kind needs a larger array and new range checks in both ShowTooltip
    // methods.
    for (int kind = LEFT_TOOLTIP_WITH_BUTTON; kind <= TOP_TOOLTIP_WITH_BUTTON; ++kind)
        tooltipTemplates[static_cast<std::size_t>(kind - 1)] = TutorialTemplates::Tooltip(kind);
}

std::string GameTutorialsManager::ToCapitals(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Read as unsigned because plain char may be signed: a byte from 0x80 up would then be
        // negative and pass for ASCII in the last branch.
        const auto lead = static_cast<unsigned char>(text[i]);
        // Two- and three-byte letters are read; anything else is copied as it stands.
        if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) | (text[i + 1] & 0x3F);
            AppendUtf8(out, Capital(c));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            const char32_t c = (static_cast<char32_t>(lead & 0x0F) << 12) |
                               (static_cast<char32_t>(text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            // Capital maps nothing from 0x800 up, so a well-formed three-byte letter comes out as
            // it went in.
            AppendUtf8(out, Capital(c));
            i += 3;
        } else {
            // Four-byte letters, stray continuation bytes and a sequence cut off by the end of the
            // text pass through here one byte at a time, so none of their bytes is lost.
            out += lead < 0x80 ? static_cast<char>(Capital(lead)) : text[i];
            ++i;
        }
    }
    return out;
}

// ---- Keys and events ----

bool GameTutorialsManager::Pending(const char* key) {
    // Only the presence of the key counts, not its value. Without a settings service the tutorial
    // counts as pending.
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    return !settings || !settings->HasKey(key);
}

void GameTutorialsManager::MarkCompleted(const std::string& key) {
    // An empty key means there is nothing to record, so Build can pass on a layout's key without
    // testing it.
    if (key.empty()) return;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    settings->SetInt(key, 1);
    // At once: a tutorial left by closing the app is not shown again.
    settings->Save();
}

// Static, so that a button's action can still send its event after the manager is gone.
void GameTutorialsManager::SendEvent(const char* name) { RoundServices::Current().LogEvent(name, {}); }

// Writes the key without building an overlay, after which IsMilestoneWithUniqueMaterialPending
// answers false.
void GameTutorialsManager::SetMilestoneMaterialsTutorialCompleted() {
    MarkCompleted(KEY_MILESTONE_WITH_UNIQUE_MATERIAL_TUTORIAL_COMPLETED);
}

// ---- The overlay ----

TutorialScreenManager* GameTutorialsManager::OpenOverlay(engine::ScreenObject* popupCanvas) {
    // The older overlay would otherwise stay on screen, taking every tap.
    DestroyActiveTutorialScreen();
    if (!popupCanvas || !tutorialScreenTemplate) {
        engine::Log::Warning("GameTutorialsManager: no popup canvas for the tutorial, nothing shown");
        return nullptr;
    }
    engine::ScreenObject* o = popupCanvas->Instantiate(tutorialScreenTemplate, "TutorialScreen");
    TutorialScreenManager* screen = o ? o->GetComponent<TutorialScreenManager>() : nullptr;
    // A template without the manager component cannot serve as an overlay, so the object just made
    // is removed again and does not stay on the canvas.
    if (!screen) {
        if (o) o->Destroy();
        return nullptr;
    }
    // Only a weak reference is kept: once the overlay object is gone, get() gives null and the
    // piece builders do nothing.
    activeTutorialScreen = engine::Weak<TutorialScreenManager>(screen);
    return screen;
}

// Starts the exit animation and does not reset the weak pointer, so code that needs an open
// overlay has to test IsExiting itself. The checks give a repeated call no effect, which matters
// because OpenOverlay calls this before each new overlay, even when a button has already closed
// the last one.
void GameTutorialsManager::DestroyActiveTutorialScreen() {
    TutorialScreenManager* screen = activeTutorialScreen.get();
    if (!screen || screen->IsExiting() || screen->object().IsDestroyPending()) return;
    screen->AnimateExit();
}

std::string GameTutorialsManager::ActiveTooltipText() const {
    const TutorialScreenManager* screen = activeTutorialScreen.get();
    if (!screen || screen->IsExiting() || screen->object().IsDestroyPending()) return {};
    std::string text;
    // The loop does not stop at the first match, so the last live tooltip in child order wins.
    for (const auto& child : screen->object().children())
        if (child->activeSelf() && !child->IsDestroyPending())
            if (const auto* tooltip = child->GetComponent<TutorialTooltipScript>(); tooltip && tooltip->tooltipText)
                text = tooltip->tooltipText->text;
    return text;
}

engine::Vec2 GameTutorialsManager::ActiveTooltipPosition() const {
    const TutorialScreenManager* screen = activeTutorialScreen.get();
    // This default value is also the answer when there is no overlay or no live tooltip, so a
    // caller cannot tell those cases from a tooltip at that very position.
    engine::Vec2 position{};
    if (!screen) return position;
    for (const auto& child : screen->object().children())
        if (child->activeSelf() && !child->IsDestroyPending())
            if (const auto* tooltip = child->GetComponent<TutorialTooltipScript>()) position = tooltip->Position();
    return position;
}

// ---- Pieces ----

void GameTutorialsManager::AddSpotlight(engine::Vec2 position, float marginX, float marginY, float scale,
                                        float maskWidth) {
    TutorialScreenManager* screen = activeTutorialScreen.get();
    if (!screen || !screen->spotlightParent || !spotlightTemplate) return;
    // Spotlights hang under their own parent, apart from hands and tooltips, which is why
    // ShowCollectionUnlockSecondStep clears them in a separate loop.
    engine::ScreenObject* o = screen->spotlightParent->Instantiate(spotlightTemplate, "Spotlight");
    if (auto* spot = o->GetComponent<TutorialSpotlightScript>())
        spot->Init(position, marginX, marginY, scale, maskWidth);
    // The set of spotlights has changed, so the dim layer is brought up to date after each one.
    screen->RefreshDimLayer();
}

// Fixes the mask width for callers that place a spotlight by hand; a layout's piece brings its own
// width through AddSpotlight.
void GameTutorialsManager::ShowSpotlight(engine::Vec2 position, float marginX, float marginY, float scale) {
    AddSpotlight(position, marginX, marginY, scale, 1024);
}

void GameTutorialsManager::ShowHand(engine::Vec2 position, float marginX, float marginY, float scale, int rotation) {
    TutorialScreenManager* screen = activeTutorialScreen.get();
    if (!screen || !handTemplate) return;
    // Placed directly under the overlay, where ShowCollectionUnlockSecondStep looks for hands and
    // tooltips to remove.
    engine::ScreenObject* o = screen->object().Instantiate(handTemplate, "Hand");
    if (auto* hand = o->GetComponent<TutorialHandScript>()) hand->Init(position, marginX, marginY, scale, rotation);
}

// The kind must already be checked to lie within 1 to 6, since it is turned into an array index
// here without a test. Returns null when there is no overlay, no template for the kind or no
// tooltip script on the new object.
TutorialTooltipScript* GameTutorialsManager::AddTooltip(int tooltipType) {
    TutorialScreenManager* screen = activeTutorialScreen.get();
    if (!screen) return nullptr;
    const engine::Prefab& prefab = tooltipTemplates[static_cast<std::size_t>(tooltipType - 1)];
    if (!prefab) return nullptr;
    engine::ScreenObject* o = screen->object().Instantiate(prefab, "Tooltip");
    return o->GetComponent<TutorialTooltipScript>();
}

void GameTutorialsManager::ShowTooltip(int tooltipType, const std::string& tooltipMessage, engine::Vec2 position,
                                       float marginX, float marginY) {
    // Checked before AddTooltip, which relies on it for its index. Kind 6 is turned away here and
    // accepted by the overload with a button.
    if (tooltipType < LEFT_TOOLTIP_WITH_BUTTON || tooltipType > TOP_TOOLTIP_WITHOUT_BUTTON) {
        engine::Log::Warning("GameTutorialsManager: no tooltip of kind " + std::to_string(tooltipType) +
                             " without a button");
        return;
    }
    if (TutorialTooltipScript* tooltip = AddTooltip(tooltipType))
        tooltip->Init(tooltipMessage, position, marginX, marginY);
}

void GameTutorialsManager::ShowTooltip(int tooltipType, const std::string& tooltipMessage,
                                       const std::string& buttonText, std::function<void()> buttonCallback,
                                       engine::Vec2 position, float marginX, float marginY) {
    // The accepted range, 1 to 6, matches the six template slots exactly.
    if (tooltipType < LEFT_TOOLTIP_WITH_BUTTON || tooltipType > TOP_TOOLTIP_WITH_BUTTON) {
        engine::Log::Warning("GameTutorialsManager: no tooltip of kind " + std::to_string(tooltipType));
        return;
    }
    TutorialTooltipScript* tooltip = AddTooltip(tooltipType);
    if (!tooltip) return;
    tooltip->Init(tooltipMessage, buttonText, position, marginX, marginY);
    tooltip->SetButtonClickedCallback(std::move(buttonCallback));
}

// ---- Layouts ----

std::function<void()> GameTutorialsManager::ButtonAction(TutorialButtonAction action,
                                                         const std::function<void()>& callerCallback) {
    // The actions stay with a button and may run much later, so they hold the manager weakly and
    // test it when clicked.
    engine::Weak<GameTutorialsManager> self(this);
    switch (action) {
        case TutorialButtonAction::None: return nullptr;
        case TutorialButtonAction::Caller: return callerCallback;
        case TutorialButtonAction::NextStep:
            // The second step needs a position and a name, but a button's action takes no
            // arguments; ShowLobbyCollectionUnlockTutorial has left both in members.
            return [self] {
                if (GameTutorialsManager* t = self.get()) t->ShowCollectionUnlockSecondStep();
            };
        case TutorialButtonAction::Finish:
            return [self] {
                if (GameTutorialsManager* t = self.get()) t->DestroyActiveTutorialScreen();
                SendEvent(kFinished);
            };
        case TutorialButtonAction::FinishWithCallback:
            // The order matters: the overlay is closed and the finish reported before the callback
            // runs. A callback that opens the next tutorial then neither has its new overlay
            // closed here nor sends its start event ahead of this finish.
            return [self] {
                GameTutorialsManager* t = self.get();
                if (t) t->DestroyActiveTutorialScreen();
                SendEvent(kFinished);
                if (t) t->ConsumeFinishedCallback();
            };
    }
    // An action without a case above leaves its button without a callback.
    return nullptr;
}

// Adds the pieces in layout order, each at one of the two anchors plus its own offset. A tutorial
// about a single control passes the same position twice, so either anchor works for it. In the
// texts {0} stands for name1 and {1} for name2; a name left empty removes its token.
void GameTutorialsManager::AddPieces(const TutorialLayout& layout, engine::Vec2 first, engine::Vec2 second,
                                     const std::function<void()>& callerCallback, const std::string& name1,
                                     const std::string& name2) {
    for (const TutorialPiece& piece : layout.pieces) {
        const engine::Vec2 at = piece.at == TutorialAnchor::First ? first : second;
        switch (piece.kind) {
            case TutorialPieceKind::Spotlight:
                AddSpotlight(at, piece.offset.x, piece.offset.y, piece.scale, piece.maskWidth);
                break;
            case TutorialPieceKind::Hand:
                ShowHand(at, piece.offset.x, piece.offset.y, piece.scale, piece.rotation);
                break;
            case TutorialPieceKind::Tooltip: {
                const std::string text = Replace(Replace(piece.text, "{0}", name1), "{1}", name2);
                // The button's text decides the form: an empty one gives a tooltip without a
                // button, and the piece's action is then not used.
                if (piece.button.empty()) ShowTooltip(piece.tooltipType, text, at, piece.offset.x, piece.offset.y);
                else
                    ShowTooltip(piece.tooltipType, text, piece.button, ButtonAction(piece.action, callerCallback), at,
                                piece.offset.x, piece.offset.y);
                break;
            }
        }
    }
}

// The common path of the tutorials: the pieces are added while the overlay is not yet shown, and
// Show comes once they are complete. The key is written now, not when the player finishes, so a
// tutorial broken off halfway does not come back.
void GameTutorialsManager::Build(TutorialLayoutId id, engine::Vec2 first, engine::Vec2 second,
                                 engine::ScreenObject* popupCanvas, std::function<void()> callerCallback,
                                 const std::string& name1, const std::string& name2) {
    const TutorialLayout& layout = TutorialLayouts::Get(id);
    if (TutorialScreenManager* screen = OpenOverlay(popupCanvas)) {
        AddPieces(layout, first, second, callerCallback, name1, name2);
        screen->Show();
    }
    MarkCompleted(layout.key);
    if (layout.startsTutorial) SendEvent(kStarted);
}

void GameTutorialsManager::ShowFirstRoundTutorial(engine::Vec2 collectionPanelPosition, engine::Vec2 playButtonPosition,
                                                  engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::FirstRound, collectionPanelPosition, playButtonPosition, popupCanvas);
}

void GameTutorialsManager::ShowLobbyCollectionUnlockTutorial(const std::string& collectionId1,
                                                             const std::string& collectionId2,
                                                             engine::Vec2 collection1Position,
                                                             engine::Vec2 collection2Position,
                                                             engine::ScreenObject* popupCanvas) {
    // Kept for the second step, which starts from a button in the overlay built below, after this
    // call has returned.
    collectionUnlockSecondPosition_ = collection2Position;
    collectionUnlockSecondName_ = CollectionNameInCapitals(collectionId2);
    Build(TutorialLayoutId::CollectionUnlockFirstStep, collection1Position, collection2Position, popupCanvas, nullptr,
          CollectionNameInCapitals(collectionId1));
}

// Swaps the pieces inside the open overlay and does not go through Build, so there is no new
// overlay, no further key and no second start event.
void GameTutorialsManager::ShowCollectionUnlockSecondStep() {
    TutorialScreenManager* screen = activeTutorialScreen.get();
    // A click can arrive when the overlay is already closing; new pieces would only appear on a
    // screen that is leaving.
    if (!screen || screen->IsExiting()) return;
    // The first pair goes; the second comes in the same overlay.
    if (screen->spotlightParent)
        for (const auto& spot : screen->spotlightParent->children()) TutorialScreenManager::RemovePiece(spot.get());
    // Children with neither script are parts of the overlay itself and stay.
    for (const auto& child : screen->object().children())
        if (child->GetComponent<TutorialTooltipScript>() || child->GetComponent<TutorialHandScript>())
            TutorialScreenManager::RemovePiece(child.get());
    // Both anchors are the second collection's position. Its name goes in as name2, so this step's
    // text has to use {1}; a {0} would be replaced by nothing.
    AddPieces(TutorialLayouts::Get(TutorialLayoutId::CollectionUnlockSecondStep), collectionUnlockSecondPosition_,
              collectionUnlockSecondPosition_, nullptr, std::string(), collectionUnlockSecondName_);
    // Needed even though AddSpotlight refreshes too: it also covers the spotlights taken away,
    // whatever the new step adds.
    screen->RefreshDimLayer();
}

void GameTutorialsManager::ShowMilestoneCraftTutorial(engine::Vec2 tutorialMilestonePosition,
                                                      engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::MilestoneCraft, tutorialMilestonePosition, tutorialMilestonePosition, popupCanvas);
}

void GameTutorialsManager::ShowMilestoneMaterialsTutorial(engine::Vec2 tutorialMilestonePosition,
                                                          engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::MilestoneMaterials, tutorialMilestonePosition, tutorialMilestonePosition, popupCanvas);
}

void GameTutorialsManager::ShowCommonMaterialsTutorial(int generalsMaterialsAmount, engine::Vec2 position,
                                                       engine::ScreenObject* popupCanvas,
                                                       std::function<void()> buttonClickedCallback) {
    // Leaves before Build, so for an amount such as 5 the current overlay stays open, no key is
    // written and the button's callback is dropped.
    if (generalsMaterialsAmount != 3 && generalsMaterialsAmount != 4) {
        engine::Log::Warning("GameTutorialsManager: no materials tutorial for " +
                             std::to_string(generalsMaterialsAmount) + " kinds of materials");
        return;
    }
    Build(generalsMaterialsAmount == 4 ? TutorialLayoutId::CommonMaterialsOfFour
                                       : TutorialLayoutId::CommonMaterialsOfThree,
          position, position, popupCanvas, std::move(buttonClickedCallback));
}

void GameTutorialsManager::ShowUncommonMaterialsTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::UncommonMaterials, position, position, popupCanvas);
}

void GameTutorialsManager::ShowNewPowerupTutorial(engine::Vec2 tutorialCardPosition,
                                                  engine::ScreenObject* popupCanvas) {
    // Closing the overlay does not lower this flag; FinishPowerUpUnlockTutorial does. It therefore
    // stays up while the selection and equip overlays replace this one.
    powerUpTutorialActive = true;
    Build(TutorialLayoutId::NewPowerup, tutorialCardPosition, tutorialCardPosition, popupCanvas);
}

void GameTutorialsManager::ShowPowerUpSelectionTutorial(engine::Vec2 tutorialCardPosition,
                                                        engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::PowerUpSelection, tutorialCardPosition, tutorialCardPosition, popupCanvas);
}

void GameTutorialsManager::ShowPowerUpEquipTutorial(engine::Vec2 tutorialCardPosition, engine::Vec2 tooltipPosition,
                                                    engine::ScreenObject* popupCanvas) {
    // The card is the first anchor and the tooltip's place the second, so the layout can set them
    // apart.
    Build(TutorialLayoutId::PowerUpEquip, tutorialCardPosition, tooltipPosition, popupCanvas);
}

void GameTutorialsManager::ShowUsePowerUpsTutorial(engine::Vec2 middlePowerUpCardPosition,
                                                   engine::Vec2 playButtonPosition, engine::ScreenObject* popupCanvas) {
    // Lowered by FinishUsePowerUpTutorial, not by the closing of the overlay.
    powerUpUseTutorialActive = true;
    Build(TutorialLayoutId::UsePowerUps, middlePowerUpCardPosition, playButtonPosition, popupCanvas);
}

void GameTutorialsManager::ShowBet2UnlockedTutorial(engine::Vec2 betSelectorPosition,
                                                    engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::Bet2Unlocked, betSelectorPosition, betSelectorPosition, popupCanvas);
}

void GameTutorialsManager::ShowBet3UnlockedTutorial(engine::Vec2 betSelectorPosition,
                                                    engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::Bet3Unlocked, betSelectorPosition, betSelectorPosition, popupCanvas);
}

void GameTutorialsManager::Show4CardsTutorial(engine::Vec2 betSelectorPosition, engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::FourCards, betSelectorPosition, betSelectorPosition, popupCanvas);
}

void GameTutorialsManager::ShowTournamentTierTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas,
                                                      std::function<void()> buttonCallback) {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // A tier the tournaments do not know leaves its gap in the message.
    const std::string tier = tournaments ? tournaments->GetTierName(TOURNAMENT_TUTORIAL_TIER_ID) : std::string();
    // The tier's name takes the place of {0} in the layout's text.
    Build(TutorialLayoutId::TournamentTier, position, position, popupCanvas, std::move(buttonCallback), tier);
}

void GameTutorialsManager::ShowTournamentPromotionZoneTutorial(engine::Vec2 position, engine::ScreenObject* popupCanvas,
                                                               std::function<void()> buttonCallback) {
    Build(TutorialLayoutId::TournamentPromotionZone, position, position, popupCanvas, std::move(buttonCallback));
}

void GameTutorialsManager::ShowTournamentDemotionZoneTutorial(engine::Vec2 position,
                                                              engine::ScreenObject* popupCanvas) {
    Build(TutorialLayoutId::TournamentDemotionZone, position, position, popupCanvas);
}

// ---- Ends of tutorials ----

void GameTutorialsManager::SetTutorialFinishedCallback(std::function<void()> callback, const void* owner) {
    // Replaces an earlier callback whoever set it; there is one slot, not a queue.
    tutorialFinishedCallback = std::move(callback);
    // Tests the member, because the parameter has just been moved from. An empty callback also
    // clears the owner, so no owner is kept without a callback.
    tutorialFinishedCallbackOwner_ = tutorialFinishedCallback ? owner : nullptr;
}

void GameTutorialsManager::ClearTutorialFinishedCallback(const void* owner) {
    // A screen that goes away late cannot remove a callback that another owner has set since. One
    // set without an owner is cleared by passing null.
    if (!tutorialFinishedCallback || tutorialFinishedCallbackOwner_ != owner) return;
    tutorialFinishedCallback = nullptr;
    tutorialFinishedCallbackOwner_ = nullptr;
}

void GameTutorialsManager::ConsumeFinishedCallback() {
    // Moved out and cleared before the call, so that it runs once and may itself set a callback
    // for the next tutorial without having it wiped on return.
    auto callback = std::move(tutorialFinishedCallback);
    tutorialFinishedCallback = nullptr;
    tutorialFinishedCallbackOwner_ = nullptr;
    if (callback) callback();
}

// The callback comes last, when the overlay is closing and the flag is down. It may start another
// tutorial, and anything done after it would act on that one.
void GameTutorialsManager::FinishPowerUpUnlockTutorial() {
    SendEvent(kFinished);
    DestroyActiveTutorialScreen();
    powerUpTutorialActive = false;
    ConsumeFinishedCallback();
}

// Reports the finish and lowers the flag even when no overlay is open any more, because
// DestroyActiveTutorialScreen then simply does nothing.
void GameTutorialsManager::FinishUsePowerUpTutorial() {
    SendEvent(kFinished);
    DestroyActiveTutorialScreen();
    powerUpUseTutorialActive = false;
}
