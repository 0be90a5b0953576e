#include "engine/portability/MemoryResource.hpp"

#if !__has_include(<memory_resource>)
#include <algorithm>
#include <memory>
#include <new>

namespace Engine::Pmr {

MonotonicBuffer::MonotonicBuffer(void* buffer, std::size_t size) noexcept
    : next(static_cast<std::byte*>(buffer)), left(size),
      nextBlockSize(std::max<std::size_t>(size, 1024) * 2) {
}

MonotonicBuffer::~MonotonicBuffer() {
    while (newest) {
        Block* previous = newest->previous;
        ::operator delete(newest, newest->size + sizeof(Block));
        newest = previous;
    }
}

void* MonotonicBuffer::do_allocate(std::size_t bytes, std::size_t alignment) {
    void* at = next;
    if (std::align(alignment, bytes, at, left) == nullptr) {
        const std::size_t size = std::max(nextBlockSize, bytes + alignment);
        auto* block = static_cast<Block*>(::operator new(size + sizeof(Block)));
        block->previous = newest;
        block->size = size;
        newest = block;
        nextBlockSize = size * 2;
        at = block + 1;
        left = size;
        std::align(alignment, bytes, at, left);
    }
    next = static_cast<std::byte*>(at) + bytes;
    left -= bytes;
    return at;
}

} // namespace Engine::Pmr
#endif
