#include "engine/physics/SpatialGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// An entry over more cells than this (a floor, a huge wall) is kept aside and looked at by every query,
// so that one big collider cannot fill thousands of cells.
constexpr int64_t MaxCellsPerEntry = 256;
// Cell coordinates are clamped here; far beyond it float positions have no useful precision anyway.
constexpr double CellLimit = double(1 << 30);
// Below this many cells a region is walked cell by cell; above it (and above the entry count) a plain
// scan over the entries is cheaper.
constexpr int64_t MinScanThreshold = 64;

bool IsEmpty(const Bounds2& b) {
    return b.min.x > b.max.x || b.min.y > b.max.y;
}
} // namespace

SpatialGrid::SpatialGrid(float size) : cellSize(size), cellsPerUnit(1.0 / double(size)) {
    if (!(size > 0) || !std::isfinite(size))
        throw std::invalid_argument("The cell size of a spatial grid must be positive and finite");
}

int32_t SpatialGrid::CellOf(float v) const {
    // A multiply and a truncation instead of a division and a call of floor: a cell is asked for four times
    // per query. Any monotonic rounding serves, as long as placing and querying share it.
    const double cell = std::clamp(double(v) * cellsPerUnit, -CellLimit, CellLimit);
    const auto truncated = static_cast<int32_t>(cell);
    return cell < truncated ? truncated - 1 : truncated;
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Bounds2& b) const {
    return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.max.x), CellOf(b.max.y)};
}

uint64_t SpatialGrid::Key(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z));
}

uint32_t SpatialGrid::NextStamp() {
    if (++stamp == 0) {
        for (auto& e : entries)
            e.stamp = 0;
        stamp = 1;
    }
    return stamp;
}

bool SpatialGrid::Mark(Id id) {
    Entry& e = entries[id];
    if (e.stamp == stamp)
        return false;
    e.stamp = stamp;
    return true;
}

bool SpatialGrid::Contains(Id id) const {
    return id < entries.size() && entries[id].placement != Placement::Absent;
}

void SpatialGrid::Unlink(Id id) {
    Entry& e = entries[id];
    if (e.placement == Placement::Cells) {
        for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
            for (int32_t z = e.cells.z0; z <= e.cells.z1; ++z) {
                Cell* cell = cells.Find(Key(x, z));
                if (!cell)
                    continue;
                auto& buckets = cell->buckets;
                auto bucket = std::find_if(buckets.begin(), buckets.end(),
                                           [&](const Bucket& b) { return b.group == e.group; });
                if (bucket == buckets.end())
                    continue;
                auto& ids = bucket->ids;
                if (auto found = std::find(ids.begin(), ids.end(), id); found != ids.end()) {
                    *found = ids.back();
                    ids.pop_back();
                }
                if (ids.empty()) {
                    cell->groups &= ~(GroupMask{1} << e.group);
                    if (bucket != buckets.end() - 1)
                        *bucket = std::move(buckets.back());
                    buckets.pop_back();
                }
                if (buckets.empty())
                    cells.Erase(Key(x, z));
            }
    } else if (e.placement == Placement::Large) {
        std::erase(large, id);
    }
    e.placement = Placement::Unplaced;
}

void SpatialGrid::Link(Id id) {
    Entry& e = entries[id];
    if (!e.bounds.IsValid() || IsEmpty(e.bounds)) {
        e.placement = Placement::Unplaced;
        return;
    }
    e.cells = RangeOf(e.bounds);
    if (e.cells.Count() > MaxCellsPerEntry) {
        e.placement = Placement::Large;
        large.push_back(id);
        return;
    }
    e.placement = Placement::Cells;
    for (int32_t x = e.cells.x0; x <= e.cells.x1; ++x)
        for (int32_t z = e.cells.z0; z <= e.cells.z1; ++z) {
            Cell& cell = cells.FindOrAdd(Key(x, z));
            auto bucket = std::find_if(cell.buckets.begin(), cell.buckets.end(),
                                       [&](const Bucket& b) { return b.group == e.group; });
            if (bucket == cell.buckets.end()) {
                cell.groups |= GroupMask{1} << e.group;
                bucket = cell.buckets.insert(cell.buckets.end(), Bucket{e.group, {}});
            }
            bucket->ids.push_back(id);
        }
    extent = hasExtent ? extent.Including(e.bounds) : e.bounds;
    hasExtent = true;
}

void SpatialGrid::Join(Id id, int group) {
    Entry& e = entries[id];
    e.group = group;
    e.member = static_cast<uint32_t>(members[group].size());
    members[group].push_back(id);
    occupied |= GroupMask{1} << group;
}

void SpatialGrid::Leave(Id id) {
    const Entry& e = entries[id];
    auto& list = members[e.group];
    const Id last = list.back();
    list[e.member] = last;
    entries[last].member = e.member;
    list.pop_back();
    if (list.empty())
        occupied &= ~(GroupMask{1} << e.group);
}

std::size_t SpatialGrid::MemberCount(GroupMask groups) const {
    std::size_t count = 0;
    for (GroupMask rest = groups & occupied; rest != 0; rest &= rest - 1)
        count += members[std::countr_zero(rest)].size();
    return count;
}

