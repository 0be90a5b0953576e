#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

/// A list of shared entries that keeps the capacity and change counter of the class library's growable
/// list, because the save file stores both: capacity 0 until the first append, 4 then, doubled whenever an
/// append finds it full; the counter goes up by one for every append. A restored list keeps both values.
/// Entries are shared so that a caller's reference stays valid while the list grows.
template <class T> class EntryList {
public:
    EntryList() = default;

    /// A list as stored: its entries, backing capacity and change counter.
    static EntryList Restore(std::vector<std::shared_ptr<T>> entries, std::int32_t capacity,
                             std::int32_t version) {
        if (capacity < static_cast<std::int64_t>(entries.size()))
            throw std::invalid_argument("a list's capacity cannot be below its size");
        EntryList list;
        list.entries = std::move(entries);
        list.capacity = capacity;
        list.version = version;
        return list;
    }

    void Add(std::shared_ptr<T> entry) {
        if (static_cast<std::int64_t>(entries.size()) == capacity)
            capacity = capacity == 0 ? 4 : capacity * 2;
        entries.push_back(std::move(entry));
        ++version;
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::shared_ptr<T>& operator[](std::size_t index) const { return entries.at(index); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    std::int32_t Capacity() const { return capacity; }
    std::int32_t Version() const { return version; }

private:
    std::vector<std::shared_ptr<T>> entries;
    std::int32_t capacity = 0;
    std::int32_t version = 0;
};

} // namespace Tessivar::Utils
