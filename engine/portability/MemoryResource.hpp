#pragma once

#include <cstddef>
#include <map>
#include <vector>

// Containers with polymorphic allocators and an arena for them: std::pmr where the C++ library has
// <memory_resource>; with LLVM's libc++ before version 16 (the web toolchain's among them), its
// experimental memory_resource and our own arena, since it has no monotonic_buffer_resource.
#if __has_include(<memory_resource>)
#include <memory_resource>
namespace Engine::Pmr {
using std::pmr::memory_resource;
using std::pmr::polymorphic_allocator;
using MonotonicBuffer = std::pmr::monotonic_buffer_resource;
} // namespace Engine::Pmr
#else
#include <experimental/memory_resource>
namespace Engine::Pmr {
using std::experimental::pmr::memory_resource;
using std::experimental::pmr::polymorphic_allocator;

/// What std::pmr::monotonic_buffer_resource does: memory handed out in order from a given buffer, then
/// from blocks of the heap that double in size; nothing is given back before the arena ends.
class MonotonicBuffer : public memory_resource {
public:
    MonotonicBuffer(void* buffer, std::size_t size) noexcept;
    ~MonotonicBuffer() override;
    MonotonicBuffer(const MonotonicBuffer&) = delete;
    MonotonicBuffer& operator=(const MonotonicBuffer&) = delete;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

    /// A block taken from the heap; the blocks form a list from the newest.
    struct Block {
        Block* previous;
        std::size_t size;
    };
    std::byte* next;
    std::size_t left;
    std::size_t nextBlockSize;
    Block* newest = nullptr;
};
} // namespace Engine::Pmr
#endif

namespace Engine::Pmr {
template <class Key, class Value, class Less = std::less<Key>>
using map = std::map<Key, Value, Less, polymorphic_allocator<std::pair<const Key, Value>>>;
template <class T> using vector = std::vector<T, polymorphic_allocator<T>>;
} // namespace Engine::Pmr