void SpatialGrid::Place(Id id, const Bounds2& bounds, int group) {
    if (group < 0 || group >= GroupCount)
        throw std::invalid_argument("A spatial grid's groups run from 0 to 63, not " + std::to_string(group));
    if (id >= entries.size())
        entries.resize(std::size_t{id} + 1);
    Entry& e = entries[id];
    if (e.placement == Placement::Absent) {
        ++liveCount;
        Join(id, group);
    } else if (e.group != group) {
        Unlink(id);
        Leave(id);
        Join(id, group);
    } else if (e.placement == Placement::Cells && bounds.IsValid() && !IsEmpty(bounds)) {
        CellRange range = RangeOf(bounds);
        if (range.x0 == e.cells.x0 && range.z0 == e.cells.z0 && range.x1 == e.cells.x1 &&
            range.z1 == e.cells.z1) {
            // Same cells: only the bounds change (the common case of a small move).
            e.bounds = bounds;
            extent = extent.Including(bounds);
            return;
        }
    }
    Unlink(id);
    e.bounds = bounds;
    Link(id);
}

void SpatialGrid::Remove(Id id) {
    if (!Contains(id))
        return;
    Unlink(id);
    Leave(id);
    entries[id].placement = Placement::Absent;
    --liveCount;
}

void SpatialGrid::VisitAllOverlapping(const Bounds2& region, GroupMask groups,
                                      const std::function<void(Id)>& visit) {
    for (GroupMask rest = groups & occupied; rest != 0; rest &= rest - 1)
        for (Id id : members[std::countr_zero(rest)])
            if (entries[id].placement == Placement::Cells && entries[id].bounds.Overlaps(region) && Mark(id))
                visit(id);
}

void SpatialGrid::Query(const Bounds2& region, std::vector<Id>& out, GroupMask groups) {
    if (!region.IsValid() || IsEmpty(region))
        return;
    NextStamp();
    for (Id id : large)
        if (InGroups(id, groups) && entries[id].bounds.Overlaps(region) && Mark(id))
            out.push_back(id);
    CellRange range = RangeOf(region);
    if (range.Count() > MinScanThreshold && range.Count() > static_cast<int64_t>(MemberCount(groups))) {
        VisitAllOverlapping(region, groups, [&](Id id) { out.push_back(id); });
        return;
    }
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t z = range.z0; z <= range.z1; ++z) {
            const Cell* cell = cells.Find(Key(x, z));
            if (!cell || (cell->groups & groups) == 0)
                continue;
            for (const Bucket& bucket : cell->buckets) {
                if (((groups >> bucket.group) & 1u) == 0)
                    continue;
                for (Id id : bucket.ids)
                    if (Mark(id) && entries[id].bounds.Overlaps(region))
                        out.push_back(id);
            }
        }
}

void SpatialGrid::WalkRay(Vector2 origin, Vector2 direction, float maxDistance,
                          const std::function<float(Id)>& visit, GroupMask groups) {
    const double ox = origin.x, oz = origin.y, dx = direction.x, dz = direction.y;
    if (std::isnan(ox) || std::isnan(oz) || std::isnan(dx) || std::isnan(dz) || (dx == 0 && dz == 0) ||
        !(maxDistance >= 0))
        return;
    NextStamp();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    double best = Infinity;
    for (Id id : large)
        if (InGroups(id, groups) && Mark(id))
            best = std::min(best, double(visit(id)));
    if (!hasExtent)
        return;

    // Only the part of the ray over the occupied area needs walking.
    double enter = 0, exit = maxDistance;
    const double o[] = {ox, oz}, d[] = {dx, dz};
    const double lo[] = {extent.min.x, extent.min.y}, hi[] = {extent.max.x, extent.max.y};
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return;
            continue;
        }
        double t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit || best < enter)
        return;

    const double s = cellSize;
    double span = (std::abs(dx) + std::abs(dz)) * (exit - enter) / s + 2;
    if (span > double(MinScanThreshold) && span > double(MemberCount(groups))) {
        Vector2 a{float(ox + dx * enter), float(oz + dz * enter)};
        Vector2 b{float(ox + dx * exit), float(oz + dz * exit)};
        Bounds2 segment{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        VisitAllOverlapping(segment, groups, [&](Id id) { best = std::min(best, double(visit(id))); });
        return;
    }

    int32_t ix = CellOf(float(ox + dx * enter)), iz = CellOf(float(oz + dz * enter));
    const int32_t stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    double nextX = dx > 0 ? ((ix + 1) * s - ox) / dx : dx < 0 ? (ix * s - ox) / dx : Infinity;
    double nextZ = dz > 0 ? ((iz + 1) * s - oz) / dz : dz < 0 ? (iz * s - oz) / dz : Infinity;
    const double deltaX = dx != 0 ? s / std::abs(dx) : Infinity;
    const double deltaZ = dz != 0 ? s / std::abs(dz) : Infinity;
    for (int64_t guard = static_cast<int64_t>(span) + 4; guard > 0; --guard) {
        if (const Cell* cell = cells.Find(Key(ix, iz)); cell && (cell->groups & groups) != 0)
            for (const Bucket& bucket : cell->buckets)
                if (((groups >> bucket.group) & 1u) != 0)
                    for (Id id : bucket.ids)
                        if (Mark(id))
                            best = std::min(best, double(visit(id)));
        double next = std::min(nextX, nextZ);
        if (next > exit || best < next)
            return;
        if (nextX < nextZ) {
            ix += stepX;
            nextX += deltaX;
        } else {
            iz += stepZ;
            nextZ += deltaZ;
        }
    }
}

void SpatialGrid::RecomputeExtent() {
    hasExtent = false;
    for (const Entry& e : entries)
        if (e.placement == Placement::Cells) {
            extent = hasExtent ? extent.Including(e.bounds) : e.bounds;
            hasExtent = true;
        }
}

} // namespace Engine
