#include "engine/physics/SpatialGrid.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Engine;

namespace {

/// The grid beside a plain list of the same entries, to compare answers with.
struct Mirror {
    explicit Mirror(float cellSize) : grid(cellSize) {}
    void Place(SpatialGrid::Id id, Bounds2 b, int group = 0) {
        grid.Place(id, b, group);
        if (id >= bounds.size()) {
            bounds.resize(id + 1);
            groups.resize(id + 1);
        }
        bounds[id] = b;
        groups[id] = group;
        if (std::find(live.begin(), live.end(), id) == live.end())
            live.push_back(id);
    }
    void Remove(SpatialGrid::Id id) {
        grid.Remove(id);
        std::erase(live, id);
    }
    std::vector<SpatialGrid::Id> Query(Bounds2 region, SpatialGrid::GroupMask mask = SpatialGrid::AllGroups) {
        std::vector<SpatialGrid::Id> out;
        grid.Query(region, out, mask);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<SpatialGrid::Id> BruteQuery(Bounds2 region,
                                            SpatialGrid::GroupMask mask = SpatialGrid::AllGroups) const {
        std::vector<SpatialGrid::Id> out;
        for (auto id : live)
            if (((mask >> groups[id]) & 1u) && bounds[id].IsValid() && bounds[id].Overlaps(region))
                out.push_back(id);
        std::sort(out.begin(), out.end());
        return out;
    }
    SpatialGrid grid;
    std::vector<Bounds2> bounds;
    std::vector<int> groups;
    std::vector<SpatialGrid::Id> live;
};

/// Group masks for queries: every group, none, one, a few, and the top group, which catches a shift
/// done in 32 bits.
SpatialGrid::GroupMask RandomGroups(std::mt19937& rng, int q) {
    switch (q % 5) {
    case 0:
        return SpatialGrid::AllGroups;
    case 1:
        return q % 10 == 1 ? 0 : SpatialGrid::GroupMask{1} << (rng() % 4);
    case 2:
        return SpatialGrid::GroupMask{1} << 63;
    default:
        return (SpatialGrid::GroupMask{rng()} | SpatialGrid::GroupMask{1} << 63) & 0x800000000000000Fu;
    }
}

/// Groups for entries: mostly the first few, some the last.
int RandomGroup(std::mt19937& rng) {
    const uint32_t g = rng() % 5;
    return g == 4 ? 63 : static_cast<int>(g);
}

Bounds2 RandomBox(std::mt19937& rng, float area, float maxHalf) {
    std::uniform_real_distribution<float> pos(-area, area), half(0, maxHalf);
    Vector2 c{pos(rng), pos(rng)};
    return Bounds2::Around(c, {half(rng), half(rng)});
}

class SpatialGridBruteForceTest : public ::testing::TestWithParam<float> {};

TEST_P(SpatialGridBruteForceTest, QueriesMatchAPlainScanThroughPlacesMovesAndRemovals) {
    std::mt19937 rng(1234);
    Mirror m(GetParam());
    for (SpatialGrid::Id id = 0; id < 600; ++id)
        m.Place(id, RandomBox(rng, 100, 3), RandomGroup(rng));
    // A few that span far more cells than a normal entry.
    m.Place(600, Bounds2{{-500, -1}, {500, 1}}, 1);
    m.Place(601, Bounds2{{-1e6f, -1e6f}, {1e6f, 1e6f}}, 63);
    auto check = [&](const char* stage) {
        std::uniform_real_distribution<float> size(0, 1);
        for (int q = 0; q < 300; ++q) {
            float reach = q % 10 == 0 ? 300.0f : 10.0f * size(rng); // some regions over most of the grid
            Bounds2 region = RandomBox(rng, 120, reach);
            const SpatialGrid::GroupMask groups = RandomGroups(rng, q);
            ASSERT_EQ(m.Query(region, groups), m.BruteQuery(region, groups))
                << stage << ", query " << q << ", groups " << std::hex << groups;
        }
    };
    check("placed");
    for (SpatialGrid::Id id = 0; id < 600; id += 2)
        m.Place(id, RandomBox(rng, 100, 3), RandomGroup(rng)); // moved anywhere, often to another group
    for (SpatialGrid::Id id = 3; id < 600; id += 4)
        m.Place(id, m.bounds[id], (m.groups[id] + 1) % 4); // only the group changes
    for (SpatialGrid::Id id = 1; id < 600; id += 6)
        m.Remove(id);
    m.Remove(601);
    check("moved, regrouped and removed");
    for (SpatialGrid::Id id = 1; id < 600; id += 6)
        m.Place(id, RandomBox(rng, 100, 3), RandomGroup(rng)); // ids come back
    check("placed again");
    std::uniform_real_distribution<float> nudge(-0.4f, 0.4f);
    for (SpatialGrid::Id id = 0; id < 600; ++id) {
        if (std::find(m.live.begin(), m.live.end(), id) == m.live.end())
            continue;
        // Small moves and size changes, most of them within the cells the entry was in.
        const Bounds2 b = m.bounds[id];
        const Vector2 shift{nudge(rng), nudge(rng)};
        const Vector2 grow{std::abs(nudge(rng)), std::abs(nudge(rng))};
        m.Place(id, Bounds2{b.min + shift, b.max + shift + grow}, m.groups[id]);
    }
    check("nudged");
    EXPECT_EQ(m.grid.Count(), m.live.size());
}

INSTANTIATE_TEST_SUITE_P(CellSizes, SpatialGridBruteForceTest, ::testing::Values(0.5f, 4.0f, 50.0f));

TEST(SpatialGridTest, AnEntryIsReportedOnceWhateverTheCellsItSpans) {
    SpatialGrid grid(1);
    grid.Place(7, Bounds2{{-5, -5}, {5, 5}});
    std::vector<SpatialGrid::Id> out;
    grid.Query(Bounds2{{-10, -10}, {10, 10}}, out);
    EXPECT_EQ(out, std::vector<SpatialGrid::Id>{7});
}

TEST(SpatialGridTest, TouchingBoundsCountAndDisjointOnesDoNot) {
    SpatialGrid grid(4);
    grid.Place(1, Bounds2{{0, 0}, {4, 4}});
    const struct {
        Bounds2 region;
        bool found;
    } cases[] = {
        {{{4, 4}, {6, 6}}, true},          // corner to corner
        {{{4.001f, 0}, {6, 1}}, false},    // just right of it, in the same cell row
        {{{-2, -2}, {-0.001f, 5}}, false}, // just left of it, in the cell on the left
        {{{1, 1}, {2, 2}}, true},          // inside
    };
    for (const auto& c : cases) {
        std::vector<SpatialGrid::Id> out;
        grid.Query(c.region, out);
        EXPECT_EQ(!out.empty(), c.found) << c.region.min.x << "," << c.region.min.y;
    }
}

TEST(SpatialGridTest, NaNBoundsLeaveAnEntryUnplacedUntilItIsPlacedProperly) {
    SpatialGrid grid(4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Place(0, Bounds2{{nan, 0}, {1, 1}});
    std::vector<SpatialGrid::Id> out;
    grid.Query(Bounds2{{-1e9f, -1e9f}, {1e9f, 1e9f}}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(grid.Contains(0));
    grid.Query(Bounds2{{nan, nan}, {nan, nan}}, out);
    EXPECT_TRUE(out.empty()) << "a NaN region finds nothing";
    grid.Place(0, Bounds2{{0, 0}, {1, 1}});
    grid.Query(Bounds2{{0.5f, 0.5f}, {0.5f, 0.5f}}, out);
    EXPECT_EQ(out, std::vector<SpatialGrid::Id>{0});
}

TEST(SpatialGridTest, AFarAwayEntryStaysFindableWithoutOverflowingCellNumbers) {
    SpatialGrid grid(0.5f);
    grid.Place(3, Bounds2{{3e38f, 3e38f}, {3e38f, 3e38f}});
    grid.Place(4, Bounds2{{-std::numeric_limits<float>::infinity(), 0}, {0, 0}});
    std::vector<SpatialGrid::Id> out;
    grid.Query(Bounds2{{1e38f, 1e38f}, {3.1e38f, 3.1e38f}}, out);
    EXPECT_EQ(out, std::vector<SpatialGrid::Id>{3});
    out.clear();
    grid.Query(Bounds2{{-1e30f, -1}, {-1e29f, 1}}, out);
    EXPECT_EQ(out, std::vector<SpatialGrid::Id>{4});
}

class RayWalkTest : public ::testing::TestWithParam<int> {};

// Few entries make long walks fall back to scanning the entries; many keep the cell walk.
INSTANTIATE_TEST_SUITE_P(EntryCounts, RayWalkTest, ::testing::Values(400, 40));

TEST_P(RayWalkTest, VisitsEveryEntryWhoseBoundsTheSegmentCrosses) {
    std::mt19937 rng(99);
    SpatialGrid grid(2);
    std::vector<Bounds2> bounds;
    std::vector<int> groups;
    for (SpatialGrid::Id id = 0; id < SpatialGrid::Id(GetParam()); ++id) {
        bounds.push_back(RandomBox(rng, 60, 2));
        groups.push_back(RandomGroup(rng));
        grid.Place(id, bounds.back(), groups.back());
    }
    grid.RecomputeExtent();
    std::uniform_real_distribution<float> pos(-70, 70), angle(0, 2 * Pi), length(0, 160);
    for (int r = 0; r < 200; ++r) {
        Vector2 origin{pos(rng), pos(rng)};
        float a = angle(rng);
        Vector2 dir{std::cos(a), std::sin(a)};
        if (r % 20 == 0)
            dir = r % 40 == 0 ? Vector2{1, 0} : Vector2{0, -1}; // along the grid lines too
        float len = length(rng);
        const SpatialGrid::GroupMask mask = RandomGroups(rng, r);
        std::vector<bool> visited(bounds.size());
        // Never report a hit, so the walk goes the whole length.
        grid.WalkRay(
            origin, dir, len,
            [&](SpatialGrid::Id id) {
                EXPECT_FALSE(visited[id]) << "visited twice";
                EXPECT_TRUE((mask >> groups[id]) & 1u) << "entry " << id << " of a group not asked for";
                visited[id] = true;
                return std::numeric_limits<float>::infinity();
            },
            mask);
        for (SpatialGrid::Id id = 0; id < bounds.size(); ++id) {
            if (((mask >> groups[id]) & 1u) == 0)
                continue;
            // Slab test of the segment against the bounds.
            float t0 = 0, t1 = len;
            const float o[] = {origin.x, origin.y}, d[] = {dir.x, dir.y};
            const float lo[] = {bounds[id].min.x, bounds[id].min.y},
                        hi[] = {bounds[id].max.x, bounds[id].max.y};
            bool crosses = true;
            for (int i = 0; i < 2 && crosses; ++i) {
                if (std::abs(d[i]) < 1e-7f) {
                    crosses = o[i] >= lo[i] && o[i] <= hi[i];
                    continue;
                }
                float a1 = (lo[i] - o[i]) / d[i], a2 = (hi[i] - o[i]) / d[i];
                t0 = std::max(t0, std::min(a1, a2));
                t1 = std::min(t1, std::max(a1, a2));
                crosses = t0 < t1 - 1e-4f; // strictly through, away from rounding at a corner
            }
            if (crosses) {
                EXPECT_TRUE(visited[id]) << "ray " << r << " missed entry " << id;
            }
        }
    }
}

TEST(SpatialGridTest, TheRayWalkStopsOnceNoNearerHitCanFollow) {
    SpatialGrid grid(1);
    for (SpatialGrid::Id id = 0; id < 50; ++id)
        grid.Place(id, Bounds2::Around({float(id) * 2 + 1, 0}, {0.5f, 0.5f}));
    // Others off the ray, so that walking cells stays cheaper than scanning every entry.
    for (SpatialGrid::Id id = 50; id < 250; ++id)
        grid.Place(id, Bounds2::Around({float(id - 50) * 0.5f, 10}, {0.1f, 0.1f}));
    std::vector<SpatialGrid::Id> visited;
    grid.WalkRay({0, 0}, {1, 0}, 1000, [&](SpatialGrid::Id id) {
        visited.push_back(id);
        return id == 3 ? 6.5f : std::numeric_limits<float>::infinity(); // entry 3 is hit at 6.5
    });
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), 0u);
    EXPECT_EQ(visited.back(), 3u) << "nothing past the cell of the hit is looked at";
}

TEST(SpatialGridTest, AGroupOutsideTheRangeIsRefusedAndLeavesTheEntryAsItWas) {
    SpatialGrid grid(4);
    grid.Place(0, Bounds2{{0, 0}, {1, 1}}, 2);
    for (int bad : {-1, SpatialGrid::GroupCount})
        EXPECT_THROW(grid.Place(0, Bounds2{{10, 10}, {11, 11}}, bad), std::invalid_argument) << bad;
    std::vector<SpatialGrid::Id> out;
    grid.Query(Bounds2{{0, 0}, {1, 1}}, out, SpatialGrid::GroupMask{1} << 2);
    EXPECT_EQ(out, std::vector<SpatialGrid::Id>{0});
}

TEST(SpatialGridTest, ACellSizeMustBePositiveAndFinite) {
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(SpatialGrid{bad}, std::invalid_argument) << bad;
}

} // namespace
