#pragma once

#include "engine/core/FrameSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/QueryOptions.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/ShapeOverlap.hpp"
#include "engine/physics/SpatialGrid.hpp"
#include "engine/physics/TriggerPairs.hpp"

#include <array>
#include <optional>
#include <vector>

namespace Engine {

class Collider;

/// The physics of one world: the enabled colliders in a uniform grid over the ground plane, trigger
/// reports, and the queries that the game asks (overlaps, rays, line of sight, contacts for moves).
///
/// Trigger reports: each frame, before the every-frame steps, every trigger is tested against the colliders
/// near it. The colliders of one object and of its descendants make one body and never pair. When the step
/// has found all pairs, the reports go out: exits first, then enters, then a stay for every overlapping pair,
/// including the ones that entered in this step. Each report goes to every enabled component of both objects,
/// the trigger's object first; once `other` is destroyed by an earlier handler nobody hears more of that
/// pair. An exit goes exactly to the components that heard the pair's enter or a stay (and are still
/// enabled). Shapes that only touch do not overlap. While time is paused (a zero scaled step) nothing is
/// reported. A collider that leaves the world (disabled, its object deactivated or destroyed) while in a pair
/// ends the pair at once with an exit to the side that stays; its own object hears the exit too when the
/// object itself stays active and alive (only the collider went).
///
/// Queries see each collider's place, shape, layer and trigger flag as of the last step, `SyncTransforms`,
/// `Refresh` or its enabling, whichever was last; results come in the order the colliders were enabled.
/// The grid keeps each cell's colliders by layer, triggers apart from solids, so that a query or a
/// trigger looks only at the layers it selects, however crowded the others.
class PhysicsWorld final : public WorldService, public FrameSystem {
public:
    /// Grid cells of this many world units suit characters of about one unit across.
    static constexpr float DefaultCellSize = 4.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The frame step: re-reads every collider's pose, then reports triggers (see above).
    void Step(const TimeState& time) override;
    /// Re-reads every collider's pose now, for queries right after objects moved.
    void SyncTransforms();
    /// Re-reads one collider's pose now; nothing for a collider that is not in the world.
    void Refresh(const Collider& collider);

    /// The colliders on layers in `mask` within `radius` of `center` (see `OverlapOptions`; by default
    /// measured to the nearest point of each footprint, and one exactly at the radius is left out).
    /// A negative or NaN radius finds nothing.
    std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                             const OverlapOptions& options = {});
    /// The nearest collider on layers in `mask` that a ray from `origin` along `direction` enters within
    /// `maxDistance` (which may be infinite). Rays run in the ground plane: heights are dropped, and a
    /// vertical direction finds nothing. A collider the ray starts inside is not hit.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                      TriggerHits triggers = TriggerHits::Ignore);
    /// True when no solid collider on layers in `blockers` stands between `from` and `to` in the ground
    /// plane. Colliders that hold `from` do not block; one that `to` is inside blocks where the line
    /// enters it, and one whose edge is exactly at `to` does not.
    bool LineOfSight(Vector3 from, Vector3 to, LayerMask blockers);
    /// The deepest overlap of `shape` with the solid colliders on layers in `mask`, leaving out those on
    /// `ignore` and its descendants; of equally deep ones, the one enabled first. Nothing when it overlaps
    /// none.
    std::optional<Contact> DeepestSolidContact(const PlanarShape& shape, LayerMask mask,
                                               const GameObject* ignore = nullptr);

    /// Whether colliders on layers `a` and `b` pair in trigger reports and block each other's moves
    /// (both ways); all layers collide until told otherwise.
    void SetLayerCollision(int a, int b, LayerCollision collision);
    bool LayersCollide(int a, int b) const;
    /// The layers that collide with `layer`.
    LayerMask CollidingLayers(int layer) const;

    /// Rebuilds the grid with cells of `size` world units (positive and finite).
    void SetCellSize(float size);
    float CellSize() const { return grid.CellSize(); }

private:
    friend class Collider;

    struct Proxy {
        Collider* collider = nullptr; // set while registered; unregistering runs before it can go
        GameObject* object = nullptr;
        uint64_t order = 0;
        PlanarShape shape;
        Vector2 origin; // the object's position
        Bounds2 bounds; // as placed in the grid
        int layer = 0;
        bool trigger = false;
        bool read = false; // the fields above hold the last reading, and the grid has it
        // What the reading was made from: the transforms' stamp and the collider's own fields.
        uint64_t poseStamp = 0;
        Vector3 center;
        Vector3 measures;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ReadPose(uint32_t slot);
    void Deliver(const TriggerPairs::Report& report);
    /// Tells the enabled components of `object` of one report about `other`.
    void Notify(GameObject& object, const TriggerPairs::Report& report, Collider& other);
    std::vector<SpatialGrid::Id>& Candidates(const Bounds2& region, SpatialGrid::GroupMask groups);
    std::vector<Ref<Collider>> InOrder(std::vector<uint32_t>& slots) const;

    World& world;
    SpatialGrid grid{DefaultCellSize};
    std::vector<Proxy> proxies;
    std::vector<uint32_t> freeSlots;
    uint64_t nextOrder = 0;
    TriggerPairs pairs;
    std::array<uint32_t, LayerCount> layerMatrix;
    std::vector<SpatialGrid::Id> scratch;
    // Bumped by every change of what the grid holds, so that a kept query result knows it is stale.
    uint64_t gridVersion = 0;
    /// The solid candidates of a region, kept for the contact tests of one move: its pushes test shapes
    /// near each other against an unchanged grid.
    struct ContactCandidates {
        Bounds2 region{{0, 0}, {-1, -1}};
        SpatialGrid::GroupMask groups = 0;
        uint64_t version = 0;
        std::vector<SpatialGrid::Id> ids;
    } contactCandidates;
};

} // namespace Engine
