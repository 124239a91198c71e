/*
 * Makes a daily challenge, writes it to stored settings as one text and reads that text back. Both
 * public constructors go through ConstructChallenge, which stores at once, and UpdateProgress
 * stores again after a change. Read builds its record through the private NoStore constructor, so
 * parsing leaves the settings untouched.
 */
#include "legacy/DChallenge.h"

#include <vector>

#include "legacy/LegacyClock.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

DChallenge::DChallenge() {
    // Upper bounds are exclusive in the random source.
    const auto kind = static_cast<DChallengeType>(engine::Random::Range(1, 4));
    const engine::DateTime now = LegacyLocalNow();
    // The draw gives 1, 2 or 3, so NONE does not come up and the default case stands for
    // PLAYCARDS.
    switch (kind) {
        case DChallengeType::OPENCHESTS:
            // With the upper bound excluded, chest targets run from 25 to 33.
            ConstructChallenge(kind, "Open chests.", engine::Random::Range(25, 34), 0, now);
            break;
        case DChallengeType::USEPOWERUPS:
            ConstructChallenge(kind, "Use powerups.", engine::Random::Range(12, 18), 0, now);
            break;
        default:
            ConstructChallenge(DChallengeType::PLAYCARDS, "Play cards.", engine::Random::Range(16, 24), 0, now);
            break;
    }
}

DChallenge::DChallenge(DChallengeType typ, std::string nam, int ter, int pro, engine::DateTime time) {
    ConstructChallenge(typ, std::move(nam), ter, pro, time);
}

void DChallenge::ConstructChallenge(DChallengeType typ, std::string nam, int ter, int pro, engine::DateTime time) {
    type = typ;
    name = std::move(nam);
    target = ter;
    progress = pro;
    startAt = time;
    SaveDetailsInStoredSettings();
}

void DChallenge::SaveDetailsInStoredSettings() const {
    if (auto* settings = engine::Services::Get<engine::StoredSettings>())
        settings->SetString(STORED_KEY, GetChallengeDetails());
}

// These words are part of the stored text and Read matches against them, so changing one makes
// records already on a device unreadable.
const char* DChallenge::TypeName(DChallengeType t) {
    switch (t) {
        case DChallengeType::PLAYCARDS: return "PLAYCARDS";
        case DChallengeType::USEPOWERUPS: return "USEPOWERUPS";
        case DChallengeType::OPENCHESTS: return "OPENCHESTS";
        case DChallengeType::NONE: break;
    }
    return "NONE";
}

std::string DChallenge::StartText() const { return engine::formats::FormatDateTime(startAt, START_FORM); }

std::string DChallenge::GetChallengeDetails() const {
    // For 5 of 20 cards the text begins "PLAYCARDS-Play cards.-20-5-" and ends with the start. The
    // name must hold no "-", since Read splits at the first four.
    return std::string(TypeName(type)) + "-" + name + "-" + std::to_string(target) + "-" + std::to_string(progress) +
           "-" + StartText();
}

void DChallenge::UpdateProgress(int amount) {
    // A finished challenge is neither changed nor stored again; a target of 0 counts as finished.
    if (progress >= target) return;
    // Widened so a large amount cannot overflow past the target.
    const long long reached = static_cast<long long>(progress) + amount;
    // With progress 18, target 20 and amount 5, reached is 23 and progress becomes 20.
    progress = static_cast<int>(reached < target ? reached : target);
    SaveDetailsInStoredSettings();
}

DChallengeType DChallenge::GetChallengeType(const std::string&) { return DChallengeType::NONE; }

std::optional<DChallenge> DChallenge::Read(const std::string& details) {
    std::vector<std::string> values;
    std::size_t from = 0;
    while (values.size() < 4) {
        const std::size_t at = details.find('-', from);
        if (at == std::string::npos) break;
        values.push_back(details.substr(from, at - from));
        from = at + 1;
    }
    if (values.size() < 4) return std::nullopt;
    values.push_back(details.substr(from));

    // The default constructor would draw a random challenge and store it over the text being read.
    DChallenge record{NoStore{}};
    bool known = false;
    for (DChallengeType t :
         {DChallengeType::NONE, DChallengeType::PLAYCARDS, DChallengeType::USEPOWERUPS, DChallengeType::OPENCHESTS})
        if (values[0] == TypeName(t)) {
            record.type = t;
            known = true;
        }
    if (!known) return std::nullopt;
    record.name = values[1];
    const auto target = engine::formats::ParseInt(values[2]);
    const auto progress = engine::formats::ParseInt(values[3]);
    auto start = engine::formats::ParseDateTime(values[4], START_FORM);
    // The general parser is tried only after the exact form fails, for starts written in another
    // form.
    if (!start) start = engine::formats::ParseDateTimeGeneral(values[4]);
    if (!target || !progress || !start) return std::nullopt;
    record.target = *target;
    record.progress = *progress;
    record.startAt = *start;
    return record;
}
