#include "engine/scene/component_storage.hpp"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace eng::detail {

namespace {
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024; // larger blocks come from the general heap
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kClasses = kLargestPooled / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* fresh = nullptr; // the untouched rest of this class's newest slab
    char* freshEnd = nullptr;
};

// Under the address sanitizer every block goes to the general heap, which then still
// catches a use after free. GCC names the sanitizer with a macro, clang with a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYSHIFT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SKYSHIFT_ADDRESS_SANITIZER)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

struct Storage {
    std::mutex mutex; // the last owner of a component may let go of it on another thread
    std::array<SizeClass, kClasses> classes{};
};

// Never destroyed: a component may be released during the process's own shutdown.
Storage& storage() {
    static Storage* kept = new Storage;
    return *kept;
}

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
} // namespace

void* takeComponentBlock(std::size_t bytes) {
    if (!kPooling || bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
    const std::size_t index = classOf(bytes);
    const std::size_t size = (index + 1) * kGrain;
    Storage& s = storage();
    std::lock_guard lock(s.mutex);
    SizeClass& c = s.classes[index];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    if (static_cast<std::size_t>(c.freshEnd - c.fresh) < size) {
        c.fresh = static_cast<char*>(::operator new(kSlabBytes));
        c.freshEnd = c.fresh + kSlabBytes;
    }
    void* block = c.fresh;
    c.fresh += size;
    return block;
}

void returnComponentBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kPooling || bytes == 0 || bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Storage& s = storage();
    std::lock_guard lock(s.mutex);
    SizeClass& c = s.classes[classOf(bytes)];
    c.free = new (block) FreeBlock{c.free};
}

} // namespace eng::detail
