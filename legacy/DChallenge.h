// The earlier flow's local daily challenge record: one random task a day (play cards, use power-ups or
// open chests), kept only on the device under "dailychallengdetails" as its five values joined by "-".
#pragma once

#include <optional>
#include <string>

#include "platform/formats.h"

enum class DChallengeType { NONE = 0, PLAYCARDS = 1, USEPOWERUPS = 2, OPENCHESTS = 3 };

class DChallenge {
  public:
    static constexpr const char* STORED_KEY = "dailychallengdetails";
    // The start's stored form; it holds no "-", which separates the values.
    static constexpr std::string_view START_FORM = "yyyy/MM/dd HH:mm:ss";

    DChallengeType type = DChallengeType::NONE;
    std::string name;
    int target = 0;
    int progress = 0;
    engine::DateTime startAt;  // local time when the challenge was made

    // A random challenge, stored at once.
    DChallenge();
    // A challenge with these values, stored at once.
    DChallenge(DChallengeType typ, std::string nam, int ter, int pro, engine::DateTime time);

    void ConstructChallenge(DChallengeType typ, std::string nam, int ter, int pro, engine::DateTime time);
    void SaveDetailsInStoredSettings() const;
    std::string GetChallengeDetails() const;
    void UpdateProgress(int amount);
    static DChallengeType GetChallengeType(const std::string& typeStr);

    static const char* TypeName(DChallengeType type);
    std::string StartText() const;
    // The record of a stored text; none when it cannot be read (too few values, an unknown type, a
    // target, progress or start that does not read). The text is split into at most five values, so a
    // start written in an older form with "-" in its date still reads.
    static std::optional<DChallenge> Read(const std::string& details);

  private:
    struct NoStore {};
    DChallenge(NoStore) {}
};
