// What a header needs to declare a record's JSON form without the whole JSON library: the Json type's
// name and the record's to_json/from_json declarations. The definitions (BINGO_JSON_DEFINE, in
// platform/json.h) go in the record's own source file, so a change there rebuilds that file alone.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}  // namespace engine

#define BINGO_JSON_DECLARE(Type)                    \
    void to_json(::engine::Json& j, const Type& r); \
    void from_json(const ::engine::Json& j, Type& r);
