#include "AllocationProbe.hpp"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<bool> probing{false};
std::atomic<std::size_t> largest{0};
// Bytes held by everything allocated through the functions below, probe or not.
std::atomic<std::ptrdiff_t> held{0};
std::atomic<std::ptrdiff_t> heldAtStart{0};
std::atomic<std::ptrdiff_t> peak{0};

template <class T> void RaiseTo(std::atomic<T>& target, T value) {
    auto seen = target.load(std::memory_order_relaxed);
    while (value > seen && !target.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory) {
        auto usable = static_cast<std::ptrdiff_t>(malloc_usable_size(memory));
        auto now = held.fetch_add(usable) + usable;
        if (probing.load(std::memory_order_relaxed)) {
            RaiseTo(largest, size);
            RaiseTo(peak, now);
        }
    }
    return memory;
}

void Release(void* memory) {
    if (memory) {
        held.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(memory)));
        std::free(memory);
    }
}

} // namespace

namespace NrbfTests {

AllocationProbe::AllocationProbe() {
    largest = 0;
    heldAtStart = held.load();
    peak = heldAtStart.load();
    probing = true;
}

AllocationProbe::~AllocationProbe() {
    probing = false;
}

std::size_t AllocationProbe::Largest() const {
    return largest;
}

std::size_t AllocationProbe::PeakGrowth() const {
    auto growth = peak.load() - heldAtStart.load();
    return growth > 0 ? static_cast<std::size_t>(growth) : 0;
}

} // namespace NrbfTests

// Every unaligned form is replaced, so that memory from these is never released by another allocator.
void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void operator delete(void* memory) noexcept {
    Release(memory);
}

void operator delete[](void* memory) noexcept {
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}
