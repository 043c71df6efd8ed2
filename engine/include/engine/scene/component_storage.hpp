#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace eng {

namespace detail {
// Blocks of one size come from shared slabs, so components created together lie together in
// memory and a walk over them reads memory in order. Freed blocks are reused by the next
// component of that size; slabs are kept for the life of the process.
void* takeComponentBlock(std::size_t bytes);
void returnComponentBlock(void* block, std::size_t bytes) noexcept;

template <class T> struct ComponentAllocator {
    using value_type = T;
    ComponentAllocator() = default;
    template <class U> ComponentAllocator(const ComponentAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if constexpr (alignof(T) > alignof(std::max_align_t)) return std::allocator<T>().allocate(n);
        else return static_cast<T*>(takeComponentBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > alignof(std::max_align_t)) std::allocator<T>().deallocate(p, n);
        else returnComponentBlock(p, n * sizeof(T));
    }
    template <class U> bool operator==(const ComponentAllocator<U>&) const noexcept { return true; }
};
} // namespace detail

// Creates a component (with its shared owner count) in the components' own storage.
template <class T, class... Args> std::shared_ptr<T> makeComponent(Args&&... args) {
    return std::allocate_shared<T>(detail::ComponentAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace eng
