/*
 * Builds two sorted name sets, one of pictures and one of clips, by walking the object trees of
 * the engine's loaded screens. Names come from image widgets and sound sources directly, and from
 * the fields of a fixed list of behaviour classes that keep sprites or clips for later use. Names
 * gathered elsewhere can be merged in, and the result is written out as text lines. The sets only
 * grow, so several scans taken at different moments of a run add up, and the order of scans and
 * merges makes no difference.
 */
#include "app/common/AssetList.h"

#include "core/LogDebuggerRowScript.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenJackpotPanelScript.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/PreBingoBetPanelScript.h"
#include "round/PreBingoCardsPanelScript.h"

namespace {

using Names = std::set<std::string>;

// Takes pointers so that a braced list of fields does not copy each string. Null and empty entries
// are skipped, and the set drops duplicates, so callers can pass optional fields unchecked.
void Add(Names& names, std::initializer_list<const std::string*> fields) {
    for (const std::string* f : fields)
        if (f && !f->empty()) names.insert(*f);
}

// The pictures and clips a behaviour holds for later, which no widget shows yet.
void AddHeldNames(const engine::Component& c, Names& pictures, Names& clips) {
    // The casts form one chain and the first match ends it, so a component is read as one class at
    // most. A class without a branch adds nothing: a behaviour that gains a held sprite or clip
    // needs its field listed here.
    if (auto* m = dynamic_cast<const InitialCardItemsManager*>(&c)) {
        Add(pictures,
            {&m->cellCoinsIconBig, &m->cellCoinsIconSmall, &m->cellWoodenChestIconBig, &m->cellWoodenChestIconSmall,
             &m->cellBronzeChestIconBig, &m->cellBronzeChestIconSmall, &m->cellSilverChestIconBig,
             &m->cellSilverChestIconSmall, &m->cellGoldenChestIconBig, &m->cellGoldenChestIconSmall,
             &m->cellPlatinumChestIconBig, &m->cellPlatinumChestIconSmall, &m->cellUniqueChestIconBig,
             &m->cellUniqueChestIconSmall, &m->cellJackpotGemIconBig, &m->cellJackpotGemIconSmall});
    } else if (auto* bet = dynamic_cast<const PreBingoBetPanelScript*>(&c)) {
        Add(pictures, {&bet->woodenChestSprite, &bet->bronzeChestSprite, &bet->silverChestSprite,
                       &bet->goldenChestSprite, &bet->platinumChestSprite, &bet->uniqueChestSprite});
    } else if (auto* cards = dynamic_cast<const PreBingoCardsPanelScript*>(&c)) {
        Add(pictures, {&cards->miniJackpotSprite, &cards->minorJackpotSprite, &cards->majorJackpotSprite,
                       &cards->grandJackpotSprite, &cards->megaJackpotSprite});
    } else if (auto* jackpot = dynamic_cast<const BingoScreenJackpotPanelScript*>(&c)) {
        Add(pictures, {&jackpot->miniJackpotSprite, &jackpot->minorJackpotSprite, &jackpot->majorJackpotSprite,
                       &jackpot->megaJackpotSprite, &jackpot->grandJackpotSprite});
    } else if (auto* panel = dynamic_cast<const BingoCardsPanelManager*>(&c)) {
        Add(pictures, {&panel->swapUpButtonSprite, &panel->swapDownButtonSprite});
    } else if (auto* row = dynamic_cast<const LogDebuggerRowScript*>(&c)) {
        Add(pictures, {&row->infoSprite, &row->warningSprite, &row->errorSprite});
    } else if (auto* balls = dynamic_cast<const BallMovementManager*>(&c)) {
        // The ball sprites are a container of names rather than separate fields, so they are added
        // one at a time.
        for (const std::string& s : balls->ballColorsSprites) Add(pictures, {&s});
        Add(clips, {&balls->acBadBingo, &balls->acOneBingo, &balls->acOneBingoAlt, &balls->acTwoBingo,
                    &balls->acThreeBingo, &balls->acRoundOver});
    } else if (auto* card = dynamic_cast<const BingoCardScript*>(&c)) {
        Add(clips, {&card->daubCellSfx, &card->cellPowerUpSfx, &card->badDaubSfx, &card->bingoSfx,
                    &card->effectSoundClip4CoinBoostEffect, &card->effectSoundClip4TresasureChestPowerUp});
    } else if (auto* catalogue = dynamic_cast<const PowerUpsDataManager*>(&c)) {
        // Each power-up gives up to four names. Two power-ups sharing one locked sprite, with all
        // other names different, give seven pictures, not eight.
        for (const auto& s : catalogue->powerUpSprites)
            Add(pictures, {&s.iconSprite, &s.lockedSprite, &s.powerUpBarSprite, &s.powerUpLockedBarSprite});
        for (const auto& s : catalogue->powerUpMarkerSprites) Add(pictures, {&s.iconSprite, &s.iconLightSprite});
    } else if (auto* powerUps = dynamic_cast<const GameplayPowerUpsManager*>(&c)) {
        for (const auto& s : powerUps->powerUpCellSprites) Add(pictures, {&s.cellSprite});
    }
}

}  // namespace

void AssetCollector::Scan(const engine::Engine& engine) {
    // A lambda has no name to call itself by, so it receives itself as the first argument. The
    // return type is spelled out because the recursive call could not compile while it was still
    // being deduced.
    auto visit = [this](auto& self, const engine::ScreenObject& o) -> void {
        for (const auto& c : o.components()) {
            // An image without a sprite fails the whole test and falls through to the next ones
            // instead of adding an empty name.
            if (auto* image = dynamic_cast<const engine::Image*>(c.get()); image && !image->sprite.empty())
                pictures_.insert(image->sprite);
            else if (auto* source = dynamic_cast<const engine::AudioSource*>(c.get()); source && !source->clip.empty())
                clips_.insert(source->clip);
            else AddHeldNames(*c, pictures_, clips_);
        }
        // Whether an object is shown is not asked here or above, so hidden branches are collected
        // too.
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const engine::ScreenObject* root : engine.Roots()) visit(visit, *root);
}

void AssetCollector::AddClips(const std::vector<std::string>& clips) {
    for (const std::string& clip : clips)
        if (!clip.empty()) clips_.insert(clip);
}

// With pictures "b" and "a" and clip "a", the lines are "asset: picture a", "asset: picture b",
// "asset: clip a". A name held in both sets gets a line for each.
std::vector<std::string> AssetCollector::Lines() const {
    std::vector<std::string> lines;
    for (const std::string& name : pictures_) lines.push_back("asset: picture " + name);
    for (const std::string& name : clips_) lines.push_back("asset: clip " + name);
    return lines;
}
