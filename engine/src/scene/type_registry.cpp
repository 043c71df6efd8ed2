/*
 * Keeps one TypeInfo for each C++ type, found by type or by registered name, and loads content
 * named by path arguments. byType_ owns the records and byName_ points to them. Types described on
 * demand by infoFor get no entry in byName_, so they are found by type only.
 */
#include "engine/scene/type_registry.hpp"

#include <cxxabi.h>

#include "engine/scene/component.hpp"
#include "engine/engine.hpp"

namespace eng {

namespace detail {
// A content file named by an argument: a missing one is a bad argument of this call, not a
// broken scene.
template <class Load> auto contentArgument(const std::string& path, Load load) {
    // An empty path means no content: it gives an empty reference without loading.
    if (path.empty()) return decltype(load()){};
    try {
        return load();
    } catch (const ContentError&) {
        throw FieldError("no content file '" + path + "'");
    }
}
AudioClipRef clipArgument(Component& component, const std::string& path) {
    return contentArgument(path, [&] { return component.engine().content().loadClip(path); });
}
SpriteRef spriteArgument(Component& component, const std::string& path) {
    return contentArgument(path, [&] { return component.engine().content().loadSprite(path); });
}
} // namespace detail

TypeInfo& TypeRegistry::insert(std::type_index type, std::string name) {
    auto& slot = byType_[type];
    if (!slot) slot = std::make_unique<TypeInfo>();
    // Registering a type again reuses its record, so pointers to it stay valid. The old name has
    // to leave the index before the reset below wipes it.
    if (!slot->name.empty()) byName_.erase(slot->name);
    *slot = TypeInfo{};
    slot->name = std::move(name);
    byName_[slot->name] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::infoFor(std::type_index type, std::string_view fallbackName) {
    if (const TypeInfo* known = find(type)) return *known;
    int status = 0;
    // __cxa_demangle reads a C string, so fallbackName must be null-terminated; its result comes
    // from malloc, hence std::free. If it fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(fallbackName.data(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : std::string(fallbackName);
    // Keeps what follows the last "::", so "eng::Slider" becomes "Slider".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    auto& slot = byType_[type];
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : byType_) out.push_back(info.get());
    return out;
}

void detail::startRoutineOn(Component& component, Routine routine) { component.startRoutine(std::move(routine)); }

} // namespace eng
