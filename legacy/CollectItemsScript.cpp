/*
 * Supplies the strip's summary, where 3 collected of 12 reads "collected Items 3/12", and logs its
 * messages.
 */
#include "legacy/CollectItemsScript.h"

#include "core/GlobalVars.h"

std::string CollectItemsScript::SummaryText(std::size_t collected) const {
    return "collected Items " + std::to_string(collected) + "/" + std::to_string(totalCollItemsPerRoom);
}

void CollectItemsScript::Message(const std::string& line) const { GlobalVars::ShowLog(line); }
