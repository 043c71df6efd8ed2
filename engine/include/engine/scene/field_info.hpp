/*
 * Describes fields as type-erased readers and writers, and builds the record codec from them. A
 * record's describe registers member pointers, memberField wraps them in functions over an opaque
 * owner pointer, and reads and writes then go through the resulting table. It uses FieldCodec and
 * ReadContext without including their header, so it has to come in through the end of
 * field_codec.hpp.
 */
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// One designer field of a component or record: read from a scene file, written to a dump.
struct FieldInfo {
    std::string name;
    // The owner must point to the type the casts were made for; nothing checks this at run time.
    std::function<void(void* owner, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json(const void* owner)> write;
};

// A field of `Owner` reached from an opaque pointer through the given casts.
template <class Owner, class M, class Cast, class ConstCast>
FieldInfo memberField(const char* name, M Owner::*member, Cast cast, ConstCast constCast) {
    FieldInfo info;
    info.name = name;
    info.read = [member, cast](void* owner, const nlohmann::json& j, ReadContext& ctx) {
        FieldCodec<M>::read(j, cast(owner)->*member, ctx);
    };
    info.write = [member, constCast](const void* owner) { return FieldCodec<M>::write(constCast(owner)->*member); };
    return info;
}

template <class R> template <class M> void RecordFields<R>::field(const char* name, M R::*member) {
    fields.push_back(memberField<R>(name, member, [](void* p) { return static_cast<R*>(p); },
                                    [](const void* p) { return static_cast<const R*>(p); }));
}

template <class R>
const std::vector<FieldInfo>& FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordFields<R>&>()))>>::fields() {
    // Built on the first call and shared by later ones, so describe runs once per record type.
    static const std::vector<FieldInfo> table = [] {
        RecordFields<R> r;
        R::describe(r);
        return std::move(r.fields);
    }();
    return table;
}

template <class R>
void FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordFields<R>&>()))>>::read(const nlohmann::json& j, R& v,
                                                                                           ReadContext& ctx) {
    if (!j.is_object()) throwExpected("an object of fields", j);
    // Walks the keys of the JSON, not the table, so a field left out keeps its current value while
    // an unknown key is an error.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* found = nullptr;
        for (const auto& f : fields())
            if (f.name == it.key()) found = &f;
        if (!found) throw FieldError("unknown field '" + it.key() + "'");
        try {
            found->read(&v, it.value(), ctx);
        } catch (const FieldError& e) {
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

template <class R>
nlohmann::json FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordFields<R>&>()))>>::write(const R& v) {
    // Starts as an object so that a record without fields gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : fields()) out[f.name] = f.write(&v);
    return out;
}

} // namespace eng
