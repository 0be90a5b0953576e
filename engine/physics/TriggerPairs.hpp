#pragma once

#include "engine/core/Ref.hpp"

#include <boost/container/small_vector.hpp>
#include <compare>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Collider;

/// One kind of trigger report.
enum class TriggerPhase { Enter, Stay, Exit };

/// Which collider of a pair: the first is the trigger (the earlier registered one when both are).
enum class PairSide { First, Second };

/// The bookkeeping of trigger reports: which pairs overlapped at the last step, which components have
/// heard of each (only those hear it end), and the reports that follow from comparing one step with the
/// next. Calls no game code.
class TriggerPairs {
public:
    /// Names an unordered pair of colliders.
    struct Key {
        uint64_t low = 0, high = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    /// One report to deliver to both sides of a pair.
    struct Report {
        TriggerPhase phase = TriggerPhase::Enter;
        Key key;
        Ref<Collider> first, second;
        /// For exits: the components that heard of the pair while it lasted.
        std::vector<ObjectId> heard;
    };

    static Key KeyOf(const Collider& a, const Collider& b);

    /// Takes the pairs overlapping at this step (the first of each is its trigger) in report order and
    /// returns the exits of pairs that ended (oldest pair first), then the enters of new pairs, then a
    /// stay for every overlapping pair, new ones included.
    std::vector<Report> Update(const std::vector<std::pair<Collider*, Collider*>>& overlapping);
    /// Ends every pair that has `collider` (leaving the world) and returns their exits, oldest first.
    std::vector<Report> Remove(const Collider& collider);
    /// Records that a component is hearing of a current pair; false, and nothing recorded, when the pair
    /// has ended.
    bool NoteHeard(const Key& key, ObjectId component);
    bool Contains(const Key& key) const { return pairs.contains(key); }
    std::size_t Count() const { return pairs.size(); }

private:
    struct Pair {
        Ref<Collider> first, second;
        uint64_t since = 0;
        uint64_t seen = 0;
        std::vector<ObjectId> heard;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    // Hashed: every report's delivery looks its pair up once per component that hears it.
    using PairMap = std::unordered_map<Key, Pair, KeyHash>;
    static std::vector<Report> Ended(std::vector<std::pair<uint64_t, Report>> reports);
    /// Ends a pair without a report; returns the next.
    PairMap::iterator Erase(PairMap::iterator it);
    /// Files a pair under one of its colliders, or takes it out.
    void Index(uint64_t collider, const Key& key);
    void Unindex(uint64_t collider, const Key& key);

    PairMap pairs;
    // Every pair under each of its colliders' packed ids, so that a collider that leaves finds its own
    // pairs without a look at all the others. Hashed, with the few keys of a collider side by side: pairs
    // begin and end all the time where shots cross a crowd.
    std::unordered_map<uint64_t, boost::container::small_vector<Key, 2>> byCollider;
    uint64_t step = 0;
    uint64_t made = 0;
};

} // namespace Engine
