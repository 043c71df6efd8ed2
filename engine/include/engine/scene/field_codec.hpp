/*
 * Turns JSON values into typed C++ fields and back, with the codec picked at compile time by the
 * field's type. A read checks the kind of the JSON value, and where needed its size or range,
 * before assigning. Object, component and asset references are stored as text, which a read
 * resolves through the ReadContext passed down to it. Vectors and records call the codecs of their
 * parts and prefix a part's FieldError with its position, so the message grows into a path.
 * Operation arguments go through ArgCodec instead, from plain text and without a context.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.hpp"
#include "engine/base/curve.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// A value in a scene file that does not fit its field; the loader adds file, object and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TerrainData;

// What a field needs from the loader to turn text into references.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual GameObject& findObject(std::string_view path) = 0; // throws FieldError if none
    virtual TemplateRef loadTemplate(std::string_view path) = 0;
    virtual AudioClipRef loadClip(std::string_view path) = 0;
    virtual SpriteRef loadSprite(std::string_view path) = 0;
    // Not pure like the loaders above, so a context that has no terrain to offer need not override
    // it.
    virtual std::shared_ptr<TerrainData> loadTerrainData(std::string_view path); // throws FieldError here
};

std::string jsonKind(const nlohmann::json& value);
// The codecs rely on this not returning: after a failed check they go straight on to convert the
// value, with no return or else between.
[[noreturn]] void throwExpected(std::string_view expected, const nlohmann::json& got);

// Left undefined for the general case, so a field of a type without a codec fails to compile. The
// second parameter is there for the specializations below that match a condition rather than one
// type.
template <class T, class = void> struct FieldCodec; // read(json, T&, ReadContext&), write(const T&) -> json

struct FieldInfo;
template <class R> struct RecordFields; // a plain record's fields, see EOF of this header

template <> struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, ReadContext&) {
        // Numbers and texts are not converted: 0, 1 and "true" are all refused.
        if (!j.is_boolean()) throwExpected("true or false", j);
        v = j.get<bool>();
    }
    static nlohmann::json write(bool v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& v, ReadContext&) {
        using Limits = std::numeric_limits<T>;
        // A number written with a fraction part or exponent still counts when its value is whole:
        // 3.0 and 1e3 pass, 3.5 does not.
        const bool whole = j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
        if (!whole) throwExpected("a whole number", j);
        // Compared as doubles: exact for every int's bounds, and no out-of-range conversion.
        const double d = j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                         : j.is_number_integer() ? static_cast<double>(j.get<std::int64_t>())
                                                 : j.get<double>();
        // Must come before the conversion, which would otherwise wrap. For an 8-bit unsigned
        // field, 255 passes, while 256 and -1 are refused with "from 0 to 255" in the message.
        if (d < static_cast<double>(Limits::min()) || d > static_cast<double>(Limits::max()))
            throwExpected("a whole number from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()), j);
        // Integers are taken from the JSON value itself and not from d, because a double cannot
        // hold each integer above 2^53: 9007199254740993 would come out as 9007199254740992.
        v = j.is_number_float() ? static_cast<T>(d) : j.get<T>();
    }
    static nlohmann::json write(T v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& v, ReadContext&) {
        if (!j.is_number()) throwExpected("a number", j);
        const double d = j.get<double>();
        // Converting a double beyond the target's range is undefined, so 1e39 is refused for a
        // float field, whose largest value is about 3.4e38.
        if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throwExpected("a number within the range of a " + std::string(sizeof(T) == 4 ? "float" : "double"), j);
        v = static_cast<T>(d);
    }
    static nlohmann::json write(T v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throwExpected("a text", j);
        v = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <glm::length_t N, glm::qualifier Q> struct FieldCodec<glm::vec<N, float, Q>> {
    static void read(const nlohmann::json& j, glm::vec<N, float, Q>& v, ReadContext&) {
        // The length must match exactly: two numbers for a three-part vector are refused, not
        // padded with zero.
        if (!j.is_array() || j.size() != N) throwExpected("an array of " + std::to_string(N) + " numbers", j);
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) throwExpected("an array of " + std::to_string(N) + " numbers", j);
            v[i] = j[i].get<float>();
        }
    }
    static nlohmann::json write(const glm::vec<N, float, Q>& v) {
        auto a = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) throwExpected("an array", j);
        // Filled aside and moved into v at the end, so v keeps its old elements if one of the new
        // ones fails. T must be default constructible.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::read(j[i], out[i], ctx);
            } catch (const FieldError& e) {
                // Nested containers stack their prefixes: a bad value in the first entry of the
                // third inner array reads "element 2: element 0: ...".
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static nlohmann::json write(const std::vector<T>& v) {
        // Starts as an array so that an empty vector is written as [] and not as null.
        auto a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

template <> struct FieldCodec<ObjectRef> {
    static void read(const nlohmann::json& j, ObjectRef& v, ReadContext& ctx) {
        // Null clears the reference, while a path that matches no object is an error raised by
        // findObject, so a misspelt path does not quietly become an empty reference.
        if (j.is_null()) v = {};
        else if (j.is_string()) v = &ctx.findObject(j.get<std::string>());
        else throwExpected("an object path or null", j);
    }
    // A destroyed object makes the reference test false, so it is written as null, the same as one
    // never set.
    static nlohmann::json write(const ObjectRef& v) { return v ? nlohmann::json(v->path()) : nlohmann::json(); }
};

template <class T> struct FieldCodec<ComponentRef<T>> {
    static void read(const nlohmann::json& j, ComponentRef<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) throwExpected("an object path or null", j);
        GameObject& object = ctx.findObject(j.get<std::string>());
        // The text names just the object, so the component is found by type: the first in the
        // object's list that is a T or derives from it. With two matches, the second cannot be
        // reached by path.
        T* component = object.getComponent<T>();
        if (!component) throw FieldError("object '" + object.path() + "' has no component of the field's type");
        v = component;
    }
    static nlohmann::json write(const ComponentRef<T>& v) {
        return v ? nlohmann::json(v->gameObject().path()) : nlohmann::json();
    }
};

// Shared by the asset types, which differ only in the ReadContext method that loads them; Loader
// supplies that call. Writing gives back the asset's path, the same text a read accepts.
template <class Asset, class Loader> struct AssetCodec {
    static void read(const nlohmann::json& j, std::shared_ptr<const Asset>& v, ReadContext& ctx) {
        if (j.is_null()) v = {};
        else if (j.is_string()) v = Loader::load(ctx, j.get<std::string>());
        else throwExpected("a content file path or null", j);
    }
    static nlohmann::json write(const std::shared_ptr<const Asset>& v) { return v ? nlohmann::json(v->path) : nlohmann::json(); }
};
struct TemplateLoader { static TemplateRef load(ReadContext& c, std::string_view p) { return c.loadTemplate(p); } };
struct ClipLoader { static AudioClipRef load(ReadContext& c, std::string_view p) { return c.loadClip(p); } };
struct SpriteLoader { static SpriteRef load(ReadContext& c, std::string_view p) { return c.loadSprite(p); } };
template <> struct FieldCodec<TemplateRef> : AssetCodec<Template, TemplateLoader> {};
template <> struct FieldCodec<AudioClipRef> : AssetCodec<AudioClip, ClipLoader> {};
template <> struct FieldCodec<SpriteRef> : AssetCodec<Sprite, SpriteLoader> {
    // A picture made at run time has no file: it shows as its size.
    static nlohmann::json write(const SpriteRef& v) {
        // Replaces the inherited write for pathless sprites that have a texture, giving for
        // example "picture 64x32". That text is a description, not a path that can be loaded
        // again. Null sprites and those with a path use the shared form.
        if (v && v->path.empty() && v->texture)
            return "picture " + std::to_string(v->texture->width) + "x" + std::to_string(v->texture->height);
        return AssetCodec<Sprite, SpriteLoader>::write(v);
    }
};

template <> struct FieldCodec<Curve> {
    static void read(const nlohmann::json& j, Curve& v, ReadContext&);
    static nlohmann::json write(const Curve& v);
};

// Operation arguments from an input script or a scene binding.
template <class T, class = void> struct ArgCodec;
template <> struct ArgCodec<std::string> { static std::string parse(const std::string& s) { return s; } };
template <> struct ArgCodec<bool> { static bool parse(const std::string& s); };
template <class T> struct ArgCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T parse(const std::string& s) {
        std::size_t used = 0;
        long long v = 0;
        // stoll throws when there are no digits or the value does not fit a long long. Setting
        // used to 0 sends both cases to the check below, which also refuses text left over: "12ab"
        // stops at 2 of 4 characters.
        try { v = std::stoll(s, &used); } catch (...) { used = 0; }
        if (used != s.size() || s.empty()) throw FieldError("'" + s + "' is not a whole number");
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) || v > static_cast<long long>(std::numeric_limits<T>::max()))
            throw FieldError("'" + s + "' is out of range");
        return static_cast<T>(v);
    }
};
template <class T> struct ArgCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T parse(const std::string& s) {
        std::size_t used = 0;
        double v = 0;
        try { v = std::stod(s, &used); } catch (...) { used = 0; }
        // stod accepts "inf" and "nan" as complete numbers, so the finite check is what refuses
        // them.
        if (used != s.size() || s.empty() || !std::isfinite(v)) throw FieldError("'" + s + "' is not a number");
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) throw FieldError("'" + s + "' is out of range");
        return static_cast<T>(v);
    }
};

// Plain records (not components) list their fields in `static void describe(RecordFields<R>&)`.
template <class R> struct RecordFields {
    // Defined in field_info.hpp, because FieldInfo is only declared at this point. That is why the
    // header is included at the end, after the codecs it uses.
    template <class M> void field(const char* name, M R::*member);
    std::vector<FieldInfo> fields;
};

// Chosen for a type whose static describe accepts a RecordFields of that type, so adding describe
// is enough to make a record usable as a field, inside a vector or within another record.
template <class R> struct FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordFields<R>&>()))>> {
    static const std::vector<FieldInfo>& fields();
    static void read(const nlohmann::json& j, R& v, ReadContext& ctx);
    static nlohmann::json write(const R& v);
};

} // namespace eng

#include "engine/scene/field_info.hpp"
