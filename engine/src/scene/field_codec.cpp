/*
 * Translates between JSON and field values, and words the errors for values of the wrong kind.
 * Curves are read from an array of keys and written back in the same shape, with curveTangent and
 * tangentJson as opposite halves for the tangents. Boolean arguments arrive as text and have their
 * own parser. The two TypeInfo lookups find a field or an operation by its name.
 */
#include "engine/scene/field_codec.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/type_registry.hpp"

namespace eng {

std::string jsonKind(const nlohmann::json& value) {
    // The kind is the one the parser chose, so 3 is reported as a whole number and 3.0 as a
    // number.
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

void throwExpected(std::string_view expected, const nlohmann::json& got) {
    throw FieldError("expected " + std::string(expected) + ", got " + jsonKind(got));
}

namespace {
constexpr const char* kCurveShape = "an array of [time, value] or [time, value, inTangent, outTangent] keys";

// A key's tangent: a number, "step" (the segment holds its first value) or null (straight at
// the neighbouring key).
float curveTangent(const nlohmann::json& j, const nlohmann::json& curve) {
    if (j.is_null()) return Curve::kStraight;
    if (j.is_number()) return j.get<float>();
    if (j == "step") return std::numeric_limits<float>::infinity();
    throwExpected(kCurveShape, curve);
}

nlohmann::json tangentJson(float tangent) {
    // The nlohmann library writes both NaN and infinity as null, so a step needs its own word; as
    // a bare number it would be read back as a straight tangent.
    if (std::isnan(tangent)) return nullptr;
    if (std::isinf(tangent)) return "step";
    return tangent;
}
} // namespace

void FieldCodec<Curve>::read(const nlohmann::json& j, Curve& v, ReadContext&) {
    if (!j.is_array()) throwExpected(kCurveShape, j);
    std::vector<Curve::Key> keys;
    for (const auto& k : j) {
        // A key with three elements is refused: it gives both tangents or neither.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number())
            throwExpected(kCurveShape, j);
        Curve::Key key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.inTangent = curveTangent(k[2], j);
            key.outTangent = curveTangent(k[3], j);
        }
        keys.push_back(key);
    }
    // Assigned after the last key has passed, so a FieldError leaves v as it was.
    v = Curve(std::move(keys));
}

nlohmann::json FieldCodec<Curve>::write(const Curve& v) {
    auto a = nlohmann::json::array();
    for (const auto& k : v.keys()) {
        // Two straight tangents allow the short form [0, 1]. With a straight in tangent and an out
        // tangent of 2, the same key becomes [0, 1, null, 2].
        if (std::isnan(k.inTangent) && std::isnan(k.outTangent)) a.push_back({k.time, k.value});
        else a.push_back({k.time, k.value, tangentJson(k.inTangent), tangentJson(k.outTangent)});
    }
    return a;
}

bool ArgCodec<bool>::parse(const std::string& s) {
    // The match is exact: True, yes and an empty text are refused.
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw FieldError("'" + s + "' is not true or false");
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // The result points into fields and holds only while that list is unchanged; an unknown name
    // gives null.
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    for (const auto& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

} // namespace eng
