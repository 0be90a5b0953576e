#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace Engine {

/// The occupied cells of a grid by their 64-bit key: open addressing with linear probing over a power-of-two
/// table, the cells themselves in a pool whose freed cells (and the storage they hold) are reused. A grid
/// asks for a few cells per query, many times a frame, so a look-up is a multiply, a mask and usually one
/// probe.
template <class Cell> class CellTable {
public:
    /// The cell of `key`, or null.
    Cell* Find(uint64_t key) {
        if (slots.empty())
            return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (slot.cell == Empty)
                return nullptr;
            if (slot.key == key)
                return &pool[slot.cell];
        }
    }

    /// The cell of `key`, made when there is none (a freed cell comes back as it was left when freed).
    Cell& FindOrAdd(uint64_t key) {
        if (Cell* cell = Find(key))
            return *cell;
        if ((count + 1) * 2 > slots.size())
            Grow();
        uint32_t index;
        if (!freed.empty()) {
            index = freed.back();
            freed.pop_back();
        } else {
            index = static_cast<uint32_t>(pool.size());
            pool.emplace_back();
        }
        Insert(key, index);
        ++count;
        return pool[index];
    }

    /// Forgets the cell of `key` (nothing when there is none); its storage waits for the next new cell.
    void Erase(uint64_t key) {
        if (slots.empty())
            return;
        std::size_t i = Home(key);
        for (;; i = (i + 1) & mask) {
            if (slots[i].cell == Empty)
                return;
            if (slots[i].key == key)
                break;
        }
        freed.push_back(slots[i].cell);
        --count;
        // Backward shift: later slots of the probe run move up, so no look-up stops early at the hole.
        for (std::size_t hole = i, j = (i + 1) & mask;; j = (j + 1) & mask) {
            if (slots[j].cell == Empty) {
                slots[hole].cell = Empty;
                return;
            }
            const std::size_t home = Home(slots[j].key);
            // The slot may fill the hole when its home is not in the cyclic range (hole, j].
            if (((j - home) & mask) >= ((j - hole) & mask)) {
                slots[hole] = slots[j];
                hole = j;
            }
        }
    }

    std::size_t Count() const { return count; }

private:
    static constexpr uint32_t Empty = 0xFFFFFFFFu;
    struct Slot {
        uint64_t key = 0;
        uint32_t cell = Empty;
    };

    std::size_t Home(uint64_t key) const {
        // Fibonacci hashing: neighbouring cells land far apart.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask;
    }
    void Insert(uint64_t key, uint32_t cell) {
        std::size_t i = Home(key);
        while (slots[i].cell != Empty)
            i = (i + 1) & mask;
        slots[i] = {key, cell};
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots);
        const std::size_t size = old.empty() ? 64 : old.size() * 2;
        slots.assign(size, Slot{});
        mask = size - 1;
        shift = 64 - std::countr_zero(size);
        for (const Slot& slot : old)
            if (slot.cell != Empty)
                Insert(slot.key, slot.cell);
    }

    std::vector<Slot> slots;
    std::vector<Cell> pool;
    std::vector<uint32_t> freed;
    std::size_t mask = 0;
    int shift = 64;
    std::size_t count = 0;
};

} // namespace Engine
