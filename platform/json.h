// JSON at the boundary: parsing never throws, and records read field by field so that a missing,
// null or mistyped key keeps the field's current value (its default, or what was read before).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/for_each.h"
#include "platform/json_fwd.h"

namespace engine {
namespace json {

// Parses without throwing; a text that is not JSON gives nullopt.
std::optional<Json> Parse(const std::string& text);

// Writes without throwing: invalid UTF-8 in a text is replaced rather than aborting the write.
std::string Dump(const Json& j, int indent = -1);

template <class T, class = void>
struct IsRecord : std::false_type {};
// A record is any class type with an ADL from_json overload taking (const Json&, T&) and not one of
// the standard containers handled below.
template <class T>
struct IsRecord<T, std::void_t<decltype(from_json(std::declval<const Json&>(), std::declval<T&>()))>>
    : std::bool_constant<std::is_class_v<T>> {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Reads an integer from a JSON number, or from a text holding a whole number in the invariant form.
template <class Int>
bool ReadInteger(const Json& v, Int& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            out = u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) ? std::numeric_limits<Int>::max()
                                                                                  : static_cast<Int>(u);
        } else {
            auto s = v.get<std::int64_t>();
            if (s > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) out = std::numeric_limits<Int>::max();
            else if (s < static_cast<std::int64_t>(std::numeric_limits<Int>::min()))
                out = std::numeric_limits<Int>::min();
            else out = static_cast<Int>(s);
        }
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return false;
        // Converting a double outside the type's range is undefined: such a number is held at the edge.
        const double t = std::trunc(d);
        if (t >= static_cast<double>(std::numeric_limits<Int>::max())) out = std::numeric_limits<Int>::max();
        else if (t <= static_cast<double>(std::numeric_limits<Int>::min())) out = std::numeric_limits<Int>::min();
        else out = static_cast<Int>(t);
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return false;
        char* end = nullptr;
        long long parsed = std::strtoll(s.c_str(), &end, 10);
        if (end == s.c_str() || *end != '\0') return false;
        // A text beyond the type's range is held at the edge, as a JSON number is.
        if constexpr (std::is_signed_v<Int>) {
            if (parsed > static_cast<long long>(std::numeric_limits<Int>::max())) out = std::numeric_limits<Int>::max();
            else if (parsed < static_cast<long long>(std::numeric_limits<Int>::min()))
                out = std::numeric_limits<Int>::min();
            else out = static_cast<Int>(parsed);
        } else {
            if (parsed < 0) out = 0;
            else if (static_cast<unsigned long long>(parsed) > std::numeric_limits<Int>::max())
                out = std::numeric_limits<Int>::max();
            else out = static_cast<Int>(parsed);
        }
        return true;
    }
    return false;
}

template <class T>
void ReadValue(const Json& v, T& out);

// Reads `key` of object `j` into `out` when present, not null and convertible; otherwise leaves it.
template <class T>
void ReadField(const Json& j, const char* key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    ReadValue(*it, out);
}

template <class T>
void ReadValue(const Json& v, T& out) {
    if (v.is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.get<bool>();
        else if (v.is_number()) out = v.get<double>() != 0.0;
        else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "true" || s == "True" || s == "1") out = true;
            else if (s == "false" || s == "False" || s == "0") out = false;
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (ReadInteger(v, raw)) out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) out = static_cast<T>(v.get<double>());
        else if (v.is_string()) {
            // Invariant form only: strtod would follow the C locale, which the process never changes.
            const std::string& s = v.get_ref<const std::string&>();
            char* end = nullptr;
            double d = std::strtod(s.c_str(), &end);
            if (!s.empty() && end != s.c_str() && *end == '\0') out = static_cast<T>(d);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) out = v.get<std::string>();
        else if (v.is_number_integer()) out = std::to_string(v.get<std::int64_t>());
        else if (v.is_number_unsigned()) out = std::to_string(v.get<std::uint64_t>());
        else if (v.is_number_float() || v.is_boolean()) out = Dump(v);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = v;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return;
        T result;
        result.reserve(v.size());
        for (const auto& e : v) {
            typename T::value_type item{};
            ReadValue(e, item);
            result.push_back(std::move(item));
        }
        out = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!v.is_object()) return;
        T result;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename T::mapped_type item{};
            ReadValue(it.value(), item);
            result.emplace(it.key(), std::move(item));
        }
        out = std::move(result);
    } else if constexpr (IsRecord<T>::value) {
        if (v.is_object()) from_json(v, out);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reader for this type");
    }
}

// Reads a whole record from text; false (and `out` untouched) when the text is not a JSON object.
template <class T>
bool FromText(const std::string& text, T& out) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return false;
    ReadValue(*j, out);
    return true;
}

template <class T>
std::string ToText(const T& record) {
    Json j = record;
    return Dump(j);
}

}  // namespace json
}  // namespace engine

#define BINGO_JSON_WRITE_FIELD(f) j[#f] = r.f;
#define BINGO_JSON_READ_FIELD(f) ::engine::json::ReadField(j, #f, r.f);

// Declares to_json/from_json for a plain record; the JSON keys are the field names.
// Reading over an existing record keeps every field the JSON does not carry.
#define BINGO_JSON_RECORD(Type, ...)                          \
    inline void to_json(::engine::Json& j, const Type& r) {   \
        j = ::engine::Json::object();                         \
        BINGO_FOR_EACH(BINGO_JSON_WRITE_FIELD, __VA_ARGS__)   \
    }                                                         \
    inline void from_json(const ::engine::Json& j, Type& r) { \
        if (!j.is_object()) return;                           \
        BINGO_FOR_EACH(BINGO_JSON_READ_FIELD, __VA_ARGS__)    \
    }

// The definitions for a record declared with BINGO_JSON_DECLARE, in the record's source file.
#define BINGO_JSON_DEFINE(Type, ...)                        \
    void to_json(::engine::Json& j, const Type& r) {        \
        j = ::engine::Json::object();                       \
        BINGO_FOR_EACH(BINGO_JSON_WRITE_FIELD, __VA_ARGS__) \
    }                                                       \
    void from_json(const ::engine::Json& j, Type& r) {      \
        if (!j.is_object()) return;                         \
        BINGO_FOR_EACH(BINGO_JSON_READ_FIELD, __VA_ARGS__)  \
    }
