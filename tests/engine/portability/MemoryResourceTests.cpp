#include "engine/portability/MemoryResource.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace Engine {
namespace {

// Far more than the buffer it starts with: the arena goes on in blocks of its own, every container keeps
// what it holds, and each allocation is aligned as asked.
TEST(MonotonicBuffer, GrowsPastItsBufferKeepingEverything) {
    std::array<std::byte, 64> start;
    Pmr::MonotonicBuffer arena{start.data(), start.size()};
    Pmr::map<std::int32_t, std::string> names{&arena};
    Pmr::vector<double> numbers{&arena};
    for (std::int32_t i = 0; i < 5000; ++i) {
        names.emplace(i, "name " + std::to_string(i) + " long enough to leave the small-string buffer");
        numbers.push_back(i * 0.5);
    }
    for (std::int32_t i = 0; i < 5000; ++i) {
        ASSERT_EQ(names.at(i), "name " + std::to_string(i) + " long enough to leave the small-string buffer");
        ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i * 0.5);
    }
    for (const std::size_t alignment : {1u, 2u, 8u, 16u, 64u}) {
        void* at = arena.allocate(3, alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << alignment;
    }
}

} // namespace
} // namespace Engine
