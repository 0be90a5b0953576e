#pragma once

#include "engine/physics/PlanarShape.hpp"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A uniform grid over the ground plane that finds the entries whose bounds lie near a region or a ray
/// without looking at the others. Cells are kept in a hash map, so only occupied cells cost memory.
/// Entries are named by small caller-chosen ids; ids should be dense (storage grows to the largest).
class SpatialGrid {
public:
    using Id = uint32_t;

    /// `cellSize` must be positive and finite.
    explicit SpatialGrid(float cellSize);

    float CellSize() const { return cellSize; }
    /// Puts an entry in the grid or moves it to new bounds. Bounds with a NaN make it unplaced: no query
    /// finds it until it is placed again.
    void Place(Id id, const Bounds2& bounds);
    void Remove(Id id);
    bool Contains(Id id) const;
    std::size_t Count() const { return liveCount; }

    /// Appends every entry whose bounds share a point with `region`, each once, in no set order.
    void Query(const Bounds2& region, std::vector<Id>& out);
    /// Visits the entries whose cells a ray crosses, nearest cells first, each once. `visit` returns the
    /// distance of the nearest hit found so far (infinity for none); the walk stops past it.
    void WalkRay(Vector2 origin, Vector2 direction, float maxDistance, const std::function<float(Id)>& visit);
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
        uint32_t stamp = 0;
    };

    int32_t CellOf(float v) const;
    CellRange RangeOf(const Bounds2& bounds) const;
    static uint64_t Key(int32_t x, int32_t z);
    void Unlink(Id id);
    void Link(Id id);
    uint32_t NextStamp();
    /// True the first time an entry is seen in the current query.
    bool Mark(Id id);
    void VisitAllOverlapping(const Bounds2& region, const std::function<void(Id)>& visit);

    float cellSize;
    std::vector<Entry> entries;
    std::unordered_map<uint64_t, std::vector<Id>> cells;
    std::vector<Id> large; // entries spanning too many cells; every query looks at them
    Bounds2 extent{{0, 0}, {-1, -1}};
    bool hasExtent = false;
    std::size_t liveCount = 0;
    uint32_t stamp = 0;
};

} // namespace Engine
