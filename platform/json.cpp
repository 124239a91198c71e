#include "platform/json.h"

namespace engine {
namespace json {

// Out of line so that the parser and the writer are compiled once, not in every file that reads a record.
std::optional<Json> Parse(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string Dump(const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

}  // namespace json
}  // namespace engine
