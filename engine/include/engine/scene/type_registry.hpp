#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/component_storage.hpp"
#include "engine/scene/field_codec.hpp"

namespace eng {

class Component;

// An operation that scene bindings, delayed calls and input scripts can call by name.
struct OperationInfo {
    std::string name;
    std::size_t arity = 0;
    // One text per argument that reads as its type's empty value (0, false, no text, no sound
    // or picture): what a call with default arguments passes.
    std::vector<std::string> defaultArguments;
    std::function<void(Component&, std::span<const std::string> args)> call; // throws FieldError on a bad argument
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0; // lower runs first in every step
    std::uint8_t steps = kEveryStep; // the per-frame steps the type overrides
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
};

template <class T> class TypeBuilder;

// The reflection table: every component type registers its name, fields and operations once.
class TypeRegistry {
public:
    template <class T> TypeBuilder<T> add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The registered info, or a minimal one made on first use for unregistered types.
    const TypeInfo& infoFor(std::type_index type, std::string_view fallbackName);
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& insert(std::type_index type, std::string name);
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

namespace detail {
template <class T> struct MemberFn;
template <class C, class R, class... A> struct MemberFn<R (C::*)(A...)> {
    using Result = R;
    static constexpr std::size_t arity = sizeof...(A);
};
void startRoutineOn(Component& component, Routine routine);

// An operation argument as text: plain values through ArgCodec, content files (a sound, a
// picture) through the content folder of the component's engine; an empty path is none.
AudioClipRef clipArgument(Component& component, const std::string& path);
SpriteRef spriteArgument(Component& component, const std::string& path);
template <class A> std::string defaultArgument() {
    if constexpr (std::is_same_v<A, bool>) return "false";
    else if constexpr (std::is_arithmetic_v<A>) return "0";
    else return {};
}
template <class A> A argument(Component& component, const std::string& text) {
    if constexpr (std::is_same_v<A, AudioClipRef>) return clipArgument(component, text);
    else if constexpr (std::is_same_v<A, SpriteRef>) return spriteArgument(component, text);
    else return ArgCodec<A>::parse(text);
}
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    template <class M> TypeBuilder& field(const char* name, M T::*member) {
        info_.fields.push_back(memberField<T>(name, member, [](void* p) { return static_cast<T*>(static_cast<Component*>(p)); },
                                              [](const void* p) { return static_cast<const T*>(static_cast<const Component*>(p)); }));
        return *this;
    }

    static void requireArgumentCount(std::size_t expected, std::size_t given) {
        if (given != expected)
            throw FieldError("expects " + std::to_string(expected) + " argument(s), got " + std::to_string(given));
    }

    template <class R, class... A> TypeBuilder& op(const char* name, R (T::*fn)(A...)) {
        OperationInfo info;
        info.name = name;
        info.arity = sizeof...(A);
        info.defaultArguments = {detail::defaultArgument<std::decay_t<A>>()...};
        info.call = [fn](Component& c, std::span<const std::string> args) {
            requireArgumentCount(sizeof...(A), args.size());
            callWith(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(info));
        return *this;
    }

    // A class-level operation, callable on any instance.
    template <class R, class... A> TypeBuilder& op(const char* name, R (*fn)(A...)) {
        OperationInfo info;
        info.name = name;
        info.arity = sizeof...(A);
        info.defaultArguments = {detail::defaultArgument<std::decay_t<A>>()...};
        info.call = [fn](Component& c, std::span<const std::string> args) {
            requireArgumentCount(sizeof...(A), args.size());
            callStatic(c, fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(info));
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static void callStatic([[maybe_unused]] Component& c, R (*fn)(A...), [[maybe_unused]] std::span<const std::string> args, std::index_sequence<I...>) {
        fn(detail::argument<std::decay_t<A>>(c, args[I])...);
    }
    template <class R, class... A, std::size_t... I>
    static void callWith(T& target, R (T::*fn)(A...), std::span<const std::string> args, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<R, Routine>)
            detail::startRoutineOn(target, (target.*fn)(detail::argument<std::decay_t<A>>(target, args[I])...));
        else
            (target.*fn)(detail::argument<std::decay_t<A>>(target, args[I])...);
    }
    TypeInfo& info_;
};

template <class T> TypeBuilder<T> TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    TypeInfo& info = insert(std::type_index(typeid(T)), std::move(name));
    info.steps = detail::stepsOf<T>();
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return makeComponent<T>(); };
    return TypeBuilder<T>(info);
}

} // namespace eng
