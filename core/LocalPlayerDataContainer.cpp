#include "core/LocalPlayerDataContainer.h"

#include "core/ListText.h"

std::vector<std::string> LocalPlayerDataContainer::ConvertJsonStringToList(const std::string& text) {
    return ReadListText(text);
}
