#pragma once

#include "engine/physics/CellTable.hpp"
#include "engine/physics/PlanarShape.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

/// A uniform grid over the ground plane that finds the entries whose bounds lie near a region or a ray
/// without looking at the others. Cells are kept in a hash table, so only occupied cells cost memory.
/// Entries are named by small caller-chosen ids; ids should be dense (storage grows to the largest).
/// Each entry belongs to one group (a kind the caller chooses, such as a layer), and each cell keeps its
/// entries by group, so that a query visits only the entries of the groups it names.
class SpatialGrid {
public:
    using Id = uint32_t;
    /// Groups run from 0 to `GroupCount` - 1.
    static constexpr int GroupCount = 64;
    /// A set of groups, one bit per group.
    using GroupMask = uint64_t;
    static constexpr GroupMask AllGroups = ~GroupMask{0};

    /// `cellSize` must be positive and finite.
    explicit SpatialGrid(float cellSize);

    float CellSize() const { return cellSize; }
    /// Puts an entry in the grid or moves it to new bounds or into another group (0 to `GroupCount` - 1;
    /// others throw `std::invalid_argument`). Bounds with a NaN make it unplaced: no query finds it until
    /// it is placed again.
    void Place(Id id, const Bounds2& bounds, int group = 0);
    void Remove(Id id);
    bool Contains(Id id) const;
    std::size_t Count() const { return liveCount; }

    /// Appends every entry of `groups` whose bounds share a point with `region`, each once, in no set order.
    void Query(const Bounds2& region, std::vector<Id>& out, GroupMask groups = AllGroups);
    /// Visits the entries of `groups` whose cells a ray crosses, nearest cells first, each once. `visit`
    /// returns the distance of the nearest hit found so far (infinity for none); the walk stops past it.
    /// `visit` must not change the grid.
    void WalkRay(Vector2 origin, Vector2 direction, float maxDistance, const std::function<float(Id)>& visit,
                 GroupMask groups = AllGroups);
    /// Shrinks the area the ray walk considers to the entries placed now.
    void RecomputeExtent();

private:
    struct CellRange {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        int64_t Count() const { return (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1); }
    };
    enum class Placement { Absent, Unplaced, Cells, Large };
    struct Entry {
        Bounds2 bounds;
        CellRange cells;
        Placement placement = Placement::Absent;
        int group = 0;
        uint32_t member = 0; // place in `members[group]` while present
        uint32_t stamp = 0;
    };
    /// The entries of one group in one cell.
    struct Bucket {
        int group = 0;
        std::vector<Id> ids;
    };
    struct Cell {
        GroupMask groups = 0; // the groups that have a bucket here
        std::vector<Bucket> buckets;
    };

    int32_t CellOf(float v) const;
    CellRange RangeOf(const Bounds2& bounds) const;
    static uint64_t Key(int32_t x, int32_t z);
    void Unlink(Id id);
    void Link(Id id);
    void Join(Id id, int group);
    void Leave(Id id);
    bool InGroups(Id id, GroupMask groups) const { return ((groups >> entries[id].group) & 1u) != 0; }
    /// How many present entries `groups` hold: what a scan over them would look at.
    std::size_t MemberCount(GroupMask groups) const;
    uint32_t NextStamp();
    /// True the first time an entry is seen in the current query.
    bool Mark(Id id);
    void VisitAllOverlapping(const Bounds2& region, GroupMask groups, const std::function<void(Id)>& visit);

    float cellSize;
    double cellsPerUnit; // 1 / cellSize, exact for a power of two
    std::vector<Entry> entries;
    std::array<std::vector<Id>, GroupCount> members; // the present entries of each group
    GroupMask occupied = 0;                          // the groups that have members
    CellTable<Cell> cells;
    std::vector<Id> large; // entries spanning too many cells; every query looks at them
    Bounds2 extent{{0, 0}, {-1, -1}};
    bool hasExtent = false;
    std::size_t liveCount = 0;
    uint32_t stamp = 0;
};

} // namespace Engine
